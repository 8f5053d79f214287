#include "ui/ObservedLinesFilter.h"

#include "checks/Observations.h"
#include "ui/RecordTableModel.h"

#include <numeric>

ObservedLinesFilter::ObservedLinesFilter(RecordTableModel &model, const Observations &observations,
                                         QObject *parent)
    : QSortFilterProxyModel(parent), m_observations(observations)
{
    // A stored cell says nothing about the line's observations: their change filters again.
    setDynamicSortFilter(false);
    setSourceModel(&model);
    // A change of the observations comes from inside a command or a view's own work (an editor
    // stored, a line posted as the cursor leaves it), which may hold indexes of this model: the lines
    // are filtered again once that is done, in one pass however many changes came meanwhile.
    connect(&observations, &Observations::changed, this, [this] {
        if (!m_observedOnly || m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_queued = false;
                if (m_observedOnly)
                    refilter();
            },
            Qt::QueuedConnection);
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
    // Every line is asked about: lines still waiting are checked together, not one by one.
    m_observations.checkPending();
    // One change of layout for all the lines: removing each run of hidden lines on its own costs the
    // views a pass over every line per run, seconds at 100 000 lines.
    invalidate();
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
