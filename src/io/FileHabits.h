#pragma once

#include "model/LineLayout.h"

#include <QByteArray>
#include <QByteArrayView>

// How the program that wrote a declaration file wrote it, where that differs from the cp1252 lines,
// read byte for byte, that the layouts describe. A habit is taken only when the whole file shows it,
// so a file written as the layout says never reads differently.
namespace declaration {

// The UTF-8 byte-order mark, which some editors put at the start of a file.
inline constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

struct FileHabits {
    bool byteOrderMark = false;     // the file starts with the UTF-8 byte-order mark
    bool utf8 = false;              // valid UTF-8 throughout, with a character of several bytes or the mark
    bool quoted = false;            // separated: a field is enclosed in double quotes on every line,
                                    // and no field holds a quote but as its enclosing ones
    bool everyFieldQuoted = false;  // separated: quoted, and every field of every line so
    bool trailingSeparator = false; // separated: every line holds one field too many, and it is empty
    bool operator==(const FileHabits &other) const = default;
};

// Learns the habits from the lines of a file, given in order as the line reader yields them (the
// first with the byte-order mark, if any). Empty lines show no habit and break none.
class HabitScan {
public:
    explicit HabitScan(linelayout::Layout layout) : m_layout(layout) {}

    void add(QByteArrayView line);
    // Nothing further lines could show changes the answer: the scan may stop.
    bool settled() const;
    // The habits of the lines given so far, taken as the whole file.
    FileHabits habits() const;

private:
    linelayout::Layout m_layout;
    bool m_first = true;
    bool m_anyLine = false;
    bool m_mark = false;
    bool m_validUtf8 = true;
    bool m_multiByte = false;
    bool m_quoted = true;
    bool m_everyFieldQuoted = true;
    bool m_trailing = true;
};

// The line without the byte-order mark at its start, if it has one.
QByteArrayView withoutMark(QByteArrayView line);
// A separated line of 106 fields whose last is empty: one ";" after the 105th field.
bool hasTrailingSeparator(QByteArrayView line);
// How the fields of a separated line use double quotes. A field is quoted when it starts and ends with
// a quote and each quote inside is doubled (""), as spreadsheets write texts; bare when it holds no
// quote. An empty field after a final ";" is no field the writer meant and counts as neither.
enum class LineQuotes : quint8 {
    None,  // every field bare
    Some,  // quoted and bare fields
    Every, // every field quoted
    Stray, // a field holds a quote and is not quoted: the quotes are part of the values
};
LineQuotes lineQuotes(QByteArrayView line);
// Appends a separated line whose fields are quoted or bare to `out`, each quoted field's enclosing
// quotes taken off and each "" inside read as one "; bare fields as they stand.
void appendUnquoted(QByteArrayView line, QByteArray &out);

} // namespace declaration
