#include "ui/ObservedLinesFilter.h"

#include "checks/Observations.h"
#include "ui/RecordTableModel.h"

ObservedLinesFilter::ObservedLinesFilter(RecordTableModel &model, const Observations &observations,
                                         QObject *parent)
    : QSortFilterProxyModel(parent), m_observations(observations)
{
    // A stored cell says nothing about the line's observations: their change filters again.
    setDynamicSortFilter(false);
    setSourceModel(&model);
    connect(&observations, &Observations::changed, this, [this] {
        if (m_observedOnly)
            invalidateRowsFilter();
    });
}

void ObservedLinesFilter::setObservedOnly(bool on)
{
    if (on == m_observedOnly)
        return;
    m_observedOnly = on;
    invalidateRowsFilter();
}

bool ObservedLinesFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return !m_observedOnly || !m_observations.cells(sourceRow).isEmpty();
}
