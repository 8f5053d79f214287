#pragma once

#include "recipe/RecipeStep.h"

#include <vector>

class RecordTable;
class TableChange;

namespace recipe {

// The values a change gave to the fields of single lines (a typed cell, the record editor, a paste),
// as steps that give them to the same workers in another file. A line's worker is the RUT and
// second-contract mark the line had before the change; a line without a RUT names no one. None when
// the change added or removed lines. `table` stands as the change left it.
std::vector<Step> workerSteps(const RecordTable &table, const TableChange &change);

} // namespace recipe
