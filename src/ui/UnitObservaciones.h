#pragma once

#include "checks/ObservationSummary.h"
#include "checks/Observations.h"
#include "io/FileNotes.h"

#include <QDialog>

#include <array>
#include <optional>

class ObservationListModel;
class ObservationSummaryModel;
class QListView;
class QPushButton;
class QTableView;
class RecordTable;

// The list of observations "Observaciones": what the load did to the file as a whole (`fileNotes`),
// then every cell of `table` with an observation, in line order (N°, field caption, value, reason)
// in `DBGrid1`. Above it, "Re&sumen" (`ListBox1`) counts them by field and kind of fault
// (ObservationSummary); choosing one of its rows lists only those observations, its first row
// "Todas" every one. Enter or a double click on a row closes the
// window with that cell chosen, for the listing to show it. "&Guardar lista..." asks for a file name
// and writes the list there (observationlist::write); a failure shows its box and the window stays.
// "&Descartar observación" closes it with the cell chosen to dismiss what the reader saw of it,
// which the listing does. "Co&rregir" and "Corregir &todas (N)", offered where the cell has a certain
// fix, close it with the cell chosen to write its fix, or, for "Corregir &todas (N)", the fixes of
// fixAllCells(): under "Todas" every observation's fix of the same kind as the cell's, under a row of
// the summary the fixes of the observations listed, which the listing does. "&Cerrar" and Escape
// close it with nothing chosen. Nothing of the table changes here.
class TFrmObservaciones : public QDialog {
    Q_OBJECT

public:
    TFrmObservaciones(const RecordTable &table, const Observations &observations,
                      const FileNotes &fileNotes = {}, QWidget *parent = nullptr);

    // The cell chosen by Enter or a double click; none when the window was closed otherwise.
    std::optional<ObservationCell> chosen() const { return m_chosen; }
    // Whether the chosen cell's reader note is to be dismissed rather than shown.
    bool dismissChosen() const { return m_dismiss; }
    // Whether the chosen cell's fix is to be written, or those of fixAllCells().
    enum class FixChoice { None, Cell, AllOfKind };
    FixChoice fixChosen() const { return m_fix; }
    // The cells "Corregir todas" writes the fixes of, and what they are, for the undo step's name
    // ("texto en UTF-8", "[64] Renta imp. fonasa · número con punto decimal").
    QList<ObservationCell> fixAllCells() const;
    QString fixAllName() const;
    // The one field of those cells, under a row of the summary; 0 under "Todas".
    int fixAllField() const;

    // Where the window stands: the summary's row and the list's current row, to open it again there.
    struct Place {
        std::optional<ObservationSummary::Key> group; // none: "Todas"
        std::optional<ObservationCell> cell;          // none: a file note, or nothing listed
        int row = 0;                                  // the list's row, for a file note
    };
    Place place() const;
    // Stands where `place` says, as near as the observations now allow: the group, or the next one
    // in the summary's order, and the cell, or the next one listed.
    void restore(const Place &place);

    QListView *ListBox1; // the summary
    QTableView *DBGrid1;
    QPushButton *BitBtn1; // "&Guardar lista..."
    QPushButton *BitBtn2; // "&Cerrar"
    QPushButton *BitBtn3; // "&Descartar observación"
    QPushButton *BitBtn4; // "Co&rregir"
    QPushButton *BitBtn5; // "Corregir &todas (N)"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn1Click();
    void choose(const QModelIndex &index);
    void offerActions();
    // Lists the observations of the summary's current row.
    void showGroup();
    std::optional<ObservationSummary::Key> currentGroup() const;
    // The kind of the chosen cell's fix; none without one.
    std::optional<servicechecks::FixKind> chosenKind() const;

    const RecordTable &m_table;
    const Observations &m_observations;
    FileNotes m_fileNotes;
    ObservationSummary m_summary;
    ObservationSummaryModel *m_summaryModel;
    ObservationListModel *m_model;
    std::optional<ObservationCell> m_chosen;
    bool m_dismiss = false;
    FixChoice m_fix = FixChoice::None;
    std::array<int, 4> m_fixCounts{-1, -1, -1, -1}; // per kind of fix, counted when first asked
};
