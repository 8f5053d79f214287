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
#include "ui/UnitBuscar.h"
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
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kPanelHeight = 49;
constexpr int kButtonHeight = 45;

// The save dialog's first folder, set again on every use.
QString textFileFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Mis Documentos\\");
#else
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#endif
}

// "300 líneas cambiadas", the number with the regional separator.
QString linesChanged(int count)
{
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
    if (m_slipLook)
        m_slipLook->wait();
}

void TFrmTarvinel::load(const QString &path, const FileNotes &notes)
{
    m_fileNotes = declaration::read(path, m_layout, m_table) + notes;
    m_path = path;
    m_status->setFileNotes(m_fileNotes);
    m_opened = savetarget::FileStamp::of(path);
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
    Panel1 = panel;
    auto *bar = new QHBoxLayout(panel);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->setSpacing(2);
    outer->addWidget(panel);

    m_model = std::make_unique<RecordTableModel>(m_table);
    m_model->setObservations(&m_observations);
    m_lines = std::make_unique<ObservedLinesFilter>(*m_model, m_observations);
    DBGrid1 = std::make_unique<RecordGrid>(*m_model, this, m_lines.get());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    outer->addWidget(DBGrid1.get(), 1);
    auto *statusLine = new QHBoxLayout;
    m_status = new ObservationStatus(m_table, m_observations, this);
    statusLine->addWidget(m_status);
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
    statusLine->addWidget(m_message, 1);
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("StatusArchivo"));
    m_place->setContentsMargins(6, 2, 6, 2);
    // A long path is cut rather than widen the window past the screen; its tooltip holds it whole.
    m_place->setMinimumWidth(1);
    statusLine->addWidget(m_place);
    outer->addLayout(statusLine);

    QAction *crear = command(&TFrmTarvinel::SpeedButton1Click, QString(),
                             QStringLiteral("Crear archivo de texto para Tarvinel"), pictures::createFile(),
                             QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *web = command(&TFrmTarvinel::SpeedButton3Click, QString(),
                           QStringLiteral("Entra a la Página de Tarvinel"), pictures::webSite());
    QAction *excel = command(&TFrmTarvinel::SpeedButton5Click, QString(),
                             QStringLiteral("Envia archivo a Excel"), pictures::spreadsheet());
    QAction *modificar = command(&TFrmTarvinel::SpeedButton6Click, QStringLiteral("Modificar"),
                                 QStringLiteral("Modificar datos de un empleado"), pictures::modify());
    QAction *eliminar = command(&TFrmTarvinel::SpeedButton7Click, QStringLiteral("Eliminar"),
                                QStringLiteral("Eliminar línea"), pictures::remove());
    QAction *codigos = command(&TFrmTarvinel::SpeedButton2Click, QString(),
                               QStringLiteral("Modifica códigos de Tarvinel"), pictures::codes());
    QAction *masiva = command(&TFrmTarvinel::SpeedButton9Click, QString(),
                              QStringLiteral("Modificación masiva"), pictures::massive());
    QAction *contratos = command(&TFrmTarvinel::SpeedButton11Click, QString(),
                                 QStringLiteral("Asigna segundos contratos"), pictures::secondContract());
    QAction *observaciones = command(&TFrmTarvinel::Observaciones1Click, QStringLiteral("Observaciones"),
                                     QStringLiteral("Lista de observaciones"), pictures::observations());
    QAction *ayuda = command(&TFrmTarvinel::SpeedButton8Click, QString(), QStringLiteral("Ayuda"),
                             pictures::help(), QKeySequence::HelpContents);
    QAction *acerca = command(&TFrmTarvinel::SpeedButton10Click, QString(), QStringLiteral("Acerca de..."),
                              pictures::about());
    QAction *cerrar = command(&TFrmTarvinel::SpeedButton4Click, QString(),
                              QStringLiteral("Cerrar esta pantalla"), pictures::exit());
    QAction *agregar = command(&TFrmTarvinel::Agregar1Click, QStringLiteral("Agregar"), QString());
    QAction *buscar = command(&TFrmTarvinel::Buscar1Click, QStringLiteral("Buscar"), QString(), QIcon(),
                              QKeySequence(Qt::CTRL | Qt::Key_F));
    QAction *deshacer = command(&TFrmTarvinel::Deshacer1Click, QStringLiteral("Deshacer"), QString(), QIcon(),
                                QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *rehacer = command(&TFrmTarvinel::Rehacer1Click, QStringLiteral("Rehacer"), QString());
    rehacer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QAction *descartar =
        command(&TFrmTarvinel::Descartar1Click, QStringLiteral("Descartar observación"), QString());
    m_realinear = command(&TFrmTarvinel::Realinear1Click, QStringLiteral("Realinear"), QString());
    m_realinear->setEnabled(false);
    for (const auto signal : {&RecordTable::rowInserted, &RecordTable::rowRemoved}) {
        connect(&m_table, signal, this, [this] {
            ++m_linesMoved;
            forgetSlip();
        });
    }
    QAction *reemplazar = command(&TFrmTarvinel::Reemplazar1Click, QStringLiteral("Reemplazar"), QString(),
                                  QIcon(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QAction *copiar = command(&TFrmTarvinel::Copiar1Click, QStringLiteral("Copiar"), QString(), QIcon(),
                              QKeySequence::Copy);
    QAction *pegar =
        command(&TFrmTarvinel::Pegar1Click, QStringLiteral("Pegar"), QString(), QIcon(), QKeySequence::Paste);
    QAction *corregir = command(&TFrmTarvinel::Corregir1Click, QStringLiteral("Corregir"), QString(), QIcon(),
                                QKeySequence(Qt::Key_F9));
    QAction *corregirTodas = command(&TFrmTarvinel::CorregirTodas1Click, QStringLiteral("Corregir todas"),
                                     QString(), QIcon(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    m_soloObservadas =
        command(&TFrmTarvinel::SoloObservadas1Click, QStringLiteral("Sólo líneas con observaciones"),
                QString(), QIcon(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    m_soloObservadas->setCheckable(true);
    m_soloCampo =
        command(&TFrmTarvinel::SoloCampo1Click, QStringLiteral("Sólo líneas con observaciones en este campo"),
                QString(), QIcon(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    m_soloCampo->setCheckable(true);
    const auto stepText = [](QAction *action, const QString &verb) {
        return [action, verb](const QString &step) {
            action->setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
        };
    };
    deshacer->setEnabled(false);
    rehacer->setEnabled(false);
    connect(m_history, &TableHistory::canUndoChanged, deshacer, &QAction::setEnabled);
    connect(m_history, &TableHistory::canRedoChanged, rehacer, &QAction::setEnabled);
    connect(m_history, &TableHistory::undoTextChanged, deshacer,
            stepText(deshacer, QStringLiteral("Deshacer")));
    connect(m_history, &TableHistory::redoTextChanged, rehacer, stepText(rehacer, QStringLiteral("Rehacer")));

    addButton("SpeedButton1", QStringLiteral("Crear &Arch."), crear);
    addButton("SpeedButton3", QStringLiteral("&Tarvinel"), web);
    addButton("SpeedButton5", QStringLiteral("E&xcel"), excel);
    addButton("SpeedButton6", QStringLiteral("&Modificar"), modificar);
    addButton("SpeedButton7", QStringLiteral("&Eliminar"), eliminar);
    addButton("SpeedButton2", QStringLiteral("C&ódigos"), codigos);
    addButton("SpeedButton9", QStringLiteral("Masi&va"), masiva);
    addButton("SpeedButton11", QStringLiteral("2° Contra."), contratos);
    addButton("SpeedButton12", QStringLiteral("O&bservaciones"), observaciones);
    addButton("SpeedButton8", QString(), ayuda);
    addButton("SpeedButton10", QString(), acerca);
    addButton("SpeedButton4", QString(), cerrar);
    bar->addStretch(1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The entries the clerks know first, then the later ones in their groups.
    PopupMenu1->addActions({modificar, eliminar, agregar});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(buscar);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({deshacer, rehacer});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({copiar, pegar, reemplazar});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({observaciones, descartar, m_realinear});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({corregir, corregirTodas});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({m_soloObservadas, m_soloCampo});
    // Offered only where the reader noted something of the cell, or where the cell has a fix.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, descartar, corregir, corregirTodas] {
        const QModelIndex cell = DBGrid1->currentCell();
        descartar->setEnabled(cell.isValid() && m_table.hasNoteOn(cell.row(), cell.column()));
        const std::optional<servicechecks::FixKind> kind =
            cell.isValid() ? certainfixes::kindAt(m_table, m_observations, cell.row(), cell.column())
                           : std::nullopt;
        corregir->setEnabled(kind.has_value());
        corregirTodas->setEnabled(kind.has_value());
        corregirTodas->setText(kind ? QStringLiteral("Corregir todas (%1)")
                                          .arg(regional::locale().toString(shownCellsOfKind(*kind).size()))
                                    : QStringLiteral("Corregir todas"));
    });
    // The keys work with the menu closed, where a fixless cell does nothing.
    connect(PopupMenu1, &QMenu::aboutToHide, this, [corregir, corregirTodas] {
        corregir->setEnabled(true);
        corregirTodas->setEnabled(true);
    });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    for (int item = 0; item < codemenu::kCount; ++item) {
        PopupMenu2->addAction(QString::fromUtf16(codemenu::item(item).text), this,
                              guardedAction(this, [this, item] { CodeMenuItemClick(item); }));
    }

    connect(DBGrid1.get(), &QAbstractItemView::doubleClicked, modificar, &QAction::trigger);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_lines.get(), signal, this, &TFrmTarvinel::showShownLines);
    connect(m_lines.get(), &QAbstractItemModel::layoutChanged, this, &TFrmTarvinel::showShownLines);
    connect(m_lines.get(), &QAbstractItemModel::modelReset, this, &TFrmTarvinel::showShownLines);
    connect(m_history, &TableHistory::stepApplied, this, [this](int row, int position) {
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

    DBGrid1->setFocus();
}

QAction *TFrmTarvinel::command(void (TFrmTarvinel::*handler)(), const QString &text, const QString &hint,
                               const QIcon &glyph, const QKeySequence &keys)
{
    auto *action = new QAction(glyph, text, this);
    action->setToolTip(hint);
    action->setShortcut(keys);
    addAction(action);
    connect(action, &QAction::triggered, this, guardedAction(this, [this, handler, text, hint] {
                if (!DBGrid1->finishEditing())
                    return;
                const TableHistory::Command step(*m_history, text.isEmpty() ? hint : text);
                (this->*handler)();
            }));
    return action;
}

QToolButton *TFrmTarvinel::addButton(const char *name, const QString &caption, QAction *command)
{
    // Set before the button takes the action, so that the button's accelerator is this caption's.
    command->setIconText(caption);
    auto *button = new QToolButton(Panel1);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(command);
    button->setAutoRaise(true);
    // Like the bar's buttons always were, they never take the focus from the grid.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(pictures::barGlyphSize, pictures::barGlyphSize));
    button->setFixedHeight(kButtonHeight);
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

bool TFrmTarvinel::hasUnsavedChanges() const
{
    return !m_history->isClean() || (m_table.isPending() && m_table.isModified());
}

void TFrmTarvinel::showEvent(QShowEvent *event)
{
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
    guarded(this, [this] {
        // A value still in a cell editor counts as a change, and one the field refuses keeps the window.
        if (!DBGrid1->finishEditing())
            return;
        if (hasUnsavedChanges()
            && !boxes::question(this, QStringLiteral("Hay cambios que no se han grabado en un archivo. "
                                                     "¿Desea cerrar sin grabarlos?")))
            return;
        m_table.close();
        QDialog::reject();
    });
}

void TFrmTarvinel::SpeedButton1Click()
{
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
    const QString path = savetarget::ask(this, request, &m_opened);
    if (path.isEmpty())
        return;
    // The look for slipped columns reads the opened file; Windows refuses to replace a file that is
    // open, so writing over it waits for the look to end.
    if (m_slipLook)
        m_slipLook->wait();
    declaration::write(m_table, m_layout, path);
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
    QString text =
        (count == 1 ? QStringLiteral("Queda %1 observación") : QStringLiteral("Quedan %1 observaciones"))
            .arg(locale.toString(count))
        + (lines == 1 ? QStringLiteral(" en %1 línea. ") : QStringLiteral(" en %1 líneas. "))
              .arg(locale.toString(lines));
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
    auto editor = std::make_unique<TFrmDatosTarvinel>(m_table, /*ModoAgregar=*/false, this);
    if (const QModelIndex cell = DBGrid1->currentCell(); cell.isValid())
        editor->showObservations(m_observations, cell.column());
    platform::current().showModal(*editor);
    m_history->record(QStringLiteral("Modificar la línea %1").arg(m_table.currentRow() + 1));
}

void TFrmTarvinel::SpeedButton7Click()
{
    const int row = m_table.currentRow();
    if (m_table.rowCount() > 0 && boxes::question(this, QStringLiteral("¿Seguro de Eliminar esta línea?")))
        m_table.deleteRow();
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
    close();
}

void TFrmTarvinel::DBGrid1ContextMenu(const QPoint &pos)
{
    PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos));
}

void TFrmTarvinel::Agregar1Click()
{
    auto editor = std::make_unique<TFrmDatosTarvinel>(m_table, /*ModoAgregar=*/true, this);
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
        filterLines(false, 0);
        DBGrid1->showCell(row, std::max(DBGrid1->currentCell().column(), 1));
        tell(QStringLiteral("La línea %1 no estaba entre las mostradas: se muestran todas").arg(row + 1));
    }
}

void TFrmTarvinel::Observaciones1Click()
{
    TFrmObservaciones list(m_table, m_observations, m_fileNotes, this);
    list.restore(m_listPlace);
    const bool accepted = platform::current().showModal(list) == QDialog::Accepted;
    m_listPlace = list.place();
    if (!accepted)
        return;
    const std::optional<ObservationCell> cell = list.chosen();
    if (!cell)
        return;
    DBGrid1->showCell(cell->row, cell->position);
    if (list.dismissChosen())
        dismissNote(cell->row, cell->position);
    else if (list.fixChosen() == TFrmObservaciones::FixChoice::Cell)
        fixCell(cell->row, cell->position);
    else if (list.fixChosen() == TFrmObservaciones::FixChoice::AllOfKind)
        fixAll(list.fixAllCells(), list.fixAllName());
}

void TFrmTarvinel::SpeedButton9Click()
{
    TFrmModMasiva massive(m_table, m_lines->shownRows(), this);
    const bool accepted = platform::current().showModal(massive) == QDialog::Accepted;
    const QString option = massive.RadioGroup1->items().value(massive.RadioGroup1->itemIndex());
    QString where;
    m_history->record([&option, &where](const TableChange &change) {
        where = TableHistory::whereText(change);
        return QStringLiteral("Modificación masiva: %1 %2").arg(option, where);
    });
    if (accepted && !option.isEmpty())
        tell(QStringLiteral("Masiva: %1 %2").arg(option, where.isEmpty() ? linesChanged(0) : where));
}

void TFrmTarvinel::SpeedButton11Click()
{
    tableops::assignSecondContracts(m_table);
    int lines = 0;
    m_history->record([&lines](const TableChange &change) {
        lines = TableHistory::lineCount(change);
        return QStringLiteral("Segundos contratos %1").arg(TableHistory::whereText(change));
    });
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
    if (cell.isValid())
        dismissNote(cell.row(), cell.column());
}

void TFrmTarvinel::lookForSlip()
{
    m_slipLook.reset(
        QThread::create([this, path = m_path, codes = m_observations.codeTables(), moved = m_linesMoved] {
            std::optional<slips::SlipFinding> finding;
            try {
                finding = slips::find(path, codes);
            } catch (const std::exception &) {
                return; // a file that can no longer be read has nothing to show
            }
            if (!finding)
                return;
            // Back on the window's thread; dropped there when the window is gone.
            QMetaObject::invokeMethod(
                this,
                [this, moved, finding = std::move(*finding)] {
                    if (moved == m_linesMoved)
                        showSlip(finding);
                },
                Qt::QueuedConnection);
        }));
    m_slipLook->start();
}

void TFrmTarvinel::showSlip(slips::SlipFinding finding)
{
    m_fileNotes.append({FileNote::Kind::ColumnSlip, slips::noteText(finding)});
    m_slip = std::move(finding);
    m_status->setFileNotes(m_fileNotes);
    m_realinear->setEnabled(true);
}

void TFrmTarvinel::forgetSlip()
{
    if (!m_slip)
        return;
    m_history->alongside(
        {[this, finding = std::move(*m_slip)] { showSlip(finding); }, [this] { forgetSlip(); }});
    m_slip.reset();
    m_fileNotes.removeIf([](const FileNote &note) { return note.kind == FileNote::Kind::ColumnSlip; });
    m_status->setFileNotes(m_fileNotes);
    m_realinear->setEnabled(false);
}

void TFrmTarvinel::Realinear1Click()
{
    if (!m_slip || m_slip->rows.empty() || m_table.rowCount() <= m_slip->rows.back())
        return;
    if (!boxes::question(this, slips::offerText(*m_slip)))
        return;
    const slips::SlipFinding finding = *m_slip;
    forgetSlip();
    slips::realign(m_table, finding);
    int lines = 0;
    m_history->record([&lines](const TableChange &change) {
        lines = TableHistory::lineCount(change);
        return QStringLiteral("Realinear %1").arg(TableHistory::whereText(change));
    });
    tell(QStringLiteral("Realinear: %1").arg(linesChanged(lines)));
}

void TFrmTarvinel::dismissNote(int row, int position)
{
    if (!m_table.dismissNote(row, position)) {
        tell(QStringLiteral("Descartar observación: nada que descartar"));
        return;
    }
    const QString where = QStringLiteral("%1 en la línea %2").arg(catalogue::caption(position)).arg(row + 1);
    m_history->record(QStringLiteral("Descartar observación de %1").arg(where));
    tell(QStringLiteral("Descartar observación: %1").arg(where));
}

void TFrmTarvinel::tell(const QString &text)
{
    m_told = true;
    m_message->setText(text);
    m_message->setToolTip(text);
}

void TFrmTarvinel::showCurrentReason()
{
    m_told = false;
    const QModelIndex cell = DBGrid1->currentCell();
    const QString reason = cell.isValid() ? m_observations.reason(cell.row(), cell.column()) : QString();
    m_message->setText(reason);
    m_message->setToolTip(reason);
}

std::vector<int> TFrmTarvinel::selectedRows() const
{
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
    TFrmReemplazar replace(m_table, m_layout, m_observations, m_lines->shownRows(), selectedRows(),
                           cell.isValid() ? cell.column() : 1, this);
    if (platform::current().showModal(replace) != QDialog::Accepted)
        return;
    const QString caption = catalogue::caption(replace.position()).toString();
    m_history->record([&caption](const TableChange &change) {
        return QStringLiteral("Reemplazar %1 %2").arg(caption, TableHistory::whereText(change));
    });
    tell(QStringLiteral("Reemplazar %1: %2").arg(caption, linesChanged(replace.changed())));
}

void TFrmTarvinel::Copiar1Click()
{
    QModelIndexList selected = DBGrid1->selectedCells();
    if (selected.isEmpty() && DBGrid1->currentCell().isValid())
        selected.append(DBGrid1->currentCell());
    QGuiApplication::clipboard()->setText(gridclipboard::copied(m_table, selected, m_lines->shownRows()));
}

void TFrmTarvinel::Pegar1Click()
{
    const QModelIndex current = DBGrid1->currentCell();
    std::vector<cellentry::CellValue> cells;
    try {
        cells = gridclipboard::pasted(m_layout, QGuiApplication::clipboard()->text(),
                                      DBGrid1->selectedCells(), m_lines->shownRows(),
                                      current.isValid() ? current.row() : -1, current.column());
    } catch (const AppError &refused) {
        tell(refused.message());
        return;
    }
    const int changed = cellentry::write(m_table, cells);
    DBGrid1->showCell(current.row(), current.column());
    m_history->record([](const TableChange &change) {
        return QStringLiteral("Pegar %1").arg(TableHistory::whereText(change));
    });
    tell(QStringLiteral("Pegar: %1").arg(linesChanged(changed)));
}

void TFrmTarvinel::SoloObservadas1Click()
{
    filterLines(m_soloObservadas->isChecked(), 0);
}

void TFrmTarvinel::SoloCampo1Click()
{
    filterLines(m_soloCampo->isChecked(), std::max(DBGrid1->currentCell().column(), 1));
}

void TFrmTarvinel::filterLines(bool on, int field)
{
    m_lines->setObservedOnly(on, field);
    m_soloObservadas->setChecked(on && field == 0);
    m_soloCampo->setChecked(on && field > 0);
    showShownLines();
}

void TFrmTarvinel::showShownLines()
{
    m_shownLines->setVisible(m_lines->observedOnly());
    if (m_lines->observedOnly()) {
        const QLocale &locale = regional::locale();
        QString text = QStringLiteral("mostrando %1 de %2")
                           .arg(locale.toString(m_lines->rowCount()),
                                regional::counted(m_table.rowCount(), u"línea", u"líneas"));
        if (m_lines->field() > 0)
            text += QStringLiteral(" con observaciones en %1").arg(catalogue::caption(m_lines->field()));
        m_shownLines->setText(text);
    }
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
    if (fixCells({{row, position}}) > 0) {
        m_history->record(
            QStringLiteral("Corregir %1 en la línea %2").arg(catalogue::caption(position)).arg(row + 1));
    }
}

void TFrmTarvinel::fixAllLike(int row, int position)
{
    const std::optional<servicechecks::FixKind> kind =
        certainfixes::kindAt(m_table, m_observations, row, position);
    if (!kind) {
        fixCells({});
        return;
    }
    fixAll(shownCellsOfKind(*kind), certainfixes::kindName(*kind));
}

void TFrmTarvinel::fixAll(const QList<ObservationCell> &cells, const QString &what)
{
    if (fixCells(cells) > 0) {
        m_history->record([&what](const TableChange &change) {
            return QStringLiteral("Corregir todas: %1 %2").arg(what, TableHistory::whereText(change));
        });
    }
}

QList<ObservationCell> TFrmTarvinel::shownCellsOfKind(servicechecks::FixKind kind) const
{
    QList<ObservationCell> cells = certainfixes::cellsOfKind(m_table, m_observations, kind);
    if (m_lines->observedOnly())
        cells.removeIf([this](const ObservationCell &cell) { return !m_lines->shows(cell.row); });
    return cells;
}

int TFrmTarvinel::fixCells(const QList<ObservationCell> &cells)
{
    const int changed = certainfixes::apply(m_table, m_observations, cells);
    tell(changed == 0   ? QStringLiteral("nada que corregir")
         : changed == 1 ? QStringLiteral("1 celda corregida")
                        : QStringLiteral("%1 celdas corregidas").arg(regional::locale().toString(changed)));
    return changed;
}
