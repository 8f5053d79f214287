#pragma once

#include <QByteArrayView>

class CodeTables;

// How well a text fits a field of a declaration line, for telling a line whose values slipped from
// one that is only wrong here and there: 0 when the text fits the field; about 0.5 for a mild
// oddity (a blank amount, a one-letter name, a 0 in a name or in a date the fixed-position layout
// leaves blank); 1 to 1.5 for a soft misfit (an amount under 10, where a code would fit; a wrong
// check character; words where a number goes; an amount in a name or contract number; a code
// padded to another field's width, which its table accepts only by chance); 2 for a text longer
// than the field; 3 for anything the collection service would refuse. The field's kind, size, width,
// rule and code table all come from the field table.
//
// The text is read leniently, as a payroll program may have written it: blanks and surrounding
// quotes are dropped, a character written in UTF-8 counts as one, and a number may carry a decimal
// point or comma with a zero fraction ("1059396.0"). Relations between fields (a check character
// and its RUT, two dates) are left out: each cell is scored alone.
namespace fitscore {

// `position` is a line field, 1 to 105.
double cost(int position, QByteArrayView text, const CodeTables &codes);

// Whether the text is blank or reads as the number 0, leniently.
bool isBlankOrZero(QByteArrayView text);
bool isBlank(QByteArrayView text);

} // namespace fitscore
