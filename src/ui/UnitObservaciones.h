#pragma once

#include "checks/Observations.h"
#include "io/FileNotes.h"

#include <QDialog>

#include <array>
#include <optional>

class ObservationListModel;
class QPushButton;
class QTableView;
class RecordTable;

// The list of observations "Observaciones": what the load did to the file as a whole (`fileNotes`),
// then every cell of `table` with an observation, in line order (N°, field caption, value, reason)
// in `DBGrid1`. Enter or a double click on a row closes the
// window with that cell chosen, for the listing to show it. "&Guardar lista..." asks for a file name
// and writes the list there (observationlist::write); a failure shows its box and the window stays.
// "&Descartar observación" closes it with the cell chosen to dismiss what the reader saw of it,
// which the listing does. "Co&rregir" and "Corregir &todas (N)", offered where the cell has a certain
// fix, close it with the cell chosen to write its fix, or every observation's fix of the same kind,
// which the listing does. "&Cerrar" and Escape close it with nothing chosen. Nothing of the table
// changes here.
class TFrmObservaciones : public QDialog {
    Q_OBJECT

public:
    TFrmObservaciones(const RecordTable &table, const Observations &observations,
                      const FileNotes &fileNotes = {}, QWidget *parent = nullptr);

    // The cell chosen by Enter or a double click; none when the window was closed otherwise.
    std::optional<ObservationCell> chosen() const { return m_chosen; }
    // Whether the chosen cell's reader note is to be dismissed rather than shown.
    bool dismissChosen() const { return m_dismiss; }
    // Whether the chosen cell's fix is to be written, or every fix of its kind.
    enum class FixChoice { None, Cell, AllOfKind };
    FixChoice fixChosen() const { return m_fix; }

    QTableView *DBGrid1;
    QPushButton *BitBtn1; // "&Guardar lista..."
    QPushButton *BitBtn2; // "&Cerrar"
    QPushButton *BitBtn3; // "&Descartar observación"
    QPushButton *BitBtn4; // "Co&rregir"
    QPushButton *BitBtn5; // "Corregir &todas (N)"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BitBtn1Click();
    void choose(const QModelIndex &index);
    void offerActions();

    const RecordTable &m_table;
    const Observations &m_observations;
    FileNotes m_fileNotes;
    ObservationListModel *m_model;
    std::optional<ObservationCell> m_chosen;
    bool m_dismiss = false;
    FixChoice m_fix = FixChoice::None;
    std::array<int, 4> m_fixCounts{-1, -1, -1, -1}; // per kind of fix, counted when first asked
};
