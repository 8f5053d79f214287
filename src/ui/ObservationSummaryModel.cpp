/*
 * Presents an ObservationSummary as a flat list: row 0 is the total of all observations, and each
 * row after it is group row − 1 of the summary. key and rowNearest translate between rows and
 * group keys, so a view can keep its selection when the summary is rebuilt. rowNearest relies on
 * the groups being sorted by key.
 */
#include "ui/ObservationSummaryModel.h"

#include "model/FieldCatalogue.h"
#include "util/Regional.h"

#include <algorithm>

ObservationSummaryModel::ObservationSummaryModel(const ObservationSummary &summary, int observationCount,
                                                 QObject *parent)
    : QAbstractListModel(parent), m_summary(summary), m_observationCount(observationCount)
{}

std::optional<ObservationSummary::Key> ObservationSummaryModel::key(int row) const
{
    // Row 0 is "Todas", so group rows are shifted by one.
    if (row < 1 || row > m_summary.groups().size())
        return std::nullopt;
    return m_summary.groups()[row - 1].key;
}

int ObservationSummaryModel::rowNearest(std::optional<ObservationSummary::Key> key) const
{
    const QList<ObservationSummary::Group> &groups = m_summary.groups();
    if (!key || groups.isEmpty())
        return 0;
    // lower_bound needs the groups in ascending key order; it finds the first group whose key is
    // not less than the one wanted.
    const auto at =
        std::lower_bound(groups.cbegin(), groups.cend(), *key,
                         [](const ObservationSummary::Group &group, const ObservationSummary::Key &wanted) {
                             return group.key < wanted;
                         });
    // For example, with three groups and a key beyond all of them, lower_bound gives index 3,
    // clamped to 2, so row 3 is returned.
    return 1 + int(std::min(at - groups.cbegin(), groups.size() - 1));
}

int ObservationSummaryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + int(m_summary.groups().size());
}

QVariant ObservationSummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const QLocale &locale = regional::locale();
    if (index.row() == 0)
        return QStringLiteral("Todas: %1").arg(locale.toString(m_observationCount));
    const ObservationSummary::Group &group = m_summary.groups()[index.row() - 1];
    QString text = QStringLiteral("%1: %2 · %3")
                       .arg(catalogue::caption(group.key.position), locale.toString(group.count),
                            servicechecks::faultName(group.key.kind));
    // A group whose observations can all be fixed gets a bare "corregible"; some gets the count,
    // for example "· 3 corregibles"; none adds nothing.
    if (group.fixable == group.count)
        text += QStringLiteral(" · corregible");
    else if (group.fixable > 0)
        text += QStringLiteral(" · %1 %2")
                    .arg(locale.toString(group.fixable),
                         group.fixable == 1 ? QStringLiteral("corregible") : QStringLiteral("corregibles"));
    return text;
}
