/*
 * Compares this month's record table ("here") with last month's ("there") and turns the
 * differences into notices. compare pairs the workers of both tables by RUT, first together with
 * the second-contract mark and then by RUT alone. It walks the paired rows in this file's row
 * order to note changed codes, incomes that moved by more than half and new workers without a
 * hiring movement, and counts each distinct code change so that one made by most workers becomes a
 * notice of its own. Field totals and departed workers not marked as retired are added after.
 * reason, value, kindName and groups turn notices into text and counts.
 */
#include "compare/MonthComparison.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "model/ServiceRules.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace monthcompare {

namespace {

// Catalogue indexes of the fields this file reads, looked up once through positions() rather than
// on every row.
struct Positions {
    int rut = catalogue::indexOf("rut");
    int dv = catalogue::indexOf("dv");
    int apePat = catalogue::indexOf("ape_pat");
    int apeMat = catalogue::indexOf("ape_mat");
    int nombres = catalogue::indexOf("nombres");
    int tipoTrab = catalogue::indexOf("tipo_trab");
    int codMov = catalogue::indexOf("cod_mov");
    int fechaDesde = catalogue::indexOf("Fecha_Desde");
    int remuDesde = catalogue::indexOf("remu_desde");
};

const Positions &positions()
{
    static const Positions kPositions;
    return kPositions;
}

// Catalogue indexes in the order of the names given.
QList<int> positionsOf(std::initializer_list<const char *> names)
{
    QList<int> out;
    for (const char *name : names)
        out.append(catalogue::indexOf(name));
    return out;
}

QByteArrayView trimmed(QByteArrayView text)
{
    return text.trimmed();
}

// Empty text is not digits, so a blank field never counts as a number; only '0' to '9' pass, with
// no sign or blank.
bool isDigits(QByteArrayView text)
{
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A code as compared and shown: digits without their leading zeros, then zero-padded to the field's
// size (the fixed layout stores "5" where the separated one keeps "05"); letters in capitals.
ShortText shownCode(const StoredValue &value, int size)
{
    // Numeric fields are written in the regional general form; an unset number shows as empty
    // text.
    if (value.kind != FieldKind::Text) {
        char buffer[32];
        return value.isSet ? ShortText::of({buffer, regional::writeGeneralText(value.number, buffer)})
                           : ShortText();
    }
    const QByteArrayView text = trimmed(value.text);
    ShortText shown;
    if (isDigits(text)) {
        QByteArrayView digits = text;
        // Leading zeros are dropped but one digit is kept, so "000" becomes "0".
        while (digits.size() > 1 && digits.front() == '0')
            digits = digits.sliced(1);
        // Padding reaches the field size and never cuts: with size 2, "5" and "005" both give
        // "05", and "123" stays "123". Both loops stop at ShortText's capacity.
        for (qsizetype i = digits.size(); i < size && shown.size < shown.bytes.size(); ++i)
            shown.bytes[shown.size++] = '0';
        for (const char c : digits) {
            if (shown.size < shown.bytes.size())
                shown.bytes[shown.size++] = c;
        }
        return shown;
    }
    // Other text is cut to ShortText's capacity, and only ASCII a to z are raised to capitals;
    // accented bytes stay as they are.
    shown = ShortText::of(text);
    for (quint8 i = 0; i < shown.size; ++i) {
        if (shown.bytes[i] >= 'a' && shown.bytes[i] <= 'z')
            shown.bytes[i] = char(shown.bytes[i] - 'a' + 'A');
    }
    return shown;
}

// The kind of `a` decides for both values, so they must come from the same field. Text that
// differs byte for byte can still be the same code: with size 2, " 5" and "05" both show as "05",
// and "afp" equals "AFP".
bool sameCode(const StoredValue &a, const StoredValue &b, int size)
{
    if (a.kind != FieldKind::Text)
        return a.isSet == b.isSet && a.number == b.number;
    if (a.text == b.text) // the usual case
        return true;
    return shownCode(a, size) == shownCode(b, size);
}

// A period "mmaaaa" as yyyy * 100 + mm; 0 when it is none.
int periodOf(QByteArrayView text)
{
    text = trimmed(text);
    if (text.size() != 6 || !isDigits(text))
        return 0;
    // With "032024" the month is 3 and the year 2024, giving 202403; "132024" gives 0 because
    // there is no month 13.
    const int month = text.first(2).toInt();
    return month >= 1 && month <= 12 ? text.sliced(2).toInt() * 100 + month : 0;
}

// The month of a date "dd-mm-aaaa", "dd/mm/aaaa" or "aaaammdd" as yyyy * 100 + mm; 0 when none.
int monthOfDate(QByteArrayView text)
{
    text = trimmed(text);
    int month = 0;
    int year = 0;
    // Both separators must be the same character, and the day is not checked, so "15-03-2024"
    // gives 202403 while "15-03/2024" gives 0.
    if (text.size() == 10 && (text[2] == '-' || text[2] == '/') && text[5] == text[2]
        && isDigits(text.sliced(3, 2)) && isDigits(text.sliced(6))) {
        month = text.sliced(3, 2).toInt();
        year = text.sliced(6).toInt();
    } else if (text.size() == 8 && isDigits(text)) {
        month = text.sliced(4, 2).toInt();
        year = text.first(4).toInt();
    }
    return month >= 1 && month <= 12 && year > 0 ? year * 100 + month : 0;
}

bool hired(const RowView &row)
{
    const Positions &p = positions();
    // Movements 1, 5 and 7 count as hiring; any other, or a code that is not a strict integer,
    // falls through to the dates.
    qint32 movement = -1;
    if (regional::strictInteger(trimmed(row.value(p.codMov).text), movement)
        && (movement == 1 || movement == 5 || movement == 7))
        return true;
    // Otherwise the start date must fall in the remuneration period, e.g. remu_desde "032024" with
    // Fecha_Desde "01-03-2024". A missing period never matches, because 0 is ruled out first.
    const int period = periodOf(row.value(p.remuDesde).text);
    return period != 0 && monthOfDate(row.value(p.fechaDesde).text) == period;
}

bool retired(const RowView &row)
{
    // Only movement 2 marks a worker as gone; a blank or non-numeric code does not.
    qint32 movement = -1;
    return regional::strictInteger(trimmed(row.value(positions().codMov).text), movement) && movement == 2;
}

// The RUT in the regional general form, then "-" and the check digit when it is not blank, then
// each non-blank name part after a blank.
QByteArray workerText(const RowView &row)
{
    const Positions &p = positions();
    QByteArray out = regional::generalText(row.value(p.rut).number);
    if (const QByteArrayView dv = trimmed(row.value(p.dv).text); !dv.isEmpty())
        out += '-' + dv.toByteArray();
    for (const int name : {p.apePat, p.apeMat, p.nombres}) {
        if (const QByteArrayView text = trimmed(row.value(name).text); !text.isEmpty())
            out += ' ' + text.toByteArray();
    }
    return out;
}

// One row's place in the matching: its RUT, whether tipo_trab is "8" (the second-contract mark),
// and the row. Sorting by key() keeps rows with equal RUT and mark in file order.
struct Worker {
    double rut;
    bool second;
    int row;
    auto key() const { return std::tie(rut, second, row); }
};

std::vector<Worker> workersOf(const RecordTable &table)
{
    const Positions &p = positions();
    std::vector<Worker> workers;
    workers.reserve(std::size_t(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const RowView view = table.rowView(row);
        // No reading gives a NaN, but one would leave the sort below without an order.
        const double rut = view.value(p.rut).number;
        workers.push_back({std::isnan(rut) ? 0.0 : rut, trimmed(view.value(p.tipoTrab).text) == "8", row});
    }
    std::sort(workers.begin(), workers.end(),
              [](const Worker &a, const Worker &b) { return a.key() < b.key(); });
    return workers;
}

// Pairs the workers of both lists, sorted by `key`, whose keys are equal, in list order within a
// run of one key; the others go to `restHere` and `restThere`, in the same order.
template <typename Key>
void pairWorkers(const std::vector<Worker> &here, const std::vector<Worker> &there, Key key,
                 std::vector<std::pair<int, int>> &pairs, std::vector<Worker> &restHere,
                 std::vector<Worker> &restThere)
{
    // A merge walk in which both lists must be sorted ascending by the same key. With keys here
    // [1, 1, 2] and there [1, 3], the first 1s pair; the second 1 and the 2 are smaller than 3 and
    // go to restHere, and 3 is left for restThere.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < here.size() && j < there.size()) {
        if (key(here[i]) == key(there[j]))
            pairs.emplace_back(here[i++].row, there[j++].row);
        else if (key(here[i]) < key(there[j]))
            restHere.push_back(here[i++]);
        else
            restThere.push_back(there[j++]);
    }
    // Whatever remains in either list once the other runs out has no partner.
    restHere.insert(restHere.end(), here.begin() + qsizetype(i), here.end());
    restThere.insert(restThere.end(), there.begin() + qsizetype(j), there.end());
}

// One way of changing one field, as the same change of most workers is counted.
struct Change {
    int position;
    ShortText before;
    ShortText after;
    bool operator==(const Change &other) const = default;
};

// Combines the position with the views of both texts, so that a Change can key the QHash in
// Changes.
size_t qHash(const Change &change, size_t seed = 0)
{
    return qHashMulti(seed, change.position, change.before.view(), change.after.view());
}

// How many paired workers made one change, and the row here of the first of them, which becomes
// the row of its SameChange notice.
struct ChangeCount {
    int count = 0;
    int firstRow = -1;
};

// The fields compared on a worker's two lines, in line order: codes and taxable incomes.
struct Compared {
    int position;
    bool income;
};

const std::vector<Compared> &comparedFields()
{
    // Built once. Sorting by position interleaves the code and income fields, so one worker's
    // notices come out in the order of the line's fields.
    static const std::vector<Compared> kFields = [] {
        std::vector<Compared> fields;
        for (const int position : codeFields())
            fields.push_back({position, false});
        for (const int position : incomeFields())
            fields.push_back({position, true});
        std::sort(fields.begin(), fields.end(),
                  [](const Compared &a, const Compared &b) { return a.position < b.position; });
        return fields;
    }();
    return kFields;
}

// Strictly more than `share` of the old value's size: with share 0.5, 1000 to 1600 moves (600 >
// 500) but 1000 to 1500 does not. From 0 any nonzero value moves, and 0 to 0 never does.
bool movedByMoreThan(double before, double after, double share)
{
    return std::abs(after - before) > std::abs(before) * share;
}

QString fieldLabel(int position)
{
    // Short labels for the seven code fields, used in the SameChange text; any other field falls
    // back to its catalogue caption.
    static const QHash<int, QString> kLabels = {
        {catalogue::indexOf("nom_AFP"), QStringLiteral("AFP")},
        {catalogue::indexOf("cod_inst_salud"), QStringLiteral("salud")},
        {catalogue::indexOf("sexo"), QStringLiteral("sexo")},
        {catalogue::indexOf("nacion"), QStringLiteral("nacionalidad")},
        {catalogue::indexOf("tipo_trab"), QStringLiteral("tipo de trabajador")},
        {catalogue::indexOf("cod_CCAF"), QStringLiteral("CCAF")},
        {catalogue::indexOf("cod_mutual"), QStringLiteral("mutual")},
    };
    return kLabels.value(position, catalogue::caption(position).toString());
}

QString signedAmount(double value)
{
    // Only positive values get a "+"; a negative one keeps the minus that amountText writes, and
    // zero gets no sign.
    return (value > 0 ? QStringLiteral("+") : QString()) + amountText(value);
}

} // namespace

ShortText ShortText::of(QByteArrayView text)
{
    ShortText shown;
    // Text longer than the fixed buffer is cut, not refused.
    shown.size = quint8(std::min<qsizetype>(text.size(), qsizetype(shown.bytes.size())));
    std::copy_n(text.begin(), shown.size, shown.bytes.begin());
    return shown;
}

const QList<int> &codeFields()
{
    // Built once, in the order given; comparedFields sorts these by position.
    static const QList<int> kFields =
        positionsOf({"sexo", "nacion", "tipo_trab", "nom_AFP", "cod_inst_salud", "cod_CCAF", "cod_mutual"});
    return kFields;
}

const QList<int> &incomeFields()
{
    static const QList<int> kFields = positionsOf(
        {"impo_afp", "renta_imp_fonasa", "impo_isapre", "impo_ccaf", "impo_mutual", "Renta_impo_SC"});
    return kFields;
}

const QList<int> &amountFields()
{
    // Built once: every Floating field after position 0 that has at least one own rule of kind
    // Amount without a fraction. These are the fields totalled in totalNotices.
    static const QList<int> kFields = [] {
        QList<int> fields;
        for (int position = 1; position < catalogue::kFieldCount; ++position) {
            if (catalogue::field(position).kind != FieldKind::Floating)
                continue;
            const auto own = servicerules::ofField(position).own;
            if (std::any_of(own.begin(), own.end(), [](const servicerules::FieldRule &rule) {
                    return rule.rule->kind == RuleKind::Amount && !rule.rule->fraction;
                }))
                fields.append(position);
        }
        return fields;
    }();
    return kFields;
}

// Every notice except the plain Total ones, which only report totals that moved by a fifth or
// less; TotalMoved notices are counted.
int Comparison::count() const
{
    return int(std::count_if(notices.begin(), notices.end(),
                             [](const Notice &notice) { return notice.kind != NoticeKind::Total; }));
}

// The lines here with at least one NotHired, CodeChanged or IncomeChanged notice. Counting only
// changes of row works because lineNotices emits each row's notices together and in row order; a
// row whose notices came apart would be counted twice.
int Comparison::lineCount() const
{
    int lines = 0;
    int last = -1;
    for (const Notice &notice : notices) {
        const bool ofLine = notice.kind == NoticeKind::NotHired || notice.kind == NoticeKind::CodeChanged
                            || notice.kind == NoticeKind::IncomeChanged;
        // The notices of the lines come in line order.
        if (ofLine && notice.row != last) {
            ++lines;
            last = notice.row;
        }
    }
    return lines;
}

namespace {

// The workers of both files paired by RUT and second-contract mark, and those left on either side.
struct Matching {
    std::vector<std::pair<int, int>> pairs; // rows here and there, in the order of the rows here
    std::vector<Worker> onlyHere;           // in row order
    std::vector<Worker> onlyThere;          // in row order
};

// Two passes: first by RUT and mark, then the leftovers by RUT alone, so a worker whose tipo_trab
// turned to or from "8" is still paired. A RUT left on one side after both passes is new or gone.
Matching matchWorkers(const RecordTable &here, const RecordTable &there)
{
    Matching matching;
    std::vector<Worker> restHere;
    std::vector<Worker> restThere;
    pairWorkers(
        workersOf(here), workersOf(there), [](const Worker &w) { return std::tie(w.rut, w.second); },
        matching.pairs, restHere, restThere);
    // A worker whose second-contract mark came or went is still the same worker: the lines left over
    // are paired by `rut` alone, in file order.
    const auto rutOrder = [](const Worker &a, const Worker &b) {
        return std::tie(a.rut, a.row) < std::tie(b.rut, b.row);
    };
    // The leftovers come out of the first pass in (rut, second, row) order; re-sorting by (rut,
    // row) gives the order the second pass needs.
    std::sort(restHere.begin(), restHere.end(), rutOrder);
    std::sort(restThere.begin(), restThere.end(), rutOrder);
    pairWorkers(
        restHere, restThere, [](const Worker &w) { return w.rut; }, matching.pairs, matching.onlyHere,
        matching.onlyThere);
    // Pairs sort by their first member, the row here, which lineNotices needs in order to merge
    // them with the new workers in row order.
    std::sort(matching.pairs.begin(), matching.pairs.end());
    const auto rowOrder = [](const Worker &a, const Worker &b) { return a.row < b.row; };
    std::sort(matching.onlyHere.begin(), matching.onlyHere.end(), rowOrder);
    std::sort(matching.onlyThere.begin(), matching.onlyThere.end(), rowOrder);
    return matching;
}

// The changes of one kind, counted over the workers, in the order first seen.
struct Changes {
    // Keyed by the change; a count starts at zero when its key is first looked up.
    QHash<Change, ChangeCount> counts;
    std::vector<Change> order; // for a steady order of equal counts
};

// The notices of one paired worker's codes and incomes.
void compareWorker(const RowView &now, const RowView &then, int rowHere, int rowThere,
                   std::vector<Notice> &notices, Changes &changes)
{
    for (const Compared &field : comparedFields()) {
        const StoredValue after = now.value(field.position);
        const StoredValue before = then.value(field.position);
        if (field.income) {
            if (movedByMoreThan(before.number, after.number, 0.5)) {
                notices.push_back({.kind = NoticeKind::IncomeChanged,
                                   .position = field.position,
                                   .row = rowHere,
                                   .otherRow = rowThere,
                                   .amountBefore = before.number,
                                   .amountAfter = after.number});
            }
            continue;
        }
        const int size = catalogue::field(field.position).size;
        if (sameCode(before, after, size))
            continue;
        const Change change{field.position, shownCode(before, size), shownCode(after, size)};
        // operator[] inserts a zero count for a change not seen yet. The post-increment tests the
        // old count, so only the first worker with the change sets firstRow and appends to
        // `order`.
        ChangeCount &counted = changes.counts[change];
        if (counted.count++ == 0) {
            counted.firstRow = rowHere;
            changes.order.push_back(change);
        }
        notices.push_back({.kind = NoticeKind::CodeChanged,
                           .position = field.position,
                           .row = rowHere,
                           .otherRow = rowThere,
                           .before = change.before,
                           .after = change.after});
    }
}

// The notices of the lines here, in line order: the paired workers' and the new ones', merged.
std::vector<Notice> lineNotices(const RecordTable &here, const RecordTable &there, const Matching &matching,
                                Changes &changes)
{
    std::vector<Notice> notices;
    const int codMov = positions().codMov;
    // `fresh` walks the new workers in row order and is shared by every call of noteNew, so each
    // new worker is looked at once.
    auto fresh = matching.onlyHere.cbegin();
    // Notes the new workers above `untilRow` that show no hiring; the NotHired notice carries
    // their movement code, shown at the field's size.
    const auto noteNew = [&](int untilRow) {
        for (; fresh != matching.onlyHere.cend() && fresh->row < untilRow; ++fresh) {
            const RowView row = here.rowView(fresh->row);
            if (!hired(row)) {
                notices.push_back({.kind = NoticeKind::NotHired,
                                   .position = codMov,
                                   .row = fresh->row,
                                   .after = shownCode(row.value(codMov), catalogue::field(codMov).size)});
            }
        }
    };
    // Pairs come in row order here, so flushing the new workers before each pair keeps every
    // notice in line order.
    for (const auto &[rowHere, rowThere] : matching.pairs) {
        noteNew(rowHere);
        compareWorker(here.rowView(rowHere), there.rowView(rowThere), rowHere, rowThere, notices, changes);
    }
    // Flushes the new workers after the last paired row.
    noteNew(here.rowCount());
    return notices;
}

// The same change made by most paired workers, the most frequent first.
std::vector<Notice> sameChangeNotices(const Changes &changes, int workersInBoth)
{
    std::vector<Notice> notices;
    for (const Change &change : changes.order) {
        const ChangeCount counted = changes.counts.value(change);
        if (counted.count < kSameChangeLeast || counted.count * 2 <= workersInBoth)
            continue;
        notices.push_back({.kind = NoticeKind::SameChange,
                           .position = change.position,
                           .row = counted.firstRow,
                           .before = change.before,
                           .after = change.after,
                           .count = counted.count,
                           .of = workersInBoth});
    }
    // A stable sort by descending count keeps changes with equal counts in the order first seen.
    std::stable_sort(notices.begin(), notices.end(),
                     [](const Notice &a, const Notice &b) { return a.count > b.count; });
    return notices;
}

// The totals of every amount field here and there: those that moved by more than a fifth, and the rest.
void totalNotices(const RecordTable &here, const RecordTable &there, std::vector<Notice> &moved,
                  std::vector<Notice> &steady)
{
    // Row by row, every amount at once: a row's fields lie together, the rows anywhere.
    const QList<int> &amounts = amountFields();
    const auto totalsOf = [&amounts](const RecordTable &table) {
        std::vector<double> totals(std::size_t(amounts.size()), 0.0);
        for (int row = 0; row < table.rowCount(); ++row) {
            const RowView view = table.rowView(row);
            for (qsizetype i = 0; i < amounts.size(); ++i)
                totals[std::size_t(i)] += view.value(amounts[i]).number;
        }
        return totals;
    };
    const std::vector<double> totalsHere = totalsOf(here);
    const std::vector<double> totalsThere = totalsOf(there);
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const double before = totalsThere[std::size_t(i)];
        const double after = totalsHere[std::size_t(i)];
        // A field that sums to zero in both files gives no notice at all.
        if (before == 0 && after == 0)
            continue;
        // More than a fifth: 100 to 121 is moved (21 > 20), while 100 to 120 is steady. A total
        // that rises from 0 always counts as moved.
        const bool movedMuch = movedByMoreThan(before, after, 0.2);
        (movedMuch ? moved : steady)
            .push_back({.kind = movedMuch ? NoticeKind::TotalMoved : NoticeKind::Total,
                        .position = amounts[i],
                        .amountBefore = before,
                        .amountAfter = after});
    }
}

// The workers of the other file absent here who did not leave there.
void notRetiredNotices(const RecordTable &there, const Matching &matching, std::vector<Notice> &notices)
{
    for (const Worker &worker : matching.onlyThere) {
        const RowView row = there.rowView(worker.row);
        if (!retired(row)) {
            notices.push_back({.kind = NoticeKind::NotRetired,
                               .position = positions().rut,
                               .otherRow = worker.row,
                               .worker = workerText(row)});
        }
    }
}

// Moves the elements over; `from` keeps its size, holding moved-from values.
template <typename Notices> void append(std::vector<Notice> &to, Notices &&from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

} // namespace

Comparison compare(const RecordTable &here, const RecordTable &there)
{
    Comparison result;
    result.workersHere = here.rowCount();
    result.workersThere = there.rowCount();
    const Matching matching = matchWorkers(here, there);
    result.workersInBoth = int(matching.pairs.size());
    Changes changes;
    // The line notices are built first because building them fills `changes`, which
    // sameChangeNotices reads; they are appended after the totals that moved.
    std::vector<Notice> lines = lineNotices(here, there, matching, changes);
    std::vector<Notice> steadyTotals;
    // On top the same change made by most, then the totals that moved, the lines, the workers gone,
    // and last the totals that moved little.
    result.notices = sameChangeNotices(changes, result.workersInBoth);
    totalNotices(here, there, result.notices, steadyTotals);
    append(result.notices, lines);
    notRetiredNotices(there, matching, result.notices);
    append(result.notices, steadyTotals);
    return result;
}

QList<Group> groups(const Comparison &comparison)
{
    // One counter per kind and field position, laid out kind by kind, so kind k and position p use
    // slot k * kFieldCount + p. Reading the slots in order lists the groups by kind, then by
    // position, and skips the empty ones.
    std::vector<int> counts(std::size_t(kNoticeKindCount * catalogue::kFieldCount), 0);
    for (const Notice &notice : comparison.notices)
        ++counts[std::size_t(int(notice.kind) * catalogue::kFieldCount + notice.position)];
    QList<Group> out;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0)
            out.append(
                {NoticeKind(int(i) / catalogue::kFieldCount), int(i) % catalogue::kFieldCount, counts[i]});
    }
    return out;
}

