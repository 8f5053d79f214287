#pragma once

#include <QSortFilterProxyModel>

class Observations;
class RecordTableModel;

// The listing's lines as the grid shows them: every line, or, while "Sólo líneas con observaciones"
// is on, only the lines with an observation. Rows keep the table's order, and "N°" being a column of
// the table, each shown line keeps its number. It follows the observations as they change.
class ObservedLinesFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    ObservedLinesFilter(RecordTableModel &model, const Observations &observations, QObject *parent = nullptr);

    bool observedOnly() const { return m_observedOnly; }
    void setObservedOnly(bool on);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const Observations &m_observations;
    bool m_observedOnly = false;
};
