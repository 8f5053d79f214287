#pragma once

#include "model/FieldCatalogue.h"
#include "model/FieldRef.h"
#include "model/PendingRowWriter.h"
#include "model/ReaderNotes.h"
#include "model/RowArena.h"
#include "model/RowView.h"
#include "model/TableChange.h"

#include <QByteArray>
#include <QObject>

#include <vector>

// The in-memory table of declaration lines: one row per line, the 106 fields of the catalogue and a
// cursor with a current row, as a data set with pending-row editing. Rows are stored as one block
// of bytes each, with a fixed place for every field, in an arena of large blocks.
class RecordTable : public QObject {
    Q_OBJECT

public:
    enum class State { Browse, Insert, Edit };

    explicit RecordTable(QObject *parent = nullptr);
    ~RecordTable() override;

    void open();  // empty table with all fields; the memory of earlier rows is kept for new ones
    void close(); // discards every row
    bool isOpen() const { return m_open; }

    // Adds an empty pending row after the last row / in front of the current row, made current.
    void append();
    void insert();
    // Starts changing the current row; on an empty table it behaves as insert.
    void edit();
    // Stores the pending row; fails with "Dataset not in edit or insert mode" when none is pending.
    void post();
    // Drops the pending row: a new row disappears, a changed row gets its values back.
    void cancel();
    // Removes the current row (a pending new row is cancelled instead); the following row, or the
    // new last row, becomes current. Fails on an empty table.
    void deleteRow();

    // A loader's way to add many rows at once: `count` stored rows of unset fields after the last
    // row, the last made current, counted as that many additions, with one reset unless the display
    // is suspended. Answers their bytes, to be written with PendingRowWriter (from any thread, each
    // row by one) until the table changes again. No row may be pending.
    char *const *appendBlankRows(int count);
    // Takes away the last `count` rows, with their notes, as a loader that stopped before them.
    void dropLastRows(int count);

    // Moving the cursor posts a pending row when anything was set in it, and cancels it otherwise.
    void first();
    void next();
    void moveTo(int row);
    bool eof() const { return m_eof; }
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; } // -1 when the table is empty

    // Makes the first row holding `value` in a number field current (the current row is tried
    // first); answers false and leaves the cursor when no row holds it.
    bool locate(int position, double value);

    State state() const { return m_state; }
    bool isPending() const { return m_state != State::Browse; }
    // Whether anything was set in the pending row.
    bool isModified() const { return m_modified; }
    // Counts every stored change to the rows (posted changes, insertions, deletions); posting a
    // row that was set to the values it already had does not count.
    quint64 revision() const { return m_revision; }
    // Counts the same changes but for numbering `Linea` in place, which changes no declaration
    // field: what tells a check of the lines whether it must look again.
    quint64 valueRevision() const { return m_valueRevision; }

    // The field of that name, case ignored; fails with "Field '%s' not found".
    static int fieldIndex(QByteArrayView name);
    FieldRef fieldByName(QByteArrayView name) { return FieldRef(*this, fieldIndex(name)); }
    FieldRef field(int position) { return FieldRef(*this, position); }
    // Writes the pending row directly; it counts as modified. Fails as setting a field does when no
    // row is pending.
    PendingRowWriter pendingRowWriter();
    static int fieldCount() { return catalogue::kFieldCount; }

    // Reading any row without moving the cursor (what a grid shows).
    QByteArray textAt(int row, int position) const;
    // The same text without allocating, for walks that must not make a text per field: a view of
    // the stored text, or of `buffer` holding a number's text.
    QByteArrayView textViewAt(int row, int position, char (&buffer)[32]) const;
    // A row's stored fields, read in place.
    RowView rowView(int row) const { return RowView(rowBytes(row)); }
    // Appends the same text to `out`.
    void appendTextAt(int row, int position, QByteArray &out) const;
    bool isNullAt(int row, int position) const;
    // A row's field as FieldRef::asNumber() reads it: unset numbers are 0, a text must read as a
    // number or it fails.
    double numberAt(int row, int position) const;

    // What the reader saw of a row that its values cannot show; null when nothing. The note stays
    // with its row until the clerk changes what it speaks of: a field's part goes when that field
    // gets another value (posted, or written in place), the line's shape when a pending row marked
    // as reviewed whole is posted with a change; or until the clerk dismisses it. Storing a value
    // again as it was keeps it. Dropping a note counts in valueRevision() (not in revision(): no
    // value changed) and signals rowChanged.
    const ReaderNote *readerNote(int row) const { return m_notes.find(rowBytes(row)); }
    // The number fields of every row whose text the reader could not read, in all.
    int unreadableCount() const { return m_notes.unreadableCount(); }
    // The texts of every row that the reader cut to their field's size, in all.
    int tooLongCount() const { return m_notes.tooLongCount(); }
    // Whether the row's note speaks of the cell: a field's unreadable, lacking or cut text, the shape
    // at `Linea`.
    bool hasNoteOn(int row, int position) const;
    // Gives a stored row the note (an empty one takes it away), without a signal: the reader's.
    void setReaderNote(int row, ReaderNote note);
    // The pending row's line was reviewed as a whole, field by field (the record editor saves it):
    // posting it with a change drops what the reader saw of the line's shape.
    void markLineReviewed();
    // The clerk dismisses what the reader saw of the cell: a field's unreadable text, or the line's
    // shape at `Linea`. Answers whether there was anything; no row may be pending.
    bool dismissNote(int row, int position);

    // Once started, every change to the rows is kept as data until takeChange() hands it over:
    // cells written, rows posted, added and deleted, notes dropped. A load is not recorded.
    void startRecording();
    bool isRecording() const { return m_recording; }
    // Whether a change was recorded that takeChange() has not handed over yet.
    bool hasRecordedChange() const { return !m_journal.isEmpty(); }
    TableChange takeChange();
    // Applies a change taken from this table again (`backwards` false) or undoes it, with the table
    // as the change left it / found it. No row may be pending (it fails as the writes in place do).
    // A large change is applied with the display suspended; the cursor goes to the first row it
    // touched. Applying is not recorded.
    void apply(const TableChange &change, bool backwards);

    // Whole-table work writes stored rows in place, without the pending-row cycle: no row may be
    // pending (it fails with "Dataset in edit or insert mode"). A text field takes the text cut to
    // its size, an integer field the value (it must fit 32 bits), a floating field the value. A row
    // that changes counts in revision() and signals rowChanged unless the display is suspended.
    // Both answer whether the row changed.
    bool writeTextAt(int row, int position, QByteArrayView text);
    bool writeIntegerAt(int row, int position, qint64 value);
    // The same for a floating field.
    bool writeFloatingAt(int row, int position, double value);

    // While suspended, changes do not signal row by row; resuming signals one reset.
    void suspendDisplay();
    void resumeDisplay();
    bool isDisplaySuspended() const { return m_suspended > 0; }

