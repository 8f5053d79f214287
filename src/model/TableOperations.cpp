/*
 * Runs the whole-table operations. Each pass sits inside a WholeTable guard, which suspends the
 * display and moves to the first line on entry, and moves to the last line on exit. The mass
 * modification maps a dialog choice to a field and a cleaned value, then hands them to setLines.
 * The renumbering and the second-contract marking write their own lines within the same guard.
 */
#include "model/TableOperations.h"

#include "model/RecordTable.h"
#include "util/Regional.h"
#include "util/TextUtils.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tableops {

namespace {

// Settles a pending row and suspends the display for the length of a whole-table operation; the
// last line ends current, as after a walk from the first line to the last.
class WholeTable {
public:
    // Members are built in declaration order, so the display is already suspended when first()
    // runs.
    explicit WholeTable(RecordTable &table) : m_table(table), m_suspended(table) { m_table.first(); }
    // The move runs in the destructor's body, before m_suspended is destroyed, so it also happens
    // with the display suspended.
    ~WholeTable() { m_table.moveTo(m_table.rowCount() - 1); }
    WholeTable(const WholeTable &) = delete;
    WholeTable &operator=(const WholeTable &) = delete;

private:
    RecordTable &m_table;
    SuspendedDisplay m_suspended;
};

// The worker type of a further contract of the same worker.
constexpr char kSecondContractMark[] = "8";

// Looks up the field positions by name once per pass instead of once per line.
struct SecondContractFields {
    int rut = RecordTable::fieldIndex("rut");
    int impoAfp = RecordTable::fieldIndex("impo_afp");
    int rentaImpFonasa = RecordTable::fieldIndex("renta_imp_fonasa");
    int diasTrab = RecordTable::fieldIndex("dias_trab");
    int tipoTrab = RecordTable::fieldIndex("tipo_trab");
    std::array<int, 5> contributions{
        RecordTable::fieldIndex("cot_obli_afp"), RecordTable::fieldIndex("cot_obli_isa"),
        RecordTable::fieldIndex("cotiza_fonasa"), RecordTable::fieldIndex("cot_CCAF"),
        RecordTable::fieldIndex("cotiza_mutual")};
};

bool isSecondContract(const RecordTable &table, int row, const SecondContractFields &f)
{
    // Example: impo_afp 0 and renta_imp_fonasa 500000 make the income 500000, so the line goes on
    // to the days test.
    double income = table.numberAt(row, f.impoAfp);
    if (income == 0)
        income = table.numberAt(row, f.rentaImpFonasa);
    if (income == 0)
        return false;
    // A blank or non-numeric dias_trab gives no value and ends the test, and so does 0.
    const auto days = regional::strictInteger(table.textAt(row, f.diasTrab));
    if (!days || *days == 0)
        return false;
    for (const int contribution : f.contributions) {
        if (table.numberAt(row, contribution) != 0)
            return true;
    }
    return false;
}

} // namespace

void RenumerarLineas(RecordTable &table)
{
    const WholeTable whole(table);
    for (int row = 0; row < table.rowCount(); ++row)
        table.writeIntegerAt(row, catalogue::kLinea, row + 1);
}

void setEveryLine(RecordTable &table, int position, QByteArrayView text)
{
    // Row indexes 0 to n-1, so every line goes through setLines in one pass.
    std::vector<int> rows(std::size_t(table.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    setLines(table, position, text, rows);
}

void setLines(RecordTable &table, int position, QByteArrayView text, const std::vector<int> &rows)
{
    const WholeTable whole(table);
    for (const int row : rows)
        table.writeTextAt(row, position, text);
}

bool takesCode(MassOption option)
{
    return option == MassOption::TipoPago || option == MassOption::CodigoCcaf
           || option == MassOption::CodigoMutual;
}

int massField(MassOption option)
{
    switch (option) {
    case MassOption::TipoPago:
        return RecordTable::fieldIndex("tipo_pago");
    case MassOption::CodigoCcaf:
        return RecordTable::fieldIndex("cod_CCAF");
    case MassOption::CodigoMutual:
        return RecordTable::fieldIndex("cod_mutual");
    case MassOption::PeriodoDesde:
        return RecordTable::fieldIndex("remu_desde");
    case MassOption::PeriodoHasta:
        return RecordTable::fieldIndex("remu_hasta");
    }
    // Reached only by a value outside the named options.
    return -1;
}

QByteArray massValue(MassOption option, QByteArrayView entered)
{
    // Example: "AB3" writes "AB", and "A" writes "A".
    if (takesCode(option))
        return entered.first(std::min<qsizetype>(entered.size(), 2)).toByteArray();
    return QuitaCaracter(entered, "/");
}

void modifyEveryLine(RecordTable &table, MassOption option, QByteArrayView entered)
{
    setEveryLine(table, massField(option), massValue(option, entered));
}

void modifyLines(RecordTable &table, MassOption option, QByteArrayView entered, const std::vector<int> &rows)
{
    setLines(table, massField(option), massValue(option, entered), rows);
}

void assignSecondContracts(RecordTable &table)
{
    const SecondContractFields fields;
    const WholeTable whole(table);
    // Starts at row 1 and compares each line only with the line above it, so a worker's later
    // lines are found only when they sit next to each other.
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.numberAt(row, fields.rut) == table.numberAt(row - 1, fields.rut)
            && isSecondContract(table, row, fields))
            table.writeTextAt(row, fields.tipoTrab, kSecondContractMark);
    }
}

bool isMarkedSecondContract(const RecordTable &table, int row)
{
    // Looked up once, on the first call.
    static const int tipoTrab = RecordTable::fieldIndex("tipo_trab");
    return isSecondContractMark(table.textAt(row, tipoTrab));
}

bool isSecondContractMark(QByteArrayView workerType)
{
    // Trimmed first, so a mark padded with blanks still counts.
    return workerType.trimmed() == kSecondContractMark;
}

bool locateRut(RecordTable &table, double rut)
{
    return table.locate(RecordTable::fieldIndex("rut"), rut);
}

} // namespace tableops
