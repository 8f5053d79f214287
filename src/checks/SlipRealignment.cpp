#include "checks/SlipRealignment.h"

#include "model/RecordTable.h"
#include "util/Regional.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace slips {

namespace {

// A value as it moves: a text, or a number that no text stands for.
struct Moving {
    bool isNumber = false;
    double number = 0;
    QByteArray text;
    bool whole = true; // false for a text the reader kept only in part
};

// What the reader stores for a number field's text of the separated layout; false when it would
// have taken its fallback for a text that is not blank.
bool readNumber(int position, QByteArrayView text, double &value)
{
    value = 0;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }))
        return catalogue::field(position).kind == FieldKind::Floating;
    switch (catalogue::field(position).line.readSeparated) {
    case ReadRule::S:
        return regional::strictNumber(text, value);
    default:
        return regional::regionalNumber(text, value);
    }
}

// Whether the reader stores `text` in the field as `stored`: the value was not changed since.
bool storesAs(int position, QByteArrayView text, const StoredValue &stored)
{
    const FieldDef &def = catalogue::field(position);
    if (def.kind != FieldKind::Text) {
        double read = 0;
        return readNumber(position, text, read) && stored.isSet && stored.number == read;
    }
    if (text.isEmpty() && def.line.readSeparated == ReadRule::E)
        return stored.text == "0";
    return stored.text == text.first(std::min<qsizetype>(text.size(), def.size));
}

using HeldRange = std::pair<std::vector<HeldText>::const_iterator, std::vector<HeldText>::const_iterator>;

// The value at `position` of the row as it moves.
Moving movingValue(const RecordTable &table, int row, int position, const HeldRange &held)
{
    const StoredValue stored = table.rowView(row).value(position);
    for (auto it = held.first; it != held.second; ++it) {
        if (it->position == position && storesAs(position, it->text, stored))
            return {false, 0, it->text};
    }
    if (stored.kind == FieldKind::Text)
        return {false, 0, stored.text.toByteArray()};
    if (const ReaderNote *note = table.readerNote(row)) {
        if (const ReaderNote::Unreadable *entry = note->unreadableAt(position))
            return {false, 0, entry->text, !entry->cut};
    }
    if (!stored.isSet)
        return {};
    return {true, stored.number, {}};
}

// How a value is written into a field.
struct Write {
    FieldKind kind = FieldKind::Text;
    QByteArray text;
    double number = 0;
};

// The value as the field's reader would have stored it; false when it would not survive.
bool storable(int position, const Moving &value, Write &write)
{
    const FieldDef &def = catalogue::field(position);
    write.kind = def.kind;
    if (!value.whole)
        return false;
    if (def.kind == FieldKind::Text) {
        if (value.isNumber)
            write.text = regional::generalText(value.number);
        else
            write.text = value.text;
        if (write.text.isEmpty() && def.line.readSeparated == ReadRule::E)
            write.text = "0";
        return write.text.size() <= def.size;
    }
    if (value.isNumber)
        write.number = value.number;
    else if (!readNumber(position, value.text, write.number))
        return false;
    if (def.kind == FieldKind::Integer)
        return write.number == std::trunc(write.number)
               && std::abs(write.number) <= std::numeric_limits<qint32>::max();
    return true;
}

bool realignRow(RecordTable &table, int row, const Slip &slip, const HeldRange &held)
{
    std::array<Moving, catalogue::kFieldCount> values;
    for (int p = slip.from; p <= slip.to; ++p)
        values[std::size_t(p)] = movingValue(table, row, p, held);
    std::array<Write, catalogue::kFieldCount> writes;
    for (int p = slip.from; p <= slip.to; ++p) {
        const int source = slip.source(p);
        if (!storable(p, source == 0 ? Moving{} : values[std::size_t(source)], writes[std::size_t(p)]))
            return false;
    }
    bool changed = false;
    bool floating = false;
    for (int p = slip.from; p <= slip.to; ++p) {
        const Write &write = writes[std::size_t(p)];
        if (write.kind == FieldKind::Text)
            changed = table.writeTextAt(row, p, write.text) || changed;
        else if (write.kind == FieldKind::Integer)
            changed = table.writeIntegerAt(row, p, qint64(write.number)) || changed;
        else
            floating = true;
    }
    if (!floating)
        return changed;
    const quint64 before = table.revision();
    table.moveTo(row);
    table.edit();
    for (int p = slip.from; p <= slip.to; ++p) {
        const Write &write = writes[std::size_t(p)];
        if (write.kind == FieldKind::Floating)
            table.field(p).setNumber(write.number);
    }
    table.post();
    return changed || table.revision() != before;
}

// What the reader noted of the stretch's fields speaks of texts that now stand elsewhere.
void dropStretchNotes(RecordTable &table, int row, const Slip &slip)
{
    for (int p = slip.from; p <= slip.to; ++p) {
        if (table.hasNoteOn(row, p))
            table.dismissNote(row, p);
    }
}

} // namespace

int realign(RecordTable &table, const SlipFinding &finding)
{
    if (table.isPending())
        table.moveTo(table.currentRow()); // settles it
    const int current = table.currentRow();
    SuspendedDisplay suspended(table);
    int changed = 0;
    auto held = finding.held.cbegin();
    for (const int row : finding.rows) {
        if (row < 0 || row >= table.rowCount())
            continue;
        while (held != finding.held.cend() && held->row < row)
            ++held;
        auto end = held;
        while (end != finding.held.cend() && end->row == row)
            ++end;
        if (realignRow(table, row, finding.slip, {held, end})) {
            dropStretchNotes(table, row, finding.slip);
            ++changed;
        }
    }
    if (current >= 0)
        table.moveTo(current);
    return changed;
}

} // namespace slips
