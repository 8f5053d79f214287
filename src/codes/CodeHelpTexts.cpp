/*
 * Keeps the help that the code-table editor shows for ten of the code tables in one list, built on
 * first use, and looks up a table's help in it. Each table appears once, so the list's order does
 * not change what find returns. Tables without an entry, TipoLinea and MovimientoVoluntario among
 * them, get nullptr. The returned pointer points into a function-local static that is never
 * changed, so it stays valid for the rest of the program.
 */
#include "codes/CodeHelpTexts.h"

#include <QList>

namespace codehelp {

namespace {

// Pairs a code table with its help; find compares only `table`.
struct Entry {
    CodeTable table;
    CodeHelpText help;
};

const QList<Entry> &entries()
{
    // A function-local static is built once, on the first call, and C++ makes concurrent first
    // callers wait for that one build. Blanks inside the strings are text: the second line of
    // "Tramo Familiar" and the first of "Nombre AFP" end in a blank that the help window shows.
    static const QList<Entry> list = {
        {CodeTable::TipoPago,
         {QStringLiteral("Tipo Pago"),
          {QStringLiteral("  Estos datos se refieren al tipo de pago que se está"),
           QStringLiteral("  declarando, es decir, si corresponde a remuneraciones"),
           QStringLiteral("  del mes (normal) o gratificaciones o bien si son pagos"),
           QStringLiteral("  retroactivos a empresas publicas.")},
          110}},
        {CodeTable::TipoTrabajador,
         {QStringLiteral("Tipo Trabajador"),
          {QStringLiteral("  Estos datos se refieren a si el trabajador está activo"),
           QStringLiteral("  (no pensionado) o pensionado aun trabajando o bien"),
           QStringLiteral("  si es mayor de 60 o 65 años pero nunca ha sido"),
           QStringLiteral("  pensionado")},
          100}},
        {CodeTable::MovimientoPersonal,
         {QStringLiteral("Movimiento personal"),
          {QStringLiteral("  Estos datos se refieren a los movimientos del personal"),
           QStringLiteral("  durante el mes, es decir, faltas, retiros, accidentes del"),
           QStringLiteral("  trabajo etc.")},
          100}},
        {CodeTable::TramoFamiliar,
         {QStringLiteral("Tramo Familiar"),
          {QStringLiteral("  Estos datos se refieren a los tramos correspondientes"),
           QStringLiteral("  a las asignaciones familiares. ")},
          90}},
        {CodeTable::NombreAfp,
         {QStringLiteral("Nombre AFP"),
          {QStringLiteral("  Estos datos corresponden a los nombres y códigos de "),
           QStringLiteral("  las AFP vigentes a la fecha")},
          90}},
        {CodeTable::Isapres,
         {QStringLiteral("Isapres"),
          {QStringLiteral("  Estos datos corresponden a los nombres y códigos"),
           QStringLiteral("  de las Isapres vigentes a la fecha")},
          90}},
        {CodeTable::Ccaf,
         {QStringLiteral("Cajas de Compensación"),
          {QStringLiteral("  Estos datos corresponden a los nombres y códigos"),
           QStringLiteral("  de las cajas de compensación vigentes")},
          90}},
        {CodeTable::Mutual,
         {QStringLiteral("Mutuales"),
          {QStringLiteral("  Estos datos corresponden a los nombres y códigos"),
           QStringLiteral("  de las mutuales de seguridad")},
          90}},
        {CodeTable::CodigoCaja,
         {QStringLiteral("Cajas ex Régimen"),
          {QStringLiteral("  Estos datos corresponden a los nombres y códigos"),
           QStringLiteral("  de las cajas del ex régimen previsional")},
          90}},
        {CodeTable::Apv,
         {QStringLiteral("Ahorro Previsional Voluntario"),
          {QStringLiteral("  Estos datos corresponden a las instituciones autorizadas"),
           QStringLiteral("  para manejar los fondos correspondientes al ahorro "),
           QStringLiteral("  previsional voluntario")},
          100}},
    };
    return list;
}

} // namespace

// Returns the first entry whose table matches; since each table is listed once, it is the only
// match.
const CodeHelpText *find(CodeTable table)
{
    for (const Entry &entry : entries()) {
        if (entry.table == table)
            return &entry.help;
    }
    // Reached for every table not listed above.
    return nullptr;
}

} // namespace codehelp
