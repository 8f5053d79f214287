#pragma once

#include "model/CellEntry.h"
#include "model/LineLayout.h"

#include <QModelIndexList>
#include <QString>

#include <vector>

class RecordTable;

// The grid's cells as a spreadsheet copies and pastes them: tab between the cells of a line,
// a line break after each line.
namespace gridclipboard {

// The block from the first selected line and column to the last, each cell as the grid shows it;
// cells of the block that are not selected are left empty.
QString copied(const RecordTable &table, const QModelIndexList &selected);

// The cells `text` pastes: one value into every selected cell, or a block whose first cell is the
// current one (row, column). Each value is accepted as a typed one; the first one refused, or a
// block that runs past the last line or field, fails with AppError naming the line and field.
std::vector<cellentry::CellValue> pasted(const RecordTable &table, linelayout::Layout layout,
                                         const QString &text, const QModelIndexList &selected, int row,
                                         int column);

} // namespace gridclipboard
