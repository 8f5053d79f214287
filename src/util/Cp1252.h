#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// Windows-1252, the single-byte character set of every text the program keeps. The core works on
// bytes; windows convert at the screen with these. Bytes 0x80-0x9F are not Latin-1; the five bytes
// Windows leaves undefined map to the C1 control of the same value, so every byte round-trips.
namespace cp1252 {

QString toUnicode(QByteArrayView bytes);
// Characters outside the set become '?'.
QByteArray fromUnicode(QStringView text);
bool isRepresentable(QChar c);

// A character of a UTF-8 text that the set lacks, at `offset` in the converted text, where it became
// '?'. A byte that is no part of a well-formed UTF-8 sequence is U+FFFD.
struct Lacking {
    qsizetype offset = 0;
    char32_t character = 0;
};
// Appends the UTF-8 text to `out` in this set, one byte per character, and notes each character the
// set lacks in `lacking` (offsets from the start of `out`).
void appendFromUtf8(QByteArrayView utf8, QByteArray &out, std::vector<Lacking> &lacking);
// The number of characters of a well-formed UTF-8 text.
qsizetype utf8Length(QByteArrayView utf8);

} // namespace cp1252
