/*
 * Runs the listing window over a RecordTable read from a declaration file, with its Observations,
 * a TableHistory for undo and a filter that can hide lines without observations. Each command
 * comes from a row of listingcommands::table(), turned into one QAction with its button and menu
 * entry. Every trigger commits the cell editor, then runs the handler inside a
 * TableHistory::Command named after it. Handlers change the table, record the change in the
 * history (often with recipe steps that can be replayed in another file) and report through tell.
 * A background look for slipped columns starts on first show.
 */
#include "ui/UnitDespTarvinel.h"

#include "checks/CertainFixes.h"
#include "checks/SlipFinder.h"
#include "checks/SlipNote.h"
#include "checks/SlipRealignment.h"
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"
#include "model/FieldCatalogue.h"
#include "model/TableOperations.h"
#include "platform/ActionGuard.h"
#include "platform/Boxes.h"
#include "platform/Platform.h"
#include "platform/SaveTarget.h"
#include "recipe/RecipeFile.h"
#include "recipe/RecipeReplay.h"
#include "ui/CodeMenu.h"
#include "ui/GridClipboard.h"
#include "ui/HelpWindow.h"
#include "ui/ObservationStatus.h"
#include "ui/ObservedLinesFilter.h"
#include "ui/Pictures.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/TableHistory.h"
#include "ui/UnitAcercade.h"
#include "ui/UnitAplicarReceta.h"
#include "ui/UnitBuscar.h"
#include "ui/UnitComparar.h"
#include "ui/UnitModMasiva.h"
#include "ui/UnitObservaciones.h"
#include "ui/UnitReemplazar.h"
#include "ui/codes/UnitModCodTarvinel.h"
#include "ui/editor/UnitDatosTarvinel.h"
#include "ui/widgets/Cp1252Validator.h"
#include "ui/widgets/DialogKit.h"
#include "ui/widgets/RadioGroup.h"
#include "util/Cp1252.h"
#include "util/ProgramInfo.h"
#include "util/Regional.h"
#include "util/WebAddresses.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrentRun>

#include <memory>

namespace {

// kPanelHeight is the button bar's height; kButtonHeight is each button's height, and also the
// width of a button with no caption.
constexpr int kPanelHeight = 49;
constexpr int kButtonHeight = 45;

// The save dialog's first folder, set again on every use.
QString textFileFolder()
{
#ifdef Q_OS_WIN
    // On Windows the first folder is a fixed path; elsewhere it is the user's documents folder.
    return QStringLiteral("C:\\Mis Documentos\\");
#else
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#endif
}

// "300 líneas cambiadas", the number with the regional separator.
QString linesChanged(int count)
{
    // For example, 0 gives "ninguna línea cambió", 1 gives "1 línea cambiada" and 1500 gives
    // "1.500 líneas cambiadas" under a locale whose group separator is a dot.
    if (count == 0)
        return QStringLiteral("ninguna línea cambió");
    return count == 1 ? QStringLiteral("1 línea cambiada")
                      : QStringLiteral("%1 líneas cambiadas").arg(regional::locale().toString(count));
}

} // namespace

TFrmTarvinel::TFrmTarvinel(linelayout::Layout layout, QWidget *parent)
    : QDialog(parent, dialogkit::windowFlags()), m_history(new TableHistory(m_table, this)),
      m_observations(m_table, CodeTables::read(programinfo::codeTableFilePath())), m_layout(layout)
{
    dialogkit::setUp(*this, "FrmTarvinel", QStringLiteral("Listado para Tarvinel"));
    // A separator typed into a text would split its field in two when the file is read back.
    Cp1252Validator::refuseIn(this, cp1252::toUnicode(linelayout::refusedInText(m_layout)));
    buildControls();
    // Where no window manager maximises, the window still covers the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

TFrmTarvinel::~TFrmTarvinel()
{
    // The history, a child, clears its steps as it goes, after the commands it would update.
    m_history->disconnect(this);
}

void TFrmTarvinel::load(const QString &path, const FileNotes &notes)
{
    // The reader's notes come first and the caller's follow. The table is filled before the path,
    // status and stamp are set, so a read that throws leaves those untouched.
    m_fileNotes = declaration::read(path, m_layout, m_table) + notes;
    m_path = path;
    m_status->setFileNotes(m_fileNotes);
    // The stamp of the opened file is handed to savetarget::ask when saving.
    m_opened = savetarget::FileStamp::of(path);
    // The label may be cut, so its tooltip holds the whole path.
    m_place->setText(QStringLiteral("Archivo: %1").arg(QDir::toNativeSeparators(path)));
    m_place->setToolTip(m_place->text());
}

RecordTable &TFrmTarvinel::RxMem()
{
    return m_table;
}

void TFrmTarvinel::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(kPanelHeight);
    // Panel1 is the bar that addButton fills, one tool button for each command row that names a
    // button.
    Panel1 = panel;
    auto *bar = new QHBoxLayout(panel);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->setSpacing(2);
    outer->addWidget(panel);

    // The model, the filter over it and the grid are made in this order, each taking the one
    // before; the filter also reads m_observations.
    m_model = std::make_unique<RecordTableModel>(m_table);
    m_model->setObservations(&m_observations);
    m_lines = std::make_unique<ObservedLinesFilter>(*m_model, m_observations);
    DBGrid1 = std::make_unique<RecordGrid>(*m_model, this, m_lines.get());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    outer->addWidget(DBGrid1.get(), 1);
    buildStatusLine(*outer);

    // The grid must exist first: the first updateCommands runs the enabled checks, and some of
    // them read the grid's current cell.
    buildCommands();
    // The stretch after the buttons packs them at the bar's left.
    bar->addStretch(1);
    buildGridMenu();
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // One entry per code-menu item; the index is captured and looked up again on click.
    for (int item = 0; item < codemenu::kCount; ++item) {
        PopupMenu2->addAction(QString::fromUtf16(codemenu::item(item).text), this,
                              guardedAction(this, [this, item] { CodeMenuItemClick(item); }));
    }
    // Connected last, once every widget and model these signals reach exists.
    connectSignals();
    DBGrid1->setFocus();
}

