#pragma once

#include "model/FieldCatalogue.h"
#include "model/ReaderNote.h"

#include <bitset>
#include <optional>
#include <unordered_map>

// What the reader saw of the rows of one table, each note held by its row's stored bytes (which
// stay where they are while the row lives); most rows have none. A note's parts go one by one: a
// field's when that field gets another value or the clerk dismisses it, the line's shape when the
// whole line is saved with a change or dismissed.
class ReaderNotes {
public:
    using FieldSet = std::bitset<catalogue::kFieldCount>;

    bool empty() const { return m_notes.empty(); }
    void clear() { m_notes.clear(); }

    // The row's note; null when it has none.
    const ReaderNote *find(const char *row) const;
    // The unreadable texts of every note, in all.
    int unreadableCount() const;
    // The texts cut to their fields' size, in all.
    int tooLongCount() const;
    // Gives the row the note; an empty one takes its note away.
    void set(const char *row, ReaderNote note);
    // Drops what the row's note says of `fields` and, when `shape`, of the line's shape; answers the
    // note as it was when that changed anything, nullopt otherwise.
    std::optional<ReaderNote> drop(const char *row, const FieldSet &fields, bool shape);

private:
    std::unordered_map<const char *, ReaderNote> m_notes;
};