QString amountText(double value)
{
    // Whole values below 1e15 in size, which fit a qint64, are written without decimals; any other
    // value, such as 1500.256, gets two decimals in the regional locale.
    const QLocale locale = regional::locale();
    if (value == std::round(value) && std::abs(value) < 1e15)
        return locale.toString(qint64(value));
    return locale.toString(value, 'f', 2);
}

QString reason(const Notice &notice)
{
    // Codes are kept as CP1252 bytes and converted to Unicode for the text.
    const auto code = [](const ShortText &text) { return cp1252::toUnicode(text.view()); };
    switch (notice.kind) {
    case NoticeKind::SameChange:
        return QStringLiteral("%1 de %2 cambiaron de %3 %4 a %5")
            .arg(regional::locale().toString(notice.count),
                 regional::counted(notice.of, u"trabajador", u"trabajadores"), fieldLabel(notice.position),
                 code(notice.before), code(notice.after));
    case NoticeKind::CodeChanged:
        return QStringLiteral("cambió de «%1» a «%2»").arg(code(notice.before), code(notice.after));
    case NoticeKind::IncomeChanged: {
        QString text = QStringLiteral("cambió de %1 a %2")
                           .arg(amountText(notice.amountBefore), amountText(notice.amountAfter));
        // The percentage is left out when the old income was 0, since there is nothing to divide
        // by; otherwise 1000 to 1600 adds " (+60 %)".
        if (notice.amountBefore != 0) {
            const double percent =
                (notice.amountAfter - notice.amountBefore) / std::abs(notice.amountBefore) * 100;
            text += QStringLiteral(" (%1 %)").arg(signedAmount(std::round(percent)));
        }
        return text + QStringLiteral(", más de la mitad");
    }
    case NoticeKind::NotHired:
        return QStringLiteral(
            "No está en el archivo anterior y no trae movimiento de contratación (01, 05 o 07) "
            "ni fecha desde en el periodo");
    case NoticeKind::NotRetired:
        // otherRow counts from 0; the text shows it counted from 1.
        return QStringLiteral("%1 estaba en la línea %2 del archivo anterior, sin movimiento 02 Retiro, y no "
                              "está en este")
            .arg(cp1252::toUnicode(notice.worker), regional::locale().toString(notice.otherRow + 1));
    case NoticeKind::TotalMoved:
    case NoticeKind::Total: {
        const double difference = notice.amountAfter - notice.amountBefore;
        QString text = QStringLiteral("total %1, en el anterior %2: %3")
                           .arg(amountText(notice.amountAfter), amountText(notice.amountBefore),
                                difference == 0 ? QStringLiteral("igual") : signedAmount(difference));
        // No percentage for a total that was 0 or did not change.
        if (notice.amountBefore != 0 && difference != 0) {
            const double percent = difference / std::abs(notice.amountBefore) * 100;
            text += QStringLiteral(" (%1 %)").arg(signedAmount(std::round(percent)));
        }
        return text;
    }
    }
    // Reached for a kind the switch does not list.
    return {};
}