void TFrmTarvinel::buildStatusLine(QBoxLayout &outer)
{
    auto *statusLine = new QHBoxLayout;
    m_status = new ObservationStatus(m_table, m_observations, this);
    statusLine->addWidget(m_status);
    // Shown only while the filter hides lines; showShownLines sets its text and visibility.
    m_shownLines = new QLabel(this);
    m_shownLines->setObjectName(QStringLiteral("StatusFiltro"));
    m_shownLines->setContentsMargins(6, 2, 6, 2);
    m_shownLines->hide();
    statusLine->addWidget(m_shownLines);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("StatusMensaje"));
    m_message->setContentsMargins(6, 2, 6, 2);
    // A long reason takes the room left and is cut there, leaving the file's name in view.
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 lets the message take the room between the counts and the file's name.
    statusLine->addWidget(m_message, 1);
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("StatusArchivo"));
    m_place->setContentsMargins(6, 2, 6, 2);
    // A long path is cut rather than widen the window past the screen; its tooltip holds it whole.
    m_place->setMinimumWidth(1);
    statusLine->addWidget(m_place);
    outer.addLayout(statusLine);
}

void TFrmTarvinel::buildCommands()
{
    // m_commands[i] is the action for table()[i]; action(), updateCommands and buildGridMenu all
    // rely on that index match.
    for (const listingcommands::Command &row : listingcommands::table())
        m_commands.append(command(row));
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        // Only rows that name a button get one on the bar.
        if (listingcommands::table()[i].button)
            addButton(listingcommands::table()[i], m_commands[i]);
    }
    // Sets the state-dependent commands once now; the connections below refresh them whenever undo
    // or redo becomes available or not.
    updateCommands(listingcommands::Enabled::WithState);

    for (const auto signal : {&TableHistory::canUndoChanged, &TableHistory::canRedoChanged})
        connect(m_history, signal, this, [this] { updateCommands(listingcommands::Enabled::WithState); });
    // "Deshacer Pegar en la línea 5": the step that the command would take back or do again.
    const auto nameStep = [this](void (TFrmTarvinel::*handler)(),
                                 void (TableHistory::*changed)(const QString &)) {
        // Finds the undo or redo action and relabels it from the history's text.
        QAction *command = action(handler);
        // The bare verb is captured once, so each new step text replaces the last one instead of
        // piling up, and an empty step text restores the bare verb.
        connect(m_history, changed, command, [command, verb = command->text()](const QString &step) {
            command->setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
        });
    };
    nameStep(&TFrmTarvinel::Deshacer1Click, &TableHistory::undoTextChanged);
    nameStep(&TFrmTarvinel::Rehacer1Click, &TableHistory::redoTextChanged);
    // A double click on the grid triggers the same action as SpeedButton6Click, so it goes through
    // the same guard and history step.
    connect(DBGrid1.get(), &QAbstractItemView::doubleClicked, action(&TFrmTarvinel::SpeedButton6Click),
            &QAction::trigger);
}

void TFrmTarvinel::buildGridMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Commands are listed in table order. Rows of group None stay out of the menu, and a separator
    // goes between two listed rows whose groups differ.
    auto group = listingcommands::Group::None;
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        const listingcommands::Command &row = listingcommands::table()[i];
        if (row.group == listingcommands::Group::None)
            continue;
        if (group != listingcommands::Group::None && row.group != group)
            PopupMenu1->addSeparator();
        group = row.group;
        PopupMenu1->addAction(m_commands[i]);
    }
    // Offered only where the reader noted something of the cell, or where the cell has a fix; "Corregir
    // todas (12)" says how many cells of the lines shown it would fix.
    QAction *corregirTodas = action(&TFrmTarvinel::CorregirTodas1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, corregirTodas, verb = corregirTodas->text()] {
        // InMenu commands are checked only as the menu opens, since their state depends on the
        // current cell.
        updateCommands(listingcommands::Enabled::InMenu);
        const std::optional<servicechecks::FixKind> kind = currentFixKind();
        if (!kind) {
            corregirTodas->setText(verb);
            return;
        }
        const QString count = regional::locale().toString(shownCellsOfKind(*kind).size());
        corregirTodas->setText(QStringLiteral("%1 (%2)").arg(verb, count));
    });
    // The keys work with the menu closed, where a cell without a fix does nothing.
    connect(PopupMenu1, &QMenu::aboutToHide, this, [this] {
        for (qsizetype i = 0; i < m_commands.size(); ++i) {
            // Only InMenu commands that have a shortcut are turned back on; their handlers, such
            // as Corregir1Click, do nothing on a cell without a fix.
            if (listingcommands::table()[i].enabled == listingcommands::Enabled::InMenu
                && !m_commands[i]->shortcuts().isEmpty())
                m_commands[i]->setEnabled(true);
        }
    });
}

