/*
 * Edits one section of the code table file, with a list of its entries, a code field, a
 * description field and buttons to add, modify, delete and get help. Agregar calls add() and
 * Modificar calls modify(row) on the table, then enable the fields. An entry reaches the table
 * only through store(), which runs when the focus leaves the description field with both fields
 * filled. Leaving the code field first pads the code to the table's width. Each store and each
 * delete refills the list from the table.
 */
#include "ui/codes/UnitModCodTarvinel.h"

#include "codes/CodeHelpTexts.h"
#include "codes/CodeSections.h"
#include "platform/ActionGuard.h"
#include "platform/Boxes.h"
#include "platform/Confirmar.h"
#include "platform/Platform.h"
#include "ui/codes/UFrmAyudaParametros.h"
#include "ui/widgets/DialogKit.h"
#include "ui/widgets/UpperCaseEdit.h"
#include "util/Cp1252.h"
#include "util/ProgramInfo.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Shown by Modificar and Eliminar when no list row is both current and selected.
const QString kSelectEntry = QStringLiteral("Debe seleccionar un dato");

// Each of the window's three bands (fields, list, buttons) is one of these raised panels.
QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

} // namespace

TFrmModCodTarvinel::TFrmModCodTarvinel(QByteArray SeccionCodigos, int AnchoCodigo, QWidget *parent)
    : QDialog(parent, dialogkit::windowFlags()), m_section(SeccionCodigos),
      m_table(programinfo::codeTableFilePath(), std::move(SeccionCodigos), AnchoCodigo)
{
    // The caption is the opener's: it names the table.
    dialogkit::setUp(*this, "FrmModCodTarvinel", QString());
    buildControls();
    // Starting at -1 leaves no row current, so Modificar and Eliminar ask for a choice until the
    // user picks one.
    fillList(-1);
}

TFrmModCodTarvinel::~TFrmModCodTarvinel()
{
    // The fields lose the focus while the window's children are destroyed, after the table is gone.
    EdCodigo->removeEventFilter(this);
    // Without this, a focus-out during destruction would run EdGlosaExit against a table that no
    // longer exists.
    EdGlosa->removeEventFilter(this);
}

void TFrmModCodTarvinel::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QFrame *panel1 = makePanel(this, "Panel1");
    auto *fields = new QGridLayout(panel1);
    auto *codeLabel = new QLabel(QStringLiteral("Código"), panel1);
    auto *glosaLabel = new QLabel(QStringLiteral("Glosa"), panel1);
    // The code field is given the table's code width; the description field gets no width and,
    // unlike the code field, keeps lower case.
    EdCodigo = new UpperCaseEdit(m_table.width(), panel1);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setFixedWidth(49);
    EdGlosa = new UpperCaseEdit(panel1);
    EdGlosa->setObjectName(QStringLiteral("EdGlosa"));
    EdGlosa->setUpperCase(false);
    EdGlosa->setFixedWidth(305);
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(glosaLabel, 0, 1);
    fields->addWidget(EdCodigo, 1, 0);
    fields->addWidget(EdGlosa, 1, 1);
    fields->setColumnStretch(2, 1);
    outer->addWidget(panel1);
    for (QLineEdit *field : {static_cast<QLineEdit *>(EdCodigo), static_cast<QLineEdit *>(EdGlosa)}) {
        // Both fields stay disabled until Agregar or Modificar; the filter sends their focus-outs
        // to EdCodigoExit and EdGlosaExit.
        field->setEnabled(false);
        field->installEventFilter(this);
    }

    QFrame *panel2 = makePanel(this, "Panel2");
    auto *listLayout = new QVBoxLayout(panel2);
    ListBox1 = new QListWidget(panel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    listLayout->addWidget(ListBox1);
    outer->addWidget(panel2, 1);
    // A double-click on an entry does the same as Modificar.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            guardedAction(this, &TFrmModCodTarvinel::BitBtn1Click));

    QFrame *panel3 = makePanel(this, "Panel3");
    auto *buttons = new QHBoxLayout(panel3);
    QPushButton *agregar = dialogkit::button(panel3, "BitBtn3", QStringLiteral("&Agregar"));
    QPushButton *modificar = dialogkit::button(panel3, "BitBtn1", QStringLiteral("&Modificar"));
    modificar->setToolTip(QStringLiteral("Modifica línea"));
    QPushButton *eliminar = dialogkit::button(panel3, "BitBtn4", QStringLiteral("&Eliminar"));
    QPushButton *ayuda = dialogkit::button(panel3, "BitBtn5", QStringLiteral("A&yuda"));
    QPushButton *cerrar = dialogkit::button(panel3, "BitBtn2", QStringLiteral("&Cerrar"));
    for (QPushButton *button : {agregar, modificar, eliminar, ayuda, cerrar})
        buttons->addWidget(button);
    outer->addWidget(panel3);
    connect(agregar, &QPushButton::clicked, this, guardedAction(this, &TFrmModCodTarvinel::BitBtn3Click));
    connect(modificar, &QPushButton::clicked, this, guardedAction(this, &TFrmModCodTarvinel::BitBtn1Click));
    connect(eliminar, &QPushButton::clicked, this, guardedAction(this, &TFrmModCodTarvinel::BitBtn4Click));
    connect(ayuda, &QPushButton::clicked, this, guardedAction(this, &TFrmModCodTarvinel::BitBtn5Click));
    // Cerrar rejects, and reject goes through the overridden done(), so it sets m_closing like any
    // other close.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(EdCodigo, EdGlosa);
    setTabOrder(EdGlosa, ListBox1);
    setTabOrder(ListBox1, agregar);
    setTabOrder(agregar, modificar);
    setTabOrder(modificar, eliminar);
    setTabOrder(eliminar, cerrar);
    // Ayuda comes last in the tab order, though it sits before Cerrar on the panel.
    setTabOrder(cerrar, ayuda);
    ListBox1->setFocus();
}

