#pragma once

#include "checks/Slip.h"

#include <QDate>

#include <optional>

class CodeTables;
class QIODevice;
class QString;

// Finding one slip shared by the lines of a declaration file of the separated layout (see
// checks/Slip.h), with the fit score of each cell (checks/FitScore.h).
//
// Every line is scored against every hypothesis: `shift` 1 or 2 fields missing at `from` and as
// many stray values at `to`, or the mirror. Its gain is the cost of fields from..to as read less
// their cost realigned, less a charge for each field left empty (0.5; 1.5 where the service
// requires a value), each value dropped (0.5 when blank or 0, else 2) and 0.01 for each field moved,
// so that the shortest stretch wins. The file votes: the lines' gains (each at least -4) are summed,
// the best few hypotheses rescored exactly, and the best is accepted only when its sum is at least
// 6, at least 2 lines gain 1 or more, at most 5 % lose 2.5 or more, the median cost left in fields
// from-3..to+3 of the lines it fits is at most 1 (the fields left empty are charged in the gain),
// and, of the lines it fits, at least 2 and a quarter of the file's lines gain 1 or more without
// losing what they hold: the values they drop are blank or 0, or the values they move, but for
// blanks and zeros, fit so much better that they pay the charges for the fields left empty and the
// values dropped (dropping a value repairs nothing, however badly it fitted). Last, realigning the
// lines, as the reader would have read them so, must remove observations of the service checks and
// add none to any line: an observation on a field left empty shows what the line lacked and is not
// added by the realignment, nor removed by it where the field held nothing to move away. Lines whose
// cells cost alike vote and are rescored as one: the work grows with the kinds of line more than
// with their number.
//
// It reads the file's texts as the file holds them (a stored number does not show a blank or the
// leading zeros a code had), so it reads the same file again, with the reader's own line and
// field splitting; line n is row n - 1 of the table the reader filled from it. A line that does not
// hold 105 fields takes no part. A line the realignment would change otherwise than by moving the
// values the file held (a text cut by the reader, a text its new field would cut or could not read)
// is left out of the rows it fits.
namespace slips {

// `device` is read from where it stands and taken back there for each further pass; it must allow
// that (a file, a buffer). A failed read raises AppError, as the reader does. The lines are checked
// as on `today`.
std::optional<SlipFinding> find(QIODevice &device, const CodeTables &codes,
                                QDate today = QDate::currentDate());
// Only opens the file at `path`; none is found in a file that cannot be opened.
std::optional<SlipFinding> find(const QString &path, const CodeTables &codes,
                                QDate today = QDate::currentDate());

} // namespace slips
