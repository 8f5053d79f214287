/*
 * Helpers shared by the row writers: rounding a number to 32 bits, reading any stored value as a
 * number, and a field's display name.
 */
#include "model/StoredField.h"

#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <cmath>
#include <limits>

namespace storedfield {

std::optional<qint32> roundToInteger(double value)
{
    const double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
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
