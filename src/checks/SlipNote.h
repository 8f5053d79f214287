#pragma once

#include "checks/Slip.h"

#include <QString>

// What the clerk reads of a slip the file-level vote accepted, in Spanish.
namespace slips {

// The note at the top of the observations and in the status line: "Líneas 1 a 41: desde el campo 44
// al 54 los valores parecen estar una columna a la izquierda (el campo 45 trae un blanco, el 54 trae
// «0»)."; the values in brackets are the example line's, said of that line ("en la línea 7, el
// campo 45 trae...") unless every line holds them. Where the stretch could start or end elsewhere
// with the same result on every line, a further sentence says between which fields and what they
// hold.
QString noteText(const SlipFinding &finding);

// The example line, one line for each field of the stretch that the realignment changes, with the
// field's caption, as read and realigned: "[45] Inst. APVC: «» → «3»".
QString exampleText(const SlipFinding &finding);

// The values the realignment would drop that are neither blank nor 0; empty when there are none.
QString droppedText(const SlipFinding &finding);

// What "Realinear" asks, one paragraph a line: the note, the example, the dropped values and
// "¿Realinear 41 líneas?".
QString offerText(const SlipFinding &finding);

} // namespace slips
