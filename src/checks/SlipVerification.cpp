/*
 * Tests a slip hypothesis on real lines by reading them twice, as they stand and as realigned
 * text, then realigning the first table with realign and comparing rows. A line is kept only when
 * both tables agree field for field and the reader noted nothing unreadable inside the stretch.
 * Kept lines add their observation counts before and after to the verdict. realignedLine and
 * droppedValues build the inputs from a line's cut fields.
 */
#include "checks/SlipVerification.h"

#include "checks/FitScore.h"
#include "checks/ServiceChecks.h"
#include "checks/SlipRealignment.h"
#include "io/DeclarationReader.h"
#include "model/RecordTable.h"
#include "util/AppError.h"

#include <QBuffer>

#include <algorithm>

namespace slips::detail {

namespace {

void readLines(const std::vector<QByteArray> &lines, RecordTable &table)
{
    QByteArray bytes;
    for (const QByteArray &line : lines) {
        bytes += line;
        // Each line gets a CRLF ending so the reader takes one record per line.
        bytes += "\r\n";
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    declaration::read(buffer, linelayout::Layout::Separated, table);
}

bool sameRows(const RecordTable &a, const RecordTable &b, int row)
{
    const RowView x = a.rowView(row);
    const RowView y = b.rowView(row);
    for (int p = 1; p <= catalogue::kLineFieldCount; ++p) {
        const StoredValue u = x.value(p);
        const StoredValue v = y.value(p);
        if (u.isSet != v.isSet || u.text != v.text || u.number != v.number)
            return false;
    }
    return true;
}

bool noteInStretch(const RecordTable &table, int row, const Slip &slip)
{
    const ReaderNote *note = table.readerNote(row);
    return note
           && std::any_of(note->unreadable.begin(), note->unreadable.end(),
                          [&](const ReaderNote::Unreadable &e) {
                              return e.position >= slip.from && e.position <= slip.to;
                          });
}

} // namespace

QByteArray realignedLine(const linelayout::FieldViews &texts, const Slip &slip)
{
    QByteArray line;
    line.reserve(512);
    for (int p = 1; p <= catalogue::kLineFieldCount; ++p) {
        if (p > 1)
            line += linelayout::kSeparator;
        // Source 0 leaves the field empty, writing only its separator; texts is indexed from 0
        // while positions start at 1.
        if (const int source = slip.source(p); source != 0)
            line += texts[std::size_t(source - 1)];
    }
    return line;
}

std::vector<DroppedValue> droppedValues(int row, const linelayout::FieldViews &texts, const Slip &slip)
{
    std::vector<DroppedValue> values;
    // Only the shift fields from firstDropped lose their values, and blank or zero texts are left
    // out.
    for (int p = slip.firstDropped(); p < slip.firstDropped() + slip.shift; ++p) {
        const QByteArrayView text = texts[std::size_t(p - 1)];
        if (!fitscore::isBlankOrZero(text))
            values.push_back({row, p, text.toByteArray()});
    }
    return values;
}

void verify(Batch &batch, const Slip &slip, const CodeTables &codes, QDate today, Verdict &verdict)
{
    const std::size_t n = batch.rows.size();
    batch.held.assign(n, {});
    batch.kept.assign(n, false);
    RecordTable read;
    RecordTable realigned;
    try {
        readLines(batch.lines, read);
        readLines(batch.realigned, realigned);
    } catch (const AppError &) {
        if (n == 1)
            return;
        for (std::size_t i = 0; i < n; ++i) {
            Batch one{{batch.rows[i]}, {batch.lines[i]}, {batch.realigned[i]}, {}, {}};
            verify(one, slip, codes, today, verdict);
            batch.held[i] = std::move(one.held.front());
            batch.kept[i] = one.kept.front();
        }
        return;
    }
    SlipFinding local;
    local.slip = slip;
    std::vector<int> before(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The temporary tables number rows from 0 in batch order, while the batch's held entries
        // carry the file's row.
        const int row = int(i);
        local.rows.push_back(row);
        before[i] = servicechecks::check(read, row, codes, today).count();
        const linelayout::FieldViews texts = linelayout::cut(batch.lines[i], linelayout::Layout::Separated);
        for (int p = slip.from; p <= slip.to; ++p) {
            char buffer[32];
            const QByteArrayView text = texts[std::size_t(p - 1)];
            // A stored value that differs from the line's text, such as a number read from it, is
            // remembered so realign moves the original text; dropped fields need none.
            if (!slip.isDropped(p) && read.textViewAt(row, p, buffer) != text) {
                local.held.push_back({row, p, text.toByteArray()});
                batch.held[i].push_back({batch.rows[i], p, text.toByteArray()});
            }
        }
    }
    // The table as read is realigned in place and must then equal the one read from the realigned
    // text.
    realign(read, local);
    for (std::size_t i = 0; i < n; ++i) {
        const int row = int(i);
        if (!sameRows(read, realigned, row) || noteInStretch(realigned, row, slip))
            continue;
        batch.kept[i] = true;
        // A field the realignment leaves empty is the one the line lacked: its observation shows
        // what was missing, it is not one the moved values make. But where the field held nothing
        // to move away, it lacked its value as read too: realigning does not remove that one.
        const servicechecks::CellSet found = servicechecks::check(realigned, row, codes, today);
        int emptied = 0;
        int stillEmpty = 0;
        // An inserted field with an observation counts as emptied, and also as still empty when
        // its text as read was blank or zero. Shift 1 with a blank inserted field observed gives
        // emptied 1 and stillEmpty 1, so after still counts it.
        for (int p = slip.firstInserted(); p < slip.firstInserted() + slip.shift; ++p) {
            if (!found.contains(p))
                continue;
            ++emptied;
            const linelayout::FieldViews texts =
                linelayout::cut(batch.lines[i], linelayout::Layout::Separated);
            stillEmpty += fitscore::isBlankOrZero(texts[std::size_t(p - 1)]);
        }
        // adds turns true once any kept line shows more observations outside the emptied fields
        // than it had as read.
        const int moved = found.count() - emptied;
        verdict.before += before[i];
        verdict.after += moved + stillEmpty;
        verdict.adds = verdict.adds || moved > before[i];
    }
}

} // namespace slips::detail
