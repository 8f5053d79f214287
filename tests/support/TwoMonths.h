#pragma once

#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"

#include "FullLine.h"

#include <QString>

// Two months of one payroll with planted differences. Last month: workers 1001 (two contracts, the
// second marked "8") to 1012, AFP 05 but 1005 (08); 1003 left without a movement, 1004 with "02". This
// month: the same workers but 1003 and 1004, 1001's contracts in the other order; 2001 hired (01),
// 2002 without a movement, 2003 with a movement date in the period; 1005 moved to AFP 33, every other
// worker to 34 (1007's "05" written as the separated layout keeps it); 1006's taxable income doubled;
// every `cotiza_mutual` from 98 to 200.
namespace twomonths {

inline LineFields worker(int rut, const LineFields &changes = {})
{
    LineFields fields = changed(kFullLine, {{"rut", QByteArray::number(rut)},
                                            {"cod_mov", "0"},
                                            {"Fecha_Desde", ""},
                                            {"Fecha_Hasta", ""},
                                            {"nom_AFP", "5"}});
    return changed(fields, changes);
}

inline void fill(RecordTable &table, const QList<LineFields> &lines)
{
    table.open();
    for (const LineFields &line : lines)
        appendLine(table, line, int(table.rowCount()) + 1);
}

inline void fillLastMonth(RecordTable &table)
{
    QList<LineFields> lines = {
        worker(1001), worker(1001, {{"tipo_trab", "8"}}), worker(1002),
        worker(1003), worker(1004, {{"cod_mov", "2"}}),   worker(1005, {{"nom_AFP", "8"}}),
        worker(1006), worker(1007, {{"nom_AFP", "05"}})};
    for (int rut = 1008; rut <= 1012; ++rut)
        lines.append(worker(rut));
    for (LineFields &line : lines)
        line = changed(line, {{"cotiza_mutual", "98"}});
    fill(table, lines);
}

inline void fillThisMonth(RecordTable &table)
{
    const LineFields afp34 = {{"nom_AFP", "34"}};
    QList<LineFields> lines = {worker(1001, {{"tipo_trab", "8"}, {"nom_AFP", "34"}}),
                               worker(1001, afp34),
                               worker(1002, afp34),
                               worker(2001, {{"cod_mov", "1"}, {"nom_AFP", "34"}}),
                               worker(1005, {{"nom_AFP", "33"}}),
                               worker(1006, {{"nom_AFP", "34"}, {"impo_afp", "2469134"}}),
                               worker(2002, afp34),
                               worker(1007, afp34),
                               worker(2003, {{"Fecha_Desde", "15-04-2024"}, {"nom_AFP", "34"}})};
    for (int rut = 1008; rut <= 1012; ++rut)
        lines.append(worker(rut, afp34));
    for (LineFields &line : lines)
        line = changed(line, {{"cotiza_mutual", "200"}});
    fill(table, lines);
}

// Both months as fixed-position files at these paths.
inline void writeFiles(const QString &lastMonth, const QString &thisMonth)
{
    RecordTable table;
    fillLastMonth(table);
    declaration::write(table, linelayout::Layout::Fixed, lastMonth);
    fillThisMonth(table);
    declaration::write(table, linelayout::Layout::Fixed, thisMonth);
}

} // namespace twomonths