void TFrmTarvinel::connectSignals()
{
    // Inserting or removing a table row bumps m_linesMoved, which makes a slip look still running
    // drop its finding. It also drops a finding already shown, whose rows no longer match the
    // table.
    for (const auto signal : {&RecordTable::rowInserted, &RecordTable::rowRemoved}) {
        connect(&m_table, signal, this, [this] {
            ++m_linesMoved;
            forgetSlip();
        });
    }
    // Any change in the set of lines shown updates the "mostrando" label.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_lines.get(), signal, this, &TFrmTarvinel::showShownLines);
    connect(m_lines.get(), &QAbstractItemModel::layoutChanged, this, &TFrmTarvinel::showShownLines);
    connect(m_lines.get(), &QAbstractItemModel::modelReset, this, &TFrmTarvinel::showShownLines);
    connect(m_history, &TableHistory::stepApplied, this, [this](int row, int position) {
        // After undo or redo the grid shows the step's row; a position below 0 keeps the current
        // column, but never one below column 1.
        DBGrid1->showCell(row, position >= 0 ? position : std::max(DBGrid1->currentCell().column(), 1));
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmTarvinel::showCurrentReason);
    // A recheck after a command leaves the command's word in place.
    connect(&m_observations, &Observations::changed, this, [this] {
        if (!m_told)
            showCurrentReason();
    });
    connect(DBGrid1.get(), &QWidget::customContextMenuRequested, this,
            guardedAction(this, &TFrmTarvinel::DBGrid1ContextMenu));
    // After the cell editor has closed, so that the box does not take its focus while it commits.
    connect(
        m_model.get(), &RecordTableModel::storeRefused, this,
        [this](const QString &message) { boxes::error(this, message); }, Qt::QueuedConnection);
}

QAction *TFrmTarvinel::command(const listingcommands::Command &row)
{
    const QString text = QStringView(row.text).toString();
    const QString hint = QStringView(row.hint).toString();
    // A row without an icon function gets an empty icon.
    auto *action = new QAction(row.icon ? row.icon() : QIcon(), text, this);
    action->setToolTip(hint);
    action->setShortcuts(listingcommands::shortcuts(row.keys));
    action->setCheckable(row.checkable);
    // Added to the window too, so the shortcuts work with the grid's menu closed.
    addAction(action);
    connect(action, &QAction::triggered, this,
            guardedAction(this, [this, handler = row.handler, name = text.isEmpty() ? hint : text] {
                // A value the field refuses keeps the editor open, and the command does not run.
                if (!DBGrid1->finishEditing())
                    return;
                // The Command lives for exactly the handler's call, so whatever the handler does
                // is bracketed in the history under this name.
                const TableHistory::Command step(*m_history, name);
                (this->*handler)();
            }));
    return action;
}

QToolButton *TFrmTarvinel::addButton(const listingcommands::Command &row, QAction *command)
{
    const QString caption = QStringView(row.caption).toString();
    // Set before the button takes the action, so that the button's accelerator is this caption's.
    command->setIconText(caption);
    auto *button = new QToolButton(Panel1);
    button->setObjectName(QLatin1String(row.button));
    button->setDefaultAction(command);
    button->setAutoRaise(true);
    // Like the bar's buttons always were, they never take the focus from the grid.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(pictures::barGlyphSize, pictures::barGlyphSize));
    button->setFixedHeight(kButtonHeight);
    // An empty caption makes a square, icon-only button of kButtonHeight on each side; otherwise
    // the caption goes under the icon and the button is at least 64 pixels wide.
    if (caption.isEmpty()) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedWidth(kButtonHeight);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(64);
    }
    Panel1->layout()->addWidget(button);
    return button;
}

QAction *TFrmTarvinel::action(void (TFrmTarvinel::*handler)()) const
{
    const std::span<const listingcommands::Command> rows = listingcommands::table();
    // Finds the handler's row in the command table and answers the action at the same index.
    const auto row = std::find_if(rows.begin(), rows.end(), [handler](const listingcommands::Command &row) {
        return row.handler == handler;
    });
    return m_commands.at(row - rows.begin());
}

void TFrmTarvinel::updateCommands(listingcommands::Enabled when)
{
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        const listingcommands::Command &row = listingcommands::table()[i];
        // Only commands whose enabled mode equals `when` are touched; the others keep their state.
        if (row.enabled == when)
            m_commands[i]->setEnabled((this->*row.enabledWhen)());
    }
}

bool TFrmTarvinel::canUndo() const
{
    return m_history->canUndo();
}

bool TFrmTarvinel::canRedo() const
{
    return m_history->canRedo();
}

bool TFrmTarvinel::currentCellHasNote() const
{
    const QModelIndex cell = DBGrid1->currentCell();
    // With no current cell there is no note.
    return cell.isValid() && m_table.hasNoteOn(cell.row(), cell.column());
}

std::optional<servicechecks::FixKind> TFrmTarvinel::currentFixKind() const
{
    const QModelIndex cell = DBGrid1->currentCell();
    if (!cell.isValid())
        return std::nullopt;
    // None without a current cell, or when certainfixes finds no fix for that cell.
    return certainfixes::kindAt(m_table, m_observations, cell.row(), cell.column());
}

bool TFrmTarvinel::hasUnsavedChanges() const
{
    // Unsaved when the history is not clean, or when the table reports both pending and modified.
    return !m_history->isClean() || (m_table.isPending() && m_table.isModified());
}

void TFrmTarvinel::showEvent(QShowEvent *event)
{
    // Only the first show starts the history and the slip look.
    if (!m_shown) {
        // The reader has filled the table by now: what it holds is what the file holds.
        m_shown = true;
        m_history->start();
        // After the first paint: the clerk sees the lines while the file is looked at again.
        if (m_layout == linelayout::Layout::Separated && !m_path.isEmpty())
            lookForSlip();
    }
    QDialog::showEvent(event);
}

