/*
 * Reads and writes one field of a RecordTable by position. Reads take the table's current row, and
 * act as on a zeroed row when there is none. Writes go into the table's pending row bytes at the
 * field's offset and then call fieldWritten. Each refused value throws AppError before any byte of
 * the field is changed.
 */
#include "model/FieldRef.h"

#include "model/RecordTable.h"
#include "model/StoredField.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <cstring>
#include <limits>
#include <vector>

using namespace storedfield;

namespace {

// What a field of no row reads as.
const char *emptyRow()
{
    // A zeroed row of the full row size, made once and kept for the rest of the run. clear also
    // writes zero bytes to unset a field.
    static const std::vector<char> row(std::size_t(kRowLayout.size), '\0');
    return row.data();
}

} // namespace

bool FieldRef::isNull() const
{
    const RecordTable &t = *m_table;
    // With no current row, every field reads as null.
    if (t.m_current < 0)
        return true;
    return t.isNullAt(t.m_current, m_position);
}

QByteArray FieldRef::asText() const
{
    const RecordTable &t = *m_table;
    if (t.m_current < 0)
        return {};
    return t.textAt(t.m_current, m_position);
}

double FieldRef::asNumber() const
{
    const RecordTable &t = *m_table;
    // With no current row, the number is read from the zeroed row, so a number field gives
    // whatever numberOf makes of an unset value.
    if (t.m_current < 0)
        return numberOf(RowView(emptyRow()).value(m_position));
    return t.numberAt(t.m_current, m_position);
}

void FieldRef::setText(QByteArrayView text)
{
    char *bytes = m_table->pendingBytes() + placeOf(m_position).offset;
    switch (kind()) {
    case FieldKind::Text:
        writeText(bytes, placeOf(m_position), text);
        break;
    case FieldKind::Floating:
        // Empty text zeroes only the field's first byte, which clear also zeroes ahead of the
        // value. The value bytes after it are left as they were.
        if (text.isEmpty()) {
            bytes[0] = 0;
        } else if (const auto value = regional::strictNumber(text)) {
            writeFloating(bytes, *value);
        } else {
            throw AppError(QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                               .arg(cp1252::toUnicode(text), fieldName(m_position)));
        }
        break;
    case FieldKind::Integer:
        if (text.isEmpty()) {
            bytes[0] = 0;
        } else if (const auto value = regional::strictInteger(text)) {
            writeInteger(bytes, *value);
        } else {
            throw AppError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                               .arg(cp1252::toUnicode(text), fieldName(m_position)));
        }
        break;
    }
    m_table->fieldWritten();
}

void FieldRef::setNumber(double value)
{
    char *bytes = m_table->pendingBytes() + placeOf(m_position).offset;
    switch (kind()) {
    case FieldKind::Text:
        writeText(bytes, placeOf(m_position), regional::generalText(value));
        break;
    case FieldKind::Floating:
        writeFloating(bytes, value);
        break;
    case FieldKind::Integer:
        // roundToInteger answers nothing for a value it cannot round to an integer. Such a value
        // is refused, shown in its general text.
        if (const auto integer = roundToInteger(value)) {
            writeInteger(bytes, *integer);
        } else {
            throw AppError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                               .arg(cp1252::toUnicode(regional::generalText(value)), fieldName(m_position)));
        }
        break;
    }
    m_table->fieldWritten();
}

void FieldRef::setInteger(qint64 value)
{
    // Text and floating fields take any qint64: text as its decimal digits, floating as a double.
    if (kind() != FieldKind::Integer) {
        char *bytes = m_table->pendingBytes() + placeOf(m_position).offset;
        if (kind() == FieldKind::Text)
            writeText(bytes, placeOf(m_position), QByteArray::number(value));
        else
            writeFloating(bytes, double(value));
        m_table->fieldWritten();
        return;
    }
    // Only the integer kind is held to 32 bits. For example, 3000000000 is above 2147483647 and is
    // refused.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        // requirePending comes before the throw, just as pendingBytes comes first in the other
        // writes, so the pending-row check runs ahead of the range check.
        m_table->requirePending();
        throw AppError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                           .arg(value)
                           .arg(fieldName(m_position)));
    }
    char *bytes = m_table->pendingBytes() + placeOf(m_position).offset;
    writeInteger(bytes, qint32(value));
    m_table->fieldWritten();
}

void FieldRef::setLoose(const LooseValue &value)
{
    if (std::holds_alternative<std::monostate>(value)) {
        clear();
    } else if (const auto *integer = std::get_if<qint64>(&value)) {
        setInteger(*integer);
    } else if (const auto *floating = std::get_if<double>(&value)) {
        setNumber(*floating);
    } else {
        const QByteArray &text = std::get<QByteArray>(value);
        if (kind() == FieldKind::Text) {
            setText(text);
            return;
        }
        // The rounding is tried here for integer fields, so a text whose number cannot round to an
        // integer gets this message and not the one from setNumber.
        const auto number = regional::regionalNumber(text);
        // A number the field cannot hold is as unreadable for it as a letter.
        if (!number || (kind() == FieldKind::Integer && !roundToInteger(*number))) {
            m_table->requirePending();
            throw AppError(QStringLiteral("Invalid value for field '%1'").arg(fieldName(m_position)));
        }
        setNumber(*number);
    }
}

void FieldRef::clear()
{
    char *bytes = m_table->pendingBytes() + placeOf(m_position).offset;
    // After one leading byte comes the value: the text size, 8 bytes for a double or 4 for an
    // integer. Zeroing 1 + width bytes covers the whole field.
    const int width = kind() == FieldKind::Text ? def().size : kind() == FieldKind::Floating ? 8 : 4;
    std::memset(bytes, 0, std::size_t(1 + width));
    m_table->fieldWritten();
}
