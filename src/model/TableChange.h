#pragma once

#include "model/ReaderNote.h"
#include "model/RowView.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <vector>

// What one command changed in a record table, as data: the cells it set with their old and new
// stored bytes, the rows it added or removed with their bytes, and what the reader saw of a row
// before and after. Steps are kept in the order they happened, each with the row index it had then,
// so that applying them again in order redoes the command and applying them backwards undoes it
// (RecordTable::apply). A cell costs 12 bytes beside its two values.
class TableChange {
public:
    bool isEmpty() const { return m_steps.empty(); }

    // The first row the change touches, in the table as it stands after applying it either way;
    // -1 when empty. Its first cell's field, or -1 when it sets no cell.
    int firstRow() const;
    int firstPosition() const;
    // The rows whose cells it sets (a row counted once however many of its cells), and the rows
    // it adds and removes.
    int changedRowCount() const;
    int addedRowCount() const;
    int removedRowCount() const;
    int cellCount() const;

    // A cell it sets, with its values before and after, which view the change's bytes.
    struct CellEdit {
        int row; // as the change found the table
        int position;
        StoredValue before;
        StoredValue after;
    };
    // The cells it sets, in the order it set them.
    std::vector<CellEdit> cellEdits() const;

    // The memory it holds beyond its own object.
    std::size_t memoryBytes() const;

private:
    friend class RecordTable;

    enum class Kind : quint8 { Cell, RowAdded, RowRemoved, Note };
    struct Step {
        qint32 row;
        qint16 position; // Cell: the field
        Kind kind;
        quint32 offset; // Cell: old then new bytes; rows: the row's bytes; Note: old then new note
    };

    void addCell(int row, int position, const char *before, const char *after, int width);
    void addRow(Kind kind, int row, const char *bytes, int width);
    void addNote(int row, const ReaderNote *before, const ReaderNote *after);
    void shrink();

    std::vector<Step> m_steps;
    QByteArray m_bytes;
    std::vector<ReaderNote> m_notes;
};
