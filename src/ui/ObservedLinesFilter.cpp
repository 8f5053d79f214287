#include "ui/ObservedLinesFilter.h"

#include "checks/Observations.h"
#include "ui/RecordTableModel.h"

#include <QScopedValueRollback>

#include <numeric>

ObservedLinesFilter::ObservedLinesFilter(RecordTableModel &model, const Observations &observations,
                                         QObject *parent)
    : QSortFilterProxyModel(parent), m_observations(observations)
{
    // A stored cell says nothing about the line's observations: their change filters again.
    setDynamicSortFilter(false);
    setSourceModel(&model);
    connect(&observations, &Observations::changed, this, [this] {
        if (m_observedOnly)
            refilter();
    });
}

void ObservedLinesFilter::setObservedOnly(bool on, int field)
{
    field = on ? field : 0;
    if (on == m_observedOnly && field == m_field)
        return;
    m_observedOnly = on;
    m_field = field;
    refilter();
}

void ObservedLinesFilter::refilter()
{
    if (m_filtering) {
        m_again = true;
        return;
    }
    const QScopedValueRollback filtering(m_filtering, true);
    // Every line is asked about: lines still waiting are checked together, not one by one.
    m_observations.checkPending();
    do {
        m_again = false;
        invalidate();
    } while (m_again);
}

std::vector<int> ObservedLinesFilter::shownRows() const
{
    std::vector<int> rows(static_cast<std::size_t>(rowCount()));
    if (!m_observedOnly) {
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    for (std::size_t shown = 0; shown < rows.size(); ++shown)
        rows[shown] = mapToSource(index(int(shown), 0)).row();
    return rows;
}

bool ObservedLinesFilter::shows(int row) const
{
    return filterAcceptsRow(row, {});
}

bool ObservedLinesFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!m_observedOnly)
        return true;
    return m_field > 0 ? m_observations.contains(sourceRow, m_field)
                       : !m_observations.cells(sourceRow).isEmpty();
}
