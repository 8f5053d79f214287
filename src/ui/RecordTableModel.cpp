/*
 * Adapts the record table to Qt's item model. The constructor caches the row count and the marker
 * row, then each table signal is passed on as the matching begin/end pair or change signal. Every
 * handler runs inside a Following guard, so isFollowingTable() is true for the whole pass. data()
 * reads cell text through cp1252 and lays the observation and notice tints and tooltips over it,
 * while headerData() draws the current-row marker from the table's state. setData() moves the
 * table to the row, puts the line into edit state and sets the field, and a refused value becomes
 * storeRefused().
 */
#include "ui/RecordTableModel.h"

#include "checks/Observations.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"

#include <QBrush>
#include <QColor>

namespace {

// Marks the model as passing on a change of the table for as long as it lives.
class Following {
public:
    // Counts depth rather than setting a flag, so a handler reached while another still runs
    // leaves the model following until the outermost guard is destroyed.
    explicit Following(int &depth) : m_depth(depth) { ++m_depth; }
    ~Following() { --m_depth; }
    Following(const Following &) = delete;
    Following &operator=(const Following &) = delete;

private:
    int &m_depth;
};

} // namespace

RecordTableModel::RecordTableModel(RecordTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    // A closed table shows no lines. m_rows is the model's own count and only changes between a
    // begin and an end call, so views never see the count ahead of the notification.
    m_rows = m_table.isOpen() ? m_table.rowCount() : 0;
    m_markerRow = m_table.currentRow();
    connect(&m_table, &RecordTable::tableReset, this, &RecordTableModel::onTableReset);
    connect(&m_table, &RecordTable::rowAboutToBeInserted, this, &RecordTableModel::onRowAboutToBeInserted);
    connect(&m_table, &RecordTable::rowInserted, this, &RecordTableModel::onRowInserted);
    connect(&m_table, &RecordTable::rowAboutToBeRemoved, this, &RecordTableModel::onRowAboutToBeRemoved);
    connect(&m_table, &RecordTable::rowRemoved, this, &RecordTableModel::onRowRemoved);
    connect(&m_table, &RecordTable::rowChanged, this, &RecordTableModel::onRowChanged);
    connect(&m_table, &RecordTable::currentRowChanged, this, &RecordTableModel::onCurrentRowChanged);
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    // Always every field, so that a reset keeps the grid's columns and their widths.
    return parent.isValid() ? 0 : RecordTable::fieldCount();
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    // Checks the table's count as well as m_rows, because the two differ while an insertion or
    // removal is being passed on; a row past either count answers nothing.
    if (!index.isValid() || index.row() >= m_rows || index.row() >= m_table.rowCount()
        || index.column() >= RecordTable::fieldCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        return cp1252::toUnicode(m_table.textAt(index.row(), index.column()));
    }
    case Qt::BackgroundRole:
        // An observation's tint takes precedence over a notice's, and the kLinea column gets the
        // line tint so a whole-line observation stands apart from the amber of the cells.
        if (m_observations && m_observations->contains(index.row(), index.column()))
            return QBrush(index.column() == catalogue::kLinea ? lineObservationTint() : observationTint());
        if (m_notices.contains(m_table, index.row(), index.column()))
            return QBrush(noticeTint());
        return {};
    case Qt::ToolTipRole: {
        QString reason;
        if (m_observations)
            reason = m_observations->reason(index.row(), index.column());
        // With both present, the tooltip is the reason, a newline, then "Aviso: " and the notice;
        // with only a notice it starts at "Aviso: ".
        if (const QString notice = m_notices.reason(m_table, index.row(), index.column()); !notice.isEmpty())
            reason +=
                (reason.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Aviso: ") + notice;
        return reason.isEmpty() ? QVariant() : QVariant(reason);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((catalogue::field(index.column()).alignRight() ? Qt::AlignRight : Qt::AlignLeft)
                          | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= RecordTable::fieldCount())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return catalogue::caption(section).toString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(catalogue::field(section).captionCentred()
                                           ? Qt::Alignment(Qt::AlignCenter)
                                           : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    // In the vertical header only the table's current row carries a marker; every other row in
    // range answers an empty string rather than nothing.
    if (section < 0 || section >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        if (section != m_table.currentRow())
            return QString();
        switch (m_table.state()) {
        case RecordTable::State::Browse:
            return QStringLiteral("▶");
        case RecordTable::State::Edit:
            return QStringLiteral("I");
        case RecordTable::State::Insert:
            return QStringLiteral("*");
        }
        // Reached only for a state outside the three listed.
        return QString();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Cleared first so that lastStoreRefused() reports this call alone, whichever return path it
    // takes.
    m_refused = false;
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows
        || index.row() >= m_table.rowCount())
        return false;
    const int row = index.row();
    const int column = index.column();
    // The table stores through its current row (field() takes no row), so the edited row is made
    // current first; this also moves the marker.
    if (m_table.currentRow() != row)
        m_table.moveTo(row);
    const QString text = value.toString();
    // An editor closed without a change stores nothing: re-reading a number's text could round it.
    if (text == cp1252::toUnicode(m_table.textAt(row, column)))
        return true;
    // Puts the line into edit state before the field is set, so a refused value still leaves the
    // line in edit state.
    m_table.edit();
    try {
        m_table.field(column).setText(cp1252::fromUnicode(text));
    } catch (const AppError &e) {
        m_refused = true;
        markerChanged(row); // the line is in edit state now
        Q_EMIT storeRefused(e.message());
        return false;
    }
    // The table's rowChanged has repainted the row.
    return true;
}

void RecordTableModel::setObservations(const Observations *observations)
{
    if (m_observations)
        disconnect(m_observations, nullptr, this, nullptr);
    m_observations = observations;
    if (m_observations) {
        // Clearing the pointer on destroyed keeps data() from reading observations that no longer
        // exist.
        connect(m_observations, &Observations::changed, this, &RecordTableModel::observationsChanged);
        connect(m_observations, &QObject::destroyed, this, [this] { setObservations(nullptr); });
    }
    // Repaints even when the pointer is now null, so the old tints disappear.
    observationsChanged();
}

void RecordTableModel::setNoticeMarks(NoticeMarks marks)
{
    m_notices = std::move(marks);
    observationsChanged();
}

QColor RecordTableModel::noticeTint()
{
    return QColor(190, 222, 250); // a soft blue: a notice is no observation
}

QColor RecordTableModel::observationTint()
{
    return QColor(255, 221, 153); // a soft amber, light enough for black text
}

QColor RecordTableModel::lineObservationTint()
{
    return QColor(246, 182, 182); // a soft rose, apart from the cells' amber
}

void RecordTableModel::observationsChanged()
{
    // Once for a burst of changes, and never inside a row insertion or removal the observations
    // may hear of before the model does.
    if (m_marksPending)
        return;
    // Set before queuing, so every call until the queued lambda runs returns early and a burst of
    // changes yields a single repaint.
    m_marksPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_marksPending = false;
            // An empty model has no valid index to span, so nothing is emitted. Otherwise the
            // range covers every row and field, for example rows 0 to 99 of 100 lines, and only
            // the background and tooltip roles.
            if (m_rows > 0)
                Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, RecordTable::fieldCount() - 1),
                                   {Qt::BackgroundRole, Qt::ToolTipRole});
        },
        Qt::QueuedConnection);
}

