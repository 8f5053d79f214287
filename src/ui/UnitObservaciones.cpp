/*
 * Lists a record table's observations in two linked views and returns what the user chose to do
 * with one of them. A summary list over m_summary picks a group; showGroup then narrows or widens
 * the grid, which lists file notes first and observed cells after them. Each change of the grid's
 * current row runs offerActions, which enables the dismiss, fix and fix-all buttons and counts the
 * fixes. Enter, a double click and the three action buttons all go through choose, which records
 * the cell and accepts, or, on a note row or an empty grid, clears the pending flags and stays
 * open. The caller reads the chosen cell, flags and fixAll helpers afterwards, and uses place()
 * and restore() to reopen at the same spot.
 */
#include "ui/UnitObservaciones.h"

#include "checks/CertainFixes.h"
#include "checks/ObservationList.h"
#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "platform/ActionGuard.h"
#include "platform/Platform.h"
#include "platform/SaveTarget.h"
#include "ui/ObservationListModel.h"
#include "ui/ObservationSummaryModel.h"
#include "ui/widgets/DialogKit.h"
#include "util/Regional.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// Table and observations are kept by reference, the file notes are copied, and m_summary is built
// here before the models that read it are made.
TFrmObservaciones::TFrmObservaciones(const RecordTable &table, const Observations &observations,
                                     const FileNotes &fileNotes, QWidget *parent)
    : QDialog(parent, dialogkit::windowFlags()), m_table(table), m_observations(observations),
      m_fileNotes(fileNotes), m_summary(table, observations)
{
    dialogkit::setUp(*this, "FrmObservaciones", QStringLiteral("Observaciones"));

    m_summaryModel = new ObservationSummaryModel(m_summary, observations.count(), this);
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setModel(m_summaryModel);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    // Six rows of font height plus 4 pixels: with a 16-pixel font the list is 120 pixels tall.
    ListBox1->setFixedHeight((fontMetrics().height() + 4) * 6);
    // Row 0 is "Todas", so the grid starts with every observation listed.
    ListBox1->setCurrentIndex(m_summaryModel->index(0, 0));
    // Routes Enter through eventFilter, as for the grid.
    ListBox1->installEventFilter(this);
    auto *summaryLabel = new QLabel(QStringLiteral("Re&sumen"), this);
    summaryLabel->setBuddy(ListBox1);

    m_model = new ObservationListModel(table, observations, fileNotes, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->setCornerButtonEnabled(false);
    DBGrid1->verticalHeader()->hide();
    // Fixed heights and widths: measuring contents would read every reason of a long list.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths in digit widths: with a 7-pixel digit, N° is 56, field 168 and value 140 pixels wide,
    // and the reason column stretches over the rest.
    DBGrid1->setColumnWidth(ObservationListModel::Line, digit * 8);
    DBGrid1->setColumnWidth(ObservationListModel::Field, digit * 24);
    DBGrid1->setColumnWidth(ObservationListModel::Value, digit * 20);
    // A note of the file takes the whole width of its row, however long.
    const auto spanNotes = [this] {
        // Spans are rebuilt from nothing, so a reset that lowers the note count leaves no span on
        // what are now cell rows; note rows are rows 0 to noteCount()-1.
        DBGrid1->clearSpans();
        for (int row = 0; row < m_model->noteCount(); ++row)
            DBGrid1->setSpan(row, 0, 1, ObservationListModel::ColumnCount);
    };
    spanNotes();
    // showOnly and showAll reset the model, so the spans follow each change of group.
    connect(m_model, &QAbstractItemModel::modelReset, this, spanNotes);
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmObservaciones::choose);
    DBGrid1->installEventFilter(this);
    auto *listLabel = new QLabel(QStringLiteral("&Observaciones"), this);
    listLabel->setBuddy(DBGrid1);
    setTabOrder(ListBox1, DBGrid1);

    BitBtn1 =
        dialogkit::button(this, "BitBtn1", QStringLiteral("&Guardar lista..."), QStyle::SP_DialogSaveButton);
    BitBtn2 = dialogkit::button(this, "BitBtn2", QStringLiteral("&Cerrar"), QStyle::SP_DialogCloseButton);
    BitBtn3 = dialogkit::button(this, "BitBtn3", QStringLiteral("&Descartar observación"),
                                QStyle::SP_DialogDiscardButton);
    connect(BitBtn1, &QPushButton::clicked, this, guardedAction(this, &TFrmObservaciones::BitBtn1Click));
    // Closing rejects directly, not through choose, so no cell is chosen.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    BitBtn4 = dialogkit::button(this, "BitBtn4", QStringLiteral("Co&rregir"), QStyle::SP_DialogApplyButton);
    BitBtn5 =
        dialogkit::button(this, "BitBtn5", QStringLiteral("Corregir &todas"), QStyle::SP_DialogApplyButton);
    // Each action button sets its flag before choose; on a row without a cell, choose clears the
    // flag again, so a later Enter is not taken as a dismiss or a fix.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        m_dismiss = true;
        choose(DBGrid1->currentIndex());
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        m_fix = FixChoice::Cell;
        choose(DBGrid1->currentIndex());
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        m_fix = FixChoice::AllOfKind;
        choose(DBGrid1->currentIndex());
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmObservaciones::offerActions);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmObservaciones::showGroup);
    // Run once so the buttons match the starting row before any change of current row is
    // signalled.
    offerActions();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn4);
    buttons->addWidget(BitBtn5);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(summaryLabel);
    outer->addWidget(ListBox1);
    outer->addWidget(listLabel);
    outer->addWidget(DBGrid1, 1);
    outer->addLayout(buttons);

    // Opens 130 digits wide and 28 lines tall.
    resize(digit * 130, fontMetrics().height() * 28);
    DBGrid1->setFocus();
}

