/*
 * Turns recipe steps into the sentences the recipe window lists, and converts a number field's
 * value between the regional form the grid types and the point form a step keeps. describe picks
 * one sentence per StepKind, quoting values through cp1252 and naming fields by their catalogue
 * caption. keptValue and typedValue undo each other, and both pass text fields and empty values
 * through unchanged.
 */
#include "recipe/RecipeStep.h"

#include "checks/CertainFixes.h"
#include "checks/ServiceChecks.h"
#include "model/FieldCatalogue.h"
#include "util/Cp1252.h"
#include "util/Regional.h"
#include "util/TextUtils.h"

namespace recipe {

namespace {

// The value's cp1252 bytes read as Unicode, between guillemets.
QString quoted(QByteArrayView text)
{
    return QStringLiteral("«%1»").arg(cp1252::toUnicode(text));
}

QString caption(int position)
{
    return catalogue::caption(position).toString();
}

// "12.345.678-5", as the clerk writes a RUT.
QString rutText(double rut)
{
    // qint64 drops any fraction; the plain digits feed the check character, while the shown number
    // takes the regional locale's grouping, as in "12.345.678" before the dash.
    const QByteArray digits = QByteArray::number(qint64(rut));
    return QStringLiteral("%1-%2").arg(regional::locale().toString(qint64(rut)),
                                       QChar::fromLatin1(checkCharacterOf(digits)));
}

bool isNumber(int position)
{
    // Every kind other than Text counts as a number, so both conversions apply to every non-text
    // field.
    return catalogue::field(position).kind != FieldKind::Text;
}

} // namespace

QByteArray keptValue(int position, const QByteArray &typed)
{
    // An empty value stays empty, so a blanked cell is not kept as 0.
    if (!isNumber(position) || typed.isEmpty())
        return typed;
    const std::optional<double> number = regional::regionalNumber(typed);
    // A typed text that does not read as a regional number is kept as typed; 'g' with 17 digits
    // keeps the double exactly, so a value typed "1,5" under a comma setting is kept as "1.5".
    return number ? QByteArray::number(*number, 'g', 17) : typed;
}

QByteArray typedValue(int position, const QByteArray &kept)
{
    if (!isNumber(position) || kept.isEmpty())
        return kept;
    return regional::generalText(kept.toDouble());
}

QString describe(const Step &step)
{
    switch (step.kind) {
    case StepKind::FixAll: {
        const QString kind = certainfixes::kindName(step.fix);
        // Position 0 stands for every field, so the sentence names no caption.
        if (step.position == 0)
            return QStringLiteral("Corregir todas: %1").arg(kind);
        return QStringLiteral("Corregir todas: %1 en %2").arg(kind, caption(step.position));
    }
    case StepKind::Replace: {
        // A Replace without `found` matches any value, and only Observed adds the words about
        // lines.
        const QString found = step.found ? quoted(*step.found) : QStringLiteral("todo valor");
        const QString lines =
            step.lines == Lines::Observed ? QStringLiteral(" en las líneas con observación") : QString();
        return QStringLiteral("Reemplazar %1 %2 por %3%4")
            .arg(caption(step.position), found, quoted(step.value), lines);
    }
    case StepKind::Mass:
        return QStringLiteral("Masiva: %1 %2").arg(caption(step.position), quoted(step.value));
    case StepKind::Realign:
        return QStringLiteral("Realinear los campos %1 al %2, %3 %4")
            .arg(step.slip.from)
            .arg(step.slip.to)
            .arg(regional::counted(step.slip.shift, u"columna", u"columnas"),
                 step.slip.direction == slips::Direction::Left ? QStringLiteral("a la derecha")
                                                               : QStringLiteral("a la izquierda"));
    case StepKind::SecondContracts:
        return QStringLiteral("2° Contra.");
    case StepKind::Dismiss:
        return QStringLiteral("Descartar observación: %1 en %2")
            .arg(servicechecks::faultName(step.fault), caption(step.position));
    case StepKind::Worker:
        return QStringLiteral("RUT %1%2: %3 %4")
            .arg(rutText(step.rut), step.secondContract ? QStringLiteral(" (2° contrato)") : QString(),
                 caption(step.position), quoted(step.value));
    }
    // Reached only for a kind outside the enumerators; such a step lists as an empty string.
    return {};
}

} // namespace recipe
