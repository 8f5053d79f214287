#include "io/FileHabits.h"

#include "model/FieldCatalogue.h"

#include <cstring>

namespace declaration {

namespace {

constexpr char kQuote = '"';

// Whether no byte has its high bit set, looked at eight bytes at a time.
bool isAscii(QByteArrayView line)
{
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, line.data() + i, sizeof word);
        high |= word;
    }
    for (; i < line.size(); ++i)
        high |= quint8(line[i]);
    return (high & 0x8080808080808080ULL) == 0;
}

// A field that starts and ends with a quote and holds no lone quote between them.
bool isQuotedField(QByteArrayView field)
{
    if (field.size() < 2 || field.front() != kQuote || field.back() != kQuote)
        return false;
    const QByteArrayView inside = field.sliced(1, field.size() - 2);
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (inside[i] == kQuote && (++i == inside.size() || inside[i] != kQuote))
            return false;
    }
    return true;
}

// Calls `visit` with each field of a separated line, the empty one after a final ";" left out.
template <class Visit> bool everyField(QByteArrayView line, Visit visit)
{
    if (line.endsWith(linelayout::kSeparator))
        line.chop(1);
    for (qsizetype start = 0;;) {
        const qsizetype end = line.indexOf(linelayout::kSeparator, start);
        if (!visit(line.sliced(start, (end < 0 ? line.size() : end) - start)))
            return false;
        if (end < 0)
            return true;
        start = end + 1;
    }
}

} // namespace

QByteArrayView withoutMark(QByteArrayView line)
{
    return line.startsWith(kByteOrderMark) ? line.sliced(kByteOrderMark.size()) : line;
}

bool hasTrailingSeparator(QByteArrayView line)
{
    return line.endsWith(linelayout::kSeparator)
           && line.count(linelayout::kSeparator) == catalogue::kLineFieldCount;
}

LineQuotes lineQuotes(QByteArrayView line)
{
    bool quoted = false;
    bool bare = false;
    const bool clean = everyField(line, [&quoted, &bare](QByteArrayView field) {
        if (isQuotedField(field)) {
            quoted = true;
            return true;
        }
        bare = true;
        return !field.contains(kQuote);
    });
    if (!clean)
        return LineQuotes::Stray;
    return !quoted ? LineQuotes::None : bare ? LineQuotes::Some : LineQuotes::Every;
}

void appendUnquoted(QByteArrayView line, QByteArray &out)
{
    bool first = true;
    everyField(line, [&out, &first](QByteArrayView field) {
        if (!first)
            out.append(linelayout::kSeparator);
        first = false;
        if (!isQuotedField(field)) {
            out.append(field);
            return true;
        }
        const QByteArrayView inside = field.sliced(1, field.size() - 2);
        for (qsizetype i = 0; i < inside.size(); ++i) {
            out.append(inside[i]);
            if (inside[i] == kQuote)
                ++i;
        }
        return true;
    });
    if (line.endsWith(linelayout::kSeparator))
        out.append(linelayout::kSeparator);
}

void HabitScan::add(QByteArrayView line)
{
    if (m_first) {
        m_first = false;
        m_mark = line.startsWith(kByteOrderMark);
        line = withoutMark(line);
    }
    if (line.isEmpty())
        return;
    m_anyLine = true;
    // Most lines are ASCII, which is UTF-8 as it stands: one quick look at them, no validation.
    if (m_validUtf8 && !isAscii(line)) {
        m_validUtf8 = line.isValidUtf8();
        m_multiByte = m_multiByte || m_validUtf8;
    }
    if (m_layout == linelayout::Layout::Separated) {
        // Quoted fields on every line: a lone quoted name in a file of bare fields is a value.
        if (m_quoted) {
            const LineQuotes quotes = lineQuotes(line);
            m_quoted = quotes == LineQuotes::Some || quotes == LineQuotes::Every;
            m_everyFieldQuoted = m_everyFieldQuoted && quotes == LineQuotes::Every;
        }
        m_trailing = m_trailing && hasTrailingSeparator(line);
    }
}

bool HabitScan::settled() const
{
    return !m_validUtf8 && (m_layout == linelayout::Layout::Fixed || (!m_quoted && !m_trailing));
}

FileHabits HabitScan::habits() const
{
    const bool separated = m_layout == linelayout::Layout::Separated;
    const bool quoted = separated && m_anyLine && m_quoted;
    return {m_mark, m_validUtf8 && (m_multiByte || m_mark), quoted, quoted && m_everyFieldQuoted,
            separated && m_anyLine && m_trailing};
}

} // namespace declaration
