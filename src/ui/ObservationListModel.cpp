/*
 * Lists a file's notes first and then its observed cells. m_shownNotes rows lead and m_cells
 * follow, so cell(), rowNearest() and data all subtract the note count from a row. showAll
 * restores the notes and every observation; showOnly drops the notes and lists just the given
 * cells, both inside a model reset. Each cell's text, value and reason is read from the table and
 * the observations at every data call.
 */
#include "ui/ObservationListModel.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "util/Cp1252.h"

#include <algorithm>
#include <utility>

ObservationListModel::ObservationListModel(const RecordTable &table, const Observations &observations,
                                           const FileNotes &fileNotes, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_observations(observations), m_fileNotes(fileNotes),
      m_shownNotes(fileNotes), m_cells(observations.all())
{}

void ObservationListModel::showOnly(const QList<ObservationCell> &cells)
{
    beginResetModel();
    // Without notes the given cells start at row 0.
    m_shownNotes.clear();
    m_cells = cells;
    endResetModel();
}

void ObservationListModel::showAll()
{
    beginResetModel();
    m_shownNotes = m_fileNotes;
    m_cells = m_observations.all();
    endResetModel();
}

std::optional<ObservationCell> ObservationListModel::cell(int row) const
{
    row -= int(m_shownNotes.size());
    // Rows inside the notes and rows past the cells give no cell.
    if (row < 0 || row >= m_cells.size())
        return std::nullopt;
    return m_cells[row];
}

int ObservationListModel::rowNearest(const ObservationCell &cell) const
{
    // lower_bound needs m_cells ordered by line and then field, so cells passed to showOnly must
    // keep that order.
    const auto at = std::lower_bound(m_cells.cbegin(), m_cells.cend(), cell,
                                     [](const ObservationCell &listed, const ObservationCell &wanted) {
                                         return std::pair(listed.row, listed.position)
                                                < std::pair(wanted.row, wanted.position);
                                     });
    // The row of the first cell at or after `cell`, or of the last cell when all come before it:
    // cells (3, 10) and (7, 2) give the second one for (5, 0) and for (9, 1) alike.
    return int(m_shownNotes.size()) + int(std::min(at - m_cells.cbegin(), m_cells.size() - 1));
}

int ObservationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shownNotes.size() + m_cells.size());
}

int ObservationListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ObservationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    if (index.row() < m_shownNotes.size()) {
        // A note's text fills the Line and Reason columns, for display and tooltip.
        const bool shown = (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                           && (index.column() == Reason || index.column() == Line);
        return shown ? m_shownNotes[index.row()].text : QVariant();
    }
    const ObservationCell &cell = m_cells[index.row() - m_shownNotes.size()];
    // The table may have lost the line since the list was made; show nothing rather than read past it.
    if (cell.row >= m_table.rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (Column(index.column())) {
        case Line:
            // Shows the line's own line-number field, trimmed, rather than its row in the table.
            return cp1252::toUnicode(m_table.textAt(cell.row, catalogue::kLinea)).trimmed();
        case Field:
            return catalogue::caption(cell.position).toString();
        case Value:
            return cp1252::toUnicode(m_table.textAt(cell.row, cell.position));
        case Reason:
            return m_observations.reason(cell.row, cell.position);
        // Listed so the switch covers every enumerator; it shows nothing.
        case ColumnCount:
            break;
        }
        return {};
    case Qt::ToolTipRole:
        // Only the Reason column has a tooltip, the same reason in full.
        return index.column() == Reason ? m_observations.reason(cell.row, cell.position) : QVariant();
    case Qt::TextAlignmentRole:
        // Line numbers are right-aligned and every other column left-aligned, all centred
        // vertically.
        return QVariant::fromValue(
            Qt::Alignment((index.column() == Line ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ObservationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Line:
        return QStringLiteral("N°");
    case Field:
        return QStringLiteral("Campo");
    case Value:
        return QStringLiteral("Valor");
    case Reason:
        return QStringLiteral("Observación");
    default:
        return {};
    }
}
