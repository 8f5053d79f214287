/*
 * On Windows, puts stdout and stderr in binary mode and switches the console to UTF-8. The old
 * code page is kept only when the switch succeeded, so the destructor restores only a change it
 * made.
 */
#include "platform/system/StandardStreams.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

StandardStreams::StandardStreams()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT previous = GetConsoleOutputCP();
    // A return of 0 from GetConsoleOutputCP means there is no console, for example when output
    // goes to a pipe; then nothing is switched.
    if (previous != 0 && previous != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        m_previousCodePage = previous;
#endif
}

StandardStreams::~StandardStreams()
{
#ifdef Q_OS_WIN
    if (m_previousCodePage != 0)
        SetConsoleOutputCP(m_previousCodePage);
#endif
}