void TFrmTarvinel::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the window, which has no cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmTarvinel::reject()
{
    // Runs inside guarded, like the commands' handlers.
    guarded(this, [this] {
        // A value still in a cell editor counts as a change, and one the field refuses keeps the window.
        if (!DBGrid1->finishEditing())
            return;
        if (hasUnsavedChanges()
            && !boxes::question(this, QStringLiteral("Hay cambios que no se han grabado en un archivo. "
                                                     "¿Desea cerrar sin grabarlos?")))
            return;
        // The table is closed only once the window is really going; any refusal above leaves it
        // open.
        m_table.close();
        QDialog::reject();
    });
}

void TFrmTarvinel::SpeedButton1Click()
{
    // First asks about remaining observations, then about a misaligned or split line; declining
    // either one ends the save before the file dialog opens.
    if (m_observations.count() > 0 && !boxes::question(this, remainingObservationsQuestion()))
        return;
    // A line whose columns or fields would move is unreadable for the service: written only when
    // asked for.
    const bool fixed = m_layout == linelayout::Layout::Fixed;
    const auto misaligned =
        fixed ? declaration::firstMisalignedLine(m_table) : declaration::firstSplitLine(m_table);
    if (misaligned
        && !boxes::question(this, fixed ? declaration::misalignmentQuestion(*misaligned)
                                        : declaration::splitQuestion(*misaligned)))
        return;
    platform::FileRequest request;
    request.folder = textFileFolder();
    request.fileName = QStringLiteral("Tarvinel");
    request.filter = QStringLiteral("Archivo de Texto (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    // The stamp of the opened file goes in with the request; after writing, it becomes the new
    // file's stamp.
    const QString path = savetarget::ask(this, request, &m_opened);
    if (path.isEmpty())
        return;
    // The look for slipped columns reads the opened file; Windows refuses to replace a file that is
    // open, so writing over it waits for the look to end.
    m_slipLook.waitForFinished();
    declaration::write(m_table, m_layout, path);
    // The history is marked clean, so closing stops asking until the next change.
    m_history->setClean();
    m_opened = savetarget::FileStamp::of(path);
    m_place->setText(QStringLiteral("Grabado en %1").arg(QDir::toNativeSeparators(path)));
    m_place->setToolTip(m_place->text());
}

QString TFrmTarvinel::remainingObservationsQuestion() const
{
    const QLocale &locale = regional::locale();
    const int count = m_observations.count();
    const int lines = m_observations.lineCount();
    // For example, 3 observations on 2 lines give "Quedan 3 observaciones en 2 líneas. "; the
    // singular forms are chosen only at exactly 1.
    QString text =
        (count == 1 ? QStringLiteral("Queda %1 observación") : QStringLiteral("Quedan %1 observaciones"))
            .arg(locale.toString(count))
        + (lines == 1 ? QStringLiteral(" en %1 línea. ") : QStringLiteral(" en %1 líneas. "))
              .arg(locale.toString(lines));
    // Unreadable values and texts too long for their fields are mentioned only when their counts
    // are above zero.
    if (const int unreadable = m_table.unreadableCount(); unreadable > 0)
        text += (unreadable == 1 ? QStringLiteral("1 valor que el archivo traía no se pudo leer y se grabará "
                                                  "como 0. ")
                                 : QStringLiteral("%1 valores que el archivo traía no se pudieron leer y se "
                                                  "grabarán como 0. ")
                                       .arg(locale.toString(unreadable)));
    if (const int cut = m_table.tooLongCount(); cut > 0)
        text +=
            (cut == 1 ? QStringLiteral("1 texto que el archivo traía no cabía en su campo y se grabará "
                                       "cortado. ")
                      : QStringLiteral("%1 textos que el archivo traía no cabían en su campo y se grabarán "
                                       "cortados. ")
                            .arg(locale.toString(cut)));
    return text + QStringLiteral("¿Crear el archivo igual?");
}

void TFrmTarvinel::SpeedButton3Click()
{
    // A browser that cannot be started is not reported.
    platform::current().openUrl(QUrl(webaddresses::site()));
}

void TFrmTarvinel::SpeedButton5Click()
{
    platform::FileRequest request;
    // Set again on every use, so that a name typed last time is not proposed.
    request.fileName = QStringLiteral("Archivo Tarvinel");
    request.filter = QStringLiteral("Archivo Excel (*.xls)");
    request.defaultSuffix = QStringLiteral("xls");
    // The export's kind is set each time, and its destination and sheet name only once a path is
    // chosen.
    GenExport1.Tipo = ExExcel;
    const QString path = savetarget::ask(this, request);
    if (path.isEmpty())
        return;
    GenExport1.Destino = path;
    GenExport1.Solapa = QStringLiteral("Archivo Tarvinel");
    GenExport1.Exportar(m_table);
}

void TFrmTarvinel::SpeedButton6Click()
{
    // The editor opens in modify mode on the table's current row; with a current cell, it starts
    // by showing the observations of that field.
    auto editor = std::make_unique<TFrmDatosTarvinel>(m_table, /*ModoAgregar=*/false, this);
    if (const QModelIndex cell = DBGrid1->currentCell(); cell.isValid())
        editor->showObservations(m_observations, cell.column());
    platform::current().showModal(*editor);
    // Recorded whatever the editor answered; the step is named after the current row, counted from
    // 1.
    m_history->record(QStringLiteral("Modificar la línea %1").arg(m_table.currentRow() + 1));
}

void TFrmTarvinel::SpeedButton7Click()
{
    // The row is read before deleting, so the step names the line removed, counted from 1.
    const int row = m_table.currentRow();
    if (m_table.rowCount() > 0 && boxes::question(this, QStringLiteral("¿Seguro de Eliminar esta línea?")))
        m_table.deleteRow();
    // Renumbered whether or not the clerk confirmed the delete.
    tableops::RenumerarLineas(m_table);
    m_history->record(QStringLiteral("Eliminar la línea %1").arg(row + 1));
}

void TFrmTarvinel::SpeedButton2Click()
{
    // Always at the same place on the screen, wherever the window or the button is.
    PopupMenu2->popup(QPoint(400, 70));
}

void TFrmTarvinel::CodeMenuItemClick(int item)
{
    const CodeTable table = codemenu::item(item).table;
    TFrmModCodTarvinel editor(codesections::name(table).toByteArray(), codesections::width(table), this);
    editor.setWindowTitle(codesections::caption(table).toString());
    platform::current().showModal(editor);
    // A code added or removed there counts at once.
    m_observations.setCodeTables(CodeTables::read(programinfo::codeTableFilePath()));
}

void TFrmTarvinel::SpeedButton8Click()
{
    HelpWindow::showContents(this);
}

void TFrmTarvinel::SpeedButton10Click()
{
    TFrmAcercade about(this);
    platform::current().showModal(about);
}

void TFrmTarvinel::SpeedButton4Click()
{
    // For a QDialog, close goes through reject, which commits the editor and asks about unsaved
    // changes first.
    close();
}

void TFrmTarvinel::DBGrid1ContextMenu(const QPoint &pos)
{
    // The position comes in viewport coordinates and is mapped to the screen for the popup.
    PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos));
}

