/*
 * Writes the observation list as semicolon-separated cp1252 text. `write` to a device builds the
 * header line and one line per file note, then appends one `line()` per observation into a byte
 * block. It sends that block to the device whenever it reaches kBlockSize, and once more at the
 * end. `write` to a path runs the same thing inside savedfile::save. Every free-text column passes
 * through appendColumn, so a value or a reason cannot open an extra column.
 */
#include "checks/ObservationList.h"

#include "model/RecordTable.h"
#include "util/Cp1252.h"
#include "util/SavedFile.h"

namespace observationlist {

namespace {

// Bytes gathered before a write: 1 << 16 = 65536. A block can run one line past this, because the
// size check comes after the line is appended.
constexpr qsizetype kBlockSize = 1 << 16;

} // namespace

void appendColumn(QByteArray &out, QByteArrayView text)
{
    // Only the bytes appended here are scanned, so the ';' separators already in `out` stay as
    // they are.
    const qsizetype start = out.size();
    out += text;
    for (qsizetype i = start; i < out.size(); ++i) {
        if (out[i] == ';')
            out[i] = ',';
    }
}

QByteArray line(const RecordTable &table, const Observations &observations, const ObservationCell &cell)
{
    QByteArray out = table.textAt(cell.row, catalogue::kLinea);
    if (out.isEmpty())
        out = QByteArray::number(cell.row + 1); // a line not yet numbered stands where it is
    out += ';';
    out += QByteArray::number(cell.position);
    out += ';';
    out += catalogue::field(cell.position).name;
    out += ';';
    appendColumn(out, table.textAt(cell.row, cell.position));
    out += ';';
    appendColumn(out, cp1252::fromUnicode(observations.reason(cell.row, cell.position)));
    return out;
}

void write(const RecordTable &table, const Observations &observations, QIODevice &device,
           const FileNotes &fileNotes)
{
    QByteArray block = cp1252::fromUnicode(u"N°;Campo;Nombre;Valor;Observación\r\n");
    for (const FileNote &note : fileNotes) {
        block += ";;;;";
        appendColumn(block, cp1252::fromUnicode(note.text));
        block += "\r\n";
    }
    // all() finishes any pending checks first, so the list covers every line even while a large
    // table is still being checked in steps.
    for (const ObservationCell &cell : observations.all()) {
        block += line(table, observations, cell);
        block += "\r\n";
        if (block.size() >= kBlockSize) {
            savedfile::writeAll(device, block);
            block.resize(0);
        }
    }
    // The last, partial block. With no observations and no notes it holds only the header line.
    savedfile::writeAll(device, block);
}

void write(const RecordTable &table, const Observations &observations, const QString &path,
           const FileNotes &fileNotes)
{
    savedfile::save(path, [&](QIODevice &file) { write(table, observations, file, fileNotes); });
}

} // namespace observationlist
