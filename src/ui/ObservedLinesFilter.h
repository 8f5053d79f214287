#pragma once

#include <QSortFilterProxyModel>

#include <vector>

class Observations;
class RecordTableModel;

// The listing's lines as the grid shows them: every line, only the lines with an observation, or
// only those with one in a given field. Rows keep the table's order, and "N°" being a column of
// the table, each shown line keeps its number. It follows the observations as they change, once the
// command or edit that changed them is done.
class ObservedLinesFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    ObservedLinesFilter(RecordTableModel &model, const Observations &observations, QObject *parent = nullptr);

    bool observedOnly() const { return m_observedOnly; }
    // The field whose observations choose the lines (a catalogue position), or 0 for any field.
    int field() const { return m_field; }
    void setObservedOnly(bool on, int field = 0);

    // The table's rows shown, in table order.
    std::vector<int> shownRows() const;
    bool shows(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // Filters every line again, at once.
    void refilter();

    const Observations &m_observations;
    bool m_observedOnly = false;
    int m_field = 0;
    bool m_queued = false; // a pass after a change of the observations is waiting for the event loop
};
