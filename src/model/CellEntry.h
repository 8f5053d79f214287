#pragma once

#include "model/LineLayout.h"

#include <QByteArray>
#include <QStringView>

#include <optional>
#include <vector>

class RecordTable;

// Values entered for cells as the grid takes them, and written many at a time: a replacement
// within one field, a pasted block. Each write goes through the table's pending row, so a number
// is read by the regional rules exactly as a typed one, and every change is recorded.
namespace cellentry {

// The cp1252 text of `typed` for the field at `position` in `layout`, or AppError naming why the
// field refuses it: a character outside Windows-1252, a text longer than the field, the separator
// in a text of the separated layout, a number the regional rules cannot read. Empty is accepted
// (it unsets a number).
QByteArray accepted(int position, linelayout::Layout layout, QStringView typed);

struct CellValue {
    int row;
    int position;
    QByteArray text; // as accepted() gives it
};

// Writes every cell, with the display suspended, and answers how many lines got another value.
// The cells' rows must exist. The last line written ends current.
int write(RecordTable &table, const std::vector<CellValue> &cells);

// Writes `value` into the field at `position` of each of `rows` whose text, trailing blanks aside,
// is `find` (every one when `find` is empty), and answers how many lines changed. `value` must be
// accepted() for the field.
int replace(RecordTable &table, int position, const std::vector<int> &rows,
            const std::optional<QByteArray> &find, const QByteArray &value);

} // namespace cellentry