bool RecordTableModel::postPending()
{
    // Having no pending line counts as success.
    if (!m_table.isPending())
        return true;
    try {
        m_table.post();
    } catch (const AppError &) {
        // Storing on Enter fails silently; the line stays in edit state.
        return false;
    }
    return true;
}

void RecordTableModel::onTableReset()
{
    // Count and marker are re-read between begin and end so that views rebuild from consistent
    // values.
    Following following(m_following);
    beginResetModel();
    m_rows = m_table.isOpen() ? m_table.rowCount() : 0;
    m_markerRow = m_table.currentRow();
    endResetModel();
}

void RecordTableModel::onRowAboutToBeInserted(int row)
{
    Following following(m_following);
    // Begin and end come from two separate table signals. m_rows rises only in the second, so
    // between them rowCount() still answers the old count.
    beginInsertRows(QModelIndex(), row, row);
}

void RecordTableModel::onRowInserted()
{
    Following following(m_following);
    ++m_rows;
    endInsertRows();
}

void RecordTableModel::onRowAboutToBeRemoved(int row)
{
    Following following(m_following);
    beginRemoveRows(QModelIndex(), row, row);
}

void RecordTableModel::onRowRemoved()
{
    Following following(m_following);
    --m_rows;
    // A marker beyond the new end is dropped: removing row 9 of 10 leaves m_rows at 9 and
    // m_markerRow at -1. A marker still in range is kept as it is.
    if (m_markerRow >= m_rows)
        m_markerRow = -1;
    endRemoveRows();
}

void RecordTableModel::onRowChanged(int row)
{
    Following following(m_following);
    if (row < 0 || row >= m_rows)
        return;
    // Only the text roles are announced here; the row header is refreshed through markerChanged.
    Q_EMIT dataChanged(index(row, 0), index(row, RecordTable::fieldCount() - 1),
                       {Qt::DisplayRole, Qt::EditRole});
    markerChanged(row); // posting or cancelling ends the edit state
}

void RecordTableModel::onCurrentRowChanged(int row)
{
    Following following(m_following);
    // Both the old and the new row are repainted so the old marker disappears; each is
    // range-checked, so -1 for no row repaints nothing.
    const int previous = m_markerRow;
    m_markerRow = row;
    if (previous >= 0 && previous < m_rows)
        markerChanged(previous);
    if (row >= 0 && row < m_rows)
        markerChanged(row);
}

void RecordTableModel::markerChanged(int row)
{
    // Rows out of range, -1 included, are ignored.
    if (row >= 0 && row < m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}
