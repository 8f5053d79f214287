#pragma once

#include "io/FileNotes.h"

#include <QLabel>

class Observations;
class RecordTable;

// The status line under the listing grid: how many lines the table holds and how many observations
// there are, on how many lines ("100.000 líneas · 37 observaciones en 12 líneas · F8 siguiente"),
// or that there are none ("300 líneas · sin observaciones"). Numbers carry the regional thousands
// separator. It follows the observations, which change with every change of the table. What the
// load did to the file as a whole follows ("300 líneas · sin observaciones · Leído como UTF-8 y
// convertido a Windows-1252"). Long notes never widen the window: the line is cut where its room
// ends, and its tooltip holds it whole, as does the list of observations.
class ObservationStatus : public QLabel {
    Q_OBJECT

public:
    ObservationStatus(const RecordTable &table, const Observations &observations, QWidget *parent = nullptr);

    // The text for `lines` lines with `count` observations on `observedLines` of them.
    static QString summary(int lines, int count, int observedLines);

    // The notes of the load, shown for as long as the window.
    void setFileNotes(const FileNotes &notes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    const RecordTable &m_table;
    const Observations &m_observations;
    FileNotes m_fileNotes;
    QString m_counts; // the text before the notes, which asks for room of its own
};
