#pragma once

#include "checks/ObservationSummary.h"

#include <QAbstractListModel>

#include <optional>

// The list window's summary, one row per count of an ObservationSummary: first "Todas: 155", then
// one row per field and kind of fault, "[64] Renta imp. fonasa: 41 · número con punto decimal ·
// corregible" ("· 3 corregibles" when only some have a certain fix). The summary must outlive it.
class ObservationSummaryModel : public QAbstractListModel {
    Q_OBJECT

public:
    ObservationSummaryModel(const ObservationSummary &summary, int observationCount,
                            QObject *parent = nullptr);

    // The group of the row `row`; none for "Todas" and outside the list.
    std::optional<ObservationSummary::Key> key(int row) const;
    // The row of the group of `key`; when it is gone, the row of the next group in key order, or
    // the last; "Todas" (0) when no key is given or there is no group.
    int rowNearest(std::optional<ObservationSummary::Key> key) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const ObservationSummary &m_summary;
    int m_observationCount;
};
