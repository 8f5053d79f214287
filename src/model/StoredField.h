#pragma once

#include "model/RowView.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstring>
#include <optional>

// Writing one field of a stored row, in the layout that RowView reads, and the rules that every
// writer of a row shares. The writes are inline: a reader stores every field of every line by them.
namespace storedfield {

inline const FieldPlace &placeOf(int position)
{
    return kRowLayout.fields.at(std::size_t(position));
}

// The bytes the field takes in a row: its length or "set" byte and its value.
inline int storedWidth(const FieldPlace &place)
{
    switch (place.kind) {
    case FieldKind::Text:
        return 1 + place.size;
    case FieldKind::Floating:
        return 1 + int(sizeof(double));
    case FieldKind::Integer:
        return 1 + int(sizeof(qint32));
    }
    return 0;
}

// `bytes` is the field's place in a row. A text is cut to the field's size.
inline void writeText(char *bytes, const FieldPlace &place, QByteArrayView text)
{
    const auto length = std::min<qsizetype>(text.size(), place.size);
    bytes[0] = char(length);
    if (length > 0) // an empty view may hold no pointer at all
        std::memcpy(bytes + 1, text.data(), std::size_t(length));
    std::memset(bytes + 1 + length, 0, std::size_t(place.size - length));
}

inline void writeFloating(char *bytes, double value)
{
    bytes[0] = 1;
    std::memcpy(bytes + 1, &value, sizeof value);
}

inline void writeInteger(char *bytes, qint32 value)
{
    bytes[0] = 1;
    std::memcpy(bytes + 1, &value, sizeof value);
}

// Rounds half to even into 32 bits; nullopt when out of range.
std::optional<qint32> roundToInteger(double value);

// A stored value read as a number: a number field's value (0 when unset), a text field's text
// parsed strictly; a text that is no number raises AppError.
double numberOf(const StoredValue &value);

// The field's name as the messages show it.
QString fieldName(int position);

} // namespace storedfield
