/*
 * Holds the twelve code-table sections in one constant array laid out in CodeTable order, so a
 * table's section is read by indexing with its enum value rather than by searching. The accessors
 * for name, width and caption all go through section(). Only find, which looks up a section by the
 * name written in the file, walks the array.
 */
#include "codes/CodeSections.h"

#include <array>

namespace codesections {

namespace {

constexpr std::array<CodeSection, kCount> kSections = {{
    {CodeTable::TipoPago, "TipoPago", 2, u"Modifica Tipo de Pago"},
    {CodeTable::TipoTrabajador, "Tipo Trabajador", 1, u"Modifica Tipo de Trabajador"},
    // Two digits: the official movements run from 0 to 8 and from 11 to 15.
    {CodeTable::MovimientoPersonal, "Movimiento Personal", 2, u"Modifica Movimiento Personal"},
    {CodeTable::TramoFamiliar, "Tramo Familiar", 1, u"Modifica Tramo Familiar"},
    {CodeTable::NombreAfp, "Nombre AFP", 2, u"Modifica AFP"},
    {CodeTable::CodigoCaja, "Codigo Caja", 4, u"Modifica Cajas Ex Régimen"},
    {CodeTable::Isapres, "Isapres", 2, u"Modifica Isapres"},
    {CodeTable::Ccaf, "CCAF", 2, u"Modifica CCAF"},
    {CodeTable::Mutual, "Mutual", 2, u"Modifica Mutual de Seguridad"},
    {CodeTable::Apv, "APV", 3, u"Modifica APV"},
    // Two digits, like the field it feeds and the editor's built-in "10 Cese Cotiza. Afiliado Voluntario".
    {CodeTable::MovimientoVoluntario, "Movimiento Voluntario", 2, nullptr},
    {CodeTable::TipoLinea, "Tipo Linea", 2, u"Modifica Tipo Linea"},
}};

} // namespace

// Indexes by the enum's value, so the array must list the tables in the enum's order; Q_ASSERT
// checks that only in debug builds.
const CodeSection &section(CodeTable table)
{
    const CodeSection &found = kSections[std::size_t(table)];
    Q_ASSERT(found.table == table);
    return found;
}

const CodeSection &at(int index)
{
    Q_ASSERT(index >= 0 && index < kCount);
    return kSections[std::size_t(index)];
}

QByteArrayView name(CodeTable table)
{
    return QByteArrayView(section(table).name);
}

int width(CodeTable table)
{
    return section(table).width;
}

// A null caption, as for MovimientoVoluntario, becomes an empty view.
QStringView caption(CodeTable table)
{
    const char16_t *text = section(table).caption;
    return text ? QStringView(text) : QStringView();
}

// Letters are compared without case but blanks exactly: "codigo caja" finds CodigoCaja, while
// "CodigoCaja" finds nothing.
const CodeSection *find(QByteArrayView name)
{
    for (const CodeSection &s : kSections) {
        if (QByteArrayView(s.name).compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

} // namespace codesections
