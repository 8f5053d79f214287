/*
 * Converts between Windows-1252 bytes and Unicode. Byte to character goes through unicodeOf, which
 * uses the table only for 0x80 to 0x9F. Character to byte goes through byteOf, which searches that
 * same table, so the two functions invert each other. appendFromUtf8 skips the UTF-8 decoding for
 * a leading run of plain ASCII.
 */
#include "util/Cp1252.h"

#include <algorithm>
#include <array>

namespace cp1252 {

namespace {

constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t unicodeOf(unsigned char byte)
{
    // For example, byte 0x85 maps to kHighControls[5]; every byte outside 0x80 to 0x9F maps to the
    // character of the same value.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// Answers -1 when the character has no byte.
int byteOf(char16_t c)
{
    // Characters 0x80 to 0x9F are absent from this range, so they are found only through the
    // table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

} // namespace

QString toUnicode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(unicodeOf(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        bytes[i] = b < 0 ? '?' : char(b);
    }
    return bytes;
}

bool isRepresentable(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

void appendFromUtf8(QByteArrayView utf8, QByteArray &out, std::vector<Lacking> &lacking)
{
    // Most of a line is plain ASCII, the same in both sets.
    const auto *begin = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = begin + utf8.size();
    const auto *ascii = std::find_if(begin, end, [](unsigned char c) { return c >= 0x80; });
    // ASCII bytes are copied as they are, with no decoding.
    out.append(utf8.first(ascii - begin));
    if (ascii == end)
        return;
    const QString text = QString::fromUtf8(utf8.sliced(ascii - begin));
    // One byte per character at most: written in place, then cut to what was written.
    const qsizetype base = out.size();
    out.resize(base + text.size());
    char *to = out.data() + base;
    qsizetype written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A lone surrogate is looked up by itself and, having no byte, becomes '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Characters above U+FFFF are never in the set.
        const int b = c > 0xFFFF ? -1 : byteOf(char16_t(c));
        if (b < 0)
            lacking.push_back({base + written, c});
        to[written++] = b < 0 ? '?' : char(b);
    }
    out.resize(base + written);
}

qsizetype utf8Length(QByteArrayView utf8)
{
    // Every character has one byte that is not a continuation byte (10xxxxxx).
    return std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

} // namespace cp1252