bool TFrmObservaciones::eventFilter(QObject *watched, QEvent *event)
{
    // Taken before the lists, which would pass Enter on to the window's buttons.
    if ((watched == DBGrid1 || watched == ListBox1) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == DBGrid1)
                choose(DBGrid1->currentIndex());
            else
                DBGrid1->setFocus(Qt::TabFocusReason); // on to the observations chosen
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmObservaciones::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Scrolls on each show, so a row set by restore before showing is centred in view.
    DBGrid1->scrollTo(DBGrid1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

std::optional<ObservationSummary::Key> TFrmObservaciones::currentGroup() const
{
    return m_summaryModel->key(ListBox1->currentIndex().row());
}

void TFrmObservaciones::showGroup()
{
    // A group lists only its cells; none, the "Todas" row, lists every one.
    if (const std::optional<ObservationSummary::Key> group = currentGroup())
        m_model->showOnly(m_summary.cells(group));
    else
        m_model->showAll();
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
    offerActions();
}

TFrmObservaciones::Place TFrmObservaciones::place() const
{
    const int row = DBGrid1->currentIndex().row();
    // An invalid current index has row -1, kept as 0 for a later restore.
    return {currentGroup(), m_model->cell(row), std::max(row, 0)};
}

void TFrmObservaciones::restore(const Place &place)
{
    // Changing the summary's row runs showGroup through currentChanged, so the grid is refilled
    // for the group before the row is looked up below.
    ListBox1->setCurrentIndex(m_summaryModel->index(m_summaryModel->rowNearest(place.group), 0));
    // The saved cell wins; otherwise the saved row is clamped to the last one: row 5 with 3 rows
    // listed gives 2, with none listed -1, and nothing is set.
    const int row =
        place.cell ? m_model->rowNearest(*place.cell) : std::min(place.row, m_model->rowCount() - 1);
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, 0));
}

QList<ObservationCell> TFrmObservaciones::fixAllCells() const
{
    // Under a group, only its cells that have a fix; under "Todas", every cell whose fix is of the
    // chosen cell's kind, or an empty list when the chosen cell has no fix.
    if (const std::optional<ObservationSummary::Key> group = currentGroup())
        return m_summary.cells(group, /*fixableOnly=*/true);
    const std::optional<servicechecks::FixKind> kind = chosenKind();
    return kind ? certainfixes::cellsOfKind(m_table, m_observations, *kind) : QList<ObservationCell>();
}

int TFrmObservaciones::fixAllField() const
{
    const std::optional<ObservationSummary::Key> group = currentGroup();
    return group ? group->position : 0;
}

QString TFrmObservaciones::fixAllName() const
{
    if (const std::optional<ObservationSummary::Key> group = currentGroup()) {
        return QStringLiteral("%1 · %2").arg(catalogue::caption(group->position),
                                             servicechecks::faultName(group->kind));
    }
    const std::optional<servicechecks::FixKind> kind = chosenKind();
    return kind ? certainfixes::kindName(*kind) : QString();
}

std::optional<servicechecks::FixKind> TFrmObservaciones::chosenKind() const
{
    // Reads m_chosen, set by choose, not the grid's current row, so it is meaningful only after
    // the window closed with a choice.
    return m_chosen ? certainfixes::kindAt(m_table, m_observations, m_chosen->row, m_chosen->position)
                    : std::nullopt;
}

void TFrmObservaciones::offerActions()
{
    const std::optional<ObservationCell> cell = m_model->cell(DBGrid1->currentIndex().row());
    // Only what the reader saw can be dismissed; what the checks find goes when the value is right.
    BitBtn3->setEnabled(cell && m_table.hasNoteOn(cell->row, cell->position));
    // No kind on a note row or where the cell has no certain fix; both disable "Co&rregir".
    const std::optional<servicechecks::FixKind> kind =
        cell ? certainfixes::kindAt(m_table, m_observations, cell->row, cell->position) : std::nullopt;
    BitBtn4->setEnabled(kind.has_value());
    if (const std::optional<ObservationSummary::Key> group = currentGroup()) {
        // Under a row of the summary, every observation listed that has a fix, whatever the current.
        const int count = m_summary.group(*group)->fixable;
        BitBtn5->setEnabled(count > 0);
        BitBtn5->setText(QStringLiteral("Corregir &todas (%1)").arg(regional::locale().toString(count)));
        return;
    }
    BitBtn5->setEnabled(kind.has_value());
    if (!kind) {
        BitBtn5->setText(QStringLiteral("Corregir &todas"));
        return;
    }
    // Nothing changes while the window is open, so each kind is counted once.
    int &count = m_fixCounts[std::size_t(*kind)];
    // -1 marks a kind not counted yet; the first ask counts the cells of that kind, later ones
    // reuse the stored count.
    if (count < 0)
        count = int(certainfixes::cellsOfKind(m_table, m_observations, *kind).size());
    BitBtn5->setText(QStringLiteral("Corregir &todas (%1)").arg(regional::locale().toString(count)));
}

void TFrmObservaciones::choose(const QModelIndex &index)
{
    // A note row or an invalid index yields no cell: the window stays open and the flags set by a
    // button are cleared.
    m_chosen = m_model->cell(index.row());
    if (m_chosen) {
        accept();
    } else {
        m_dismiss = false;
        m_fix = FixChoice::None;
    }
}

void TFrmObservaciones::BitBtn1Click()
{
    platform::FileRequest request;
    request.fileName = QStringLiteral("Observaciones");
    request.filter = QStringLiteral("Archivo de Texto (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = savetarget::ask(this, request);
    // An empty path means the user cancelled the file request.
    if (path.isEmpty())
        return;
    observationlist::write(m_table, m_observations, path, m_fileNotes);
}
