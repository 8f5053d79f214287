#pragma once

#include "model/LineLayout.h"
#include "model/ServiceRules.h"
#include "util/TextUtils.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <vector>

// Separated-layout declaration lines for the slip tests: clean lines that pass every check against
// testCodeTables(), with names, RUTs and amounts that vary from line to line, dirty ones with a few
// faults each, and the same lines with a stretch of values slipped.

inline void setField(linelayout::FieldTexts &texts, const char *name, QByteArray text)
{
    texts[std::size_t(catalogue::indexOf(name) - 1)] = std::move(text);
}

inline QByteArray withCheckCharacter(qint64 body, const char *name, linelayout::FieldTexts &texts)
{
    const QByteArray digits = QByteArray::number(body);
    setField(texts, name, QByteArray(1, checkCharacterOf(digits)));
    return digits;
}

// Line `i`; `voluntary`: the voluntary-savings fields 44 to 61 hold values, else blanks and zeros.
inline linelayout::FieldTexts cleanTexts(int i, bool voluntary = true)
{
    static const char *const kSurnames[] = {"PEREZ", "GONZALEZ", "MU\xD1OZ",  "ROJAS",
                                            "DIAZ",  "SOTO",     "CONTRERAS", "SILVA"};
    static const char *const kNames[] = {"ANA", "JUAN", "MARIA JOSE", "PEDRO", "CAMILA", "LUIS"};
    linelayout::FieldTexts t;
    for (int p = 1; p <= catalogue::kLineFieldCount; ++p)
        t[std::size_t(p - 1)] = catalogue::field(p).kind == FieldKind::Text ? "" : "0";
    const qint64 pay = 350000 + (qint64(i) * 7919) % 900000;
    const auto part = [&](int perMille) { return QByteArray::number(pay * perMille / 1000); };
    setField(t, "rut", withCheckCharacter(10000000 + (qint64(i) * 7919) % 8000000, "dv", t));
    setField(t, "ape_pat", kSurnames[i % 8]);
    setField(t, "ape_mat", kSurnames[(i * 3 + 1) % 8]);
    setField(t, "nombres", kNames[i % 6]);
    setField(t, "sexo", i % 2 ? "M" : "F");
    setField(t, "nacion", i % 5 ? "0" : "1");
    setField(t, "tipo_pago", "01");
    setField(t, "remu_desde", "012024");
    setField(t, "remu_hasta", "000000");
    setField(t, "reg_previ", "AFP");
    setField(t, "tipo_trab", "0");
    setField(t, "dias_trab", QByteArray::number(20 + i % 11));
    setField(t, "tipo_linea", "00");
    setField(t, "cod_mov", "0");
    setField(t, "Tramo_Fam", i % 3 ? "D" : "A");
    setField(t, "num_car_sim", QByteArray::number(i % 3));
    setField(t, "num_car_mat", "0");
    setField(t, "num_car_inv", "0");
    setField(t, "sub_trab_jov", "N");
    setField(t, "nom_AFP", "33");
    setField(t, "impo_afp", QByteArray::number(pay));
    setField(t, "cot_obli_afp", part(100));
    setField(t, "aporte_sis", part(15));
    setField(t, "inst_apvi", "000");
    setField(t, "inst_apvc", "000");
    if (voluntary) {
        setField(t, "cotiza_apvi", part(20));
        setField(t, "num_contra_apvc", "C" + QByteArray::number(i));
        setField(t, "forma_pago_apvc", "1");
        setField(t, "cotiza_apvc", part(30));
        setField(t, "rut_afi_volun", withCheckCharacter(5000000 + i, "dv_afi_volun", t));
        setField(t, "ape_pat_volun", kSurnames[(i + 5) % 8]);
        setField(t, "ape_mat_volun", kSurnames[(i + 2) % 8]);
        setField(t, "nombre_volun", kNames[(i + 1) % 6]);
        setField(t, "cod_mov_per_volun", "01");
        setField(t, "fec_desde_volun", "01-01-2024");
        setField(t, "cod_afp_volun", "33");
        setField(t, "monto_cap_volun", part(40));
        setField(t, "num_per_cotiza", "1");
    }
    setField(t, "cod_ex_caja", "0000");
    setField(t, "cod_ex_caja_des", "0");
    setField(t, "cod_inst_salud", "7");
    setField(t, "impo_isapre", QByteArray::number(pay));
    setField(t, "moneda_plan", "1");
    setField(t, "cot_obli_isa", part(70));
    setField(t, "cod_CCAF", "00");
    setField(t, "impo_ccaf", QByteArray::number(pay));
    setField(t, "Cred_per_CCAF", part(50));
    setField(t, "Desc_Dental", part(3));
    setField(t, "cot_CCAF", part(6));
    setField(t, "cod_sucur_ccaf", "SUC" + QByteArray::number(i % 4));
    setField(t, "cod_mutual", "0");
    setField(t, "impo_mutual", QByteArray::number(pay));
    setField(t, "cotiza_mutual", part(9));
    setField(t, "sucur_mutual", "1");
    setField(t, "Renta_impo_SC", QByteArray::number(pay));
    setField(t, "Aporte_trab_SC", part(6));
    setField(t, "aporte_emp_SC", part(24));
    setField(t, "centro_costo", "CC" + QByteArray::number(i % 7));
    return t;
}

