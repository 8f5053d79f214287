#pragma once

#include "checks/Observations.h"
#include "checks/Slip.h"
#include "io/FileNotes.h"
#include "model/LineLayout.h"
#include "model/RecordTable.h"
#include "platform/SaveTarget.h"
#include "ui/ListingCommands.h"
#include "ui/UnitObservaciones.h"
#include "ui/export/GenExport.h"

#include <QDialog>
#include <QFuture>
#include <QThreadPool>

#include <memory>
#include <vector>

class QAction;
class QBoxLayout;
class QMenu;
class ObservedLinesFilter;
class QToolButton;
class QLabel;
class ObservationStatus;
class RecordGrid;
class RecordTableModel;
class TableHistory;

// The listing window: every line of the loaded declaration file in the grid `DBGrid1`, the button
// bar `Panel1` and the grid's and code menus. The window owns the record table `RxMem`; load() fills
// it before the window is shown, and closing the window closes it. The layout is the one chosen in
// the format dialog, in which the file is read and "Crear &Arch." writes it back.
//
// The status line names the file that was opened, then where it was last written. "Crear &Arch."
// asks first while observations remain, and before it replaces an existing file.
//
// Every cell the service would refuse is marked in the grid (`m_observations`, checked against the
// code tables of Tarvinel.cfg as it is when the window is made and after each code-table edit); the
// status line under the grid counts them and "O&bservaciones" lists them. "Corregir" (F9) writes the
// current cell's certain fix, "Corregir todas (N)" (Shift+F9) every observation's fix of the same kind,
// each as one step; the status line says how many cells changed. "Sólo líneas con observaciones"
// (Ctrl+Shift+O) shows only the lines with an observation, each with its own "N°", and Ctrl+Alt+O
// only those with one in the current cell's field; F8 moves among them and the status line says how
// many are shown. Every command works on the lines shown (a mass modification, a replacement, a
// pasted block, "Corregir todas"), but for the second contracts, which compare each line with the
// one before it in the file. The file written holds every line.
//
// Every change to the lines is one step of the window's history: "Deshacer" (Ctrl+Z) and "Rehacer"
// (Ctrl+Y, Ctrl+Shift+Z) take it back and do it again, the line it touched made current. Closing
// asks first when the lines are not as the file was last written or loaded: OK closes and discards
// the changes, Cancel keeps the window open.
//
// "Reemplazar" (Ctrl+H) puts a new value into one field of the lines chosen; "Copiar" (Ctrl+C) and
// "Pegar" (Ctrl+V) copy the selected cells as tab-separated text and paste one value into every
// selected cell or a block from the current cell, all of it or nothing. Each is one step and says
// in the status line how many lines it changed, or what was refused. The status line also shows
// the reason of the current cell's observation.
class TFrmTarvinel : public QDialog {
    Q_OBJECT

public:
    explicit TFrmTarvinel(linelayout::Layout layout, QWidget *parent = nullptr);
    ~TFrmTarvinel() override;

    // Reads the declaration file at `path` into `RxMem` in the window's layout, before the window is
    // shown. It fails as declaration::read() does; a window whose load failed is to be discarded.
    // What the reader did to the file as a whole, followed by `notes` (what the caller did before),
    // heads the list of observations and follows the status line.
    void load(const QString &path, const FileNotes &notes = {});
    const FileNotes &fileNotes() const { return m_fileNotes; }

    RecordTable &RxMem();
    linelayout::Layout layout() const { return m_layout; }

    // Whether closing now would ask before it discards changes.
    bool hasUnsavedChanges() const;
    TableHistory &history() const { return *m_history; }

public Q_SLOTS:
    // Closes the window; a question first when there are unsaved changes.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The commands' table names their handlers and enabled-when.
    friend std::span<const listingcommands::Command> listingcommands::table();

    // The commands' handlers, which listingcommands::table() gives their captions, keys and places.
    // Each runs from its action (see command()), after any pending grid edit has been stored, inside
    // the error boundary.
    void SpeedButton1Click();  // "Crear &Arch."
    void SpeedButton3Click();  // "&Tarvinel"
    void SpeedButton5Click();  // "E&xcel"
    void SpeedButton6Click();  // "&Modificar", also on a double click
    void SpeedButton7Click();  // "&Eliminar"
    void SpeedButton2Click();  // "C&ódigos"
    void SpeedButton9Click();  // "Masi&va"
    void SpeedButton11Click(); // "2° Contra."
    void SpeedButton8Click();  // help
    void SpeedButton10Click(); // About
    void SpeedButton4Click();  // close
    void Agregar1Click();
    void Buscar1Click();
    void Observaciones1Click();
    void Deshacer1Click();
    void Rehacer1Click();
    void Descartar1Click();
    void Realinear1Click();
    void Reemplazar1Click();
    void Copiar1Click();
    void Pegar1Click();
    void Corregir1Click();
    void CorregirTodas1Click();
    void SoloObservadas1Click();
    void SoloCampo1Click();
    void Comparar1Click();
    void GuardarReceta1Click();
    void AplicarReceta1Click();
    void CodeMenuItemClick(int item);
    void DBGrid1ContextMenu(const QPoint &pos);

