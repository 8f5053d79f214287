/*
 * Keeps the reader's notes in a map keyed by each row's stored bytes, so a note follows its row
 * only while those bytes stay where they are. set() erases the entry rather than keep an empty
 * note, and drop() erases a note once nothing is left in it, so the map holds only notes with
 * something to say.
 */
#include "model/ReaderNotes.h"

#include <utility>

const ReaderNote *ReaderNotes::find(const char *row) const
{
    // Most tables hold no notes; the early return skips hashing the pointer.
    if (m_notes.empty())
        return nullptr;
    const auto found = m_notes.find(row);
    return found == m_notes.end() ? nullptr : &found->second;
}

int ReaderNotes::unreadableCount() const
{
    std::size_t count = 0;
    for (const auto &[row, note] : m_notes)
        count += note.unreadable.size();
    return int(count);
}

int ReaderNotes::tooLongCount() const
{
    std::size_t count = 0;
    for (const auto &[row, note] : m_notes)
        count += note.tooLong.size();
    return int(count);
}

void ReaderNotes::set(const char *row, ReaderNote note)
{
    if (note.isEmpty())
        m_notes.erase(row);
    else
        m_notes[row] = std::move(note);
}

std::optional<ReaderNote> ReaderNotes::drop(const char *row, const FieldSet &fields, bool shape)
{
    if (m_notes.empty())
        return std::nullopt;
    const auto found = m_notes.find(row);
    if (found == m_notes.end())
        return std::nullopt;
    ReaderNote &note = found->second;
    // The copy is taken before dropping, because the caller needs the note as it was, which
    // RecordTable journals as the step's before state.
    ReaderNote before = note;
    bool changed = note.dropFields([&fields](int position) { return fields.test(std::size_t(position)); });
    if (shape && note.shape != ReaderNote::Shape::Right) {
        note.shape = ReaderNote::Shape::Right;
        note.seen = 0;
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    if (note.isEmpty())
        m_notes.erase(found);
    return before;
}
