#include "checks/CertainFixes.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"

#include <optional>
#include <vector>

namespace certainfixes {

namespace {

using servicechecks::Fix;
using servicechecks::FixKind;

// Above this many cells, one reset of the display costs less than a repaint per row.
constexpr qsizetype kSuspendFrom = 64;

struct PlannedFix {
    ObservationCell cell;
    Fix fix;
};

// A floating field's number is written in place, any other through the pending row, which is how
// such a field takes a value. The reader's note goes with it, even when the value equals the
// fallback it had taken.
void writeNumber(RecordTable &table, const ObservationCell &cell, double value)
{
    if (catalogue::field(cell.position).kind == FieldKind::Floating) {
        table.writeFloatingAt(cell.row, cell.position, value);
    } else {
        table.moveTo(cell.row);
        table.edit();
        table.field(cell.position).setNumber(value);
        table.post();
    }
    if (table.hasNoteOn(cell.row, cell.position))
        table.dismissNote(cell.row, cell.position);
}

} // namespace

QString kindName(FixKind kind)
{
    switch (kind) {
    case FixKind::Utf8Text:
        return QStringLiteral("texto en UTF-8");
    case FixKind::DecimalPoint:
        return QStringLiteral("número con punto decimal");
    case FixKind::Capitals:
        return QStringLiteral("letra en minúscula");
    case FixKind::CompactDate:
        return QStringLiteral("fecha aaaammdd");
    }
    return {};
}

std::optional<FixKind> kindAt(const RecordTable &table, const Observations &observations, int row,
                              int position)
{
    if (!observations.contains(row, position))
        return std::nullopt;
    const std::optional<Fix> fix =
        servicechecks::fix(table, row, position, observations.codeTables(), observations.today());
    return fix ? std::optional<FixKind>(fix->kind) : std::nullopt;
}

QList<ObservationCell> cellsOfKind(const RecordTable &table, const Observations &observations, FixKind kind)
{
    QList<ObservationCell> cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        const servicechecks::CellSet observed = observations.cells(row);
        for (int position = observed.firstFrom(1); position >= 0;
             position = observed.firstFrom(position + 1)) {
            if (servicechecks::fix(table, row, position, observations.codeTables(), observations.today(),
                                   kind))
                cells.append({row, position});
        }
    }
    return cells;
}

int apply(RecordTable &table, const Observations &observations, const QList<ObservationCell> &cells)
{
    // Every fix is worked out before the first write, from the table as the observations saw it.
    std::vector<PlannedFix> planned;
    planned.reserve(std::size_t(cells.size()));
    for (const ObservationCell &cell : cells) {
        if (std::optional<Fix> fix = servicechecks::fix(table, cell.row, cell.position,
                                                        observations.codeTables(), observations.today()))
            planned.push_back({cell, std::move(*fix)});
    }
    if (planned.empty())
        return 0;
    const int current = table.currentRow();
    std::optional<SuspendedDisplay> suspended;
    if (qsizetype(planned.size()) >= kSuspendFrom)
        suspended.emplace(table);
    for (const PlannedFix &step : planned) {
        if (step.fix.kind == FixKind::DecimalPoint)
            writeNumber(table, step.cell, step.fix.number);
        else
            table.writeTextAt(step.cell.row, step.cell.position, step.fix.text);
    }
    table.moveTo(current);
    return int(planned.size());
}

} // namespace certainfixes