void TFrmTarvinel::Agregar1Click()
{
    auto editor = std::make_unique<TFrmDatosTarvinel>(m_table, /*ModoAgregar=*/true, this);
    // The step is named after the row current once the editor closes. The lines are renumbered
    // either way, but recorded only when the editor was accepted.
    const bool added = platform::current().showModal(*editor) == QDialog::Accepted;
    const int row = m_table.currentRow();
    tableops::RenumerarLineas(m_table);
    if (added)
        m_history->record(QStringLiteral("Agregar la línea %1").arg(row + 1));
}

void TFrmTarvinel::Buscar1Click()
{
    TFrmBuscar search(m_table, this);
    if (platform::current().showModal(search) != QDialog::Accepted)
        return;
    // The worker found is shown, whatever the filter hid.
    if (const int row = m_table.currentRow(); !m_lines->shows(row)) {
        // Turning the filter off shows every line, and the found row is then brought into view.
        filterLines(false, 0);
        DBGrid1->showCell(row, std::max(DBGrid1->currentCell().column(), 1));
        tell(QStringLiteral("La línea %1 no estaba entre las mostradas: se muestran todas").arg(row + 1));
    }
}

void TFrmTarvinel::Comparar1Click()
{
    // compareWithFile tints the model's cells and answers the cell chosen, or none.
    const std::optional<ObservationCell> cell = TFrmComparar::compareWithFile(this, *m_model, m_layout);
    if (!cell)
        return;
    // The filter is turned off only when it hides the chosen line.
    if (!m_lines->shows(cell->row))
        filterLines(false, 0);
    DBGrid1->showCell(cell->row, cell->position);
}

void TFrmTarvinel::Observaciones1Click()
{
    TFrmObservaciones list(m_table, m_observations, m_fileNotes, this);
    // The list's place is restored from its last opening, and kept again whatever the answer.
    list.restore(m_listPlace);
    const bool accepted = platform::current().showModal(list) == QDialog::Accepted;
    m_listPlace = list.place();
    if (!accepted)
        return;
    const std::optional<ObservationCell> cell = list.chosen();
    if (!cell)
        return;
    DBGrid1->showCell(cell->row, cell->position);
    // Dismissing comes first; otherwise the list may ask to fix the one cell, or every cell of a
    // kind with the cells, name and field it gives.
    if (list.dismissChosen())
        dismissNote(cell->row, cell->position);
    else if (list.fixChosen() == TFrmObservaciones::FixChoice::Cell)
        fixCell(cell->row, cell->position);
    else if (list.fixChosen() == TFrmObservaciones::FixChoice::AllOfKind)
        fixAll(list.fixAllCells(), list.fixAllName(), list.fixAllField());
}

void TFrmTarvinel::SpeedButton9Click()
{
    // The mass dialog gets only the lines the filter shows.
    TFrmModMasiva massive(m_table, m_lines->shownRows(), this);
    const bool accepted = platform::current().showModal(massive) == QDialog::Accepted;
    // The option is read even when cancelled; the step's name and the message both use it.
    const QString option = massive.RadioGroup1->items().value(massive.RadioGroup1->itemIndex());
    QString where;
    // Done on the lines shown, which another file need not show alike.
    std::vector<recipe::Step> rules;
    if (const auto &written = massive.written(); written && !m_lines->observedOnly()) {
        recipe::Step mass;
        mass.kind = recipe::StepKind::Mass;
        mass.position = written->position;
        mass.value = written->value;
        rules.push_back(mass);
    }
    // The callback sets `where` while it names the step, and the message below reads it.
    m_history->record(
        [&option, &where](const TableChange &change) {
            where = TableHistory::whereText(change);
            return QStringLiteral("Modificación masiva: %1 %2").arg(option, where);
        },
        std::move(rules));
    // Nothing is told when the dialog was cancelled or no option was chosen; an empty `where`
    // reads as no line changed.
    if (accepted && !option.isEmpty())
        tell(QStringLiteral("Masiva: %1 %2").arg(option, where.isEmpty() ? linesChanged(0) : where));
}

