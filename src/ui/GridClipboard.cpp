/*
 * Converts between grid cells and tab-separated text. copied maps the selected rows to their
 * places among the shown rows, bounds them in a rectangle and writes it with tabs and a break
 * after every line. pasted splits the text into lines and cells, then either spreads one value
 * over the selection or lays a block from the current cell down the shown lines; each value passes
 * through cellentry::accepted. Both depend on `shown` being sorted ascending, since shownPlace
 * searches it by bisection.
 */
#include "ui/GridClipboard.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <QStringList>

#include <algorithm>

namespace gridclipboard {

namespace {

// The copied lines, each split at its tabs; a spreadsheet ends the last line with a break too.
QList<QStringList> cellsOf(const QString &text)
{
    // "a\tb\n" splits into two pieces, the last empty; dropping it leaves one line. A copied empty
    // cell, "\n", likewise becomes one line holding one empty value.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    QList<QStringList> cells;
    for (QString &line : lines) {
        // Text with "\r\n" line ends leaves a '\r' at the end of each line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        cells.append(line.split(QLatin1Char('\t')));
    }
    return cells;
}

cellentry::CellValue cell(linelayout::Layout layout, int row, int column, const QString &value)
{
    try {
        // The first refused value ends the whole paste; the message gives the line counted from 1
        // and the refusal's own words.
        return {row, column, cellentry::accepted(column, layout, value)};
    } catch (const AppError &refused) {
        throw AppError(QStringLiteral("No se pegó nada: línea %1, %2").arg(row + 1).arg(refused.message()));
    }
}

// The place of the table's `row` among the rows shown; -1 when it is not shown.
int shownPlace(const std::vector<int> &shown, int row)
{
    // With shown {2, 5, 9}, row 5 gives place 1 and row 6 gives -1.
    const auto found = std::lower_bound(shown.begin(), shown.end(), row);
    return found != shown.end() && *found == row ? int(found - shown.begin()) : -1;
}

} // namespace

QString copied(const RecordTable &table, const QModelIndexList &selected, const std::vector<int> &shown)
{
    // Selected cells on hidden rows are left out of the copy.
    QModelIndexList cells;
    for (const QModelIndex &index : selected) {
        if (shownPlace(shown, index.row()) >= 0)
            cells.append(index);
    }
    if (cells.isEmpty())
        return {};
    // top and bottom are places among the shown rows, so hidden rows between selected ones take no
    // line in the block.
    int top = shownPlace(shown, cells.front().row()), bottom = top;
    int left = cells.front().column(), right = left;
    for (const QModelIndex &index : std::as_const(cells)) {
        top = std::min(top, shownPlace(shown, index.row()));
        bottom = std::max(bottom, shownPlace(shown, index.row()));
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // Every cell starts empty, so unselected cells inside the rectangle copy as empty: cells at
    // place 0, column 2 and place 2, column 3 give 3 lines of 2 cells.
    QList<QStringList> block(bottom - top + 1, QStringList(right - left + 1, QString()));
    for (const QModelIndex &index : std::as_const(cells))
        block[shownPlace(shown, index.row()) - top][index.column() - left] =
            cp1252::toUnicode(table.textAt(index.row(), index.column()));
    QString text;
    for (const QStringList &line : std::as_const(block))
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

std::vector<cellentry::CellValue> pasted(linelayout::Layout layout, const QString &text,
                                         const QModelIndexList &selected, const std::vector<int> &shown,
                                         int row, int column)
{
    // What the grid copies always ends its line, an empty cell too: nothing at all means nothing was
    // copied, and must not blank the selected cells.
    if (text.isEmpty())
        throw AppError(QStringLiteral("No se pegó nada: no hay nada copiado"));
    const QList<QStringList> block = cellsOf(text);
    std::vector<cellentry::CellValue> cells;
    // One value goes into every selected index as given.
    if (block.size() == 1 && block.front().size() == 1) {
        for (const QModelIndex &index : selected)
            cells.push_back(cell(layout, index.row(), index.column(), block.front().front()));
        // With nothing selected the current cell takes it, when there is one; otherwise no cell is
        // pasted.
        if (cells.empty() && row >= 0)
            cells.push_back(cell(layout, row, column, block.front().front()));
        return cells;
    }
    // The widest line sets the width for the bounds check; shorter lines paste only the cells they
    // have.
    const int width =
        int(std::max_element(block.begin(), block.end(), [](const QStringList &a, const QStringList &b) {
                return a.size() < b.size();
            })->size());
    const int first = shownPlace(shown, row);
    // The block must start on a shown row, have enough shown rows below it and fit before the last
    // field: 3 lines from place 8 of 10 shown rows fail, since 8 + 3 > 10.
    if (first < 0 || first + block.size() > qsizetype(shown.size())
        || column + width > RecordTable::fieldCount())
        throw AppError(QStringLiteral("No se pegó nada: lo copiado (%1 de %2) no cabe desde la línea %3, %4")
                           .arg(regional::counted(block.size(), u"línea", u"líneas"),
                                regional::counted(width, u"campo", u"campos"))
                           .arg(row + 1)
                           .arg(catalogue::caption(std::max(column, 0))));
    for (int line = 0; line < block.size(); ++line) {
        for (int field = 0; field < block[line].size(); ++field)
            cells.push_back(
                cell(layout, shown[std::size_t(first + line)], column + field, block[line][field]));
    }
    return cells;
}

} // namespace gridclipboard
