/*
 * Builds the Spanish texts shown for a slip finding: the note naming lines, stretch, shift and
 * direction, the realigned example line, the dropped values, and the closing question. offerText
 * calls the other three in that order, each reading only the finding. Rows are stored from 0 and
 * shown from 1; field positions are shown as stored.
 */
#include "checks/SlipNote.h"

#include "model/FieldCatalogue.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <QStringList>

#include <algorithm>

namespace slips {

namespace {

QString linesText(const std::vector<int> &rows)
{
    if (rows.size() == 1)
        return QStringLiteral("Línea %1").arg(rows.front() + 1);
    const int first = rows.front() + 1;
    const int last = rows.back() + 1;
    if (std::size_t(last - first + 1) == rows.size())
        return QStringLiteral("Líneas %1 a %2").arg(first).arg(last);
    return QStringLiteral("%1 líneas entre la %2 y la %3").arg(rows.size()).arg(first).arg(last);
}

// In « », so that a value holding " reads plainly.
QString quoted(const QByteArray &text)
{
    return QStringLiteral("«%1»").arg(cp1252::toUnicode(text));
}

QString valueText(const QByteArray &text)
{
    // An all-whitespace or empty value is called a blank instead of being shown as empty quotes.
    if (text.trimmed().isEmpty())
        return QStringLiteral("un blanco");
    return quoted(text);
}

QString fillerText(Filler filler)
{
    // Zeros and blanks together fall through to the shared sentence below, which also answers any
    // value the switch does not name.
    switch (filler) {
    case Filler::Zeros:
        return QStringLiteral("esos campos traen 0");
    case Filler::Blanks:
        return QStringLiteral("esos campos están en blanco");
    case Filler::ZerosAndBlanks:
        break;
    }
    return QStringLiteral("esos campos traen 0 o están en blanco");
}

} // namespace

QString noteText(const SlipFinding &finding)
{
    const Slip &slip = finding.slip;
    // What the example line holds where the slip shows: the cell that fits worst as read, and the
    // stray values, in field order.
    std::vector<std::pair<int, QByteArray>> shown;
    // A zero evidence position names no field and is left out.
    if (finding.evidence != 0)
        shown.emplace_back(finding.evidence, finding.evidenceText);
    // The example's dropped values lie on consecutive fields from the slip's first dropped field.
    for (int i = 0; i < int(finding.exampleDropped.size()); ++i)
        shown.emplace_back(slip.firstDropped() + i, finding.exampleDropped[std::size_t(i)]);
    // Sorted by field so the clauses read in field order; only the first says "el campo", the rest
    // just "el".
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList parts;
    for (const auto &[position, text] : shown) {
        parts.append(
            (parts.isEmpty() ? QStringLiteral("el campo %1 trae %2") : QStringLiteral("el %1 trae %2"))
                .arg(position)
                .arg(valueText(text)));
    }
    // Any shift other than 1 is worded as two columns.
    QString note =
        QStringLiteral("%1: desde el campo %2 al %3 los valores parecen estar %4 a la %5")
            .arg(linesText(finding.rows))
            .arg(slip.from)
            .arg(slip.to)
            .arg(slip.shift == 1 ? QStringLiteral("una columna") : QStringLiteral("dos columnas"),
                 slip.direction == Direction::Left ? QStringLiteral("izquierda") : QStringLiteral("derecha"));
    // What one line shows is said of that line unless every line shows it.
    if (!parts.isEmpty() && !finding.shownOnEveryLine)
        note += QStringLiteral(" (en la línea %1, %2)")
                    .arg(finding.exampleRow + 1)
                    .arg(parts.join(QStringLiteral(", ")));
    else if (!parts.isEmpty())
        note += QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
    note += QLatin1Char('.');
    // A start range is added only when fromLow lies below from, and an end range only when toHigh
    // lies above to.
    if (finding.fromLow < slip.from)
        note += QStringLiteral(" El tramo empieza en algún punto entre %1 y %2: %3.")
                    .arg(finding.fromLow)
                    .arg(slip.from)
                    .arg(fillerText(finding.fromFiller));
    if (finding.toHigh > slip.to)
        note += QStringLiteral(" El tramo termina en algún punto entre %1 y %2: %3.")
                    .arg(slip.to)
                    .arg(finding.toHigh)
                    .arg(fillerText(finding.toFiller));
    return note;
}

QString exampleText(const SlipFinding &finding)
{
    QStringList lines{QStringLiteral("Así quedaría la línea %1:").arg(finding.exampleRow + 1)};
    // Goes only as far as both lists reach; entry i is field from + i, and unchanged fields are
    // skipped, so 3 changed fields give 4 lines with the heading.
    for (std::size_t i = 0; i < finding.exampleBefore.size() && i < finding.exampleAfter.size(); ++i) {
        const QByteArray &before = finding.exampleBefore[i];
        const QByteArray &after = finding.exampleAfter[i];
        if (before == after)
            continue;
        lines.append(QStringLiteral("%1: %2 → %3")
                         .arg(catalogue::caption(finding.slip.from + int(i)))
                         .arg(quoted(before), quoted(after)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString droppedText(const SlipFinding &finding)
{
    // Empty when nothing is dropped, which lets offerText leave the paragraph out.
    if (finding.droppedCount == 0)
        return {};
    QStringList values;
    for (const DroppedValue &value : finding.kept)
        values.append(QStringLiteral("línea %1, campo %2: %3")
                          .arg(value.row + 1)
                          .arg(value.position)
                          .arg(valueText(value.text)));
    QString text =
        QStringLiteral("La realineación quitaría %1: %2")
            .arg(finding.droppedCount == 1 ? QStringLiteral("este valor") : QStringLiteral("estos valores"),
                 values.join(QStringLiteral("; ")));
    // kept can hold fewer values than droppedCount; the rest are only counted: 5 dropped with 2
    // kept appends "y 3 más".
    if (const int more = finding.droppedCount - int(finding.kept.size()); more > 0)
        text += QStringLiteral(" y %1 más").arg(more);
    return text + QLatin1Char('.');
}

QString offerText(const SlipFinding &finding)
{
    QStringList parts{noteText(finding), exampleText(finding)};
    if (const QString dropped = droppedText(finding); !dropped.isEmpty())
        parts.append(dropped);
    parts.append(QStringLiteral("¿Realinear %1?")
                     .arg(regional::counted(qint64(finding.rows.size()), u"línea", u"líneas")));
    return parts.join(QLatin1Char('\n'));
}

} // namespace slips
