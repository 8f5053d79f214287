#pragma once

#include "compare/MonthComparison.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <bitset>

class RecordTable;

// The notices of a comparison on the cells of the table compared, for the grid to tint them. A
// notice stays with its worker (`rut` and second-contract mark) and with the cell's text as it was
// compared: lines added or deleted since move nothing, and a cell whose value has been changed
// since has no notice any more. Notices of no line of the table (totals, workers gone) mark nothing.
class NoticeMarks {
public:
    NoticeMarks() = default;
    NoticeMarks(const RecordTable &here, const monthcompare::Comparison &comparison);

    bool isEmpty() const { return m_workers.isEmpty(); }
    // Whether the cell of `table` has a notice as it stands now; cheap for a field with none.
    bool contains(const RecordTable &table, int row, int position) const;
    // The reasons of the cell's notices, one a line; empty for none.
    QString reason(const RecordTable &table, int row, int position) const;

private:
    struct Mark {
        int position;
        QByteArray text; // the cell's text when compared
        monthcompare::Notice notice;
    };
    using Worker = QPair<double, bool>;

    Worker workerAt(const RecordTable &table, int row) const;
    const QList<Mark> *marksAt(const RecordTable &table, int row, int position) const;

    QHash<Worker, QList<Mark>> m_workers;
    std::bitset<128> m_positions; // the fields with a mark on some line
};
