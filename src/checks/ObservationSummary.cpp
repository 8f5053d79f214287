/*
 * Counts a table's observations by field position and fault kind in one pass. The constructor
 * walks each row's observed cells and asks servicechecks for the cell's fault kinds and for
 * whether fix() finds a certain fix. It keeps that per cell in m_entries and tallies it into a
 * grid of counts, one per field and kind. The grid is then read in position-then-kind order into
 * m_groups, which leaves them sorted by Key. group() can therefore binary-search them, and cells()
 * filters the kept entries without running the checks again.
 */
#include "checks/ObservationSummary.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"

#include <algorithm>
#include <array>

using servicechecks::FaultKind;

ObservationSummary::ObservationSummary(const RecordTable &table, const Observations &observations)
{
    const CodeTables &codes = observations.codeTables();
    struct Counts {
        int count = 0;
        int fixable = 0;
    };
    // One row per catalogue position, with one Counts per fault kind. Reading it in index order
    // yields the groups already sorted as Key's operator<=> orders them.
    std::vector<std::array<Counts, servicechecks::kFaultKindCount>> counts(catalogue::kFieldCount);
    m_entries.reserve(std::size_t(observations.count()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const servicechecks::CellSet observed = observations.cells(row);
        for (int position = observed.firstFrom(0); position >= 0;
             position = observed.firstFrom(position + 1)) {
            const Entry entry{
                {row, position},
                servicechecks::faults(table, row, position, codes, observations.today()),
                servicechecks::fix(table, row, position, codes, observations.today()).has_value()};
            for (int kind = 0; kind < servicechecks::kFaultKindCount; ++kind) {
                // A cell with several kinds is counted once in each. The counts of a position's
                // groups can therefore add up to more than its observed cells.
                if (entry.kinds.contains(FaultKind(kind))) {
                    Counts &field = counts[std::size_t(position)][std::size_t(kind)];
                    ++field.count;
                    // Fixability belongs to the cell, not to the kind, so a fixable cell with two
                    // kinds adds one to `fixable` in both groups.
                    field.fixable += entry.fixable ? 1 : 0;
                }
            }
            m_entries.push_back(entry);
        }
    }
    for (int position = 0; position < catalogue::kFieldCount; ++position) {
        for (int kind = 0; kind < servicechecks::kFaultKindCount; ++kind) {
            const Counts &field = counts[std::size_t(position)][std::size_t(kind)];
            if (field.count > 0)
                m_groups.append({{position, FaultKind(kind)}, field.count, field.fixable});
        }
    }
}

std::optional<ObservationSummary::Group> ObservationSummary::group(const Key &key) const
{
    // lower_bound relies on m_groups being sorted by key, which the nested loops of the
    // constructor guarantee.
    const auto found =
        std::lower_bound(m_groups.cbegin(), m_groups.cend(), key,
                         [](const Group &group, const Key &wanted) { return group.key < wanted; });
    if (found == m_groups.cend() || found->key != key)
        return std::nullopt;
    return *found;
}

QList<ObservationCell> ObservationSummary::cells(std::optional<Key> key, bool fixableOnly) const
{
    QList<ObservationCell> cells;
    for (const Entry &entry : m_entries) {
        // With a key, a cell matches when its position is the key's and the key's kind is among
        // its kinds, whatever other kinds it also has.
        if (key && (entry.cell.position != key->position || !entry.kinds.contains(key->kind)))
            continue;
        // The entries were stored in row order and, within a row, in firstFrom order, which is the
        // order of Observations::all().
        if (!fixableOnly || entry.fixable)
            cells.append(entry.cell);
    }
    return cells;
}
