#pragma once

#include "model/CellEntry.h"
#include "model/LineLayout.h"

#include <QModelIndexList>
#include <QString>

#include <vector>

class RecordTable;

// The grid's cells as a spreadsheet copies and pastes them: tab between the cells of a line,
// a line break after each line. `shown` holds the table's rows the grid shows, in table order: the
// lines of a block are the lines shown one after the other, the hidden ones between left out.
namespace gridclipboard {

// The block from the first selected line and column to the last, each cell as the grid shows it;
// cells of the block that are not selected are left empty.
QString copied(const RecordTable &table, const QModelIndexList &selected, const std::vector<int> &shown);

// The cells `text` pastes: one value into every selected cell, or a block whose first cell is the
// current one (row, column). Each value is accepted as a typed one; the first one refused, or a
// block that runs past the last line shown or the last field, fails with AppError naming the line
// and field; so does an empty text, which no copy makes.
std::vector<cellentry::CellValue> pasted(linelayout::Layout layout, const QString &text,
                                         const QModelIndexList &selected, const std::vector<int> &shown,
                                         int row, int column);

} // namespace gridclipboard
