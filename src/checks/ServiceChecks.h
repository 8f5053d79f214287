#pragma once

#include "model/ServiceRules.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <bit>
#include <optional>

class CodeTables;
class RecordTable;

// The checks of one declaration line against the rules of model/ServiceRules, read from the row in
// place. Pure: they change nothing, stop nothing and hold no state; the same row, code tables and
// date (`today`, whose next year is the latest of a period) always give the same answer, so a
// reason can be asked for long after the check. Several threads may check lines of one table at
// once, as long as nothing changes it meanwhile.
//
// Positions are the catalogue's: 1 to 105 are the line's fields, 0 (`Linea`, the "N°" cell) holds
// what concerns the whole line (the reader saw a line of the wrong length or with the wrong number
// of separators).
namespace servicechecks {

// The cells of one row with an observation, a bit per position 0 to 105.
class CellSet {
public:
    bool contains(int position) const { return (m_bits[position >> 6] >> (position & 63)) & 1U; }
    void insert(int position) { m_bits[position >> 6] |= quint64(1) << (position & 63); }
    bool isEmpty() const { return (m_bits[0] | m_bits[1]) == 0; }
    int count() const { return std::popcount(m_bits[0]) + std::popcount(m_bits[1]); }
    // The first position at or after `from` in the set, -1 when none.
    int firstFrom(int from) const;
    // The last position at or before `to` in the set, -1 when none.
    int lastUpTo(int to) const;
    bool operator==(const CellSet &other) const = default;

private:
    quint64 m_bits[2] = {0, 0};
};

// The cells of `row` that hold something the service would refuse, or that the reader noted.
CellSet check(const RecordTable &table, int row, const CodeTables &codes, QDate today);

using ::FaultKind;
using ::kFaultKindCount;

// The kinds of the faults of one cell.
class FaultSet {
public:
    bool contains(FaultKind kind) const { return (m_bits >> int(kind)) & 1U; }
    void insert(FaultKind kind) { m_bits |= quint32(1) << int(kind); }
    bool isEmpty() const { return m_bits == 0; }
    bool operator==(const FaultSet &other) const = default;

private:
    quint32 m_bits = 0;
};

// The kinds of the cell's faults; empty exactly when check() leaves the cell out.
FaultSet faults(const RecordTable &table, int row, int position, const CodeTables &codes, QDate today);

// The kind as the clerk reads it: "código fuera de la tabla", "campo obligatorio vacío"...
QString faultName(FaultKind kind);

using ::FixKind;

// The value the program knows to be right for a cell with an observation, and that passes the
// cell's checks: the text for a text field, the number for a number field.
struct Fix {
    FixKind kind = FixKind::Utf8Text;
    QByteArray text;
    double number = 0;
};

// The cell's certain fix, of the kind `only` when it is given; none when the cell has no
// observation or its right value is a guess (a wrong check character, a code not in the table, an
// empty required field).
std::optional<Fix> fix(const RecordTable &table, int row, int position, const CodeTables &codes, QDate today,
                       std::optional<FixKind> only = std::nullopt);

// What the fix writes, as the grid shows it.
QString fixText(const Fix &fix);

// Why the cell has an observation: short Spanish sentences saying what is wrong and, where the
// program can know it, what would be right ("El dígito verificador de 12345678 es 5, no K"), and
// what "Corregir" writes when the cell has a fix; several faults of one cell are joined by ". ".
// Empty exactly when check() leaves the cell out.
QString reason(const RecordTable &table, int row, int position, const CodeTables &codes, QDate today);

} // namespace servicechecks
