#pragma once

#include "checks/Slip.h"
#include "model/ServiceRules.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One repair of the listing as a rule over a file, with what it needs to be done again on another
// month's file: the certain fixes of a kind, a replacement, a mass change, a realignment, the
// second contracts, a reader's note dismissed, or a value given to one worker's field.
namespace recipe {

enum class StepKind : quint8 {
    FixAll,          // "Corregir todas": the certain fixes of `fix`, in `position` or every field (0)
    Replace,         // "Reemplazar": `value` into `position` where it holds `found` (or anything)
    Mass,            // "Masiva": `value` into `position` of every line
    Realign,         // "Realinear": the file's slip, when it is `slip`
    SecondContracts, // "2° Contra."
    Dismiss,         // "Descartar observación": the reader's notes of kind `fault` in `position`
    Worker,          // a value the clerk gave the field `position` of the worker `rut`
};

// Which lines a replacement touches.
enum class Lines : quint8 { All, Observed };

struct Step {
    StepKind kind = StepKind::FixAll;
    int position = 0; // the field, 1 to 105; FixAll: 0 for every field; Dismiss: 0 for the line
    FixKind fix = FixKind::Utf8Text;
    std::optional<QByteArray> found; // Replace: none for every value
    QByteArray value;                // cp1252 text; a number field's value as its general text
    Lines lines = Lines::All;
    slips::Slip slip;
    FaultKind fault = FaultKind::Unreadable;
    double rut = 0;              // Worker
    bool secondContract = false; // Worker: the line is marked as the worker's further contract

    bool operator==(const Step &other) const = default;
};

using Recipe = std::vector<Step>;

// A value typed as the grid takes it (a number in the regional form) as a step keeps it, a number
// in its general form with a point, so that a recipe reads alike under every regional setting; and
// back. A text field's value is the same both ways.
QByteArray keptValue(int position, const QByteArray &typed);
QByteArray typedValue(int position, const QByteArray &kept);

// What the step does, as the recipe window lists it: "Corregir todas: número con punto decimal",
// "Reemplazar [15] Cod. Movi. «5» por «05»", "RUT 12.345.678-5: [26] AFP «05»".
QString describe(const Step &step);

} // namespace recipe
