/*
 * Converts recipes to and from their JSON text and file. stepJson writes each step with only the
 * members its kind takes. fromJson parses the document, checks the top object's two members and
 * its version, then passes each step to readStep. readStep's StepReader checks every member and
 * throws AppError naming the step's number and kind. Text values pass through Windows-1252 and
 * number values through doubles. read puts the path in front of any refusal, and write hands the
 * bytes to savedfile::save.
 */
#include "recipe/RecipeFile.h"

#include "checks/CertainFixes.h"
#include "checks/ServiceChecks.h"
#include "model/FieldCatalogue.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/IoErrorMessage.h"
#include "util/SavedFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace recipefile {

namespace {

using recipe::Step;
using recipe::StepKind;

// Member names as the file spells them, accents included, so the file must be read as UTF-8, which
// QJsonDocument does.
const QString kVersionKey = QStringLiteral("versión");
const QString kStepsKey = QStringLiteral("pasos");
const QString kKindKey = QStringLiteral("paso");
const QString kFieldKey = QStringLiteral("campo");
const QString kFixKey = QStringLiteral("corrección");
const QString kFoundKey = QStringLiteral("buscar");
const QString kNewKey = QStringLiteral("nuevo");
const QString kLinesKey = QStringLiteral("líneas");
const QString kValueKey = QStringLiteral("valor");
const QString kFromKey = QStringLiteral("desde");
const QString kToKey = QStringLiteral("hasta");
const QString kShiftKey = QStringLiteral("columnas");
const QString kTowardsKey = QStringLiteral("hacia");
const QString kFaultKey = QStringLiteral("observación");
const QString kRutKey = QStringLiteral("rut");
const QString kSecondKey = QStringLiteral("segundo contrato");

// The only values allowed for "líneas" and "hacia"; reading refuses anything else.
const QString kAllLines = QStringLiteral("todas");
const QString kObservedLines = QStringLiteral("con observación");
const QString kRight = QStringLiteral("derecha");
const QString kLeft = QStringLiteral("izquierda");

// One step kind: the name stored under "paso", and every other member it may carry.
// requireKnownMembers refuses any member not listed here.
struct KindName {
    StepKind kind;
    const char16_t *name;
    std::initializer_list<const char16_t *> members; // besides "paso"
};

// Searched by name in StepReader::kind() and by kind in kindName(), so each kind and each name
// must appear once.
const KindName kKinds[] = {
    {StepKind::FixAll, u"Corregir todas", {u"corrección", u"campo"}},
    {StepKind::Replace, u"Reemplazar", {u"campo", u"buscar", u"nuevo", u"líneas"}},
    {StepKind::Mass, u"Masiva", {u"campo", u"valor"}},
    {StepKind::Realign, u"Realinear", {u"desde", u"hasta", u"columnas", u"hacia"}},
    {StepKind::SecondContracts, u"2° Contra.", {}},
    {StepKind::Dismiss, u"Descartar observación", {u"campo", u"observación"}},
    {StepKind::Worker, u"Trabajador", {u"rut", u"segundo contrato", u"campo", u"valor"}},
};

const KindName &kindName(StepKind kind)
{
    // The result of find_if is dereferenced without a check, so every StepKind that is written
    // needs an entry in kKinds.
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [kind](const KindName &k) { return k.kind == kind; });
}

QString fieldName(int position)
{
    // The catalogue name is Latin-1, the same form StepReader::field converts back with toLatin1.
    return QString::fromLatin1(catalogue::field(position).name);
}

bool isNumberField(int position)
{
    // Any kind other than Text counts as a number here, and this decides both how a value is
    // written and how it is read.
    return catalogue::field(position).kind != FieldKind::Text;
}

// A value as the file keeps it: a text field's text, a number field's number.
QJsonValue valueJson(int position, const QByteArray &value)
{
    // Text is stored in Windows-1252 and becomes a JSON string in Unicode.
    if (!isNumberField(position))
        return cp1252::toUnicode(value);
    // An empty number field is an unset value and is written as null, which StepReader::value
    // turns back into an empty QByteArray.
    if (value.isEmpty())
        return QJsonValue::Null;
    // The stored bytes are parsed as a double, so "12.5" is written as the JSON number 12.5
    // whatever the regional setting.
    return value.toDouble();
}

