/*
 * Answers questions about a recorded change by scanning its steps, and appends steps for
 * RecordTable while a command runs. Cell and row steps hold offsets into one byte buffer, and note
 * steps hold offsets into the note vector, so each step stays small and the values are packed
 * apart from it.
 */
#include "model/TableChange.h"

#include "model/StoredField.h"

#include <algorithm>

int TableChange::firstRow() const
{
    if (m_steps.empty())
        return -1;
    // Every kind of step counts here, not only cells.
    return std::min_element(m_steps.begin(), m_steps.end(),
                            [](const Step &a, const Step &b) { return a.row < b.row; })
        ->row;
}

int TableChange::firstPosition() const
{
    const int row = firstRow();
    // The first cell of that row in step order; -1 when the row was only added, removed or noted.
    for (const Step &step : m_steps) {
        if (step.kind == Kind::Cell && step.row == row)
            return step.position;
    }
    return -1;
}

int TableChange::changedRowCount() const
{
    std::vector<qint32> rows;
    for (const Step &step : m_steps) {
        // Skipping a repeat of the previous row spares sort work when a command sets several cells
        // of one row in a row; sort and unique remove the remaining repeats. Example: rows 4, 4,
        // 2, 4 are stored as 4, 2, 4, which sort to 2, 4, 4 and count 2.
        if (step.kind == Kind::Cell && (rows.empty() || rows.back() != step.row))
            rows.push_back(step.row);
    }
    std::sort(rows.begin(), rows.end());
    return int(std::unique(rows.begin(), rows.end()) - rows.begin());
}

int TableChange::addedRowCount() const
{
    return int(std::count_if(m_steps.begin(), m_steps.end(),
                             [](const Step &step) { return step.kind == Kind::RowAdded; }));
}

int TableChange::removedRowCount() const
{
    return int(std::count_if(m_steps.begin(), m_steps.end(),
                             [](const Step &step) { return step.kind == Kind::RowRemoved; }));
}

int TableChange::cellCount() const
{
    return int(std::count_if(m_steps.begin(), m_steps.end(),
                             [](const Step &step) { return step.kind == Kind::Cell; }));
}

std::vector<TableChange::CellEdit> TableChange::cellEdits() const
{
    std::vector<CellEdit> edits;
    for (const Step &step : m_steps) {
        if (step.kind != Kind::Cell)
            continue;
        const char *before = m_bytes.constData() + step.offset;
        // The new value starts one stored width after the old one. That holds only while addCell
        // is passed the field's storedWidth.
        edits.push_back(
            {step.row, step.position, fieldValue(step.position, before),
             fieldValue(step.position,
                        before + storedfield::storedWidth(kRowLayout.fields[std::size_t(step.position)]))});
    }
    return edits;
}

std::size_t TableChange::memoryBytes() const
{
    // Counts capacity rather than size, including the vectors inside each note, since that is the
    // memory the change keeps.
    std::size_t notes = m_notes.capacity() * sizeof(ReaderNote);
    for (const ReaderNote &note : m_notes)
        notes += note.unreadable.capacity() * sizeof(ReaderNote::Unreadable)
                 + note.lacking.capacity() * sizeof(ReaderNote::Lacking)
                 + note.tooLong.capacity() * sizeof(ReaderNote::TooLong);
    return m_steps.capacity() * sizeof(Step) + std::size_t(m_bytes.capacity()) + notes;
}

void TableChange::addCell(int row, int position, const char *before, const char *after, int width)
{
    m_steps.push_back({qint32(row), qint16(position), Kind::Cell, quint32(m_bytes.size())});
    m_bytes.append(before, width);
    m_bytes.append(after, width);
}

void TableChange::addRow(Kind kind, int row, const char *bytes, int width)
{
    m_steps.push_back({qint32(row), 0, kind, quint32(m_bytes.size())});
    m_bytes.append(bytes, width);
}

void TableChange::addNote(int row, const ReaderNote *before, const ReaderNote *after)
{
    // Here the offset indexes m_notes: the old note sits there and the new one just after it. A
    // missing note is stored as a default ReaderNote.
    m_steps.push_back({qint32(row), 0, Kind::Note, quint32(m_notes.size())});
    m_notes.push_back(before ? *before : ReaderNote());
    m_notes.push_back(after ? *after : ReaderNote());
}

void TableChange::shrink()
{
    // Drops spare capacity once the command is done, so memoryBytes reports only what the change
    // holds.
    m_steps.shrink_to_fit();
    m_bytes.squeeze();
    m_notes.shrink_to_fit();
}
