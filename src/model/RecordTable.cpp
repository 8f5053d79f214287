/*
 * Holds the rows of one declaration table as fixed-size byte blocks from an arena, with a cursor,
 * a Browse, Edit or Insert state, and the reader's notes keyed by each row's bytes. Changes to the
 * current row go through a pending row: edit() backs the row up, insert() and append() add a
 * pending blank row, and post() or cancel() return to Browse, with settle() doing one or the other
 * before every cursor move. In-place writers such as writeTextAt() work only in Browse and skip
 * unchanged values. While recording, each change lands in a TableChange journal that apply()
 * replays backwards or forwards, and two revision counters plus row signals, held back while the
 * display is suspended, let views follow.
 */
#include "model/RecordTable.h"

#include "model/StoredField.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

using namespace storedfield;

namespace {

// Message texts convert the catalogue's Windows-1252 bytes for display.
QString screenText(QByteArrayView text)
{
    return cp1252::toUnicode(text);
}

[[noreturn]] void notInEditMode()
{
    throw AppError(QStringLiteral("Dataset not in edit or insert mode"));
}

StoredValue storedValue(const char *row, int position)
{
    return RowView(row).value(position);
}

// A number field with no value set gives the empty text; an integer is written from its qint32
// value, a floating one as its regional general text.
QByteArray textOf(const StoredValue &value)
{
    switch (value.kind) {
    case FieldKind::Text:
        return value.text.toByteArray();
    case FieldKind::Floating:
        return value.isSet ? regional::generalText(value.number) : QByteArray();
    case FieldKind::Integer:
        return value.isSet ? QByteArray::number(qint32(value.number)) : QByteArray();
    }
    return {};
}

// All three parts must match, so post() counts a field as changed when its text, its set flag or
// its number differs from the backup.
bool sameValue(const StoredValue &u, const StoredValue &v)
{
    return u.text == v.text && u.isSet == v.isSet && u.number == v.number;
}

} // namespace

// The arena hands out blocks of kRowLayout.size bytes, one per row.
RecordTable::RecordTable(QObject *parent) : QObject(parent), m_arena(std::size_t(kRowLayout.size)) {}

RecordTable::~RecordTable() = default;

// Empties the table but keeps the arena's memory through recycle(), where close() clears the arena
// and shrinks the row vector; both end in Browse with no current row and m_eof set.
void RecordTable::open()
{
    m_rows.clear();
    m_notes.clear();
    m_journal = TableChange();
    m_recording = false;
    m_arena.recycle();
    m_backup.clear();
    m_current = -1;
    m_eof = true;
    m_open = true;
    m_modified = false;
    m_state = State::Browse;
    // While the display is suspended the reset is left to resumeDisplay(), which emits it when the
    // last suspension ends.
    if (!isDisplaySuspended())
        Q_EMIT tableReset();
}

void RecordTable::close()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_notes.clear();
    m_journal = TableChange();
    m_recording = false;
    m_arena.clear();
    m_backup.clear();
    m_current = -1;
    m_eof = true;
    m_open = false;
    m_modified = false;
    m_state = State::Browse;
    if (!isDisplaySuspended())
        Q_EMIT tableReset();
}

void RecordTable::append()
{
    settle();
    insertRowAt(rowCount());
}

// Adds `count` rows at the end without any pending state, for a loader that fills them through
// PendingRowWriter; the returned pointer points into m_rows, so it holds only until the vector
// next changes.
char *const *RecordTable::appendBlankRows(int count)
{
    requireBrowse();
    const std::size_t first = m_rows.size();
    for (int n = 0; n < count; ++n)
        m_rows.push_back(m_arena.allocate());
    // Both counters rise by the number of rows added, e.g. loading 3 rows adds 3 to each.
    m_revision += quint64(count);
    m_valueRevision += quint64(count);
    // With a count of 0 the cursor and m_eof stay as they were.
    if (count > 0) {
        m_current = rowCount() - 1;
        m_eof = false;
    }
    if (!isDisplaySuspended()) {
        Q_EMIT tableReset();
        Q_EMIT currentRowChanged(m_current);
    }
    return m_rows.data() + first;
}