QJsonObject stepJson(const Step &step)
{
    // QJsonObject keeps its keys sorted, so the written members come out in alphabetical order,
    // not in the order they are set here.
    QJsonObject object{{kKindKey, QString::fromUtf16(kindName(step.kind).name)}};
    switch (step.kind) {
    case StepKind::FixAll:
        object[kFixKey] = certainfixes::kindName(step.fix);
        // Position 0 means every field. "campo" is left out, and readStep reads a missing "campo"
        // back as 0.
        if (step.position > 0)
            object[kFieldKey] = fieldName(step.position);
        break;
    case StepKind::Replace:
        object[kFieldKey] = fieldName(step.position);
        // "buscar" is written only when the step narrows by the current text; a missing "buscar"
        // reads back as no narrowing.
        if (step.found)
            object[kFoundKey] = valueJson(step.position, *step.found);
        object[kNewKey] = valueJson(step.position, step.value);
        object[kLinesKey] = step.lines == recipe::Lines::Observed ? kObservedLines : kAllLines;
        break;
    case StepKind::Mass:
        object[kFieldKey] = fieldName(step.position);
        object[kValueKey] = valueJson(step.position, step.value);
        break;
    case StepKind::Realign:
        object[kFromKey] = step.slip.from;
        object[kToKey] = step.slip.to;
        object[kShiftKey] = step.slip.shift;
        // The mapping is crossed: Direction::Left is written as "derecha", and readStep maps
        // "derecha" back to Left, so a step survives the round trip unchanged.
        object[kTowardsKey] = step.slip.direction == slips::Direction::Left ? kRight : kLeft;
        break;
    case StepKind::SecondContracts:
        break;
    case StepKind::Dismiss:
        object[kFieldKey] = fieldName(step.position);
        object[kFaultKey] = servicechecks::faultName(step.fault);
        break;
    case StepKind::Worker:
        object[kRutKey] = step.rut;
        // Written only when true; when it is absent, readStep leaves the Step's default in place.
        if (step.secondContract)
            object[kSecondKey] = true;
        object[kFieldKey] = fieldName(step.position);
        object[kValueKey] = valueJson(step.position, step.value);
        break;
    }
    return object;
}

// Reads one step's members, refusing with the step's number and kind in the message.
class StepReader {
public:
    // m_object is a reference, so the reader must not outlive the object it was given; readStep
    // keeps both within one call.
    StepReader(const QJsonObject &object, int number) : m_object(object), m_number(number) {}

    [[noreturn]] void refuse(const QString &what) const
    {
        const QString kind = m_object.value(kKindKey).toString();
        // For step 3 of kind "Masiva" that lacks "valor", the message reads "el paso 3 («Masiva»)
        // no trae «valor»". When "paso" is missing or is not a string, the parenthesis is left
        // out.
        throw AppError(QStringLiteral("el paso %1%2 %3")
                           .arg(m_number)
                           .arg(kind.isEmpty() ? QString() : QStringLiteral(" («%1»)").arg(kind), what));
    }

    const KindName &kind() const
    {
        const QJsonValue value = m_object.value(kKindKey);
        // Checked first because requireKnownMembers needs the kind's member list.
        if (!value.isString())
            refuse(QStringLiteral("no dice qué paso es («%1»)").arg(kKindKey));
        for (const KindName &kind : kKinds) {
            if (value.toString() == QStringView(kind.name))
                return kind;
        }
        // refuse is [[noreturn]], so the function needs no return after the loop.
        refuse(QStringLiteral("es de una clase que el programa no conoce"));
    }

    void requireKnownMembers(const KindName &kind) const
    {
        // Every key must be "paso" or one of the kind's members. A misspelt name is refused, not
        // ignored, and a member that is missing is left for the reads that follow.
        for (const QString &key : m_object.keys()) {
            const bool known = key == kKindKey
                               || std::any_of(kind.members.begin(), kind.members.end(),
                                              [&](const char16_t *m) { return key == m; });
            if (!known)
                refuse(QStringLiteral("trae «%1», que no es un dato de este paso").arg(key));
        }
    }

    // Used for optional members; each one that is present is then read with the usual type check.
    bool has(const QString &key) const { return m_object.contains(key); }

    QJsonValue required(const QString &key) const
    {
        if (!m_object.contains(key))
            refuse(QStringLiteral("no trae «%1»").arg(key));
        return m_object.value(key);
    }

    QString text(const QString &key) const
    {
        const QJsonValue value = required(key);
        if (!value.isString())
            refuse(QStringLiteral("trae en «%1» algo que no es un texto").arg(key));
        return value.toString();
    }

