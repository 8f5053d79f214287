#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The pending row of a table, or a row that appendBlankRows() handed out, written at a loader's pace,
// without the checks and signals of FieldRef: each field takes a value of its own kind, a text cut
// to the field's size. It is valid until the pending row is posted or cancelled (the blank row: until
// the table changes again).
class PendingRowWriter {
public:
    explicit PendingRowWriter(char *row) : m_row(row) {}

    void setText(int position, QByteArrayView text) const;
    void setFloating(int position, double value) const;
    void setInteger(int position, qint32 value) const;
    // A text into a number field by the regional conversion, as FieldRef::setLoose() stores it and
    // refuses it, with "Invalid value for field '%s'".
    void setLoose(int position, QByteArrayView text) const;

private:
    char *m_row;
};
