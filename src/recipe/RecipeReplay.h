#pragma once

#include "checks/Slip.h"
#include "recipe/RecipeStep.h"

#include <QString>

#include <optional>
#include <vector>

class Observations;
class RecordTable;

// A recipe's steps done again on another file: what each would touch there, and doing it. Each step
// writes through the table's public API, so that a recording table keeps it as one change.
namespace recipereplay {

// The file a recipe is applied to: its lines, their observations (kept up to date by the table's
// signals), and the slip the slip finder found in it, if any.
struct Target {
    RecordTable &table;
    const Observations &observations;
    const std::optional<slips::SlipFinding> &slip;
};

// What the step would touch in the file: a count of cells or lines (0: nothing to do), and its
// words, "110 celdas", "no está en este archivo".
struct Reach {
    int count = 0;
    QString text;
};
Reach reach(const recipe::Step &step, const Target &target);

// Does the step; answers how many lines changed.
int apply(const recipe::Step &step, const Target &target);

// The steps that dismiss, on another file, what the reader noted of the cell: one for each kind.
std::vector<recipe::Step> dismissSteps(const RecordTable &table, const Observations &observations, int row,
                                       int position);

} // namespace recipereplay