void TFrmTarvinel::SpeedButton11Click()
{
    tableops::assignSecondContracts(m_table);
    int lines = 0;
    recipe::Step rule;
    rule.kind = recipe::StepKind::SecondContracts;
    m_history->record(
        [&lines](const TableChange &change) {
            // Set by the callback from the recorded change, so the message counts the lines
            // actually changed.
            lines = TableHistory::lineCount(change);
            return QStringLiteral("Segundos contratos %1").arg(TableHistory::whereText(change));
        },
        std::vector{rule});
    tell(QStringLiteral("2° Contra.: %1").arg(linesChanged(lines)));
}

void TFrmTarvinel::Deshacer1Click()
{
    m_history->undo();
}

void TFrmTarvinel::Rehacer1Click()
{
    m_history->redo();
}

void TFrmTarvinel::Descartar1Click()
{
    const QModelIndex cell = DBGrid1->currentCell();
    // Dismisses the note of the current cell; with no current cell nothing happens.
    if (cell.isValid())
        dismissNote(cell.row(), cell.column());
}

void TFrmTarvinel::lookForSlip()
{
    // The worker gets its own copies of the path and the code tables, so while it runs it reads
    // nothing of the window.
    const auto look = [path = m_path,
                       codes = m_observations.codeTables()]() -> std::optional<slips::SlipFinding> {
        try {
            return slips::find(path, codes);
        } catch (const std::exception &) {
            return std::nullopt; // a file that can no longer be read has nothing to show
        }
    };
    // Runs on m_slipPool; the future is kept so that saving can wait for it.
    m_slipLook = QtConcurrent::run(&m_slipPool, look);
    // Back on the window's thread, where a line may have been added or deleted meanwhile.
    m_slipLook.then(this, [this, moved = m_linesMoved](std::optional<slips::SlipFinding> finding) {
        // The m_linesMoved captured at the start is compared with the current one; a line inserted
        // or removed meanwhile drops the finding, whose rows would no longer fit.
        if (finding && moved == m_linesMoved)
            showSlip(std::move(*finding));
    });
}

void TFrmTarvinel::showSlip(slips::SlipFinding finding)
{
    // The finding becomes a file note shown in the status line, and the state-dependent commands
    // are updated.
    m_fileNotes.append({FileNote::Kind::ColumnSlip, slips::noteText(finding)});
    m_slip = std::move(finding);
    m_status->setFileNotes(m_fileNotes);
    updateCommands(listingcommands::Enabled::WithState);
}

void TFrmTarvinel::forgetSlip()
{
    // With no finding shown, there is nothing to forget and nothing goes to the history.
    if (!m_slip)
        return;
    // The history gets a pair that shows the finding again and forgets it again, so it can be
    // brought back and dropped along with the step.
    m_history->alongside(
        {[this, finding = std::move(*m_slip)] { showSlip(finding); }, [this] { forgetSlip(); }});
    m_slip.reset();
    // Every ColumnSlip note goes, and the status and commands are refreshed to match.
    m_fileNotes.removeIf([](const FileNote &note) { return note.kind == FileNote::Kind::ColumnSlip; });
    m_status->setFileNotes(m_fileNotes);
    updateCommands(listingcommands::Enabled::WithState);
}

void TFrmTarvinel::Realinear1Click()
{
    // Needs a finding whose last listed row is still inside the table.
    if (!m_slip || m_slip->rows.empty() || m_table.rowCount() <= m_slip->rows.back())
        return;
    if (!boxes::question(this, slips::offerText(*m_slip)))
        return;
    // Copied before forgetSlip resets m_slip; realign then works on the copy.
    const slips::SlipFinding finding = *m_slip;
    forgetSlip();
    slips::realign(m_table, finding);
    int lines = 0;
    recipe::Step rule;
    rule.kind = recipe::StepKind::Realign;
    rule.slip = finding.slip;
    m_history->record(
        [&lines](const TableChange &change) {
            lines = TableHistory::lineCount(change);
            return QStringLiteral("Realinear %1").arg(TableHistory::whereText(change));
        },
        std::vector{rule});
    tell(QStringLiteral("Realinear: %1").arg(linesChanged(lines)));
}

void TFrmTarvinel::dismissNote(int row, int position)
{
    // The recipe steps are taken before dismissing, while the note still exists to describe them.
    std::vector<recipe::Step> rules = recipereplay::dismissSteps(m_table, m_observations, row, position);
    if (!m_table.dismissNote(row, position)) {
        tell(QStringLiteral("Descartar observación: nada que descartar"));
        return;
    }
    // Names the field and the line, for example "<field caption> en la línea 5" for row 4.
    const QString where = QStringLiteral("%1 en la línea %2").arg(catalogue::caption(position)).arg(row + 1);
    m_history->record(QStringLiteral("Descartar observación de %1").arg(where), std::move(rules));
    tell(QStringLiteral("Descartar observación: %1").arg(where));
}

void TFrmTarvinel::tell(const QString &text)
{
    // m_told keeps this text in place when the observations are checked again; moving the current
    // cell clears it.
    m_told = true;
    m_message->setText(text);
    m_message->setToolTip(text);
}

void TFrmTarvinel::showCurrentReason()
{
    m_told = false;
    const QModelIndex cell = DBGrid1->currentCell();
    // Shows the observation reason of the current cell, or nothing when there is no current cell.
    const QString reason = cell.isValid() ? m_observations.reason(cell.row(), cell.column()) : QString();
    m_message->setText(reason);
    m_message->setToolTip(reason);
}