// Removes up to `count` rows from the end, stopping early when the table empties.
void RecordTable::dropLastRows(int count)
{
    requireBrowse();
    for (int n = 0; n < count && !m_rows.empty(); ++n) {
        // The note goes before release(): the arena can hand these bytes to a later row, which
        // would otherwise find the old note under its key.
        m_notes.set(m_rows.back(), ReaderNote());
        m_arena.release(m_rows.back());
        m_rows.pop_back();
    }
    // The cursor lands on the new last row, or -1 when none remain.
    m_current = rowCount() - 1;
    m_eof = m_rows.empty();
    if (!isDisplaySuspended()) {
        Q_EMIT tableReset();
        Q_EMIT currentRowChanged(m_current);
    }
}

// Inserts before the current row, or at 0 when there is none, after settling any pending row.
void RecordTable::insert()
{
    settle();
    insertRowAt(m_current < 0 ? 0 : m_current);
}

// Does nothing outside Browse, and on an empty table turns into insert().
void RecordTable::edit()
{
    if (m_state != State::Browse)
        return;
    if (m_rows.empty()) {
        insert();
        return;
    }
    // The backup is what cancel() copies back and what post() compares field by field.
    m_backup = QByteArray(rowBytes(m_current), kRowLayout.size);
    m_state = State::Edit;
    m_modified = false;
    m_pendingReviewed = false;
}

void RecordTable::post()
{
    requirePending();
    // The reviewed flag is read and reset in one step, so it counts for this post only; it decides
    // whether the line's shape note goes along with the changed fields.
    const bool reviewed = std::exchange(m_pendingReviewed, false);
    const char *row = rowBytes(m_current);
    // An inserted row always counts as a change; an edited one only when some field differs from
    // the backup.
    bool changed = m_state == State::Insert;
    bool noted = false;
    const bool wasEmpty = m_journal.isEmpty();
    if (m_state == State::Insert) {
        // The whole new row is journaled, so undo can erase it and redo can insert its bytes
        // again.
        if (m_recording)
            m_journal.addRow(TableChange::Kind::RowAdded, m_current, row, kRowLayout.size);
    } else {
        // Only the fields that got another value count; the reader's note of a field stored as it
        // was stays.
        const RowView before(m_backup.constData());
        const RowView after(row);
        ReaderNotes::FieldSet fields;
        // Each changed field is journaled with its stored bytes before, taken from the backup, and
        // after, taken from the row.
        for (int position = 0; position < catalogue::kFieldCount; ++position) {
            if (sameValue(before.value(position), after.value(position)))
                continue;
            fields.set(std::size_t(position));
            if (m_recording) {
                const FieldPlace &place = placeOf(position);
                m_journal.addCell(m_current, position, m_backup.constData() + place.offset,
                                  row + place.offset, storedWidth(place));
            }
        }
        changed = fields.any();
        // Notes are dropped only for a real change: the changed fields' entries go, and the shape
        // note too when the line was marked reviewed.
        noted = changed && dropFromNote(m_current, fields, reviewed);
    }
    m_state = State::Browse;
    m_modified = false;
    m_backup.clear();
    if (changed)
        countChange();
    else if (noted)
        ++m_valueRevision;
    if (!isDisplaySuspended())
        Q_EMIT rowChanged(m_current);
    journalGrew(wasEmpty);
}

// An inserted row is erased again and an edited row gets its backup bytes back; in Browse nothing
// happens.
void RecordTable::cancel()
{
    if (m_state == State::Insert) {
        const int row = m_current;
        m_state = State::Browse;
        m_modified = false;
        eraseRowAt(row);
    } else if (m_state == State::Edit) {
        // The backup holds the whole row, so every field, including any written through a
        // PendingRowWriter, returns to its value at edit().
        std::memcpy(m_rows[std::size_t(m_current)], m_backup.constData(), std::size_t(m_backup.size()));
        m_backup.clear();
        m_state = State::Browse;
        m_modified = false;
        if (!isDisplaySuspended())
            Q_EMIT rowChanged(m_current);
    }
}

