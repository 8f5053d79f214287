#pragma once

#include "model/FieldCatalogue.h"

#include <QByteArray>
#include <QByteArrayView>

#include <variant>

class RecordTable;

// A value that carries a text, an integer, a floating number or nothing; what the reader stores.
using LooseValue = std::variant<std::monostate, QByteArray, qint64, double>;

// One field of the current row of a table, as a data set's field object: read and set it with the
// table's conversions. Setting fails with "Dataset not in edit or insert mode" unless a row is
// pending; every failure is an AppError with the user's text, and leaves the field as it was.
class FieldRef {
public:
    FieldRef(RecordTable &table, int position) : m_table(&table), m_position(position) {}

    int position() const { return m_position; }
    const FieldDef &def() const { return catalogue::field(m_position); }
    const char *name() const { return def().name; }
    FieldKind kind() const { return def().kind; }

    bool isNull() const;
    // Text: the stored text. Floating: its general text. Integer: its digits. Unset: empty.
    QByteArray asText() const;
    // Text: parsed as a decimal number (empty or non-numeric fails). Numbers: the value, 0 unset.
    double asNumber() const;

    // Text: cut to the size. Numbers: the empty text unsets, other texts are parsed strictly.
    void setText(QByteArrayView text);
    // Text: the general text, cut. Integer: rounded half to even.
    void setNumber(double value);
    // Text: its decimal digits, cut. Integer: the value (it must fit 32 bits).
    void setInteger(qint64 value);
    // Null unsets; numbers as setNumber; a text into a number field goes through the regional
    // conversion and is refused, the empty text too, with "Invalid value for field '%s'".
    void setLoose(const LooseValue &value);
    void clear();

private:
    RecordTable *m_table;
    int m_position;
};