std::vector<int> TFrmTarvinel::selectedRows() const
{
    // Each selected cell adds its row; sorting and then unique leave each row once, so cells in
    // rows 5, 2 and 5 give 2 and 5.
    std::vector<int> rows;
    for (const QModelIndex &index : DBGrid1->selectedCells())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TFrmTarvinel::Reemplazar1Click()
{
    const QModelIndex cell = DBGrid1->currentCell();
    // Without a current cell, the replace starts on field 1.
    TFrmReemplazar replace(m_table, m_layout, m_observations, m_lines->shownRows(), selectedRows(),
                           cell.isValid() ? cell.column() : 1, this);
    if (platform::current().showModal(replace) != QDialog::Accepted)
        return;
    const QString caption = catalogue::caption(replace.position()).toString();
    // The lines selected here are no lines of another file.
    std::vector<recipe::Step> rules;
    // A replace over selected lines gives no recipe step; the searched value is kept only when the
    // clerk gave one.
    if (const auto &replaced = replace.replaced();
        replaced && replaced->lines != TFrmReemplazar::SelectedLines) {
        recipe::Step rule;
        rule.kind = recipe::StepKind::Replace;
        rule.position = replace.position();
        if (replaced->found)
            rule.found = recipe::keptValue(rule.position, *replaced->found);
        rule.value = recipe::keptValue(rule.position, replaced->value);
        // Observed lines become the recipe's Observed lines; any other choice that is not the
        // selected lines becomes All.
        rule.lines =
            replaced->lines == TFrmReemplazar::ObservedLines ? recipe::Lines::Observed : recipe::Lines::All;
        rules.push_back(rule);
    }
    m_history->record(
        [&caption](const TableChange &change) {
            return QStringLiteral("Reemplazar %1 %2").arg(caption, TableHistory::whereText(change));
        },
        std::move(rules));
    tell(QStringLiteral("Reemplazar %1: %2").arg(caption, linesChanged(replace.changed())));
}

void TFrmTarvinel::Copiar1Click()
{
    QModelIndexList selected = DBGrid1->selectedCells();
    // With nothing selected, the current cell alone is copied.
    if (selected.isEmpty() && DBGrid1->currentCell().isValid())
        selected.append(DBGrid1->currentCell());
    // gridclipboard::copied also gets the rows the filter shows.
    QGuiApplication::clipboard()->setText(gridclipboard::copied(m_table, selected, m_lines->shownRows()));
}

void TFrmTarvinel::Pegar1Click()
{
    const QModelIndex current = DBGrid1->currentCell();
    std::vector<cellentry::CellValue> cells;
    try {
        // A paste that does not fit is refused: its message goes to the status line and nothing is
        // written.
        cells = gridclipboard::pasted(m_layout, QGuiApplication::clipboard()->text(),
                                      DBGrid1->selectedCells(), m_lines->shownRows(),
                                      current.isValid() ? current.row() : -1, current.column());
    } catch (const AppError &refused) {
        tell(refused.message());
        return;
    }
    // Writes the parsed values and keeps the count of lines changed for the message; the grid
    // returns to the cell that was current.
    const int changed = cellentry::write(m_table, cells);
    DBGrid1->showCell(current.row(), current.column());
    m_history->record([](const TableChange &change) {
        return QStringLiteral("Pegar %1").arg(TableHistory::whereText(change));
    });
    tell(QStringLiteral("Pegar: %1").arg(linesChanged(changed)));
}

void TFrmTarvinel::SoloObservadas1Click()
{
    // The action is checkable, and its checked state after the trigger turns the filter on or off
    // over every field.
    filterLines(action(&TFrmTarvinel::SoloObservadas1Click)->isChecked(), 0);
}

void TFrmTarvinel::SoloCampo1Click()
{
    // Filters on the current column, but never below field 1.
    filterLines(action(&TFrmTarvinel::SoloCampo1Click)->isChecked(),
                std::max(DBGrid1->currentCell().column(), 1));
}

void TFrmTarvinel::filterLines(bool on, int field)
{
    m_lines->setObservedOnly(on, field);
    // At most one of the two filter commands is checked: field 0 means every field, and a field
    // above 0 means that one.
    action(&TFrmTarvinel::SoloObservadas1Click)->setChecked(on && field == 0);
    action(&TFrmTarvinel::SoloCampo1Click)->setChecked(on && field > 0);
    showShownLines();
}

void TFrmTarvinel::showShownLines()
{
    // The label shows only under the filter; while hidden its text is left as it was and is
    // rewritten when it shows again.
    m_shownLines->setVisible(m_lines->observedOnly());
    if (m_lines->observedOnly()) {
        const QLocale &locale = regional::locale();
        // For example "mostrando 12 de 300 líneas", with " con observaciones en <field>" added
        // when one field is filtered.
        QString text = QStringLiteral("mostrando %1 de %2")
                           .arg(locale.toString(m_lines->rowCount()),
                                regional::counted(m_table.rowCount(), u"línea", u"líneas"));
        if (m_lines->field() > 0)
            text += QStringLiteral(" con observaciones en %1").arg(catalogue::caption(m_lines->field()));
        m_shownLines->setText(text);
    }
}

namespace {

const QString kRecipeFilter = QStringLiteral("Receta de Texmendo (*.json)");

} // namespace

void TFrmTarvinel::GuardarReceta1Click()
{
    // Only the replayable steps are saved; the ones left out are named in the message after the
    // save.
    const TableHistory::Replayable done = m_history->replayable();
    if (done.steps.empty()) {
        tell(QStringLiteral("Guardar receta: ningún paso de este archivo se puede repetir en otro"));
        return;
    }
    platform::FileRequest request;
    request.caption = QStringLiteral("Guardar receta");
    request.folder = QFileInfo(m_path).absolutePath();
    // Proposes "<base name>.receta.json" beside the opened file.
    request.fileName = QFileInfo(m_path).completeBaseName() + QStringLiteral(".receta.json");
    request.filter = kRecipeFilter;
    request.defaultSuffix = QStringLiteral("json");
    const QString path = savetarget::ask(this, request);
    if (path.isEmpty())
        return;
    recipefile::write(path, done.steps);
    QString text = QStringLiteral("Guardar receta: %1 en %2")
                       .arg(regional::counted(qint64(done.steps.size()), u"paso", u"pasos"),
                            QDir::toNativeSeparators(path));
    if (!done.leftOut.isEmpty())
        text += QStringLiteral("; no se repiten en otro archivo: %1")
                    .arg(done.leftOut.join(QStringLiteral(", ")));
    tell(text);
}

void TFrmTarvinel::AplicarReceta1Click()
{
    platform::FileRequest request;
    request.caption = QStringLiteral("Aplicar receta");
    request.folder = QFileInfo(m_path).absolutePath();
    request.filter = kRecipeFilter;
    // Opens in the folder of the listing's file.
    const QString path = platform::current().openFileName(this, request);
    if (path.isEmpty())
        return;
    const recipe::Recipe steps = recipefile::read(path);
    // The dialog measures each step against this table, its observations and the slip shown.
    const recipereplay::Target shown{m_table, m_observations, m_slip};
    TFrmAplicarReceta window(steps, shown, this);
    if (platform::current().showModal(window) != QDialog::Accepted)
        return;
    m_history->flush();
    int applied = 0;
    int lines = 0;
    for (const recipe::Step &step : window.chosen()) {
        // The slip is copied before the step runs, because a Realign matching the finding shown
        // forgets it from m_slip; apply still gets the copy.
        const std::optional<slips::SlipFinding> slip = m_slip;
        if (step.kind == recipe::StepKind::Realign && slip && slip->slip == step.slip)
            forgetSlip();
        const int changed = recipereplay::apply(step, {m_table, m_observations, slip});
        // Each chosen step is one undo step, named by its description, and is recorded even when
        // it changed nothing.
        m_history->record(recipe::describe(step), std::vector{step});
        // applied counts the steps that changed something and lines adds up their changes; two
        // steps changing 3 and 0 give 1 step applied of 2, and 3 lines.
        applied += changed > 0 ? 1 : 0;
        lines += changed;
    }
    // The total is the count of chosen steps, whether they changed anything or not.
    tell(QStringLiteral("Aplicar receta: %1 de %2, %3")
             .arg(regional::counted(applied, u"paso aplicado", u"pasos aplicados"))
             .arg(window.chosen().size())
             .arg(linesChanged(lines)));
}

void TFrmTarvinel::Corregir1Click()
{
    const QModelIndex cell = DBGrid1->currentCell();
    if (cell.isValid())
        fixCell(cell.row(), cell.column());
}

void TFrmTarvinel::CorregirTodas1Click()
{
    const QModelIndex cell = DBGrid1->currentCell();
    if (cell.isValid())
        fixAllLike(cell.row(), cell.column());
}

void TFrmTarvinel::fixCell(int row, int position)
{
    // Only a change gets a history step; fixCells has already told the count.
    if (fixCells({{row, position}}) > 0) {
        m_history->record(
            QStringLiteral("Corregir %1 en la línea %2").arg(catalogue::caption(position)).arg(row + 1));
    }
}

void TFrmTarvinel::fixAllLike(int row, int position)
{
    const std::optional<servicechecks::FixKind> kind =
        certainfixes::kindAt(m_table, m_observations, row, position);
    // Without a fix kind, fixCells is called with no cells, so it still tells the outcome.
    if (!kind) {
        fixCells({});
        return;
    }
    // The kind's name goes into the history text, and field 0 becomes the recipe step's position.
    fixAll(shownCellsOfKind(*kind), certainfixes::kindName(*kind), 0);
}

void TFrmTarvinel::fixAll(const QList<ObservationCell> &cells, const QString &what, int field)
{
    std::vector<recipe::Step> rules;
    if (!cells.isEmpty()) {
        // The recipe step's kind is read from the first cell while that cell is still unfixed.
        if (const auto kind =
                certainfixes::kindAt(m_table, m_observations, cells.front().row, cells.front().position)) {
            recipe::Step rule;
            rule.kind = recipe::StepKind::FixAll;
            rule.fix = *kind;
            rule.position = field;
            rules.push_back(rule);
        }
    }
    if (fixCells(cells) > 0) {
        m_history->record(
            [&what](const TableChange &change) {
                return QStringLiteral("Corregir todas: %1 %2").arg(what, TableHistory::whereText(change));
            },
            std::move(rules));
    }
}

QList<ObservationCell> TFrmTarvinel::shownCellsOfKind(servicechecks::FixKind kind) const
{
    QList<ObservationCell> cells = certainfixes::cellsOfKind(m_table, m_observations, kind);
    // Under the filter, cells on hidden lines are left out; without it, every cell of the kind
    // counts.
    if (m_lines->observedOnly())
        cells.removeIf([this](const ObservationCell &cell) { return !m_lines->shows(cell.row); });
    return cells;
}

int TFrmTarvinel::fixCells(const QList<ObservationCell> &cells)
{
    const int changed = certainfixes::apply(m_table, m_observations, cells);
    // Tells zero, one or many, for example "12 celdas corregidas" with the regional separator.
    tell(changed == 0   ? QStringLiteral("nada que corregir")
         : changed == 1 ? QStringLiteral("1 celda corregida")
                        : QStringLiteral("%1 celdas corregidas").arg(regional::locale().toString(changed)));
    return changed;
}
