#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// Text into the bytes of one character set, for what the program writes to its standard streams:
// UTF-8, Windows-1252 (the program's own converter), or any set Qt knows by name (ISO-8859-1...); a
// set Qt does not know is taken as UTF-8. A character the set lacks becomes "?".
class OutputEncoding {
public:
    explicit OutputEncoding(const QByteArray &name);

    QByteArray encode(const QString &text) const;
    // The set's name as given, or "UTF-8" when it was not known.
    const QByteArray &name() const { return m_name; }

private:
    enum class Kind { Utf8, Cp1252, Latin1, Other };
    Kind m_kind = Kind::Utf8;
    QByteArray m_name;
};
