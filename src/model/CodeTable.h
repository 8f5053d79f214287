#pragma once

// The twelve code tables of Tarvinel.cfg, by which the field rules and the windows name them; their
// sections in the file are in codes/CodeSections.
enum class CodeTable {
    TipoPago,
    TipoTrabajador,
    MovimientoPersonal,
    TramoFamiliar,
    NombreAfp,
    CodigoCaja,
    Isapres,
    Ccaf,
    Mutual,
    Apv,
    MovimientoVoluntario,
    TipoLinea,
};