// A pending inserted row is only cancelled, so it never reaches the journal or the revision
// counters.
void RecordTable::deleteRow()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_rows.empty())
        throw AppError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    settle();
    countChange();
    const bool wasEmpty = m_journal.isEmpty();
    // The note is journaled before the row so that, replayed backwards, the row is inserted again
    // before its note is set on its new bytes; eraseRowAt() drops the note itself without
    // journaling it.
    if (m_recording) {
        if (const ReaderNote *note = readerNote(m_current))
            m_journal.addNote(m_current, note, nullptr);
        m_journal.addRow(TableChange::Kind::RowRemoved, m_current, rowBytes(m_current), kRowLayout.size);
    }
    eraseRowAt(m_current);
    journalGrew(wasEmpty);
}

// An empty table leaves the cursor at -1 with m_eof set.
void RecordTable::first()
{
    settle();
    m_eof = m_rows.empty();
    setCurrent(m_rows.empty() ? -1 : 0);
}

// At the last row, or with no current row, the cursor stays and only m_eof is set, which ends a
// loop driven by next().
void RecordTable::next()
{
    settle();
    if (m_current < 0 || m_current + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setCurrent(m_current + 1);
}

// Rows out of range clamp to the ends, e.g. moveTo(10) on 4 rows goes to row 3; an empty table is
// left as it is.
void RecordTable::moveTo(int row)
{
    settle();
    if (m_rows.empty())
        return;
    m_eof = false;
    setCurrent(std::clamp(row, 0, rowCount() - 1));
}

// A number field matches with a set value equal to `value`; a text field when its text reads
// strictly as that number, e.g. "12" for 12. On no match the cursor stays and false is returned.
bool RecordTable::locate(int position, double value)
{
    settle();
    const auto holds = [&](int row) {
        const StoredValue stored = storedValue(rowBytes(row), position);
        if (stored.kind != FieldKind::Text)
            return stored.isSet && stored.number == value;
        const auto number = regional::strictNumber(stored.text);
        return number && *number == value;
    };
    // The current row is tried first, so it stays current when it already matches.
    if (m_current >= 0 && holds(m_current))
        return true;
    for (int row = 0; row < rowCount(); ++row) {
        if (holds(row)) {
            m_eof = false;
            setCurrent(row);
            return true;
        }
    }
    return false;
}

// pendingBytes() throws in Browse; marking the row modified at once makes settle() post it rather
// than cancel it.
PendingRowWriter RecordTable::pendingRowWriter()
{
    char *row = pendingBytes();
    m_modified = true;
    return PendingRowWriter(row);
}

int RecordTable::fieldIndex(QByteArrayView name)
{
    const int position = catalogue::indexOf(name);
    if (position < 0)
        throw AppError(QStringLiteral("Field '%1' not found").arg(screenText(name)));
    return position;
}

QByteArray RecordTable::textAt(int row, int position) const
{
    return textOf(storedValue(rowBytes(row), position));
}

// A text field's view points into the row itself; a number is written into the caller's 32-byte
// buffer, so the view lives only as long as that buffer. An unset number gives the empty view.
QByteArrayView RecordTable::textViewAt(int row, int position, char (&buffer)[32]) const
{
    const StoredValue value = rowView(row).value(position);
    switch (value.kind) {
    case FieldKind::Text:
        return value.text;
    case FieldKind::Floating:
        if (value.isSet)
            return QByteArrayView(buffer, regional::writeGeneralText(value.number, buffer));
        break;
    case FieldKind::Integer:
        if (value.isSet)
            return QByteArrayView(
                buffer, std::to_chars(buffer, buffer + sizeof buffer, qint32(value.number)).ptr - buffer);
        break;
    }
    return {};
}

void RecordTable::appendTextAt(int row, int position, QByteArray &out) const
{
    char buffer[32];
    out += textViewAt(row, position, buffer);
}

bool RecordTable::isNullAt(int row, int position) const
{
    return !storedValue(rowBytes(row), position).isSet;
}

double RecordTable::numberAt(int row, int position) const
{
    return numberOf(storedValue(rowBytes(row), position));
}

bool RecordTable::writeTextAt(int row, int position, QByteArrayView text)
{
    char *bytes = storedBytes(row, position, FieldKind::Text);
    const FieldPlace &place = placeOf(position);
    // The stored text is compared with `text` cut to the field's size, as writeText() would store
    // it, so an over-long text matching the stored cut reports no change.
    if (storedValue(rowBytes(row), position).text == text.first(std::min<qsizetype>(text.size(), place.size)))
        return false;
    // The new bytes are built aside first, because recordCell() must read the old bytes still in
    // the row.
    std::array<char, 256> after{};
    writeText(after.data(), place, text);
    const bool wasEmpty = m_journal.isEmpty();
    recordCell(row, position, after.data());
    std::memcpy(bytes, after.data(), std::size_t(storedWidth(place)));
    storedRowChanged(row, position);
    journalGrew(wasEmpty);
    return true;
}

bool RecordTable::writeIntegerAt(int row, int position, qint64 value)
{
    // Values outside qint32 are refused, naming the field, before anything is written.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw AppError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                           .arg(value)
                           .arg(fieldName(position)));
    char after[1 + sizeof(qint32)];
    writeInteger(after, qint32(value));
    return writeNumberInPlace(row, position, FieldKind::Integer, double(value), {after, sizeof after});
}

