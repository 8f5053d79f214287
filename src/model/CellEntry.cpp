/*
 * Checks typed values against a field's kind, size and layout. It then writes batches of accepted
 * values row by row, through the table's edit-and-post cycle, counting each row whose revision
 * moved. replace builds such a batch by comparing each chosen row's stored text with the sought
 * one.
 */
#include "model/CellEntry.h"

#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <algorithm>

namespace cellentry {

namespace {

// Only spaces are taken off; tabs and other blanks stay and take part in the comparison.
QByteArrayView withoutTrailingBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

} // namespace

QByteArray accepted(int position, linelayout::Layout layout, QStringView typed)
{
    const FieldDef &field = catalogue::field(position);
    const QString caption = catalogue::caption(position).toString();
    // Every character of the Unicode text is checked before conversion, so a character with no
    // Windows-1252 byte is refused whatever fromUnicode would make of it.
    if (!std::all_of(typed.begin(), typed.end(), cp1252::isRepresentable))
        throw AppError(
            QStringLiteral("«%1» tiene caracteres que no se pueden grabar en %2").arg(typed, caption));
    const QByteArray text = cp1252::fromUnicode(typed);
    // Empty text returns before the kind checks, so every kind of field accepts it.
    if (text.isEmpty())
        return text;
    switch (field.kind) {
    case FieldKind::Text:
        // The size counts cp1252 bytes, one per character, so a 31-character surname is refused
        // for a field of size 30.
        if (text.size() > field.size)
            throw AppError(
                QStringLiteral("«%1» no cabe en %2, de %3")
                    .arg(typed, caption, regional::counted(field.size, u"carácter", u"caracteres")));
        for (const char refused : linelayout::refusedInText(layout)) {
            if (text.contains(refused))
                throw AppError(
                    QStringLiteral("%1 no puede llevar «%2»").arg(caption, QChar::fromLatin1(refused)));
        }
        break;
    case FieldKind::Floating:
        if (!regional::strictNumber(text))
            throw AppError(QStringLiteral("«%1» no es un número para %2").arg(typed, caption));
        break;
    case FieldKind::Integer:
        if (!regional::strictInteger(text))
            throw AppError(QStringLiteral("«%1» no es un número entero para %2").arg(typed, caption));
        break;
    }
    return text;
}

int write(RecordTable &table, const std::vector<CellValue> &cells)
{
    if (cells.empty())
        return 0;
    std::vector<CellValue> ordered = cells;
    // The stable sort keeps the cells of one row in their given order. When two cells name the
    // same field, the later one is written last and stays.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CellValue &a, const CellValue &b) { return a.row < b.row; });
    const SuspendedDisplay suspended(table);
    int changed = 0;
    for (auto cell = ordered.begin(); cell != ordered.end();) {
        const int row = cell->row;
        table.moveTo(row);
        // All cells of a row go into one pending edit and one post, so a row counts once however
        // many of its fields are set.
        table.edit();
        for (; cell != ordered.end() && cell->row == row; ++cell)
            table.field(cell->position).setText(cell->text);
        const quint64 before = table.revision();
        table.post();
        // A row counts only when posting moves the revision. For example, cells for rows 5, 2 and
        // 5 are posted as rows 2 then 5, so the answer is at most 2.
        if (table.revision() != before)
            ++changed;
    }
    return changed;
}

int replace(RecordTable &table, int position, const std::vector<int> &rows,
            const std::optional<QByteArray> &find, const QByteArray &value)
{
    std::vector<CellValue> cells;
    const QByteArrayView sought = find ? withoutTrailingBlanks(*find) : QByteArrayView();
    char buffer[32];
    for (const int row : rows) {
        // textViewAt may hand back a view into buffer. It is compared before the next row reuses
        // buffer. A find that holds an empty array matches only fields that are empty or all
        // spaces.
        if (find && withoutTrailingBlanks(table.textViewAt(row, position, buffer)) != sought)
            continue;
        cells.push_back({row, position, value});
    }
    return write(table, cells);
}

} // namespace cellentry
