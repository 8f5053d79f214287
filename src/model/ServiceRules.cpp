/*
 * Holds the service's rules as one constant table and builds from it, once, an index that gives
 * each field position its rules in two runs: those that check the cell alone and those that also
 * read a partner field. makeIndex turns every field and partner name into a catalogue position, so
 * ofField answers by array lookup. index() builds the index on first use and keeps it for the
 * program's life. all() and highest() read the table directly.
 */
#include "model/ServiceRules.h"

#include "model/FieldCatalogue.h"

#include <algorithm>
#include <vector>

namespace servicerules {

namespace {

using enum RuleKind;
using enum FixKind;

// clang-format off
constexpr ServiceRule kRules[] = {
    {.field = "rut", .kind = WholeNumber, .low = 1, .high = 99999999, .fault = FaultKind::Rut,
     .described = u"un número entero de 1 a 99999999", .describedBlank = u"un RUT de 1 a 99999999"},
    {.field = "dv", .kind = CheckCharacter, .partner = "rut", .described = u"un dígito de 0 a 9 o K", .fix = Capitals},
    {.field = "ape_pat", .kind = NotBlank},
    {.field = "ape_mat", .kind = NotBlank},
    {.field = "nombres", .kind = NotBlank},
    {.field = "sexo", .kind = Options, .options = {"M", "F"}, .described = u"M o F", .fix = Capitals},
    {.field = "nacion", .kind = WholeNumber, .low = 0, .high = 1, .described = u"0 (chilena) o 1 (extranjera)"},
    {.field = "tipo_pago", .kind = Code, .table = CodeTable::TipoPago, .fix = Capitals},
    {.field = "remu_desde", .kind = Period, .low = 1980},
    {.field = "remu_hasta", .kind = Period, .low = 1980, .options = {"000000"}},
    {.field = "remu_hasta", .kind = PeriodOrder, .partner = "remu_desde"},
    {.field = "reg_previ", .kind = Options, .options = {"AFP", "INP", "IPS", "SIP"}, .described = u"AFP, INP, IPS o SIP",
     .fix = Capitals},
    {.field = "tipo_trab", .kind = Code, .table = CodeTable::TipoTrabajador, .fix = Capitals},
    {.field = "dias_trab", .kind = Count, .high = 30},
    {.field = "tipo_linea", .kind = Code, .table = CodeTable::TipoLinea, .fix = Capitals},
    {.field = "cod_mov", .kind = Code, .table = CodeTable::MovimientoPersonal, .fix = Capitals},
    {.field = "Fecha_Desde", .kind = Date, .fix = CompactDate},
    // The movements that begin or end something on a day: a leave, a hiring, a dismissal...
    {.field = "Fecha_Desde", .kind = MovementDate, .partner = "cod_mov", .options = {"1", "3", "4", "5", "6", "7", "8", "11"},
     .described = u"una fecha desde"},
    {.field = "Fecha_Hasta", .kind = Date, .fix = CompactDate},
    {.field = "Fecha_Hasta", .kind = DateOrder, .partner = "Fecha_Desde"},
    {.field = "Tramo_Fam", .kind = Code, .table = CodeTable::TramoFamiliar, .fix = Capitals},
    {.field = "num_car_sim", .kind = Count, .high = 13},
    {.field = "num_car_mat", .kind = Count, .high = -1},
    {.field = "num_car_inv", .kind = Count, .high = -1},
    {.field = "asig_fam", .kind = Amount},
    {.field = "asig_fam_ret", .kind = Amount},
    {.field = "reint_cargas", .kind = Amount},
    {.field = "sub_trab_jov", .kind = Options, .options = {"S", "N"}, .described = u"S o N", .fix = Capitals},
    {.field = "nom_AFP", .kind = Code, .table = CodeTable::NombreAfp, .fix = Capitals},
    {.field = "impo_afp", .kind = Amount},
    {.field = "cot_obli_afp", .kind = Amount},
    {.field = "aporte_sis", .kind = Amount},
    {.field = "ahorro_afp", .kind = Amount},
    {.field = "sust_afp", .kind = Amount},
    {.field = "aporte_indem", .kind = Amount},
    {.field = "porc_trab_pesado", .kind = Amount, .fraction = true},
    {.field = "cot_trab_pesado", .kind = Amount},
    {.field = "inst_apvi", .kind = Code, .table = CodeTable::Apv, .fix = Capitals},
    {.field = "cotiza_apvi", .kind = Amount},
    {.field = "cot_dep_conv", .kind = Amount},
    {.field = "inst_apvc", .kind = Code, .table = CodeTable::Apv, .fix = Capitals},
    {.field = "cotiza_apvc", .kind = Amount},
    {.field = "cot_emp_apvc", .kind = Amount},
    {.field = "rut_afi_volun", .kind = Digits, .fault = FaultKind::Rut, .described = u"un RUT de solo dígitos, o 0"},
    {.field = "dv_afi_volun", .kind = CheckCharacter, .partner = "rut_afi_volun", .optional = true, .fix = Capitals},
    // 10 ends a voluntary affiliate's contributions, a code the table need not hold.
    {.field = "cod_mov_per_volun", .kind = Code, .options = {"10"}, .table = CodeTable::MovimientoVoluntario, .optional = true},
    {.field = "cod_afp_volun", .kind = Code, .options = {"0"}, .table = CodeTable::NombreAfp, .optional = true},
    {.field = "monto_cap_volun", .kind = Amount},
    {.field = "monto_aho_vol", .kind = Amount},
    {.field = "cod_ex_caja", .kind = Code, .table = CodeTable::CodigoCaja, .fix = Capitals},
    {.field = "tasa_ex_caja", .kind = Amount, .fraction = true},
    {.field = "renta_imp_fonasa", .kind = Amount},
    {.field = "cot_INP", .kind = Amount},
    {.field = "Renta_imp_des", .kind = Amount},
    {.field = "cod_ex_caja_des", .kind = Code, .table = CodeTable::CodigoCaja, .fix = Capitals},
    {.field = "tasa_ex_caja_des", .kind = Amount, .fraction = true},
    {.field = "cot_desahucio", .kind = Amount},
    {.field = "cotiza_fonasa", .kind = Amount},
    {.field = "cot_acc_trab_inp", .kind = Amount},
    {.field = "boni_ley", .kind = Amount},
    {.field = "desc_cargas_fam_inp", .kind = Amount},
    {.field = "bonos_gob", .kind = Amount},
    {.field = "cod_inst_salud", .kind = Code, .table = CodeTable::Isapres, .fix = Capitals},
    {.field = "impo_isapre", .kind = Amount},
    {.field = "cot_pactada", .kind = Amount, .fraction = true},
    {.field = "cot_obli_isa", .kind = Amount},
    {.field = "cot_ad_vol", .kind = Amount},
    {.field = "monto_ges", .kind = Amount},
    {.field = "cod_CCAF", .kind = Code, .table = CodeTable::Ccaf, .fix = Capitals},
    {.field = "impo_ccaf", .kind = Amount},
    {.field = "Cred_per_CCAF", .kind = Amount},
    {.field = "Desc_Dental", .kind = Amount},
    {.field = "desc_leassing", .kind = Amount},
    {.field = "desc_seg_vida", .kind = Amount},
    {.field = "otros_desc_ccaf", .kind = Amount},
    {.field = "cot_CCAF", .kind = Amount},
    {.field = "Desc_Car_fam", .kind = Amount},
    {.field = "otros_desc_ccaf1", .kind = Amount},
    {.field = "otros_desc_ccaf2", .kind = Amount},
    {.field = "bono_gob_ccaf", .kind = Amount},
    {.field = "cod_mutual", .kind = Code, .table = CodeTable::Mutual, .fix = Capitals},
    {.field = "impo_mutual", .kind = Amount},
    {.field = "cotiza_mutual", .kind = Amount},
    {.field = "Renta_impo_SC", .kind = Amount},
    {.field = "Aporte_trab_SC", .kind = Amount},
    {.field = "aporte_emp_SC", .kind = Amount},
    {.field = "rut_pag_subs", .kind = Digits, .fault = FaultKind::Rut, .described = u"un RUT de solo dígitos, o 0"},
    {.field = "dv_pag_subs", .kind = CheckCharacter, .partner = "rut_pag_subs", .optional = true, .fix = Capitals},
};
// clang-format on

struct Index {
    // The rules that name no partner, in table order; the `own` spans in byField point into this
    // vector's buffer.
    std::vector<FieldRule> own;
    // The rules that name a partner are kept apart, so a field's relations form one span even when
    // its own rules lie between them in the table.
    std::vector<FieldRule> relations;
    // One entry per catalogue position; makeIndex never fills position 0, so it keeps two empty
    // spans.
    std::array<FieldRules, catalogue::kFieldCount> byField{};
};

// Whether a kind needs a `partner`; makeIndex asserts that a row names a partner exactly when its
// kind reads one.
bool readsPartner(RuleKind kind)
{
    switch (kind) {
    case WholeNumber:
    case NotBlank:
    case Options:
    case Code:
    case Period:
    case Count:
    case Date:
    case Digits:
    case Amount:
        return false;
    case CheckCharacter:
    case PeriodOrder:
    case DateOrder:
    case MovementDate:
        return true;
    }
    // Reached only by a value outside the named kinds.
    return false;
}

int positionOf(const char *name)
{
    const int position = catalogue::indexOf(name);
    // A name the catalogue does not place at 1 or above stops a debug build, with the name as the
    // message.
    Q_ASSERT_X(position > 0, "servicerules", name);
    return position;
}

// The rules of the field at `position`, in the table's order.
std::span<const FieldRule> rulesOf(const std::vector<FieldRule> &rules, const std::vector<int> &positions,
                                   int position)
{
    // `positions` runs alongside `rules` and is sorted, so the equal range of `position` gives the
    // offsets of its run. Example: positions {3, 3, 5} give rules 0 and 1 for 3, rule 2 for 5, and
    // an empty span at offset 2 for 4.
    const auto from = std::lower_bound(positions.begin(), positions.end(), position);
    const auto to = std::upper_bound(from, positions.end(), position);
    return std::span<const FieldRule>(rules).subspan(std::size_t(from - positions.begin()),
                                                     std::size_t(to - from));
}

// Sorts each row into one of two lists by whether it names a partner, recording the row's field
// position alongside it, then cuts one span per position out of each list.
Index makeIndex()
{
    Index index;
    std::vector<int> ownPositions;
    std::vector<int> relationPositions;
    for (const ServiceRule &rule : kRules) {
        Q_ASSERT(readsPartner(rule.kind) == (rule.partner != nullptr));
        const int position = positionOf(rule.field);
        // The partner's position is looked up here once, so the checks need not look up names; -1
        // marks a rule of the cell alone.
        const FieldRule entry{&rule, rule.partner ? positionOf(rule.partner) : -1};
        std::vector<int> &positions = rule.partner ? relationPositions : ownPositions;
        // The table lists the fields in line order, so that each field's rules lie together.
        Q_ASSERT(positions.empty() || positions.back() <= position);
        (rule.partner ? index.relations : index.own).push_back(entry);
        // Pushed with every rule, so the two vectors keep the same length and the same order for
        // rulesOf.
        positions.push_back(position);
    }
    // The spans are cut only after the last push_back, because a later reallocation would leave
    // them pointing at freed memory.
    for (int position = 1; position < catalogue::kFieldCount; ++position) {
        index.byField[std::size_t(position)] = {rulesOf(index.own, ownPositions, position),
                                                rulesOf(index.relations, relationPositions, position)};
    }
    // Returning moves the vectors, and a moved vector keeps its buffer, so the spans in byField
    // stay valid.
    return index;
}

const Index &index()
{
    // Built on the first call; the language initialises a local static once, even with concurrent
    // callers.
    static const Index built = makeIndex();
    return built;
}

} // namespace

std::span<const ServiceRule> all()
{
    return kRules;
}

const FieldRules &ofField(int position)
{
    // Position 0 passes and yields no rules, since makeIndex leaves it empty.
    Q_ASSERT(position >= 0 && position < catalogue::kFieldCount);
    return index().byField[std::size_t(position)];
}

// Scans the table by name and kind, and the first row matching both wins. Example: ("dias_trab",
// Count) gives 30, and ("num_car_mat", Count) gives -1, which the Count kind reads as no highest.
double highest(const char *field, RuleKind kind)
{
    for (const ServiceRule &rule : kRules) {
        // The kind is needed because one field can have several rows, as remu_hasta has a Period
        // row and a PeriodOrder row.
        if (rule.kind == kind && QByteArrayView(rule.field) == QByteArrayView(field))
            return rule.high;
    }
    // When no row matches, a debug build stops; a release build answers 0.
    Q_ASSERT_X(false, "servicerules::highest", field);
    return 0;
}

} // namespace servicerules
