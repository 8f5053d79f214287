/*
 * Writes values straight into one row's bytes at the offsets placeOf() gives each position,
 * leaving the stored form to writeText(), writeFloating() and writeInteger(). The typed setters
 * only assert the field's kind. setLoose() reads the text by the regional conversion, rounds it
 * for an integer field, and throws AppError when either step fails.
 */
#include "model/PendingRowWriter.h"

#include "model/StoredField.h"
#include "util/AppError.h"
#include "util/Regional.h"

#include <optional>

using namespace storedfield;

void PendingRowWriter::setText(int position, QByteArrayView text) const
{
    const FieldPlace &place = placeOf(position);
    Q_ASSERT(place.kind == FieldKind::Text);
    writeText(m_row + place.offset, place, text);
}

void PendingRowWriter::setFloating(int position, double value) const
{
    const FieldPlace &place = placeOf(position);
    Q_ASSERT(place.kind == FieldKind::Floating);
    writeFloating(m_row + place.offset, value);
}

void PendingRowWriter::setInteger(int position, qint32 value) const
{
    const FieldPlace &place = placeOf(position);
    Q_ASSERT(place.kind == FieldKind::Integer);
    writeInteger(m_row + place.offset, value);
}

void PendingRowWriter::setLoose(int position, QByteArrayView text) const
{
    const FieldPlace &place = placeOf(position);
    Q_ASSERT(place.kind != FieldKind::Text);
    const auto number = regional::regionalNumber(text);
    std::optional<qint32> integer;
    if (number && place.kind == FieldKind::Integer)
        integer = roundToInteger(*number);
    // A number the field cannot hold is as unreadable for it as a letter.
    if (!number || (place.kind == FieldKind::Integer && !integer))
        throw AppError(QStringLiteral("Invalid value for field '%1'").arg(fieldName(position)));
    // Only an integer field ever sets `integer`, so a floating field falls through to
    // writeFloating() with the number exactly as read.
    if (integer)
        writeInteger(m_row + place.offset, *integer);
    else
        writeFloating(m_row + place.offset, *number);
}