Q_SIGNALS:
    // Insertions and removals are announced before they happen and signalled after, as a Qt model
    // needs them.
    void tableReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    // A recording that held nothing now holds a change.
    void changeRecorded();

private:
    friend class FieldRef;

    const char *rowBytes(int row) const { return m_rows[std::size_t(row)]; }
    char *pendingBytes();
    void requirePending() const;
    char *storedBytes(int row, int position, FieldKind kind);
    void storedRowChanged(int row, int position);
    void countChange();
    void settle(); // posts or cancels a pending row before the cursor moves
    void setCurrent(int row);
    void fieldWritten();
    void requireBrowse() const;
    // Drops what the row's note says of those fields and, when `shape`, of the line's shape,
    // recorded; answers whether the note changed. The caller signals.
    bool dropFromNote(int row, const ReaderNotes::FieldSet &fields, bool shape);
    void setNote(int row, const ReaderNote &note);
    // Signals changeRecorded() when the journal, empty before the last step, holds one now.
    void journalGrew(bool wasEmpty);
    // Records a stored field about to be written with `after` (its stored bytes).
    // Writes a number field's stored bytes `after`, which hold `value`, unless it holds that already.
    bool writeNumberInPlace(int row, int position, FieldKind kind, double value, QByteArrayView after);
    void recordCell(int row, int position, const char *after);
    // Adds an empty pending row at `row`, made current before the insertion is signalled.
    void insertRowAt(int row);
    // Adds a stored row holding `bytes` at `row`, made current.
    void insertStoredRow(int row, const char *bytes);
    // Removes the current row; the cursor moves to its successor before the removal is signalled.
    void eraseRowAt(int row);

    RowArena m_arena;
    std::vector<char *> m_rows; // in table order, each in the arena
    QByteArray m_backup;        // the current row before edit
    ReaderNotes m_notes;
    TableChange m_journal;
    bool m_recording = false;
    bool m_pendingReviewed = false;
    int m_current = -1;
    bool m_eof = true;
    bool m_open = false;
    bool m_modified = false;
    State m_state = State::Browse;
    quint64 m_revision = 0;
    quint64 m_valueRevision = 0;
    int m_suspended = 0;
};

// Suspends a table's display for as long as it lives: a walk or a load repaints nothing until it is
// over, and the grid resets once.
class SuspendedDisplay {
public:
    explicit SuspendedDisplay(RecordTable &table) : m_table(table) { m_table.suspendDisplay(); }
    ~SuspendedDisplay() { m_table.resumeDisplay(); }
    SuspendedDisplay(const SuspendedDisplay &) = delete;
    SuspendedDisplay &operator=(const SuspendedDisplay &) = delete;

private:
    RecordTable &m_table;
};