    // The commands' enabled-when.
    bool canUndo() const;
    bool canRedo() const;
    bool hasSlip() const { return m_slip.has_value(); }
    bool currentCellHasNote() const;
    bool currentCellHasFix() const { return currentFixKind().has_value(); }
    std::optional<servicechecks::FixKind> currentFixKind() const;

    void buildControls();
    void buildStatusLine(QBoxLayout &outer);
    void buildCommands();
    void buildGridMenu();
    void connectSignals();
    // Looks on another thread for a stretch of fields slipped a column on many lines of the
    // separated file just loaded (it reads the file again: a second at 100 000 slipped lines); a
    // finding shows as a note of the file and offers "Realinear", unless a line was added or
    // deleted meanwhile.
    void lookForSlip();
    void showSlip(slips::SlipFinding finding);
    // The finding no longer fits the lines (one was added or deleted, or they were realigned): its
    // note and offer go, and come back when the step is undone.
    void forgetSlip();
    // Says `text` in the status line, until the grid's current cell moves.
    void tell(const QString &text);
    // The current cell's reason in the status line, when it has one.
    void showCurrentReason();
    // "mostrando 12 de 100.000 líneas" while only some lines are shown.
    // Shows every line, or those with an observation (in `field` when it is a field's position).
    void filterLines(bool on, int field);
    void showShownLines();
    // The lines with a selected cell, in order.
    std::vector<int> selectedRows() const;
    // Dismisses what the reader saw of the cell, as one step.
    void dismissNote(int row, int position);
    // Writes the cell's certain fix / every observation's fix of the same kind, as one step.
    void fixCell(int row, int position);
    void fixAllLike(int row, int position);
    // Writes the fixes of `cells`, `what` they are ("texto en UTF-8"), as one step.
    // `field`: the one field whose cells these are, 0 for every field; a recipe replays it so.
    void fixAll(const QList<ObservationCell> &cells, const QString &what, int field);
    // Writes the cells' fixes and says in the status line how many cells changed; answers that.
    int fixCells(const QList<ObservationCell> &cells);
    // The cells with a fix of `kind` on the lines shown.
    QList<ObservationCell> shownCellsOfKind(servicechecks::FixKind kind) const;
    // "Quedan 155 observaciones en 41 líneas. ... ¿Crear el archivo igual?"
    QString remainingObservationsQuestion() const;
    // One command of the window, `row` of the commands' table: an action shared by its bar button, its
    // menu item and its keys, which work wherever the focus is in the window. Triggered, it stores a
    // pending grid edit (a value the field refuses stops it) and runs the row's handler through
    // guardedAction(); what the handler changes in the lines is one step of the history, named by
    // the handler or by the row's text (its hint when it has none).
    QAction *command(const listingcommands::Command &row);
    // The bar button of `command`, captioned as `row` says, or only its picture.
    QToolButton *addButton(const listingcommands::Command &row, QAction *command);
    // The action of the command that `handler` runs.
    QAction *action(void (TFrmTarvinel::*handler)()) const;
    // Asks the enabled-when of the commands that ask it `when`.
    void updateCommands(listingcommands::Enabled when);

    RecordTable m_table;
    TableHistory *m_history = nullptr;
    Observations m_observations;
    TGenExport GenExport1{this};
    linelayout::Layout m_layout;
    // Held here rather than left to the window's children, which outlive every member: declared
    // after the table, the grid goes before its model and the model before the table they read.
    std::unique_ptr<RecordTableModel> m_model;
    std::unique_ptr<ObservedLinesFilter> m_lines;
    std::unique_ptr<RecordGrid> DBGrid1;
    QWidget *Panel1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QLabel *m_place = nullptr;      // the status line's file: opened, or last written
    QLabel *m_message = nullptr;    // the status line's word on the current cell or the last command
    bool m_told = false;            // m_message holds a command's word, kept until the cell moves
    savetarget::FileStamp m_opened; // the file as read or last written
    ObservationStatus *m_status = nullptr;
    FileNotes m_fileNotes;
    QString m_path; // the file read
    std::optional<slips::SlipFinding> m_slip;
    QFuture<std::optional<slips::SlipFinding>> m_slipLook; // the look for a slip
    int m_linesMoved = 0;                                  // lines added or deleted since the load
    QList<QAction *> m_commands;                           // the rows of listingcommands::table()
    QLabel *m_shownLines = nullptr;       // the status line's count of the lines shown, while filtered
    TFrmObservaciones::Place m_listPlace; // where the list of observations stood when it closed
    bool m_shown = false;
    // Declared last, so gone first: it waits for the look to have handed its finding over. Qt 6.4's
    // then(context) reads the context on the worker thread, so the window must outlive that.
    QThreadPool m_slipPool;
};
