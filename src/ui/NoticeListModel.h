#pragma once

#include "compare/MonthComparison.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

class RecordTable;

// The notices of a comparison as a list to read, one row per notice in the comparison's order: the
// line's "N°" here (empty for a notice of the whole file or of a worker who is not here), the field's
// caption, its value and the reason, made only when its row is shown. `heading` comes first, one row
// per text with only the text, which its first column holds too so that a view can span the row
// with it. It may list only the notices of one group instead, without the heading. The table and
// the comparison must outlive it and stand still.
class NoticeListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Line, Field, Value, Reason, ColumnCount };

    NoticeListModel(const RecordTable &here, const monthcompare::Comparison &comparison,
                    const QStringList &heading = {}, QObject *parent = nullptr);

    // Lists only the notices of `group`; none: every notice after the heading.
    void showGroup(const std::optional<monthcompare::Group> &group);

    // The notice of the list's row `row`; none outside the list and for a heading row.
    const monthcompare::Notice *notice(int row) const;
    int headingCount() const { return int(m_shownHeading.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const RecordTable &m_here;
    const monthcompare::Comparison &m_comparison;
    QStringList m_heading;
    QStringList m_shownHeading;
    std::vector<int> m_shown; // indexes into the comparison's notices
};
