#pragma once

#include "checks/Observations.h"
#include "compare/MonthComparison.h"
#include "io/FileNotes.h"
#include "model/LineLayout.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class NoticeListModel;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;
class QTableView;
class RecordTable;
class RecordTableModel;

// "Comparación con el mes anterior": the notices of the listing's file against last month's, which
// the service accepted (monthcompare), listed as the observations are. At the top, what was compared
// with and what the reader did to that file; "Re&sumen" (`ListBox1`) counts the notices by kind and
// field, its first row "Todos" every one, and choosing a row lists only those; the list `DBGrid1`
// below (N°, field, value, notice). Enter or a double click on a notice of a line here closes the
// window with that cell chosen, for the listing to show it. "&Guardar lista..." asks for a file name
// and writes the list there (noticelist::write); a failure shows its box and the window stays.
// "&Cerrar" and Escape close it with nothing chosen. Nothing of either table changes here.
class TFrmComparar : public QDialog {
    Q_OBJECT

public:
    // Compares `table` (the listing's) with `other`, read from `otherPath` with `otherNotes`; both
    // tables must outlive the window and stand still while it is open.
    TFrmComparar(const RecordTable &table, const RecordTable &other, const QString &otherPath,
                 const FileNotes &otherNotes = {}, QWidget *parent = nullptr);

    // The listing's command "Comparar con...": asks for last month's file with the platform's open
    // dialog and reads it as the listing reads its own, in `layout` or, when the file plainly has the
    // other one, in that (which its notes then say); then tints the notices in `grid`'s cells (until
    // the next comparison) and shows the window modally. Answers the cell chosen, for the listing to
    // show; none when the dialog was cancelled, the file could not be read (its error box has been
    // shown over `parent`) or nothing was chosen.
    static std::optional<ObservationCell> compareWithFile(QWidget *parent, RecordTableModel &grid,
                                                          linelayout::Layout layout);

    const monthcompare::Comparison &comparison() const { return m_comparison; }
    // The cell chosen by Enter or a double click; none when the window was closed otherwise.
    std::optional<ObservationCell> chosen() const { return m_chosen; }

    QLabel *Label1;      // what was compared with
    QListView *ListBox1; // the summary
    QTableView *DBGrid1;
    QPushButton *BitBtn1; // "&Guardar lista..."
    QPushButton *BitBtn2; // "&Cerrar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BitBtn1Click();
    void choose(const QModelIndex &index);
    void showGroup();

    const RecordTable &m_table;
    monthcompare::Comparison m_comparison;
    QList<monthcompare::Group> m_groups;
    QStringList m_heading;
    QStringListModel *m_summaryModel;
    NoticeListModel *m_model;
    std::optional<ObservationCell> m_chosen;
};
