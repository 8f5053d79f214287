#include "checks/FitScore.h"

#include "checks/CodeTables.h"
#include "model/FieldCatalogue.h"
#include "model/ServiceRules.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <span>

namespace fitscore {

namespace {

using enum RuleKind;

constexpr double kFits = 0;
constexpr double kMild = 0.5;
constexpr double kSoft = 1;
constexpr double kStrongSoft = 1.5; // a wrong check character, a number for a name
constexpr double kTooLong = 2;
constexpr double kRefused = 3;

// What a lenient reading makes of a text.
struct Reading {
    QByteArrayView text; // without blanks and quotes around it
    int length = 0;      // characters, one for each character written in UTF-8
    bool number = false; // digits with an optional sign and fraction
    double value = 0;
    int digits = 0; // of the whole part, without leading zeros
};

QByteArrayView stripped(QByteArrayView text)
{
    const auto trim = [](QByteArrayView t) {
        while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t'))
            t = t.sliced(1);
        while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t'))
            t.chop(1);
        return t;
    };
    text = trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = trim(text.sliced(1, text.size() - 2));
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with an optional sign, and an optional fraction after a point or a comma.
void readNumber(Reading &r)
{
    QByteArrayView t = r.text;
    bool negative = false;
    if (!t.isEmpty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t = t.sliced(1);
    }
    double value = 0;
    qsizetype i = 0;
    bool leading = true;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        value = value * 10 + (t[i] - '0');
        leading = leading && t[i] == '0';
        r.digits += leading ? 0 : 1;
    }
    const qsizetype whole = i;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        double scale = 0.1;
        for (++i; i < t.size() && isDigit(t[i]); ++i, scale /= 10)
            value += (t[i] - '0') * scale;
        if (i == whole + 1)
            return;
    }
    if (whole == 0 || i != t.size())
        return;
    r.number = true;
    r.value = negative ? -value : value;
}

Reading readLeniently(QByteArrayView raw)
{
    Reading r;
    r.text = stripped(raw);
    const bool utf8 = r.text.isValidUtf8();
    for (const char c : r.text)
        r.length += !(utf8 && (static_cast<unsigned char>(c) & 0xC0) == 0x80);
    readNumber(r);
    return r;
}

bool isWhole(const Reading &r)
{
    return r.number && r.value == std::trunc(r.value);
}

bool isZero(const Reading &r)
{
    return r.number && r.value == 0;
}

bool isWholeIn(const Reading &r, double low, double high)
{
    return isWhole(r) && r.value >= low && r.value <= high;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isOption(QByteArrayView text, const ServiceRule &rule)
{
    const std::span<const char *const> options = rule.optionList();
    return std::any_of(options.begin(), options.end(), [&](const char *option) { return text == option; });
}

// One of the options, exactly (0), in other letter case (mild), or none (refused).
double optionCost(QByteArrayView text, const ServiceRule &rule)
{
    if (isOption(text, rule))
        return kFits;
    for (const QByteArrayView option : rule.optionList()) {
        if (text.size() == option.size()
            && std::equal(text.begin(), text.end(), option.begin(),
                          [](char a, char b) { return upper(a) == b; }))
            return kMild;
    }
    return kRefused;
}

double checkCharacterCost(const Reading &r, double otherwise)
{
    if (r.length > 1)
        return kTooLong;
    const char c = r.text.front();
    if (isDigit(c) || c == 'K')
        return kFits;
    return c == 'k' ? kMild : otherwise;
}

// A period from the rule's first year on; a payroll file names no year beyond 2100.
bool isPeriod(QByteArrayView text, const ServiceRule &rule)
{
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int year = ((text[2] - '0') * 10 + (text[3] - '0')) * 100 + (text[4] - '0') * 10 + (text[5] - '0');
    return month >= 1 && month <= 12 && year >= rule.low && year <= 2100;
}

bool isDateOrNone(QByteArrayView text)
{
    if (text == "0" || text == "00-00-0000" || text == "00/00/0000")
        return true;
    if (text.size() != 10 || (text[2] != '-' && text[2] != '/') || text[5] != text[2])
        return false;
    const auto two = [&](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    for (const int at : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text[at]))
            return false;
    }
    return QDate(two(6) * 100 + two(8), two(3), two(0)).isValid();
}

// A number field kept as text: the reader of the fixed-position layout reads it as a number.
bool holdsNumberAsText(const FieldDef &def)
{
    const ReadRule read = def.line.readFixed;
    return def.kind == FieldKind::Text && read != ReadRule::T && read != ReadRule::E;
}

// A date kept as text, whose fixed-position layout writes blanks for none.
bool holdsDate(const FieldDef &def)
{
    return def.line.compose == FixedRule::Date || def.line.compose == FixedRule::DateOrZero;
}

// Words a clerk types, long enough for a name or a contract number: what the checks cannot judge,
// and where a value of another field most easily hides.
bool holdsWords(const FieldDef &def)
{
    return def.kind == FieldKind::Text && def.line.readFixed == ReadRule::T
           && def.line.readSeparated == ReadRule::T && def.line.compose == FixedRule::SpacePadded
           && def.size >= 20;
}

// The characters the field takes: a text's size, a number's fixed-position width.
int room(const FieldDef &def)
{
    return def.kind == FieldKind::Text ? def.size : def.line.width;
}

// A blank field: refused where a rule requires a value, mild for an amount, fine elsewhere.
double blankCost(const ServiceRule &rule)
{
    switch (rule.kind) {
    case WholeNumber:
    case NotBlank:
    case Options:
    case Period:
    case Count:
        return kRefused;
    case Code:
    case CheckCharacter:
        return rule.optional ? kFits : kRefused;
    case Amount:
        return kMild;
    case Date:
    case Digits:
    case PeriodOrder:
    case DateOrder:
    case MovementDate:
        return kFits;
    }
    return kFits;
}

double amountCost(const Reading &r, const FieldDef &def, bool whole)
{
    if (!r.number || r.value < 0 || (whole && !isWhole(r)))
        return kRefused;
    if (r.digits > def.line.width)
        return kTooLong;
    if (whole && r.value >= 1 && r.value < 10)
        return kSoft;
    return kFits;
}

// A code its table holds, written as a code of this field is: without leading zeros, or with as
// many as fill the field. A number padded to another width ("03" where codes take three digits) is
// some other field's code that the table, which compares numbers, accepts by chance.
double codeCost(const Reading &r, const FieldDef &def)
{
    const bool padded = r.number && r.text.size() > 1 && r.text.front() == '0';
    return padded && r.text.size() != room(def) ? kSoft : kFits;
}

// A field no rule checks: what its layout and look say it holds.
double unruledCost(const Reading &r, const FieldDef &def)
{
    if (holdsNumberAsText(def) && !r.number)
        return kSoft;
    if (holdsDate(def) && !isDateOrNone(r.text))
        return kSoft;
    // The fixed-position layout writes no date as blanks here, and a name or contract number is
    // no amount: a 0 is what a program writes where it has nothing, an amount is a slipped one.
    if ((holdsDate(def) && def.line.compose == FixedRule::Date) || holdsWords(def)) {
        if (isZero(r))
            return kMild;
        if (holdsWords(def) && isWhole(r) && r.digits >= 4)
            return kSoft;
    }
    return kFits;
}

// Whether the text reads as the number of one of the rule's options.
bool readsAsOption(const Reading &r, const ServiceRule &rule)
{
    const std::span<const char *const> options = rule.optionList();
    return isWhole(r) && std::any_of(options.begin(), options.end(), [&](const char *option) {
               return QByteArrayView(option).toInt() == r.value;
           });
}

double ruleCost(const Reading &r, const FieldDef &def, const ServiceRule &rule, const CodeTables &codes)
{
    switch (rule.kind) {
    case WholeNumber:
        return isWholeIn(r, rule.low, rule.high) ? kFits : kRefused;
    case CheckCharacter:
        return checkCharacterCost(r, rule.optional ? kStrongSoft : kRefused);
    case NotBlank:
        if (r.number)
            return kStrongSoft;
        return r.length == 1 ? kMild : kFits;
    case Options:
        return optionCost(r.text, rule);
    case Code:
        if (rule.optional && readsAsOption(r, rule))
            return kFits;
        return codes.contains(rule.table, r.text) ? codeCost(r, def) : kRefused;
    case Period:
        return isPeriod(r.text, rule) || isOption(r.text, rule) ? kFits : kRefused;
    case Count:
        return isWholeIn(r, rule.low, rule.high >= 0 ? rule.high : 1e9) ? kFits : kRefused;
    case Date:
        return isDateOrNone(r.text) ? kFits : kRefused;
    case Digits:
        if (isZero(r))
            return kFits;
        return std::all_of(r.text.begin(), r.text.end(), isDigit) ? kFits : kRefused;
    case Amount:
        return amountCost(r, def, !rule.fraction);
    case PeriodOrder:
    case DateOrder:
    case MovementDate:
        return kFits; // each cell is scored alone
    }
    return kFits;
}

} // namespace