bool RecordTable::writeFloatingAt(int row, int position, double value)
{
    char after[1 + sizeof(double)];
    writeFloating(after, value);
    return writeNumberInPlace(row, position, FieldKind::Floating, value, {after, sizeof after});
}

// An unchanged set value returns false with nothing journaled; an unset field always takes the new
// value.
bool RecordTable::writeNumberInPlace(int row, int position, FieldKind kind, double value,
                                     QByteArrayView after)
{
    char *bytes = storedBytes(row, position, kind);
    const StoredValue stored = storedValue(rowBytes(row), position);
    if (stored.isSet && stored.number == value)
        return false;
    const bool wasEmpty = m_journal.isEmpty();
    recordCell(row, position, after.data());
    std::memcpy(bytes, after.data(), std::size_t(after.size()));
    storedRowChanged(row, position);
    journalGrew(wasEmpty);
    return true;
}

// The field's note entry goes first whether or not recording, since the field is getting another
// value; a dropped entry bumps the value revision.
void RecordTable::recordCell(int row, int position, const char *after)
{
    if (dropFromNote(row, ReaderNotes::FieldSet().set(std::size_t(position)), false))
        ++m_valueRevision;
    if (!m_recording)
        return;
    const FieldPlace &place = placeOf(position);
    m_journal.addCell(row, position, rowBytes(row) + place.offset, after, storedWidth(place));
}

void RecordTable::requireBrowse() const
{
    if (m_state != State::Browse)
        throw AppError(QStringLiteral("Dataset in edit or insert mode"));
}

// Throws outside Browse, and when the field's stored kind is not `kind`.
char *RecordTable::storedBytes(int row, int position, FieldKind kind)
{
    requireBrowse();
    const FieldPlace &place = placeOf(position);
    if (place.kind != kind)
        throw AppError(QStringLiteral("Field '%1' cannot be written in place").arg(fieldName(position)));
    return m_rows[std::size_t(row)] + place.offset;
}

// Writing Linea raises m_revision alone, so m_valueRevision moves only for the declaration's own
// fields.
void RecordTable::storedRowChanged(int row, int position)
{
    ++m_revision;
    if (position != catalogue::kLinea)
        ++m_valueRevision;
    if (!isDisplaySuspended())
        Q_EMIT rowChanged(row);
}

void RecordTable::countChange()
{
    ++m_revision;
    ++m_valueRevision;
}

void RecordTable::suspendDisplay()
{
    ++m_suspended;
}

// Suspensions nest: only the resume that ends the last one emits a full reset and the current row
// in place of every signal held back; an unmatched resume does nothing.
void RecordTable::resumeDisplay()
{
    if (m_suspended > 0 && --m_suspended == 0) {
        Q_EMIT tableReset();
        Q_EMIT currentRowChanged(m_current);
    }
}

char *RecordTable::pendingBytes()
{
    requirePending();
    return m_rows[std::size_t(m_current)];
}