QByteArray value(const Notice &notice)
{
    // The value each notice is about: the new code, the departed worker's text, or the new amount
    // in the regional general form.
    switch (notice.kind) {
    case NoticeKind::SameChange:
    case NoticeKind::CodeChanged:
    case NoticeKind::NotHired:
        return notice.after.view().toByteArray();
    case NoticeKind::NotRetired:
        return notice.worker;
    case NoticeKind::IncomeChanged:
    case NoticeKind::TotalMoved:
    case NoticeKind::Total:
        return regional::generalText(notice.amountAfter);
    }
    return {};
}

QString kindName(NoticeKind kind)
{
    // A fixed Spanish name for each kind the notices use; a kind not listed gives an empty string.
    switch (kind) {
    case NoticeKind::SameChange:
        return QStringLiteral("el mismo cambio en la mayoría");
    case NoticeKind::TotalMoved:
        return QStringLiteral("total que cambió más de un quinto");
    case NoticeKind::NotHired:
        return QStringLiteral("nuevo sin movimiento de contratación");
    case NoticeKind::CodeChanged:
        return QStringLiteral("código cambiado");
    case NoticeKind::IncomeChanged:
        return QStringLiteral("renta imponible cambió más de la mitad");
    case NoticeKind::NotRetired:
        return QStringLiteral("ausente sin movimiento de retiro");
    case NoticeKind::Total:
        return QStringLiteral("total");
    }
    return {};
}

} // namespace monthcompare
