/*
 * Runs the service's field rules over one line of a RecordTable and reports the result at three
 * depths: check() marks which cells fail, faults() names the fault kinds of one cell, and reason()
 * writes that cell's reasons in Spanish. One set of templated check functions serves all three.
 * Each takes a sink (AnyFault, Kinds or Reasons) whose add() receives a fault kind and a message
 * lambda that only Reasons calls, so marking every cell builds no text. A field's own rules run
 * first, and its relations to other fields run only when those pass; what the reader noted while
 * loading is added beside them. fix() proposes one candidate fix per cell and returns it only when
 * the cell has a fault or a note and the fixed value passes every rule.
 */
#include "checks/ServiceChecks.h"

#include "checks/CodeTables.h"
#include "model/LineLayout.h"
#include "model/RecordTable.h"
#include "model/ServiceRules.h"
#include "util/Cp1252.h"
#include "util/Regional.h"
#include "util/TextUtils.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace servicechecks {

namespace {

using enum RuleKind;
using servicerules::FieldRule;

// The faults of one cell, with their reasons...
class Reasons {
public:
    // The message lambda is called here, when the fault is added, so the reason is built from the
    // cell's current values.
    template <typename Message> void add(FaultKind, Message &&message) { m_reasons.append(message()); }
    const QStringList &list() const { return m_reasons; }

private:
    QStringList m_reasons;
};

// ... or their kinds...
class Kinds {
public:
    explicit Kinds(FaultSet &kinds) : m_kinds(kinds) {}
    // The message is never called, so faults() builds no text.
    template <typename Message> void add(FaultKind kind, Message &&) { m_kinds.insert(kind); }

private:
    FaultSet &m_kinds;
};

// ... or only whether there is one: the checks of every line make no text at all.
class AnyFault {
public:
    // Like Kinds, this sink never calls the message and also drops the kind.
    template <typename Message> void add(FaultKind, Message &&) { m_found = true; }
    bool found() const { return m_found; }

private:
    bool m_found = false;
};

QString screen(QByteArrayView text)
{
    return cp1252::toUnicode(text);
}

// A cell's text without the blanks the fixed-position layout pads it with.
QByteArrayView unpadded(QByteArrayView text)
{
    // Only trailing blanks are dropped, so a reason still shows a leading blank that made the
    // value differ.
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

// A cell's text as a reason quotes it.
QString quoted(QByteArrayView text)
{
    return screen(unpadded(text));
}

// "1 carácter", "5 caracteres".
QString characters(qint64 count)
{
    return regional::counted(count, u"carácter", u"caracteres");
}

QString number(double value)
{
    return screen(regional::generalText(value));
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

bool isDigits(QByteArrayView text)
{
    // An empty text is not digits. A sign, a blank or a decimal point anywhere also fails.
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The value of a text of a few digits.
int digitsValue(QByteArrayView digits)
{
    // In this file it is called only on texts of two to four digits (months, days, years), which
    // isDigits has already accepted.
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool isZeroOrEmpty(QByteArrayView text)
{
    text = trimmed(text);
    qint32 value = 0;
    // Blank counts as zero here. A text counts as zero only when regional::strictInteger reads all
    // of it and the value is 0.
    return text.isEmpty() || (regional::strictInteger(text, value) && value == 0);
}

// "Debe ser <what>, no "<text>"", a fault of `kind`, or that the field is blank; `what` is made
// only for a reason.
template <typename Faults, typename What>
void expected(Faults &faults, FaultKind kind, QByteArrayView text, What &&what)
{
    // A blank cell is reported as Blank instead of `kind`, so the summary groups empty cells apart
    // from wrong ones. `what` runs only inside the message, so AnyFault and Kinds never build it.
    const bool blank = trimmed(text).isEmpty();
    faults.add(blank ? FaultKind::Blank : kind, [&] {
        if (blank)
            return QStringLiteral("Está en blanco: debe ser %1").arg(what());
        return QStringLiteral("Debe ser %1, no «%2»").arg(what(), quoted(text));
    });
}

template <typename Faults>
void checkCode(Faults &faults, QByteArrayView text, CodeTable table, const CodeTables &codes)
{
    // The table lookup comes first, so a blank text that the table happens to hold passes as a
    // code.
    if (codes.contains(table, text))
        return;
    faults.add(trimmed(text).isEmpty() ? FaultKind::Blank : FaultKind::Code, [&] {
        const QString name = screen(codesections::name(table));
        if (trimmed(text).isEmpty())
            return QStringLiteral("Está en blanco: debe ser un código de la tabla %1").arg(name);
        return QStringLiteral("«%1» no es un código de la tabla %2").arg(quoted(text), name);
    });
}

// The RUT in `partner` as digits, when it holds one: a whole number within the RUT rule's bounds, or
// a text of digits other than 0.
bool rutDigits(const RowView &view, int partner, char (&buffer)[16], QByteArrayView &digits)
{
    // A text field holds the RUT as typed. A number field is read through its stored number and
    // the bounds of the RUT rule.
    const StoredValue rut = view.value(partner);
    if (rut.kind == FieldKind::Text) {
        digits = trimmed(rut.text);
        return !isZeroOrEmpty(digits) && isDigits(digits);
    }
    // The bounds come from the partner field's first own rule, which rutDigits reads as the RUT
    // range.
    const ServiceRule &bounds = *servicerules::ofField(partner).own.front().rule;
    if (!rut.isSet || rut.number != std::trunc(rut.number) || rut.number < bounds.low
        || rut.number > bounds.high)
        return false;
    // The digits are written into the caller's buffer, so `digits` stays usable only while that
    // buffer lives. That is why checkRelation declares the buffer and passes it in.
    digits = QByteArrayView(buffer,
                            std::to_chars(buffer, buffer + sizeof buffer, qint64(rut.number)).ptr - buffer);
    return true;
}

template <typename Faults> void checkCharacter(Faults &faults, QByteArrayView body, QByteArrayView text)
{
    const char right = checkCharacterOf(body);
    // Only a text of exactly one character equal to the computed one passes. "5 " with a padding
    // blank fails even when 5 is right.
    if (text.size() == 1 && text.front() == right)
        return;
    faults.add(trimmed(text).isEmpty() ? FaultKind::Blank : FaultKind::CheckCharacter, [&] {
        if (trimmed(text).isEmpty())
            return QStringLiteral("Está en blanco: el dígito verificador de %1 es %2")
                .arg(screen(body), QChar::fromLatin1(right));
        return QStringLiteral("El dígito verificador de %1 es %2, no %3")
            .arg(screen(body), QChar::fromLatin1(right), quoted(text));
    });
}

// A period mmaaaa as yyyy * 100 + mm; 0 when the text is none.
int periodOf(QByteArrayView text, int firstYear, int lastYear)
{
    // Example: "032024", with 2024 between the years, gives month 3 and year 2024, so the result
    // is 202403. Two periods then compare in time order as plain integers.
    if (text.size() != 6 || !isDigits(text))
        return 0;
    const int month = digitsValue(text.first(2));
    const int year = digitsValue(text.sliced(2));
    if (month < 1 || month > 12 || year < firstYear || year > lastYear)
        return 0;
    return year * 100 + month;
}

QString periodRule(int firstYear, int lastYear)
{
    return QStringLiteral("un periodo mmaaaa (mes 01 a 12, año %1 a %2)").arg(firstYear).arg(lastYear);
}

enum class DateKind { None, Real, Bad };

struct ReadDate {
    DateKind kind;
    QDate date;
};

ReadDate dateOf(QByteArrayView stored)
{
    const QByteArrayView text = trimmed(stored);
    // A blank text and the single character "0" count as no date.
    if (text.isEmpty() || (text.size() == 1 && text[0] == '0'))
        return {DateKind::None, {}};
    // The separators at offsets 2 and 5 must be the same character, so "01-02/2024" is Bad.
    if (text.size() != 10 || (text[2] != '-' && text[2] != '/') || text[5] != text[2])
        return {DateKind::Bad, {}};
    const QByteArrayView day = text.first(2);
    const QByteArrayView month = text.sliced(3, 2);
    const QByteArrayView year = text.sliced(6);
    if (!isDigits(day) || !isDigits(month) || !isDigits(year))
        return {DateKind::Bad, {}};
    const int d = digitsValue(day);
    const int m = digitsValue(month);
    const int y = digitsValue(year);
    // An all-zero date counts as no date rather than as a bad one.
    if (d == 0 && m == 0 && y == 0) // 00-00-0000 or 00/00/0000
        return {DateKind::None, {}};
    // QDate rejects days that do not exist. Example: "31-02-2024" gives an invalid date and reads
    // as Bad.
    const QDate date(y, m, d);
    return date.isValid() ? ReadDate{DateKind::Real, date} : ReadDate{DateKind::Bad, {}};
}

template <typename Faults> void badDate(Faults &faults, QByteArrayView text)
{
    faults.add(FaultKind::Date, [&] {
        return QStringLiteral("«%1» no es una fecha dd-mm-aaaa o dd/mm/aaaa").arg(quoted(text));
    });
}

// Whether the text reads as the number of one of the rule's options.
bool readsAsOption(const ServiceRule &rule, QByteArrayView text)
{
    qint32 value = 0;
    // The text and each option are compared as numbers, both read by regional::strictInteger, not
    // as bytes.
    if (!regional::strictInteger(trimmed(text), value))
        return false;
    for (const char *option : rule.optionList()) {
        qint32 taken = 0;
        if (regional::strictInteger(QByteArrayView(option), taken) && taken == value)
            return true;
    }
    return false;
}

// What the field must be, as the rule's reason says it.
QString described(const ServiceRule &rule)
{
    return QString::fromUtf16(rule.described);
}

bool isContinuation(unsigned char byte)
{
    // A continuation byte has the pattern 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// Whether the text holds the bytes of a character written in UTF-8 (a two- to four-byte sequence
// that cp1252 shows as two to four odd characters, "Ü" as "Ãœ").
bool holdsUtf8(QByteArrayView text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype size = text.size();
    // Every such sequence has a byte 0x80-0xBF after its first, which a name seldom holds (letters
    // with accents and Ñ are above it): look for one eight bytes at a time.
    bool continuation = false;
    qsizetype i = 0;
    for (quint64 word = 0; !continuation && i + 8 <= size; i += 8) {
        std::memcpy(&word, bytes + i, sizeof word);
        // Shifting left by one moves each byte's bit 6 onto its bit 7, so the mask keeps bit 7
        // only in bytes of the form 10xxxxxx. Example: 0x9C keeps it, while 0xC3 and ASCII letters
        // lose it.
        continuation = (word & ~(word << 1) & 0x8080808080808080U) != 0;
    }
    for (; !continuation && i < size; ++i)
        continuation = isContinuation(bytes[i]);
    if (!continuation)
        return false;
    for (i = 0; i < size; ++i) {
        const unsigned char lead = bytes[i];
        // Only C2 to F4 can start a sequence. C0 and C1 are skipped, so bytes such as "À" next to
        // a continuation byte do not start one.
        if (lead < 0xC2 || lead > 0xF4)
            continue;
        // Example: "Ü" is C3 9C. C3 is below E0, so one continuation byte is expected, and 9C is
        // one, so the text holds UTF-8.
        const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // A sequence that would run past the end stops the search with false. Any complete
        // sequence earlier in the text would already have returned true.
        if (i + following >= size)
            return false;
        bool sequence = true;
        for (int k = 1; k <= following; ++k)
            sequence = sequence && isContinuation(bytes[i + k]);
        if (sequence)
            return true;
    }
    return false;
}

template <typename Faults> void checkAmount(Faults &faults, const StoredValue &value, int width, bool whole)
{
    // Indexes 0 to 11, so `width` must lie in that range. A blank amount reads as 0.
    static constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
    const double amount = value.isSet ? value.number : 0;
    // What nearly every amount is: whole pesos of no more digits than the field's width. Within
    // that range the integer conversion is exact, and cheaper than std::trunc without SSE4.1.
    if (amount >= 0 && amount < kPowersOfTen[width] && double(qint64(amount)) == amount)
        return;
    if (amount < 0) {
        faults.add(FaultKind::Negative, [&] {
            const QByteArray text = regional::generalText(amount);
            return QStringLiteral("%1 es negativo: el formato por posición lo escribe %2, que se lee como 0")
                .arg(screen(text), screen(RellenaIzquierda(text, "0", width)));
        });
    }
    if (whole && amount != std::trunc(amount))
        faults.add(FaultKind::Fraction,
                   [&] { return QStringLiteral("%1 no es un monto en pesos enteros").arg(number(amount)); });
    // textLength gives the characters the value takes when written. One amount can add Negative,
    // Fraction and Width faults together.
    if (const int length = textLength(value); length > width) {
        faults.add(FaultKind::Width, [&] {
            return QStringLiteral("%1 tiene %2 y el campo %3: corre las columnas de los campos que le siguen")
                .arg(number(amount), characters(length))
                .arg(width);
        });
    }
}

template <typename Faults> void checkUtf8(Faults &faults, QByteArrayView text)
{
    if (!holdsUtf8(text))
        return;
    faults.add(FaultKind::Utf8, [&] {
        const QString shown = quoted(text);
        // When the text is not valid UTF-8 as a whole, no corrected text is offered. The same
        // condition makes utf8Fix return nothing.
        if (!text.isValidUtf8())
            return QStringLiteral("«%1» trae los bytes de un carácter escrito en UTF-8").arg(shown);
        return QStringLiteral("«%1» trae un carácter escrito en UTF-8: debe ser «%2»")
            .arg(shown, QString::fromUtf8(unpadded(text)));
    });
}

struct Line {
    const RowView &view;
    const CodeTables &codes;
    int lastYear; // the latest year of a period: next year
};

// A rule of the cell alone, on the value the cell holds or would hold.
template <typename Faults>
void checkOwn(const Line &line, const ServiceRule &rule, int width, const StoredValue &value, Faults &faults)
{
    const QByteArrayView text = value.text;
    switch (rule.kind) {
    case WholeNumber:
        if (!value.isSet || value.number != std::trunc(value.number) || value.number < rule.low
            || value.number > rule.high) {
            // An unset number is Blank. A set one out of range or with a fraction takes the kind
            // the rule names. describedBlank, when given, replaces the blank wording.
            faults.add(value.isSet ? rule.fault : FaultKind::Blank, [&] {
                if (!value.isSet)
                    return QStringLiteral("Está en blanco: debe ser %1")
                        .arg(QString::fromUtf16(rule.describedBlank ? rule.describedBlank : rule.described));
                return QStringLiteral("Debe ser %1, no %2").arg(described(rule), number(value.number));
            });
        }
        break;
    case NotBlank:
        if (trimmed(text).isEmpty())
            faults.add(FaultKind::Blank, [] { return QStringLiteral("Está en blanco"); });
        break;
    case Options: {
        // Options compare the text byte for byte, padding included, unlike Code's optional
        // options, which compare by number.
        const std::span<const char *const> options = rule.optionList();
        if (std::none_of(options.begin(), options.end(),
                         [&](const char *option) { return text == QByteArrayView(option); }))
            expected(faults, rule.fault, text, [&] { return described(rule); });
        break;
    }
    case Code:
        // An optional code passes without a table lookup when it is blank or reads as one of the
        // rule's options. Otherwise it must be in the table.
        if (!rule.optional || !(trimmed(text).isEmpty() || readsAsOption(rule, text)))
            checkCode(faults, text, rule.table, line.codes);
        break;
    case Period: {
        const std::span<const char *const> options = rule.optionList();
        // An option, such as a fixed text the rule allows in place of a period, passes as written.
        if (std::any_of(options.begin(), options.end(),
                        [&](const char *option) { return text == QByteArrayView(option); }))
            break;
        const int firstYear = int(rule.low);
        if (periodOf(text, firstYear, line.lastYear) == 0) {
            expected(faults, FaultKind::Period, text, [&] {
                QString taken;
                for (const char *option : options)
                    taken += QString::fromLatin1(option) + QStringLiteral(" o ");
                return taken + periodRule(firstYear, line.lastYear);
            });
        }
        break;
    }
    case Count: {
        qint32 count = 0;
        // A negative `high` means there is no upper bound.
        const bool highest = rule.high >= 0;
        // The text goes to strictInteger as stored, without trimming.
        if (!regional::strictInteger(text, count) || count < rule.low || (highest && count > rule.high)) {
            expected(faults, FaultKind::Count, text, [&] {
                return highest ? QStringLiteral("un número entero de %1 a %2").arg(rule.low).arg(rule.high)
                               : QStringLiteral("un número entero, %1 o más").arg(rule.low);
            });
        }
        break;
    }
    case Date:
        if (dateOf(text).kind == DateKind::Bad)
            badDate(faults, text);
        break;
    case Digits:
        // Blank and zero pass. Any other text must be all digits once trimmed.
        if (!isZeroOrEmpty(text) && !isDigits(trimmed(text)))
            expected(faults, rule.fault, text, [&] { return described(rule); });
        break;
    case Amount:
        checkAmount(faults, value, width, !rule.fraction);
        break;
    case CheckCharacter:
    case PeriodOrder:
    case DateOrder:
    case MovementDate:
        Q_ASSERT(false); // these read another field
        break;
    }
}

// A rule that reads another field, on the value the cell holds or would hold.
template <typename Faults>
void checkRelation(const Line &line, const FieldRule &entry, const StoredValue &value, Faults &faults)
{
    const ServiceRule &rule = *entry.rule;
    const QByteArrayView text = value.text;
    const QByteArrayView partnerText = line.view.value(entry.partner).text;
    switch (rule.kind) {
    case CheckCharacter: {
        char buffer[16];
        QByteArrayView body;
        // Without a usable RUT the check character cannot be computed, so only its shape is
        // checked (one digit or 'K'), and not at all when the rule is optional.
        if (rutDigits(line.view, entry.partner, buffer, body))
            checkCharacter(faults, body, text);
        else if (!rule.optional
                 && (text.size() != 1 || !((text[0] >= '0' && text[0] <= '9') || text[0] == 'K')))
            expected(faults, FaultKind::CheckCharacter, text, [&] { return described(rule); });
        break;
    }
    case PeriodOrder: {
        // The first year comes from the partner's own Period rule, so both periods are read within
        // the same years.
        const ServiceRule &period = *servicerules::ofField(entry.partner).own.front().rule;
        const int firstYear = int(period.low);
        const int to = periodOf(text, firstYear, line.lastYear);
        if (const int from = periodOf(partnerText, firstYear, line.lastYear);
            to != 0 && from != 0 && to < from) {
            faults.add(FaultKind::Order, [&] {
                return QStringLiteral("El periodo %1 es anterior al periodo desde %2")
                    .arg(quoted(text), quoted(partnerText));
            });
        }
        break;
    }
    case DateOrder: {
        const ReadDate date = dateOf(text);
        const ReadDate from = dateOf(partnerText);
        // Only two real dates are compared. A blank or bad date on either side is left to its own
        // Date rule.
        if (date.kind == DateKind::Real && from.kind == DateKind::Real && date.date < from.date) {
            faults.add(FaultKind::Order, [&] {
                return QStringLiteral("Es anterior a la fecha desde %1").arg(screen(trimmed(partnerText)));
            });
        }
        break;
    }
    case MovementDate:
        // A missing date is a fault only when the partner's movement code reads as one of the
        // rule's options.
        if (dateOf(text).kind == DateKind::None && readsAsOption(rule, partnerText)) {
            faults.add(FaultKind::MovementDate, [&] {
                return QStringLiteral("El código de movimiento %1 pide %2")
                    .arg(screen(partnerText), described(rule));
            });
        }
        break;
    case WholeNumber:
    case NotBlank:
    case Options:
    case Code:
    case Period:
    case Count:
    case Date:
    case Digits:
    case Amount:
        Q_ASSERT(false); // these read the cell alone
        break;
    }
}

// Counts what passes through, so that a cell's relations are checked only when its own rules pass.
template <typename Faults> class Counted {
public:
    explicit Counted(Faults &faults) : m_faults(faults) {}
    template <typename Message> void add(FaultKind kind, Message &&message)
    {
        // The kind and message pass through unchanged. The count only tells checkValue whether an
        // own rule failed.
        ++m_count;
        m_faults.add(kind, std::forward<Message>(message));
    }
    bool any() const { return m_count > 0; }

private:
    Faults &m_faults;
    int m_count = 0;
};

// Each field's rules and fixed-position width, looked up once: every cell of every line asks.
struct FieldChecks {
    servicerules::FieldRules rules;
    int width = 0;
};

std::array<FieldChecks, catalogue::kFieldCount> makeFieldChecks()
{
    // Position 0, the whole line, keeps empty rules and width 0, so checkValue never runs on it.
    std::array<FieldChecks, catalogue::kFieldCount> checks{};
    for (int position = 1; position < catalogue::kFieldCount; ++position)
        checks[std::size_t(position)] = {servicerules::ofField(position),
                                         catalogue::field(position).line.width};
    return checks;
}

// Built once when the program starts, so each cell's check reads an array slot.
const std::array<FieldChecks, catalogue::kFieldCount> kFieldChecks = makeFieldChecks();

// The rules of the field at `position` of the line, holding `value`.
template <typename Faults>
void checkValue(const Line &line, int position, const StoredValue &value, Faults &faults)
{
    const FieldChecks &field = kFieldChecks[std::size_t(position)];
    const servicerules::FieldRules &rules = field.rules;
    const int width = field.width;
    Counted<Faults> own(faults);
    for (const FieldRule &entry : rules.own)
        checkOwn(line, *entry.rule, width, value, own);
    // Relations run only when every own rule passes. Example: a "hasta" period that is not a
    // period at all gets its Period fault but no Order fault.
    if (!own.any()) {
        for (const FieldRule &entry : rules.relations)
            checkRelation(line, entry, value, faults);
    }
    // UTF-8 is checked on every text field whatever else failed, so a cell can carry both kinds.
    if (value.kind == FieldKind::Text)
        checkUtf8(faults, value.text);
}

template <typename Faults> void checkField(const Line &line, int position, Faults &faults)
{
    checkValue(line, position, line.view.value(position), faults);
}

// The certain fixes, one per rule: the value that would be right, before fix() checks it.

// A text holding UTF-8 bytes, in cp1252, when every character exists there.
std::optional<Fix> utf8Fix(QByteArrayView text)
{
    if (!holdsUtf8(text) || !text.isValidUtf8())
        return std::nullopt;
    const QString decoded = QString::fromUtf8(text);
    // The decoded text must hold only characters cp1252 can write, so the fix changes nothing but
    // the encoding.
    if (!std::all_of(decoded.begin(), decoded.end(), cp1252::isRepresentable))
        return std::nullopt;
    return Fix{FixKind::Utf8Text, cp1252::fromUnicode(decoded), 0};
}

// A letter code in capitals.
std::optional<Fix> capitalsFix(QByteArrayView text)
{
    QByteArray upper = text.toByteArray().toUpper();
    // A text already in capitals gives no candidate, so the rules' own fault stands without a fix.
    if (upper == text)
        return std::nullopt;
    return Fix{FixKind::Capitals, std::move(upper), 0};
}

// A real date written aaaammdd, in the form dd-mm-aaaa.
std::optional<Fix> compactDateFix(QByteArrayView stored)
{
    const QByteArrayView text = trimmed(stored);
    if (text.size() != 8 || !isDigits(text))
        return std::nullopt;
    // The layout is aaaammdd: year, month, day. Example: "20240315" becomes 15-03-2024. "20241315"
    // has month 13 and gives no fix.
    const QDate date(digitsValue(text.first(4)), digitsValue(text.sliced(4, 2)), digitsValue(text.sliced(6)));
    if (!date.isValid())
        return std::nullopt;
    return Fix{FixKind::CompactDate, date.toString(u"dd-MM-yyyy").toLatin1(), 0};
}

// A number the reader could not read for its "." decimal point, where the "." cannot be a
// thousands separator ("1059396.0", "3.2"; "1.059" could be either).
std::optional<Fix> decimalPointFix(const ReaderNote::Unreadable &entry)
{
    // A text the reader cut short is not offered as a number.
    if (entry.cut)
        return std::nullopt;
    const QByteArrayView text = trimmed(entry.text);
    const qsizetype point = text.indexOf('.');
    if (point < 0)
        return std::nullopt;
    const QByteArrayView whole = text.first(point);
    const QByteArrayView fraction = text.sliced(point + 1);
    // Example: "1059396.0" has a seven-digit whole part and reads as 1059396. "3.2" has a
    // one-digit fraction and reads as 3.2. "1.059", with three digits or fewer before the point
    // and exactly three after, is left alone.
    if (!isDigits(whole) || !isDigits(fraction) || (whole.size() <= 3 && fraction.size() == 3))
        return std::nullopt;
    bool read = false;
    const double value = text.toDouble(&read);
    if (!read)
        return std::nullopt;
    return Fix{FixKind::DecimalPoint, {}, value};
}

// The candidate of the cell, of the kind `only` when it is given.
std::optional<Fix> candidateFix(const RecordTable &table, int row, int position, const StoredValue &value,
                                std::optional<FixKind> only)
{
    const auto wanted = [only](FixKind kind) { return !only || *only == kind; };
    // A number field can only get the decimal-point fix, and only from a reader note on that cell.
    if (value.kind != FieldKind::Text) {
        if (!wanted(FixKind::DecimalPoint))
            return std::nullopt;
        const ReaderNote *note = table.readerNote(row);
        const ReaderNote::Unreadable *entry = note ? note->unreadableAt(position) : nullptr;
        return entry ? decimalPointFix(*entry) : std::nullopt;
    }
    // Text fields try UTF-8 first, so a rule's own fix is never proposed for a text that holds
    // UTF-8 bytes.
    if (wanted(FixKind::Utf8Text)) {
        if (std::optional<Fix> fix = utf8Fix(value.text))
            return fix;
    }
    // The first own rule with an allowed fix kind decides. It returns its candidate even when that
    // is none, so later rules are not tried.
    for (const FieldRule &entry : servicerules::ofField(position).own) {
        if (!entry.rule->fix || !wanted(*entry.rule->fix))
            continue;
        switch (*entry.rule->fix) {
        case FixKind::Capitals:
            return capitalsFix(value.text);
        case FixKind::CompactDate:
            return compactDateFix(value.text);
        case FixKind::Utf8Text:
        case FixKind::DecimalPoint:
            break; // every text or number field's, above
        }
    }
    for (const FieldRule &entry : servicerules::ofField(position).relations) {
        if (entry.rule->fix == FixKind::Capitals && wanted(FixKind::Capitals))
            return capitalsFix(value.text);
    }
    return std::nullopt;
}

} // namespace

int CellSet::firstFrom(int from) const
{
    // The set is two 64-bit words, positions 0 to 127.
    if (from < 0)
        from = 0;
    for (int word = from >> 6; word < 2; ++word) {
        quint64 bits = m_bits[word];
        // Bits below `from` in its own word are cleared. Example: from 70 is word 1, and bits 0 to
        // 5 there are masked out.
        if (word == from >> 6)
            bits &= ~quint64(0) << (from & 63);
        if (bits != 0)
            return word * 64 + std::countr_zero(bits);
    }
    return -1;
}

int CellSet::lastUpTo(int to) const
{
    if (to > 127)
        to = 127;
    for (int word = to >> 6; word >= 0; --word) {
        quint64 bits = m_bits[word];
        // When `to` is the last bit of its word the whole word is kept. That case is handled apart
        // because its shift would be by 64.
        if (word == to >> 6 && (to & 63) != 63)
            bits &= (quint64(1) << ((to & 63) + 1)) - 1;
        if (bits != 0)
            return word * 64 + 63 - std::countl_zero(bits);
    }
    return -1;
}

namespace {

// What the reader saw that the stored values cannot show.
CellSet notedCells(const ReaderNote *note)
{
    CellSet cells;
    if (!note)
        return cells;
    // A line of the wrong shape is marked on the whole-line cell, position kLinea, which
    // addNoteReasons and addNoteKinds read for Length and Fields.
    if (note->shape != ReaderNote::Shape::Right)
        cells.insert(catalogue::kLinea);
    for (const ReaderNote::Unreadable &entry : note->unreadable)
        cells.insert(entry.position);
    for (const ReaderNote::Lacking &entry : note->lacking)
        cells.insert(entry.position);
    for (const ReaderNote::TooLong &entry : note->tooLong)
        cells.insert(entry.position);
    return cells;
}

// Names the characters of a UTF-8 file that Windows-1252 lacks; a character cut in two by the
// columns of a line padded by bytes is U+FFFD.
QString lackingReason(const QString &characters)
{
    QStringList named;
    for (const char32_t c : characters.toUcs4()) {
        // Example: an em dash is named as «—» (U+2014). The code point is written in uppercase hex
        // and padded to four digits.
        named.append(c == 0xFFFD ? QStringLiteral("parte de un carácter cortado por las columnas")
                                 : QStringLiteral("«%1» (U+%2)")
                                       .arg(QString::fromUcs4(&c, 1),
                                            QString::number(uint(c), 16).toUpper().rightJustified(4, u'0')));
    }
    return QStringLiteral("El archivo traía %1, que Windows-1252 no tiene: quedó «?» en su lugar")
        .arg(named.join(QStringLiteral(", ")));
}

void addNoteReasons(const RecordTable &table, int row, int position, QStringList &reasons)
{
    const ReaderNote *note = table.readerNote(row);
    if (!note)
        return;
    if (position == catalogue::kLinea) {
        if (note->shape == ReaderNote::Shape::Length) {
            reasons.append(QStringLiteral("La línea traía %1, no %2: los campos después de lo que falta o "
                                          "sobra pueden estar en otras columnas")
                               .arg(characters(note->seen))
                               .arg(linelayout::kFixedLineLength));
        } else if (note->shape == ReaderNote::Shape::Fields) {
            reasons.append(QStringLiteral("La línea traía %1, no %2: los campos después del separador que "
                                          "falta o sobra están en otras columnas")
                               .arg(regional::counted(note->seen, u"campo", u"campos"))
                               .arg(catalogue::kLineFieldCount));
        }
        return;
    }
    if (const ReaderNote::Unreadable *entry = note->unreadableAt(position)) {
        char buffer[32];
        // An ellipsis shows that the reader cut the text it kept.
        const QString held = screen(entry->text) + (entry->cut ? QString(QChar(0x2026)) : QString());
        // The buffer holds the text of what the cell holds now, which textViewAt may write into
        // it.
        reasons.append(QStringLiteral("El archivo traía «%1», que no se lee como número: quedó %2")
                           .arg(held, screen(table.textViewAt(row, position, buffer))));
    }
    if (const ReaderNote::Lacking *entry = note->lackingAt(position))
        reasons.append(lackingReason(entry->characters));
    if (const ReaderNote::TooLong *entry = note->tooLongAt(position)) {
        // An ellipsis shows that the file held more than the note kept.
        const QString held =
            screen(entry->text) + (entry->length > entry->text.size() ? QString(QChar(0x2026)) : QString());
        reasons.append(QStringLiteral("El archivo traía «%1», %2; el campo admite %3")
                           .arg(held, characters(entry->length))
                           .arg(catalogue::field(position).size));
    }
}

// The kinds of what the reader saw of the cell, as addNoteReasons tells them.
void addNoteKinds(const ReaderNote *note, int position, FaultSet &kinds)
{
    if (!note)
        return;
    if (position == catalogue::kLinea) {
        if (note->shape == ReaderNote::Shape::Length)
            kinds.insert(FaultKind::LineLength);
        else if (note->shape == ReaderNote::Shape::Fields)
            kinds.insert(FaultKind::FieldCount);
        return;
    }
    if (const ReaderNote::Unreadable *entry = note->unreadableAt(position))
        kinds.insert(decimalPointFix(*entry) ? FaultKind::DecimalPoint : FaultKind::Unreadable);
    if (note->lackingAt(position))
        kinds.insert(FaultKind::Lacking);
    if (note->tooLongAt(position))
        kinds.insert(FaultKind::TooLong);
}

} // namespace

CellSet check(const RecordTable &table, int row, const CodeTables &codes, QDate today)
{
    const RowView view = table.rowView(row);
    // Periods may reach next year: today 2024 gives lastYear 2025.
    const Line line{view, codes, today.year() + 1};
    // Position 0 is marked only from the reader's notes. Each field from 1 up is marked when any
    // rule of it fails.
    CellSet cells = notedCells(table.readerNote(row));
    for (int position = 1; position < catalogue::kFieldCount; ++position) {
        AnyFault faults;
        checkField(line, position, faults);
        if (faults.found())
            cells.insert(position);
    }
    return cells;
}

FaultSet faults(const RecordTable &table, int row, int position, const CodeTables &codes, QDate today)
{
    FaultSet kinds;
    if (row < 0 || row >= table.rowCount() || position < 0 || position >= catalogue::kFieldCount)
        return kinds;
    addNoteKinds(table.readerNote(row), position, kinds);
    // The whole-line cell, position 0, has only note kinds.
    if (position > 0) {
        const RowView view = table.rowView(row);
        Kinds found(kinds);
        checkField(Line{view, codes, today.year() + 1}, position, found);
    }
    return kinds;
}

QString faultName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::LineLength:
        return QStringLiteral("línea de otro largo");
    case FaultKind::FieldCount:
        return QStringLiteral("línea con otra cantidad de campos");
    case FaultKind::Unreadable:
        return QStringLiteral("no se pudo leer");
    case FaultKind::DecimalPoint:
        return QStringLiteral("número con punto decimal");
    case FaultKind::Lacking:
        return QStringLiteral("carácter que Windows-1252 no tiene");
    case FaultKind::TooLong:
        return QStringLiteral("texto cortado");
    case FaultKind::Blank:
        return QStringLiteral("campo obligatorio vacío");
    case FaultKind::Rut:
        return QStringLiteral("RUT inválido");
    case FaultKind::CheckCharacter:
        return QStringLiteral("dígito verificador");
    case FaultKind::Option:
        return QStringLiteral("valor no admitido");
    case FaultKind::Code:
        return QStringLiteral("código fuera de la tabla");
    case FaultKind::Period:
        return QStringLiteral("periodo inválido");
    case FaultKind::Date:
        return QStringLiteral("fecha inválida");
    case FaultKind::Order:
        return QStringLiteral("anterior a su desde");
    case FaultKind::MovementDate:
        return QStringLiteral("falta la fecha del movimiento");
    case FaultKind::Count:
        return QStringLiteral("número fuera de rango");
    case FaultKind::Negative:
        return QStringLiteral("monto negativo");
    case FaultKind::Fraction:
        return QStringLiteral("monto con decimales");
    case FaultKind::Width:
        return QStringLiteral("más ancho que el campo");
    case FaultKind::Utf8:
        return QStringLiteral("texto en UTF-8");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::optional<Fix> fix(const RecordTable &table, int row, int position, const CodeTables &codes, QDate today,
                       std::optional<FixKind> only)
{
    // The whole-line cell, position 0, has no fix.
    if (row < 0 || row >= table.rowCount() || position < 1 || position >= catalogue::kFieldCount)
        return std::nullopt;
    const RowView view = table.rowView(row);
    const StoredValue value = view.value(position);
    // The candidate first: most cells have none, and it costs less than the check.
    std::optional<Fix> found = candidateFix(table, row, position, value, only);
    if (!found)
        return std::nullopt;
    const Line line{view, codes, today.year() + 1};
    AnyFault before;
    checkValue(line, position, value, before);
    // A cell that passes its rules and has no note has nothing to fix, even when a candidate
    // exists.
    if (!before.found() && !table.hasNoteOn(row, position))
        return std::nullopt;
    // A text fix counts as set when it is not empty. A number fix is always set.
    const StoredValue fixed = value.kind == FieldKind::Text
                                  ? StoredValue{value.kind, !found->text.isEmpty(), found->text, 0}
                                  : StoredValue{value.kind, true, {}, found->number};
    AnyFault after;
    // The candidate is returned only when the fixed value passes every own rule, relation and
    // UTF-8 check. That is what makes it certain.
    checkValue(line, position, fixed, after);
    if (after.found())
        return std::nullopt;
    return found;
}

QString fixText(const Fix &fix)
{
    // A decimal-point fix shows the number. Every other fix shows its text as quoted.
    return fix.kind == FixKind::DecimalPoint ? number(fix.number) : quoted(fix.text);
}

QString reason(const RecordTable &table, int row, int position, const CodeTables &codes, QDate today)
{
    if (row < 0 || row >= table.rowCount() || position < 0 || position >= catalogue::kFieldCount)
        return {};
    const RowView view = table.rowView(row);
    const Line line{view, codes, today.year() + 1};
    QStringList reasons;
    // The reasons come in order: the reader's notes, then the rules' faults, then the fix, joined
    // with ". ".
    addNoteReasons(table, row, position, reasons);
    Reasons faults;
    if (position > 0)
        checkField(line, position, faults);
    reasons += faults.list();
    if (const std::optional<Fix> certain = fix(table, row, position, codes, today))
        reasons.append(QStringLiteral("Corregir escribe «%1»").arg(fixText(*certain)));
    return reasons.join(QStringLiteral(". "));
}

} // namespace servicechecks
