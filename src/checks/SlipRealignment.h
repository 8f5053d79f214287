#pragma once

#include "checks/Slip.h"

class RecordTable;

namespace slips {

// Realigns the stretch of the finding's rows: the fields the slip says are missing become empty,
// the stray values are dropped, and the values between move to their fields. Each value is stored
// as the reader would have stored the text the file held for it: a text field takes the text (a
// number's general text, or the finding's held text while the stored number is still the one read
// from it; a field the reader fills with "0" takes "0" for the empty text), a number field the
// number the reader's conversion gives. A row where a value would not survive the move (a text
// longer than its new field, a text its new number field cannot read) is left as it is.
//
// A pending row is settled first; no other is changed. Text and integer fields are written in
// place, number fields through an edit of the row; the display is suspended meanwhile and the
// current row stays. What the reader noted of a written field goes with it. Answers the number of
// rows changed.
int realign(RecordTable &table, const SlipFinding &finding);

} // namespace slips