void RecordTable::requirePending() const
{
    if (m_state == State::Browse)
        notInEditMode();
}

// A pending row is posted only when something was written to it; an untouched one is cancelled, so
// an untouched insert leaves no row behind.
void RecordTable::settle()
{
    if (m_state == State::Browse)
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void RecordTable::setCurrent(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    if (!isDisplaySuspended())
        Q_EMIT currentRowChanged(row);
}

void RecordTable::insertRowAt(int row)
{
    const bool signalling = !isDisplaySuspended();
    if (signalling)
        Q_EMIT rowAboutToBeInserted(row);
    // The new row stays unmodified until written, so settle() would cancel it.
    m_rows.insert(m_rows.begin() + row, m_arena.allocate());
    // The new row is current and pending before anyone hears of it.
    const int previous = m_current;
    m_current = row;
    m_state = State::Insert;
    m_modified = false;
    m_pendingReviewed = false;
    m_eof = false;
    if (signalling) {
        Q_EMIT rowInserted(row);
        if (m_current != previous)
            Q_EMIT currentRowChanged(m_current);
    }
}

void RecordTable::eraseRowAt(int row)
{
    const bool signalling = !isDisplaySuspended();
    if (signalling)
        Q_EMIT rowAboutToBeRemoved(row);
    // The note goes before release() for the same reason as in dropLastRows().
    m_notes.set(m_rows[std::size_t(row)], ReaderNote());
    m_arena.release(m_rows[std::size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    // The cursor is on its new row before anyone hears of the removal: the following row, or the
    // new last row.
    const int previous = m_current;
    // E.g. erasing row 1 of 3 keeps the cursor at 1, now the old row 2; erasing row 2 of 3 moves
    // it to row 1.
    m_current = m_rows.empty() ? -1 : std::min(row, rowCount() - 1);
    m_eof = m_rows.empty();
    if (signalling) {
        Q_EMIT rowRemoved(row);
        if (m_current != previous)
            Q_EMIT currentRowChanged(m_current);
    }
}

// Unlike insertRowAt(), inserts a copy of journaled bytes and leaves the state as it is, for
// apply() in Browse.
void RecordTable::insertStoredRow(int row, const char *bytes)
{
    const bool signalling = !isDisplaySuspended();
    if (signalling)
        Q_EMIT rowAboutToBeInserted(row);
    char *stored = m_arena.allocate();
    std::memcpy(stored, bytes, std::size_t(kRowLayout.size));
    m_rows.insert(m_rows.begin() + row, stored);
    const int previous = m_current;
    m_current = row;
    m_eof = false;
    if (signalling) {
        Q_EMIT rowInserted(row);
        if (m_current != previous)
            Q_EMIT currentRowChanged(m_current);
    }
}

// Marks the pending row modified, so settle() posts it rather than cancel it.
void RecordTable::fieldWritten()
{
    m_modified = true;
    if (!isDisplaySuspended())
        Q_EMIT rowChanged(m_current);
}

// Position 0 asks about the line's shape note, any other position about that field's entries.
bool RecordTable::hasNoteOn(int row, int position) const
{
    const ReaderNote *note = readerNote(row);
    if (!note)
        return false;
    return position == catalogue::kLinea ? note->shape != ReaderNote::Shape::Right : note->hasField(position);
}

// Unlike setNote(), which apply() uses and counts once at its end, this bumps the value revision.
void RecordTable::setReaderNote(int row, ReaderNote note)
{
    ++m_valueRevision;
    m_notes.set(rowBytes(row), std::move(note));
}

// Only for a pending row; edit() and insertRowAt() reset the flag, and the next post() reads it.
void RecordTable::markLineReviewed()
{
    requirePending();
    m_pendingReviewed = true;
}

// Position 0 dismisses the shape note and no field, any other position that field's entries only;
// false when there was nothing to drop.
bool RecordTable::dismissNote(int row, int position)
{
    requireBrowse();
    ReaderNotes::FieldSet fields;
    if (position != catalogue::kLinea)
        fields.set(std::size_t(position));
    const bool wasEmpty = m_journal.isEmpty();
    if (!dropFromNote(row, fields, position == catalogue::kLinea))
        return false;
    ++m_valueRevision;
    if (!isDisplaySuspended())
        Q_EMIT rowChanged(row);
    journalGrew(wasEmpty);
    return true;
}

// The before and after states are journaled as one step, the after null when the whole note went.
bool RecordTable::dropFromNote(int row, const ReaderNotes::FieldSet &fields, bool shape)
{
    const std::optional<ReaderNote> before = m_notes.drop(rowBytes(row), fields, shape);
    if (!before)
        return false;
    if (m_recording)
        m_journal.addNote(row, &*before, readerNote(row));
    return true;
}

// Signals only the step from empty to non-empty, once until takeChange() or startRecording()
// empties the journal again.
void RecordTable::journalGrew(bool wasEmpty)
{
    if (wasEmpty && !m_journal.isEmpty())
        Q_EMIT changeRecorded();
}

void RecordTable::setNote(int row, const ReaderNote &note)
{
    m_notes.set(rowBytes(row), note);
}

// Starts a fresh journal; whatever was recorded but not taken is dropped.
void RecordTable::startRecording()
{
    m_journal = TableChange();
    m_recording = true;
}

// Leaves an empty journal behind, so the next change starts a new unit while recording stays on.
TableChange RecordTable::takeChange()
{
    TableChange change = std::exchange(m_journal, TableChange());
    change.shrink();
    return change;
}

void RecordTable::apply(const TableChange &change, bool backwards)
{
    if (change.isEmpty())
        return;
    requireBrowse();
    // Row by row, the grid and the checks follow a few steps faster than a reset of everything.
    constexpr std::size_t kSignalledSteps = 64;
    // Beyond 64 steps the display is suspended for the rest of the call, and the per-step signals
    // below check isDisplaySuspended().
    std::optional<SuspendedDisplay> suspended;
    if (change.m_steps.size() > kSignalledSteps)
        suspended.emplace(*this);
    // Recording is off while replaying, so the applied steps are not journaled again; it is
    // restored afterwards.
    const bool recording = std::exchange(m_recording, false);
    const auto applyStep = [this, &change, backwards](const TableChange::Step &step) {
        const char *bytes = change.m_bytes.constData() + step.offset;
        switch (step.kind) {
        case TableChange::Kind::Cell: {
            const FieldPlace &place = placeOf(step.position);
            const int width = storedWidth(place);
            // A cell step holds the old bytes followed by the new, each storedWidth long:
            // backwards copies the first, forwards the second.
            std::memcpy(m_rows[std::size_t(step.row)] + place.offset, backwards ? bytes : bytes + width,
                        std::size_t(width));
            if (!isDisplaySuspended())
                Q_EMIT rowChanged(step.row);
            break;
        }
        case TableChange::Kind::RowAdded:
        case TableChange::Kind::RowRemoved:
            // Undoing a removal or redoing an addition inserts the saved bytes; the other two
            // cases erase the row.
            if (backwards == (step.kind == TableChange::Kind::RowRemoved))
                insertStoredRow(step.row, bytes);
            else
                eraseRowAt(step.row);
            break;
        case TableChange::Kind::Note:
            // A note step points at a pair in m_notes, the note before at the offset and the note
            // after next to it.
            setNote(step.row, change.m_notes[step.offset + (backwards ? 0 : 1)]);
            if (!isDisplaySuspended())
                Q_EMIT rowChanged(step.row);
            break;
        }
    };
    // Backwards runs the steps in reverse, so each one is undone on the state its own step left.
    if (backwards)
        std::for_each(change.m_steps.rbegin(), change.m_steps.rend(), applyStep);
    else
        std::for_each(change.m_steps.begin(), change.m_steps.end(), applyStep);
    m_recording = recording;
    // The whole change counts once in both revisions, however many steps it had.
    countChange();
    if (!m_rows.empty()) {
        m_eof = false;
        // E.g. a change whose first row is 7, on a table now 5 rows long, leaves the cursor on row
        // 4.
        setCurrent(std::clamp(change.firstRow(), 0, rowCount() - 1));
    }
}
