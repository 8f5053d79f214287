/*
 * Counts how many whole lines at the start of a file look like each layout. It picks a layout only
 * when one kind is a strict majority of the non-empty lines. The path overload reads the head and
 * tells the counter whether the file ended inside it.
 */
#include "io/LayoutDetection.h"

#include "io/FileHabits.h"
#include "util/Cp1252.h"

#include <QFile>

namespace declaration {

namespace {

bool looksFixed(QByteArrayView line)
{
    // A line with any ";" is never fixed, even at exactly the right length.
    if (line.contains(linelayout::kSeparator))
        return false;
    // The UTF-8 count lets through a fixed file saved as UTF-8, where each accented letter takes
    // two bytes and pushes the byte length past the fixed length.
    return line.size() == linelayout::kFixedLineLength
           || (line.isValidUtf8() && cp1252::utf8Length(line) == linelayout::kFixedLineLength);
}

bool looksSeparated(QByteArrayView line)
{
    return line.count(linelayout::kSeparator) == catalogue::kLineFieldCount - 1 || hasTrailingSeparator(line);
}

} // namespace

std::optional<linelayout::Layout> plainLayout(QByteArrayView head, bool complete)
{
    head = withoutMark(head);
    int lines = 0;
    int fixed = 0;
    int separated = 0;
    for (qsizetype start = 0; start < head.size();) {
        qsizetype end = start;
        // A "\r\n" ending stops at the "\r" and then yields an empty line before the "\n", which
        // the check below skips.
        while (end < head.size() && head[end] != '\r' && head[end] != '\n')
            ++end;
        if (end == head.size() && !complete)
            break;
        const QByteArrayView line = head.sliced(start, end - start);
        if (!line.isEmpty()) {
            ++lines;
            fixed += looksFixed(line);
            separated += looksSeparated(line);
        }
        start = end + 1;
    }
    // The majority must be strict. Of 3 lines, 2 fixed gives 4 > 3. Of 2 lines, 1 fixed gives 2 >
    // 2, which is false. With no lines, 0 > 0 leaves no answer. Fixed is tried first.
    if (fixed * 2 > lines)
        return linelayout::Layout::Fixed;
    if (separated * 2 > lines)
        return linelayout::Layout::Separated;
    return std::nullopt;
}

std::optional<linelayout::Layout> plainLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than the head shows whether the file goes on. If 65537 bytes come back, the
    // head is cut and its unended last line is dropped.
    const QByteArray head = file.read(kLayoutHead + 1);
    if (head.isEmpty())
        return std::nullopt;
    return plainLayout(QByteArrayView(head).first(std::min(head.size(), kLayoutHead)),
                       head.size() <= kLayoutHead);
}

} // namespace declaration