    int integer(const QString &key, int lowest, int highest) const
    {
        const QJsonValue value = required(key);
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number != std::trunc(number) || number < lowest || number > highest)
            refuse(QStringLiteral("trae en «%1» algo que no es un número de %2 a %3")
                       .arg(key)
                       .arg(lowest)
                       .arg(highest));
        return int(number);
    }

    // A field by its catalogue name; `lowest` 0 lets the line itself ("Linea") be named.
    int field(int lowest = 1) const
    {
        const QString name = text(kFieldKey);
        // A name with characters outside Latin-1 cannot match after toLatin1. Any position below
        // `lowest` is refused, and the default of 1 rules out the line's own entry at position 0.
        const int position = catalogue::indexOf(name.toLatin1());
        if (position < lowest)
            refuse(QStringLiteral("trae en «%1» «%2», que no es uno de los 105 campos").arg(kFieldKey, name));
        return position;
    }

    // A value for the field at `position`: a text for a text field, a number or null for a number.
    QByteArray value(const QString &key, int position) const
    {
        const QJsonValue value = required(key);
        if (!isNumberField(position)) {
            // A text field takes only a JSON string. A number such as 1, even for a code field, is
            // refused, not converted.
            if (!value.isString())
                refuse(QStringLiteral("trae en «%1» algo que no es un texto").arg(key));
            const QString text = value.toString();
            // Every character must exist in Windows-1252, which the table stores, so text that
            // cannot be stored is refused instead of being changed silently.
            if (!std::all_of(text.begin(), text.end(), cp1252::isRepresentable))
                refuse(QStringLiteral("trae en «%1» un carácter que Windows-1252 no tiene").arg(key));
            return cp1252::fromUnicode(text);
        }
        // null stands for an unset number field and becomes an empty value, the reverse of
        // valueJson.
        if (value.isNull())
            return {};
        if (!value.isDouble())
            refuse(QStringLiteral("trae en «%1» algo que no es un número").arg(key));
        // Written back in the shortest form that gives the same double, in the C locale: 1500.0
        // becomes "1500" and 0.1 becomes "0.1", never "0,1".
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }

    // Tries Kind(0) to Kind(count - 1) and compares each one's name with the given text, so the
    // enum's values must run from 0 without gaps up to count.
    template <typename Kind> Kind named(const QString &key, int count, QString (*name)(Kind)) const
    {
        const QString given = text(key);
        for (int k = 0; k < count; ++k) {
            if (name(Kind(k)) == given)
                return Kind(k);
        }
        refuse(QStringLiteral("trae en «%1» «%2», que el programa no conoce").arg(key, given));
    }

private:
    const QJsonObject &m_object;
    int m_number;
};

Step readStep(const QJsonObject &object, int number)
{
    // The kind is read and the members are checked before any value is read, so a step of unknown
    // kind or with a foreign member is refused before its values are looked at.
    const StepReader reader(object, number);
    const KindName &kind = reader.kind();
    reader.requireKnownMembers(kind);
    Step step;
    step.kind = kind.kind;
    switch (step.kind) {
    case StepKind::FixAll:
        step.fix = reader.named<FixKind>(kFixKey, 4, certainfixes::kindName);
        // "campo" is optional here. When it is missing, the position is 0 and the fix reaches
        // every field.
        step.position = reader.has(kFieldKey) ? reader.field() : 0;
        break;
    case StepKind::Replace: {
        step.position = reader.field();
        if (reader.has(kFoundKey))
            step.found = reader.value(kFoundKey, step.position);
        step.value = reader.value(kNewKey, step.position);
        // A missing "líneas" means every line, as "todas" does.
        const QString lines = reader.has(kLinesKey) ? reader.text(kLinesKey) : kAllLines;
        if (lines != kAllLines && lines != kObservedLines)
            reader.refuse(QStringLiteral("trae en «%1» «%2»: debe ser «%3» o «%4»")
                              .arg(kLinesKey, lines, kAllLines, kObservedLines));
        step.lines = lines == kObservedLines ? recipe::Lines::Observed : recipe::Lines::All;
        break;
    }
    case StepKind::Mass:
        step.position = reader.field();
        step.value = reader.value(kValueKey, step.position);
        break;
    case StepKind::Realign: {
        // Each bound must lie between 1 and kLineFieldCount, and the shift is limited to 1 or 2
        // columns.
        step.slip.from = reader.integer(kFromKey, 1, catalogue::kLineFieldCount);
        step.slip.to = reader.integer(kToKey, 1, catalogue::kLineFieldCount);
        step.slip.shift = reader.integer(kShiftKey, 1, 2);
        const QString towards = reader.text(kTowardsKey);
        if (towards != kRight && towards != kLeft)
            reader.refuse(QStringLiteral("trae en «%1» «%2»: debe ser «%3» o «%4»")
                              .arg(kTowardsKey, towards, kRight, kLeft));
        step.slip.direction = towards == kRight ? slips::Direction::Left : slips::Direction::Right;
        // The span must be long enough for the shift: with "desde" 10 and "columnas" 2, "hasta"
        // must be at least 12, so 11 is refused.
        if (step.slip.to < step.slip.from + step.slip.shift)
            reader.refuse(QStringLiteral("trae un tramo de campos más corto que lo que corre"));
        break;
    }
    case StepKind::SecondContracts:
        break;
    case StepKind::Dismiss:
        // Here lowest is 0, so an observation on the line itself may be dismissed as well as one
        // on a field.
        step.position = reader.field(0);
        step.fault = reader.named<FaultKind>(kFaultKey, kFaultKindCount, servicechecks::faultName);
        break;
    case StepKind::Worker: {
        const QJsonValue rut = reader.required(kRutKey);
        // The RUT must be a whole JSON number of at least 1. A string such as "12345678" is
        // refused, as is 0.
        if (!rut.isDouble() || rut.toDouble() < 1 || rut.toDouble() != std::trunc(rut.toDouble()))
            reader.refuse(QStringLiteral("trae en «%1» algo que no es un RUT").arg(kRutKey));
        step.rut = rut.toDouble();
        if (reader.has(kSecondKey)) {
            // A member that is present must be a boolean. When it is absent, the Step's default
            // stays.
            const QJsonValue second = reader.required(kSecondKey);
            if (!second.isBool())
                reader.refuse(QStringLiteral("trae en «%1» algo que no es true ni false").arg(kSecondKey));
            step.secondContract = second.toBool();
        }
        step.position = reader.field();
        step.value = reader.value(kValueKey, step.position);
        break;
    }
    }
    return step;
}

