/*
 * Previews and replays one recipe step on a Target, which holds a table, its observations and any
 * slip found in it. reach() counts the cells or lines a step would change and words the count.
 * apply() changes target.table and answers how many changes it made. Both use the same
 * row-selection helpers, so a preview counts the same rows the replay touches. dismissSteps builds
 * the Dismiss steps for the faults shown on one cell.
 */
#include "recipe/RecipeReplay.h"

#include "checks/CertainFixes.h"
#include "checks/Observations.h"
#include "checks/ServiceChecks.h"
#include "checks/SlipRealignment.h"
#include "model/CellEntry.h"
#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "model/TableOperations.h"
#include "util/Regional.h"

#include <algorithm>
#include <numeric>

namespace recipereplay {

namespace {

using recipe::Step;
using recipe::StepKind;

// Looked up once when the program starts and used to compare each row's RUT with a Worker step's.
const int kRut = RecordTable::fieldIndex("rut");

QString cells(int count)
{
    return regional::counted(count, u"celda", u"celdas");
}

QString lines(int count)
{
    return regional::counted(count, u"línea", u"líneas");
}

// Only trailing spaces are removed: "ABC  " becomes "ABC", so a padded cell still matches a
// "buscar" text written without padding.
QByteArray withoutTrailingBlanks(QByteArray text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QList<ObservationCell> fixCells(const Step &step, const Target &target)
{
    QList<ObservationCell> found = certainfixes::cellsOfKind(target.table, target.observations, step.fix);
    // Position 0 keeps the fix's cells in every field, matching a FixAll step saved without
    // "campo".
    if (step.position > 0)
        found.removeIf([&step](const ObservationCell &cell) { return cell.position != step.position; });
    return found;
}

std::vector<int> replacedRows(const Step &step, const Target &target)
{
    const std::optional<QByteArray> found =
        step.found ? std::optional<QByteArray>(recipe::typedValue(step.position, *step.found)) : std::nullopt;
    std::vector<int> rows;
    for (int row = 0; row < target.table.rowCount(); ++row) {
        // With Lines::Observed, a row qualifies only if it has an observation on the step's field.
        if (step.lines == recipe::Lines::Observed && !target.observations.contains(row, step.position))
            continue;
        // The current text is compared after trailing blanks are removed, against the found value
        // after typedValue.
        if (found && withoutTrailingBlanks(target.table.textAt(row, step.position)) != *found)
            continue;
        rows.push_back(row);
    }
    return rows;
}

// The rows where the field would get another text.
int differing(const Target &target, const std::vector<int> &rows, int position, const QByteArray &value)
{
    // The comparison is exact, without trimming, so a row that already holds the value is not
    // counted: with 5 rows chosen and 2 already holding it, the result is 3.
    return int(std::count_if(rows.begin(), rows.end(),
                             [&](int row) { return target.table.textAt(row, position) != value; }));
}

std::vector<int> allRows(const RecordTable &table)
{
    std::vector<int> rows(std::size_t(table.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

std::vector<int> workerRows(const Step &step, const RecordTable &table)
{
    std::vector<int> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        // Both the RUT and the second-contract mark must match, so a step recorded for a second
        // contract touches only the lines marked as second contracts, and the other way round.
        if (table.numberAt(row, kRut) == step.rut
            && tableops::isMarkedSecondContract(table, row) == step.secondContract)
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> dismissedRows(const Step &step, const Target &target)
{
    std::vector<int> rows;
    for (int row = 0; row < target.table.rowCount(); ++row) {
        // A row qualifies only if the field still carries a note and the checks, run on the
        // current table, still find the step's fault there.
        if (target.table.hasNoteOn(row, step.position)
            && servicechecks::faults(target.table, row, step.position, target.observations.codeTables(),
                                     target.observations.today())
                   .contains(step.fault))
            rows.push_back(row);
    }
    return rows;
}

bool slipMatches(const Step &step, const Target &target)
{
    // Realign acts only when this table's detected slip equals the recorded one exactly; otherwise
    // the step does nothing.
    return target.slip && target.slip->slip == step.slip;
}

} // namespace

Reach reach(const Step &step, const Target &target)
{
    switch (step.kind) {
    case StepKind::FixAll: {
        const int count = int(fixCells(step, target).size());
        return {count, cells(count)};
    }
    case StepKind::Replace: {
        const int count = differing(target, replacedRows(step, target), step.position,
                                    recipe::typedValue(step.position, step.value));
        return {count, lines(count)};
    }
    case StepKind::Mass: {
        const int count = differing(target, allRows(target.table), step.position, step.value);
        return {count, lines(count)};
    }
    case StepKind::Realign:
        if (!slipMatches(step, target))
            return {0, QStringLiteral("este archivo no trae ese corrimiento")};
        return {int(target.slip->rows.size()), lines(int(target.slip->rows.size()))};
    case StepKind::SecondContracts:
        // The number of second contracts is not worked out in advance, so the preview reports the
        // row count as the number of lines checked.
        return {target.table.rowCount(), QStringLiteral("se revisan todas las líneas")};
    case StepKind::Dismiss: {
        const int count = int(dismissedRows(step, target).size());
        return {count, lines(count)};
    }
    case StepKind::Worker: {
        const std::vector<int> rows = workerRows(step, target.table);
        if (rows.empty())
            return {0, QStringLiteral("no está en este archivo")};
        const int count =
            differing(target, rows, step.position, recipe::typedValue(step.position, step.value));
        return {count, count == 0 ? QStringLiteral("ya lo tiene") : lines(count)};
    }
    }
    // Reached only for a kind the switch does not list, and answers a default Reach.
    return {};
}

int apply(const Step &step, const Target &target)
{
    RecordTable &table = target.table;
    // Mass and SecondContracts report no count of their own. For them the result is how far the
    // table's revision advanced while the step ran.
    const quint64 before = table.revision();
    switch (step.kind) {
    case StepKind::FixAll:
        return certainfixes::apply(table, target.observations, fixCells(step, target));
    case StepKind::Replace:
        return cellentry::replace(table, step.position, replacedRows(step, target), std::nullopt,
                                  recipe::typedValue(step.position, step.value));
    case StepKind::Mass:
        tableops::setEveryLine(table, step.position, step.value);
        break;
    case StepKind::Realign:
        if (!slipMatches(step, target))
            return 0;
        return slips::realign(table, *target.slip);
    case StepKind::SecondContracts:
        tableops::assignSecondContracts(table);
        break;
    case StepKind::Dismiss: {
        int count = 0;
        for (const int row : dismissedRows(step, target))
            count += table.dismissNote(row, step.position) ? 1 : 0;
        return count;
    }
    case StepKind::Worker: {
        std::vector<cellentry::CellValue> values;
        for (const int row : workerRows(step, table))
            values.push_back({row, step.position, recipe::typedValue(step.position, step.value)});
        // When no row matches, cellentry::write is not called and the answer is 0.
        return values.empty() ? 0 : cellentry::write(table, values);
    }
    }
    return int(table.revision() - before);
}

// Builds one Dismiss step for each kind in kNoted that the checks find on this cell, in kNoted's
// order. Any other fault on the cell produces no step.
std::vector<Step> dismissSteps(const RecordTable &table, const Observations &observations, int row,
                               int position)
{
    // What the reader noted, as the checks name its kinds.
    static constexpr FaultKind kNoted[] = {FaultKind::LineLength, FaultKind::FieldCount,
                                           FaultKind::Unreadable, FaultKind::DecimalPoint,
                                           FaultKind::Lacking,    FaultKind::TooLong};
    const servicechecks::FaultSet kinds =
        servicechecks::faults(table, row, position, observations.codeTables(), observations.today());
    std::vector<Step> steps;
    for (const FaultKind kind : kNoted) {
        if (!kinds.contains(kind))
            continue;
        Step step;
        step.kind = StepKind::Dismiss;
        step.position = position;
        step.fault = kind;
        steps.push_back(step);
    }
    return steps;
}

} // namespace recipereplay
