#pragma once

#include "model/CodeTable.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

// What the collection service requires of the fields of a line, as one table: one row per rule,
// naming the field it checks, its kind, its parameters, the words its reason uses and, where the
// right value is certain, its fix. The checks (checks/ServiceChecks) and the slip finder's fit score
// (checks/FitScore) both read it. Besides its rules, every text field is checked for the bytes of a
// character written in UTF-8, and every cell for what the reader noted.

// What kind of fault an observation is, as the list window counts them.
enum class FaultKind : quint8 {
    LineLength,     // a fixed-position line of another length
    FieldCount,     // a separated line of another number of fields
    Unreadable,     // a number the reader could not read
    DecimalPoint,   // a number the reader could not read for its "." decimal point
    Lacking,        // a character of a UTF-8 file that cp1252 lacks
    TooLong,        // a text longer than its field, cut by the reader
    Blank,          // a field that must hold a value is blank
    Rut,            // not a RUT
    CheckCharacter, // not the RUT's check character
    Option,         // not one of the few values the field takes
    Code,           // a code not in its table
    Period,         // not a period mmaaaa
    Date,           // not a date
    Order,          // before the period or date it follows
    MovementDate,   // the movement code asks for a date the line lacks
    Count,          // not a count within its range
    Negative,       // a negative amount
    Fraction,       // an amount with cents
    Width,          // a number wider than its field
    Utf8,           // a text holding UTF-8 bytes
};
constexpr int kFaultKindCount = int(FaultKind::Utf8) + 1;

// What a certain fix repairs; the fixes of one kind are applied together.
enum class FixKind : quint8 {
    Utf8Text,     // a text holding UTF-8 bytes, written again in cp1252: every text field
    DecimalPoint, // a number the reader could not read for its "." decimal point: every number field
    Capitals,     // a letter code in small letters
    CompactDate,  // a date written aaaammdd
};

enum class RuleKind : quint8 {
    // Rules of the cell alone.
    WholeNumber, // a whole number from `low` to `high`
    NotBlank,    // not only blanks
    Options,     // exactly one of `options`
    Code,        // a code of `table`; when `optional`, also blank or one of `options` read as numbers
    Period,      // mmaaaa, month 01 to 12, year `low` to next year; or one of `options`
    Count,       // a whole number from `low` to `high` (`high` < 0: no highest)
    Date,        // none (blank, 0, 00-00-0000) or a real date dd-mm-aaaa or dd/mm/aaaa
    Digits,      // blank, 0 or digits only
    Amount,      // not negative, its text within the field's fixed-position width; whole unless `fraction`
    // Rules that read the `partner` field as well; they are checked when the cell's own rules pass.
    CheckCharacter, // the check character of the RUT in `partner`; when `optional`, only when it holds one
    PeriodOrder,    // a period not before the period in `partner`
    DateOrder,      // a date not before the date in `partner`
    MovementDate,   // a date, when `partner` holds one of the movement codes in `options`
};

struct ServiceRule {
    const char *field; // the catalogue name of the field checked
    RuleKind kind;
    const char *partner = nullptr;         // the catalogue name of the other field the rule reads
    double low = 0;                        // the lowest number taken
    double high = 0;                       // the highest
    std::array<const char *, 8> options{}; // the values taken, up to the first nullptr
    CodeTable table = CodeTable::TipoPago;
    bool optional = false;                     // blank, or the partner without a value, is no fault
    bool fraction = false;                     // an amount may have cents
    FaultKind fault = FaultKind::Option;       // what a value out of bounds or options is
    const char16_t *described = nullptr;       // what the field must be, as the reason says it
    const char16_t *describedBlank = nullptr;  // the same, for a blank field, when it differs
    std::optional<FixKind> fix = std::nullopt; // the certain fix of the rule, when it has one

    std::span<const char *const> optionList() const
    {
        return {options.begin(), std::find(options.begin(), options.end(), nullptr)};
    }
};

namespace servicerules {

// Every rule, in the order of the fields.
std::span<const ServiceRule> all();

// The rules of one field, by position, with their partner's position looked up.
struct FieldRule {
    const ServiceRule *rule;
    int partner; // -1 when the rule reads no other field
};
struct FieldRules {
    std::span<const FieldRule> own;       // the rules of the cell alone
    std::span<const FieldRule> relations; // the rules that read another field
    bool any() const { return !own.empty() || !relations.empty(); }
};
const FieldRules &ofField(int position);

// The highest value the rule of that kind on the field admits; for the windows that say so.
double highest(const char *field, RuleKind kind);

} // namespace servicerules