// A clean line with one to three faults of the kinds clerks meet: a blank name, an unknown code, a
// wrong check character, a letter in an amount, a lower-case option, a long number.
inline linelayout::FieldTexts dirtyTexts(int i, QRandomGenerator &random)
{
    linelayout::FieldTexts t = cleanTexts(i, random.bounded(2) == 0);
    static const std::pair<const char *, const char *> kFaults[] = {
        {"ape_mat", ""},
        {"tipo_pago", "07"},
        {"dv", "3"},
        {"cot_obli_afp", "12A"},
        {"sexo", "f"},
        {"nom_AFP", ""},
        {"cod_CCAF", "99"},
        {"impo_isapre", "123456789"},
        {"remu_desde", "132024"},
        {"Fecha_Desde", "31-02-2024"},
        {"nombres", "X"},
        {"cod_mutual", "5"},
    };
    const int faults = 1 + random.bounded(3);
    for (int f = 0; f < faults; ++f) {
        const auto &[name, text] = kFaults[random.bounded(int(std::size(kFaults)))];
        setField(t, name, text);
    }
    return t;
}

// The planting of a slip over fields from..to: Left leaves out `shift` values at `from` and puts
// the stray text at to-shift+1..to; Right puts it at from..from+shift-1 and leaves out `shift`
// values at to-shift+1..to.
struct Planted {
    int from;
    int to;
    int shift;
    bool left;
};

inline linelayout::FieldTexts slipped(const linelayout::FieldTexts &clean, const Planted &p,
                                      const QByteArray &stray = "0")
{
    linelayout::FieldTexts t = clean;
    const auto at = [&](int position) -> QByteArray & { return t[std::size_t(position - 1)]; };
    const auto was = [&](int position) { return clean[std::size_t(position - 1)]; };
    for (int q = p.from; q <= p.to; ++q) {
        if (p.left)
            at(q) = q <= p.to - p.shift ? was(q + p.shift) : stray;
        else
            at(q) = q < p.from + p.shift ? stray : was(q - p.shift);
    }
    return t;
}

// The clean line as the realignment can give it back: the values left out are gone for good.
inline linelayout::FieldTexts recoverable(linelayout::FieldTexts clean, const Planted &p)
{
    const int first = p.left ? p.from : p.to - p.shift + 1;
    for (int q = first; q < first + p.shift; ++q)
        clean[std::size_t(q - 1)] = "";
    return clean;
}

inline QByteArray fileOf(const std::vector<linelayout::FieldTexts> &lines)
{
    QByteArray bytes;
    for (const linelayout::FieldTexts &texts : lines) {
        for (int p = 0; p < catalogue::kLineFieldCount; ++p) {
            if (p > 0)
                bytes += ';';
            bytes += texts[std::size_t(p)];
        }
        bytes += "\r\n";
    }
    return bytes;
}

// The file of `clean` lines with the slip planted in every line, and the file the realignment can
// give back.
struct PlantedFiles {
    QByteArray slipped;
    QByteArray realigned;
};

inline PlantedFiles plantedFiles(const std::vector<linelayout::FieldTexts> &clean, const Planted &p)
{
    std::vector<linelayout::FieldTexts> slippedLines;
    std::vector<linelayout::FieldTexts> realignedLines;
    for (const linelayout::FieldTexts &line : clean) {
        slippedLines.push_back(slipped(line, p));
        realignedLines.push_back(recoverable(line, p));
    }
    return {fileOf(slippedLines), fileOf(realignedLines)};
}

// Line `i` as a payroll program that writes the fields from 38 on in an order of its own: the
// health code and its amount in 38 and 41, the family-allowance fund's code and amounts in 46 to 48,
// the unemployment insurance in 52 to 54, the mutual's code and amounts in 55 to 57, and 0 or
// nothing from 58 on. No slip of one or two columns puts its values back.
inline linelayout::FieldTexts scrambledFrom38(int i)
{
    linelayout::FieldTexts t = cleanTexts(i, false);
    const linelayout::FieldTexts clean = t;
    for (int p = 38; p <= catalogue::kLineFieldCount; ++p) {
        const FieldDef &field = catalogue::field(p);
        t[std::size_t(p - 1)] = field.kind == FieldKind::Text && !servicerules::ofField(p).any() ? "" : "0";
    }
    const auto from = [&](const char *name) { return clean[std::size_t(catalogue::indexOf(name) - 1)]; };
    const auto put = [&](int position, QByteArray text) { t[std::size_t(position - 1)] = std::move(text); };
    put(38, "07");
    put(41, from("impo_isapre"));
    put(42, "1");
    put(43, from("cot_obli_isa"));
    put(46, "03");
    put(47, from("impo_ccaf"));
    put(53, from("Renta_impo_SC"));
    put(54, from("Aporte_trab_SC"));
    put(55, "01");
    put(56, from("impo_mutual"));
    return t;
}
