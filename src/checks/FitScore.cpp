#include "checks/FitScore.h"

#include "checks/CodeTables.h"
#include "model/FieldCatalogue.h"

#include <QDate>

#include <array>
#include <cmath>

namespace fitscore {

namespace {

using Rule = CheckRule;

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

// One of the options, exactly (0), in other letter case (mild), or none (refused).
double optionCost(QByteArrayView text, std::initializer_list<QByteArrayView> options)
{
    for (const QByteArrayView option : options) {
        if (text == option)
            return kFits;
    }
    for (const QByteArrayView option : options) {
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

bool isPeriod(QByteArrayView text)
{
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int year = ((text[2] - '0') * 10 + (text[3] - '0')) * 100 + (text[4] - '0') * 10 + (text[5] - '0');
    return month >= 1 && month <= 12 && year >= 1980 && year <= 2100;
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

// A field's rule with its code table looked up once.
struct FieldRule {
    Rule rule = Rule::None;
    int param = 0;
    bool inCodeTable = false;
    CodeTable table = CodeTable::TipoPago;
};

std::array<FieldRule, catalogue::kFieldCount> makeRules()
{
    std::array<FieldRule, catalogue::kFieldCount> rules{};
    for (int p = 0; p < catalogue::kFieldCount; ++p) {
        const FieldDef &field = catalogue::field(p);
        FieldRule &rule = rules[std::size_t(p)];
        rule.rule = field.check.rule;
        rule.param = field.check.param;
        if (field.check.codeSection) {
            const CodeSection *section = codesections::find(field.check.codeSection);
            Q_ASSERT(section);
            rule.inCodeTable = true;
            rule.table = CodeTable(section - &codesections::at(0));
        }
    }
    return rules;
}

const std::array<FieldRule, catalogue::kFieldCount> kRules = makeRules();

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
bool holdsWords(const FieldDef &def, const FieldRule &rule)
{
    return def.kind == FieldKind::Text && rule.rule == Rule::None && def.line.readFixed == ReadRule::T
           && def.line.readSeparated == ReadRule::T && def.line.compose == FixedRule::SpacePadded
           && def.size >= 20;
}

// The characters the field takes: a text's size, a number's fixed-position width.
int room(const FieldDef &def)
{
    return def.kind == FieldKind::Text ? def.size : def.line.width;
}

double blankCost(const FieldRule &rule)
{
    switch (rule.rule) {
    case Rule::Rut:
    case Rule::Dv:
    case Rule::NotBlank:
    case Rule::Sexo:
    case Rule::YesNo:
    case Rule::Regimen:
    case Rule::Nacion:
    case Rule::PeriodFrom:
    case Rule::PeriodTo:
    case Rule::Count:
    case Rule::Code:
        return kRefused;
    case Rule::Amount:
    case Rule::Rate:
        return kMild;
    default:
        return kFits;
    }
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

double ruleCost(const Reading &r, const FieldDef &def, const FieldRule &rule, const CodeTables &codes)
{
    switch (rule.rule) {
    case Rule::None:
        if (holdsNumberAsText(def) && !r.number)
            return kSoft;
        if (holdsDate(def) && !isDateOrNone(r.text))
            return kSoft;
        // The fixed-position layout writes no date as blanks here, and a name or contract number is
        // no amount: a 0 is what a program writes where it has nothing, an amount is a slipped one.
        if ((holdsDate(def) && def.line.compose == FixedRule::Date) || holdsWords(def, rule)) {
            if (isZero(r))
                return kMild;
            if (holdsWords(def, rule) && isWhole(r) && r.digits >= 4)
                return kSoft;
        }
        return kFits;
    case Rule::Rut:
        return isWholeIn(r, 1, 99999999) ? kFits : kRefused;
    case Rule::Dv:
        return checkCharacterCost(r, kRefused);
    case Rule::NotBlank:
        if (r.number)
            return kStrongSoft;
        return r.length == 1 ? kMild : kFits;
    case Rule::Sexo:
        return optionCost(r.text, {"M", "F"});
    case Rule::YesNo:
        return optionCost(r.text, {"S", "N"});
    case Rule::Regimen:
        return optionCost(r.text, {"AFP", "INP", "IPS", "SIP"});
    case Rule::Nacion:
        return isWholeIn(r, 0, 1) ? kFits : kRefused;
    case Rule::Code:
        return codes.contains(rule.table, r.text) ? codeCost(r, def) : kRefused;
    case Rule::PeriodFrom:
        return isPeriod(r.text) ? kFits : kRefused;
    case Rule::PeriodTo:
        return r.text == "000000" || isPeriod(r.text) ? kFits : kRefused;
    case Rule::Count:
        return isWholeIn(r, 0, rule.param >= 0 ? rule.param : 1e9) ? kFits : kRefused;
    case Rule::DateFrom:
    case Rule::DateTo:
        return isDateOrNone(r.text) ? kFits : kRefused;
    case Rule::AfpVolun:
        if (isZero(r))
            return kFits;
        return codes.contains(rule.table, r.text) ? codeCost(r, def) : kRefused;
    case Rule::MovVolun:
        if (isWhole(r) && r.value == 10)
            return kFits;
        return codes.contains(rule.table, r.text) ? codeCost(r, def) : kRefused;
    case Rule::OtherRut:
        if (isZero(r))
            return kFits;
        return std::all_of(r.text.begin(), r.text.end(), isDigit) ? kFits : kRefused;
    case Rule::OtherDv:
        return checkCharacterCost(r, kStrongSoft);
    case Rule::Amount:
        return amountCost(r, def, true);
    case Rule::Rate:
        return amountCost(r, def, false);
    }
    return kFits;
}

} // namespace

double cost(int position, QByteArrayView text, const CodeTables &codes)
{
    const FieldDef &def = catalogue::field(position);
    const FieldRule &rule = kRules[std::size_t(position)];
    Reading r = readLeniently(text);
    // The reader stores "0" for an empty field of this rule, which the service reads as such.
    if (r.text.isEmpty() && def.line.readSeparated == ReadRule::E)
        r = readLeniently("0");
    if (r.text.isEmpty())
        return blankCost(rule);
    const double fit = ruleCost(r, def, rule, codes);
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
