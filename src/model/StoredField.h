#pragma once

#include "model/RowView.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// Writing one field of a stored row, in the layout that RowView reads, and the rules that every
// writer of a row shares.
namespace storedfield {

const FieldPlace &placeOf(int position);
// The bytes the field takes in a row: its length or "set" byte and its value.
int storedWidth(const FieldPlace &place);

// `bytes` is the field's place in a row. A text is cut to the field's size.
void writeText(char *bytes, const FieldPlace &place, QByteArrayView text);
void writeFloating(char *bytes, double value);
void writeInteger(char *bytes, qint32 value);

// Rounds half to even into 32 bits; nullopt when out of range.
std::optional<qint32> roundToInteger(double value);

// A stored value read as a number: a number field's value (0 when unset), a text field's text
// parsed strictly; a text that is no number raises AppError.
double numberOf(const StoredValue &value);

// The field's name as the messages show it.
QString fieldName(int position);

} // namespace storedfield
