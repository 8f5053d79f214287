/*
 * Turns a comparison into the semicolon-separated notice list. lineNumber and line build one
 * notice's columns. The device write emits the column header, the heading lines and then every
 * notice in the comparison's order, gathered into blocks of about 64 KiB. The path write hands
 * that same writer to savedfile::save.
 */
#include "compare/NoticeList.h"

#include "checks/ObservationList.h"
#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "util/Cp1252.h"
#include "util/SavedFile.h"

namespace noticelist {

namespace {

// Pending bytes are written once they reach this size, so a large comparison is never held whole
// as text.
constexpr qsizetype kBlockSize = 1 << 16;

} // namespace

QByteArray lineNumber(const RecordTable &here, const monthcompare::Notice &notice)
{
    // Only these kinds belong to a line here; totals, SameChange and workers gone get an empty
    // column, as does a row outside the table.
    const bool ofLine = notice.kind == monthcompare::NoticeKind::NotHired
                        || notice.kind == monthcompare::NoticeKind::CodeChanged
                        || notice.kind == monthcompare::NoticeKind::IncomeChanged;
    if (!ofLine || notice.row < 0 || notice.row >= here.rowCount())
        return {};
    QByteArray number = here.textAt(notice.row, catalogue::kLinea);
    // An empty `Linea` falls back to the row's one-based index, so row 4 shows as "5".
    return number.isEmpty() ? QByteArray::number(notice.row + 1) : number;
}

QByteArray line(const RecordTable &here, const monthcompare::Notice &notice)
{
    QByteArray out = lineNumber(here, notice);
    out += ';';
    out += QByteArray::number(notice.position);
    out += ';';
    out += catalogue::field(notice.position).name;
    out += ';';
    // Value and reason go through appendColumn; the field number and catalogue name are appended
    // as they stand.
    observationlist::appendColumn(out, monthcompare::value(notice));
    out += ';';
    observationlist::appendColumn(out, cp1252::fromUnicode(monthcompare::reason(notice)));
    return out;
}

void write(const RecordTable &here, const monthcompare::Comparison &comparison, QIODevice &device,
           const QStringList &heading)
{
    QByteArray block = cp1252::fromUnicode(u"N°;Campo;Nombre;Valor;Aviso\r\n");
    for (const QString &text : heading) {
        block += ";;;;";
        observationlist::appendColumn(block, cp1252::fromUnicode(text));
        block += "\r\n";
    }
    for (const monthcompare::Notice &notice : comparison.notices) {
        block += line(here, notice);
        block += "\r\n";
        if (block.size() >= kBlockSize) {
            savedfile::writeAll(device, block);
            block.resize(0);
        }
    }
    // The remainder is written even when it is empty, as after a flush on the last notice.
    savedfile::writeAll(device, block);
}

void write(const RecordTable &here, const monthcompare::Comparison &comparison, const QString &path,
           const QStringList &heading)
{
    savedfile::save(path, [&](QIODevice &file) { write(here, comparison, file, heading); });
}

} // namespace noticelist