// "línea 3, columna 7" of the byte at `offset`.
QString placeOf(const QByteArray &json, int offset)
{
    const QByteArrayView before = QByteArrayView(json).first(std::clamp(offset, 0, int(json.size())));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("línea %1, columna %2")
        .arg(before.count('\n') + 1)
        .arg(before.size() - lineStart + 1);
}

} // namespace

QByteArray toJson(const recipe::Recipe &recipe)
{
    QJsonArray steps;
    for (const Step &step : recipe)
        steps.append(stepJson(step));
    // The version is the constant this program writes, so a file it saves always reads back under
    // the same version check.
    return QJsonDocument(QJsonObject{{kVersionKey, kVersion}, {kStepsKey, steps}})
        .toJson(QJsonDocument::Indented);
}

recipe::Recipe fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw AppError(QStringLiteral("no es JSON (%1)").arg(placeOf(json, error.offset)));
    if (!document.isObject())
        throw AppError(QStringLiteral("no es una receta: el archivo no es un objeto JSON"));
    const QJsonObject top = document.object();
    // Only "versión" and "pasos" may appear at the top level, so a misspelt name there is refused
    // as well.
    for (const QString &key : top.keys()) {
        if (key != kVersionKey && key != kStepsKey)
            throw AppError(QStringLiteral("trae «%1», que no es un dato de una receta").arg(key));
    }
    const QJsonValue version = top.value(kVersionKey);
    // The version must be a whole number of at least 1. The string "1" or the number 1.5 is
    // refused.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::trunc(version.toDouble()))
        throw AppError(QStringLiteral("no dice su versión («%1»)").arg(kVersionKey));
    if (version.toInt() > kVersion)
        throw AppError(QStringLiteral("es de la versión %1, más nueva que la que este programa lee (%2)")
                           .arg(version.toInt())
                           .arg(kVersion));
    const QJsonValue steps = top.value(kStepsKey);
    if (!steps.isArray())
        throw AppError(QStringLiteral("no trae la lista de pasos («%1»)").arg(kStepsKey));
    recipe::Recipe recipe;
    int number = 0;
    // Steps are numbered from 1 in file order, the number that refusals report. An empty "pasos"
    // array gives an empty recipe.
    for (const QJsonValue &step : steps.toArray()) {
        ++number;
        if (!step.isObject())
            throw AppError(QStringLiteral("el paso %1 no es un objeto JSON").arg(number));
        recipe.push_back(readStep(step.toObject(), number));
    }
    return recipe;
}

recipe::Recipe read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("No se pudo leer la receta «%1»: %2").arg(path, ioerror::message(errno)));
    // A refusal from fromJson is thrown again with the path in front, so the user sees which file
    // it came from.
    try {
        return fromJson(file.readAll());
    } catch (const AppError &refused) {
        throw AppError(QStringLiteral("La receta «%1» no se puede usar: %2").arg(path, refused.message()));
    }
}

void write(const QString &path, const recipe::Recipe &recipe)
{
    const QByteArray json = toJson(recipe);
    // The JSON is fully built before save is called, so the callback only writes the bytes already
    // in hand.
    savedfile::save(path, [&json](QIODevice &device) { savedfile::writeAll(device, json); });
}

} // namespace recipefile
