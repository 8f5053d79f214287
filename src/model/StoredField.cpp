#include "model/StoredField.h"

#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace storedfield {

const FieldPlace &placeOf(int position)
{
    return kRowLayout.fields.at(std::size_t(position));
}

int storedWidth(const FieldPlace &place)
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

void writeText(char *bytes, const FieldPlace &place, QByteArrayView text)
{
    const auto length = std::min<qsizetype>(text.size(), place.size);
    bytes[0] = char(length);
    if (length > 0) // an empty view may hold no pointer at all
        std::memcpy(bytes + 1, text.data(), std::size_t(length));
    std::memset(bytes + 1 + length, 0, std::size_t(place.size - length));
}

void writeFloating(char *bytes, double value)
{
    bytes[0] = 1;
    std::memcpy(bytes + 1, &value, sizeof value);
}

void writeInteger(char *bytes, qint32 value)
{
    bytes[0] = 1;
    std::memcpy(bytes + 1, &value, sizeof value);
}

std::optional<qint32> roundToInteger(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

double numberOf(const StoredValue &value)
{
    if (value.kind != FieldKind::Text)
        return value.number;
    if (const auto number = regional::strictNumber(value.text))
        return *number;
    throw AppError(
        QStringLiteral("'%1' is not a valid floating point value").arg(cp1252::toUnicode(value.text)));
}

QString fieldName(int position)
{
    return QString::fromLatin1(catalogue::field(position).name);
}

} // namespace storedfield
