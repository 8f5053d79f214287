#pragma once

#include "checks/Observations.h"
#include "checks/ServiceChecks.h"

#include <QList>
#include <QString>

#include <optional>

class RecordTable;

// Applying the checks' certain fixes (servicechecks::fix) to a table: one cell's, or every
// observation's fix of one kind. The writes go through the table's public API, so that a recording
// table keeps them as one change.
namespace certainfixes {

// The kind as the clerk reads it: "texto en UTF-8", "número con punto decimal"...
QString kindName(servicechecks::FixKind kind);

// The kind of the cell's fix; none when the cell has no fix.
std::optional<servicechecks::FixKind> kindAt(const RecordTable &table, const Observations &observations,
                                             int row, int position);

// The cells with an observation whose fix is of `kind`, in the order of Observations::all().
QList<ObservationCell> cellsOfKind(const RecordTable &table, const Observations &observations,
                                   servicechecks::FixKind kind);

// Writes the fix of every cell given that has one, with the display suspended when there are many;
// the current row stays current and no row may be pending. Answers how many cells changed.
int apply(RecordTable &table, const Observations &observations, const QList<ObservationCell> &cells);

} // namespace certainfixes
