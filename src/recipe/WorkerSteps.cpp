#include "recipe/WorkerSteps.h"

#include "model/RecordTable.h"
#include "model/TableChange.h"
#include "model/TableOperations.h"

#include <map>

namespace recipe {

namespace {

// A value as a recipe keeps it: a text as stored, a number in its general form with a point.
QByteArray keptValue(const StoredValue &value)
{
    if (value.kind == FieldKind::Text)
        return value.text.toByteArray();
    return value.isSet ? QByteArray::number(value.number, 'g', 17) : QByteArray();
}

} // namespace

std::vector<Step> workerSteps(const RecordTable &table, const TableChange &change)
{
    if (change.addedRowCount() > 0 || change.removedRowCount() > 0)
        return {};
    static const int rut = RecordTable::fieldIndex("rut");
    static const int tipoTrab = RecordTable::fieldIndex("tipo_trab");
    struct Worker {
        double rut;
        bool secondContract;
    };
    std::map<int, Worker> workers;                     // by row, as the lines stood before the change
    std::map<std::pair<int, int>, StoredValue> values; // the last value of each cell set
    const std::vector<TableChange::CellEdit> edits = change.cellEdits();
    for (const TableChange::CellEdit &edit : edits) {
        workers.try_emplace(edit.row, Worker{table.numberAt(edit.row, rut),
                                             tableops::isMarkedSecondContract(table, edit.row)});
        values[{edit.row, edit.position}] = edit.after;
    }
    // A RUT or mark the change itself set: the line was the worker's it named before.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        Worker &worker = workers.at(edit->row);
        if (edit->position == rut)
            worker.rut = edit->before.isSet ? edit->before.number : 0;
        else if (edit->position == tipoTrab)
            worker.secondContract = tableops::isSecondContractMark(edit->before.text);
    }
    std::vector<Step> steps;
    for (const auto &[cell, value] : values) {
        const Worker &worker = workers.at(cell.first);
        if (worker.rut <= 0)
            continue;
        Step step;
        step.kind = StepKind::Worker;
        step.rut = worker.rut;
        step.secondContract = worker.secondContract;
        step.position = cell.second;
        step.value = keptValue(value);
        steps.push_back(step);
    }
    return steps;
}

} // namespace recipe
