/*
 * Maps a character-set name to one of four encoding kinds after uppercasing it and turning '_'
 * into '-', so "utf_8" counts as UTF-8. A name Qt does not know falls back to UTF-8 and is renamed
 * to match. encode() dispatches on the kind chosen at construction.
 */
#include "cli/OutputEncoding.h"

#include "util/Cp1252.h"

namespace {

QByteArray plain(const QByteArray &name)
{
    return name.toUpper().replace('_', '-');
}

} // namespace

OutputEncoding::OutputEncoding(const QByteArray &name) : m_name(name)
{
    const QByteArray set = plain(name);
    if (set == "UTF-8" || set == "UTF8") {
        m_kind = Kind::Utf8;
    } else if (set == "CP1252" || set == "WINDOWS-1252") {
        m_kind = Kind::Cp1252;
    } else if (set == "ISO-8859-1" || set == "ISO8859-1" || set == "LATIN1") {
        m_kind = Kind::Latin1;
    } else if (QStringEncoder(name.constData()).isValid()) {
        m_kind = Kind::Other;
    } else {
        m_kind = Kind::Utf8;
        m_name = "UTF-8";
    }
}

QByteArray OutputEncoding::encode(const QString &text) const
{
    switch (m_kind) {
    case Kind::Utf8:
        return text.toUtf8();
    case Kind::Cp1252:
        return cp1252::fromUnicode(text);
    case Kind::Latin1:
        // toLatin1() writes "?" for what Latin-1 lacks.
        return text.toLatin1();
    case Kind::Other: {
        QStringEncoder encoder(m_name.constData());
        return encoder.encode(text);
    }
    }
    return text.toUtf8();
}
