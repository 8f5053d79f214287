/*
 * Shows a comparison's notices as a four-column table, with the heading's texts as leading rows.
 * m_shown holds indexes into the comparison's notices for the current filter, and m_shownHeading
 * holds the heading or nothing; every row number is offset by headingCount(), and notice() maps a
 * row back. showGroup rebuilds both inside a model reset, and each cell's text is made anew on
 * every data call.
 */
#include "ui/NoticeListModel.h"

#include "compare/NoticeList.h"
#include "model/FieldCatalogue.h"
#include "util/Cp1252.h"

#include <QFont>

NoticeListModel::NoticeListModel(const RecordTable &here, const monthcompare::Comparison &comparison,
                                 const QStringList &heading, QObject *parent)
    : QAbstractTableModel(parent), m_here(here), m_comparison(comparison), m_heading(heading)
{
    // Starts as showGroup with no group does: every notice, after the heading.
    showGroup(std::nullopt);
}

void NoticeListModel::showGroup(const std::optional<monthcompare::Group> &group)
{
    beginResetModel();
    m_shown.clear();
    // A group hides the heading, so headingCount() becomes 0 and the first row is a notice.
    m_shownHeading = group ? QStringList() : m_heading;
    // The comparison's order is kept: notices 0 to 4 with 1 and 3 in the group give m_shown {1,
    // 3}.
    for (std::size_t i = 0; i < m_comparison.notices.size(); ++i) {
        if (!group || monthcompare::inGroup(m_comparison.notices[i], *group))
            m_shown.push_back(int(i));
    }
    endResetModel();
}

const monthcompare::Notice *NoticeListModel::notice(int row) const
{
    // With two heading texts, row 2 is the first shown notice and rows 0 and 1 give nullptr.
    row -= headingCount();
    if (row < 0 || row >= int(m_shown.size()))
        return nullptr;
    return &m_comparison.notices[std::size_t(m_shown[std::size_t(row)])];
}

int NoticeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : headingCount() + int(m_shown.size());
}

int NoticeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NoticeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::FontRole)
        return {};
    const monthcompare::Notice *notice = this->notice(index.row());
    if (!notice) {
        if (role == Qt::FontRole)
            return {};
        // A heading row shows its text in the Line column, for display and tooltip alike; its
        // other columns are empty.
        return index.column() == Line ? m_shownHeading[index.row()] : QString();
    }
    if (role == Qt::FontRole) {
        // What most workers did, or a total that moved, is the first thing to look at.
        if (notice->kind != monthcompare::NoticeKind::SameChange
            && notice->kind != monthcompare::NoticeKind::TotalMoved)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    switch (index.column()) {
    case Line:
        // lineNumber gives Latin-1 bytes; an empty one leaves the column blank.
        return QString::fromLatin1(noticelist::lineNumber(m_here, *notice));
    case Field:
        return catalogue::caption(notice->position).toString();
    case Value:
        // A notice's value is cp1252 bytes, read as Unicode here.
        return cp1252::toUnicode(monthcompare::value(*notice));
    case Reason:
        return monthcompare::reason(*notice);
    default:
        return {};
    }
}

QVariant NoticeListModel::headerData(int section, Qt::Orientation orientation, int role) const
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
        return QStringLiteral("Aviso");
    default:
        return {};
    }
}
