#pragma once

#include "checks/Observations.h"
#include "checks/ServiceChecks.h"

#include <QList>

#include <compare>
#include <optional>
#include <vector>

class RecordTable;

// The observations of a table counted by field and kind of fault, for the list window, in one pass
// over them that also keeps each observation's kinds and whether it has a certain fix, so that the
// observations of one count are listed without checking them again. It is taken when it is made:
// the table is to stand still while it is used.
class ObservationSummary {
public:
    struct Key {
        int position = 0; // the field's catalogue position, 0 for the whole line
        servicechecks::FaultKind kind = servicechecks::FaultKind::Blank;
        auto operator<=>(const Key &other) const = default;
    };
    struct Group {
        Key key;
        int count = 0;   // the field's observations of that kind
        int fixable = 0; // those of them with a certain fix
        bool operator==(const Group &other) const = default;
    };

    ObservationSummary(const RecordTable &table, const Observations &observations);

    // In key order: by position, then by kind; none without an observation.
    const QList<Group> &groups() const { return m_groups; }
    // The group of `key`; none when there is no observation of it.
    std::optional<Group> group(const Key &key) const;

    // The observations of the group of `key`, or every one when no key is given, in the order of
    // Observations::all(); only those with a certain fix when `fixableOnly`.
    QList<ObservationCell> cells(std::optional<Key> key, bool fixableOnly = false) const;

private:
    struct Entry {
        ObservationCell cell;
        servicechecks::FaultSet kinds;
        bool fixable = false;
    };

    std::vector<Entry> m_entries;
    QList<Group> m_groups;
};
