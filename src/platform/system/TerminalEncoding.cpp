#include "platform/system/TerminalEncoding.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <langinfo.h>
#endif

namespace terminalencoding {

QByteArray name()
{
#ifdef Q_OS_WIN
    return "UTF-8";
#else
    // The first variable that is set decides, as the C library takes them.
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty())
            continue;
        const qsizetype dot = value.indexOf('.');
        if (dot < 0)
            break; // "C", "POSIX", "es_CL": the C library's own set
        QByteArray set = value.mid(dot + 1);
        if (const qsizetype at = set.indexOf('@'); at >= 0)
            set.truncate(at);
        return set.isEmpty() ? QByteArray("UTF-8") : set;
    }
    const QByteArray set = nl_langinfo(CODESET);
    if (set.isEmpty() || set == "ANSI_X3.4-1968" || set == "ASCII" || set == "US-ASCII")
        return "UTF-8";
    return set;
#endif
}

} // namespace terminalencoding
