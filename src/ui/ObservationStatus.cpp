/*
 * Shows under the grid how many lines the table holds and a summary of its observations, followed
 * by the load's file notes, in a label that repaints whenever the observations change. refresh
 * builds the text and keeps the counts part apart in m_counts, so that sizeHint can ask for room
 * for the counts whole plus only the start of the notes. paintEvent draws the text itself, cut
 * with an ellipsis where the label's room ends, and the tooltip carries it whole.
 */
#include "ui/ObservationStatus.h"

#include "checks/Observations.h"
#include "model/RecordTable.h"
#include "util/Regional.h"

#include <QPainter>

#include <algorithm>

using regional::counted;

ObservationStatus::ObservationStatus(const RecordTable &table, const Observations &observations,
                                     QWidget *parent)
    : QLabel(parent), m_table(table), m_observations(observations)
{
    setObjectName(QStringLiteral("StatusObservaciones"));
    setContentsMargins(6, 2, 6, 2);
    // Connected before the first refresh, so the label has its text at once and then follows every
    // later change.
    connect(&observations, &Observations::changed, this, &ObservationStatus::refresh);
    refresh();
}

QString ObservationStatus::summary(int lines, int count, int observedLines)
{
    const QString separator = QStringLiteral(" · ");
    const QString linesText = counted(lines, QStringLiteral("línea"), QStringLiteral("líneas"));
    // With no observations the observed-lines count is left out, since it would always read zero.
    if (count == 0)
        return linesText + separator + QStringLiteral("sin observaciones");
    return linesText + separator
           + counted(count, QStringLiteral("observación"), QStringLiteral("observaciones"))
           + QStringLiteral(" en ")
           + counted(observedLines, QStringLiteral("línea"), QStringLiteral("líneas")) + separator
           + QStringLiteral("F8 siguiente");
}

void ObservationStatus::setFileNotes(const FileNotes &notes)
{
    m_fileNotes = notes;
    refresh();
}

void ObservationStatus::refresh()
{
    // Asking for the counts would check every line at once: the lines are painted first.
    QString text = m_observations.isChecking()
                       ? counted(m_table.rowCount(), QStringLiteral("línea"), QStringLiteral("líneas"))
                             + QStringLiteral(" · revisando...")
                       : summary(m_table.rowCount(), m_observations.count(), m_observations.lineCount());
    // Kept without the notes so sizeHint can measure the counts alone.
    m_counts = text;
    for (const FileNote &note : m_fileNotes)
        text += QStringLiteral(" · ") + note.text;
    setText(text);
    // An empty string clears the tooltip when there are no notes, since the counts always fit.
    setToolTip(m_fileNotes.isEmpty() ? QString() : text);
    // The size hint depends on the text just set, so the layout must ask for it again.
    updateGeometry();
}

QSize ObservationStatus::sizeHint() const
{
    // The counts whole, and room for the start of the notes.
    constexpr int kNoteCharacters = 40;
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    const int counts = metrics.horizontalAdvance(m_counts);
    // For example, with counts 200 px wide and an average character of 6 px, the label asks for at
    // most 200 + 240 = 440 px, or less when the whole text is shorter.
    const int wanted =
        std::min(metrics.horizontalAdvance(text()), counts + kNoteCharacters * metrics.averageCharWidth());
    return {wanted + margins.left() + margins.right(), QLabel::sizeHint().height()};
}

QSize ObservationStatus::minimumSizeHint() const
{
    // Only the margins, so the layout may shrink the label to nothing; paintEvent then elides
    // whatever remains.
    return {contentsMargins().left() + contentsMargins().right(), QLabel::minimumSizeHint().height()};
}

void ObservationStatus::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, alignment().toInt(),
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