double cost(int position, QByteArrayView text, const CodeTables &codes)
{
    const FieldDef &def = catalogue::field(position);
    const servicerules::FieldRules &rules = servicerules::ofField(position);
    Reading r = readLeniently(text);
    // The reader stores "0" for an empty field of this rule, which the service reads as such.
    if (r.text.isEmpty() && def.line.readSeparated == ReadRule::E)
        r = readLeniently("0");
    double fit = kFits;
    if (r.text.isEmpty()) {
        for (const servicerules::FieldRule &entry : rules.own)
            fit = std::max(fit, blankCost(*entry.rule));
        for (const servicerules::FieldRule &entry : rules.relations)
            fit = std::max(fit, blankCost(*entry.rule));
        return fit;
    }
    if (!rules.any())
        fit = unruledCost(r, def);
    for (const servicerules::FieldRule &entry : rules.own)
        fit = std::max(fit, ruleCost(r, def, *entry.rule, codes));
    for (const servicerules::FieldRule &entry : rules.relations)
        fit = std::max(fit, ruleCost(r, def, *entry.rule, codes));
    if (def.kind == FieldKind::Text && r.length > room(def))
        return std::max(fit, kTooLong);
    return fit;
}

bool isBlank(QByteArrayView text)
{
    return stripped(text).isEmpty();
}

bool isBlankOrZero(QByteArrayView text)
{
    const Reading r = readLeniently(text);
    return r.text.isEmpty() || isZero(r);
}

} // namespace fitscore