void TFrmModCodTarvinel::fillList(int currentRow)
{
    ListBox1->clear();
    for (const QByteArray &entry : m_table.entries())
        ListBox1->addItem(cp1252::toUnicode(entry));
    // A row past the end becomes -1, meaning no current row: refilling with row 4 after a store
    // that leaves 4 entries (rows 0 to 3) selects nothing.
    ListBox1->setCurrentRow(currentRow < ListBox1->count() ? currentRow : -1);
}

void TFrmModCodTarvinel::startEditing()
{
    EdCodigo->setEnabled(true);
    EdGlosa->setEnabled(true);
    EdCodigo->setFocus();
}

void TFrmModCodTarvinel::done(int result)
{
    // Text still in the fields is dropped, not stored, when the window closes.
    m_closing = true;
    // Both accept and reject end here, so every way of closing sets the flag first.
    QDialog::done(result);
}

bool TFrmModCodTarvinel::eventFilter(QObject *watched, QEvent *event)
{
    // While closing, focus-outs are ignored, so closing neither pads nor stores.
    if (event->type() == QEvent::FocusOut && !m_closing) {
        // Only a move of the focus inside the window counts as leaving a field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup takes the focus without leaving the
        // field, so it must not pad or store half-typed text.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == EdCodigo)
                guarded(this, [this] { EdCodigoExit(); });
            else if (watched == EdGlosa)
                guarded(this, [this] { EdGlosaExit(); });
        }
    }
    // The event always goes on; the filter only watches.
    return QDialog::eventFilter(watched, event);
}

void TFrmModCodTarvinel::BitBtn1Click()
{
    const int row = ListBox1->currentRow();
    // A row can be current without being selected, so both conditions are needed before the row is
    // used.
    if (row < 0 || !ListBox1->currentItem()->isSelected()) {
        boxes::note(this, kSelectEntry);
        return;
    }
    // modify(row) gives back the entry split into its code and description; the edited values
    // return to the table only through store().
    const EditedCodeTable::Parts parts = m_table.modify(row);
    // A loaded code keeps its case; only letters typed into the field become capitals.
    EdCodigo->setStoredText(cp1252::toUnicode(parts.code));
    EdGlosa->setStoredText(cp1252::toUnicode(parts.glosa));
    startEditing();
}

void TFrmModCodTarvinel::BitBtn3Click()
{
    // Only add() runs here; the new entry reaches the table when EdGlosaExit stores it.
    m_table.add();
    EdCodigo->clear();
    EdGlosa->clear();
    startEditing();
}

void TFrmModCodTarvinel::BitBtn4Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || !ListBox1->currentItem()->isSelected()) {
        boxes::note(this, kSelectEntry);
        return;
    }
    if (Confirmar(QStringLiteral("¿Seguro de Eliminar este Registro?"), QString(), this)
        != platform::Answer::Ok)
        return;
    // The list shows the change also when the file refuses it.
    const auto refresh = qScopeGuard([this] { fillList(-1); });
    m_table.remove(row);
}

void TFrmModCodTarvinel::BitBtn5Click()
{
    // The help is found through the section's table; a section or table without a help text makes
    // Ayuda do nothing.
    const CodeSection *section = codesections::find(m_section);
    const CodeHelpText *help = section ? codehelp::find(section->table) : nullptr;
    if (!help)
        return;
    TFrmAyudaParametros window(*help, this);
    platform::current().showModal(window);
}

void TFrmModCodTarvinel::EdCodigoExit()
{
    // The field is rewritten only when paddedCode changed the text, so an already full-width code
    // is left as typed.
    const QByteArray code = cp1252::fromUnicode(EdCodigo->text());
    const QByteArray padded = EditedCodeTable::paddedCode(code, m_table.width());
    if (padded != code)
        EdCodigo->setStoredText(cp1252::toUnicode(padded));
}

void TFrmModCodTarvinel::EdGlosaExit()
{
    const QByteArray code = cp1252::fromUnicode(EdCodigo->text());
    const QByteArray glosa = cp1252::fromUnicode(EdGlosa->text());
    // An empty code or description stores nothing and leaves both fields as they are.
    if (code.isEmpty() || glosa.isEmpty())
        return;
    // The fields are emptied before storing, so a later focus-out finds them empty and cannot
    // store the same entry twice, even if store throws.
    EdCodigo->clear();
    EdGlosa->clear();
    // The current row is captured now, before store, and the list is refilled with it whether
    // store succeeds or throws.
    const auto refresh = qScopeGuard([this, row = ListBox1->currentRow()] { fillList(row); });
    m_table.store(code, glosa);
}
