/*
 * Shows the comparison with last month's file. The constructor runs monthcompare::compare on the
 * two tables and groups the notices. It builds a summary list whose row 0 is every notice and
 * whose row n is group n-1, above a grid driven by NoticeListModel whose first rows are heading
 * lines spanning all columns. Choosing a summary row filters the grid through showGroup; Enter or
 * a double click on a notice with a line in this table stores its cell and accepts.
 * compareWithFile is the entry point: it asks for the file, reads it, tints the grid's cells and
 * runs the window modally.
 */
#include "ui/UnitComparar.h"

#include "compare/NoticeList.h"
#include "compare/NoticeMarks.h"
#include "io/DeclarationReader.h"
#include "io/LayoutDetection.h"
#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "platform/ActionGuard.h"
#include "platform/Platform.h"
#include "platform/SaveTarget.h"
#include "ui/NoticeListModel.h"
#include "ui/RecordTableModel.h"
#include "ui/widgets/DialogKit.h"
#include "util/Regional.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString groupText(const monthcompare::Group &group)
{
    // Gives, for example, "<field caption>: 1.234 · <kind name>", with the count formatted under
    // the regional locale.
    return QStringLiteral("%1: %2 · %3")
        .arg(catalogue::caption(group.position).toString(), regional::locale().toString(group.count),
             monthcompare::kindName(group.kind));
}

} // namespace

// m_groups is built from m_comparison in the initializer list, which works because m_comparison is
// declared before m_groups in the class; swapping those two members would group a comparison not
// yet made.
TFrmComparar::TFrmComparar(const RecordTable &table, const RecordTable &other, const QString &otherPath,
                           const FileNotes &otherNotes, QWidget *parent)
    : QDialog(parent, dialogkit::windowFlags()), m_table(table),
      m_comparison(monthcompare::compare(table, other)), m_groups(monthcompare::groups(m_comparison))
{
    dialogkit::setUp(*this, "FrmComparar", QStringLiteral("Comparación con el mes anterior"));

    // The first heading line is the one Label1 quotes, and the whole list goes to the model and to
    // the saved list; the reader's notes on the other file follow it.
    m_heading.append(QStringLiteral("Comparado con %1 (%2)")
                         .arg(QDir::toNativeSeparators(otherPath),
                              regional::counted(other.rowCount(), u"línea", u"líneas")));
    for (const FileNote &note : otherNotes)
        m_heading.append(note.text);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(
        QStringLiteral("%1. %2 en ambos archivos; %3 (no son observaciones del servicio: cosas que mirar).")
            .arg(m_heading.constFirst(),
                 regional::counted(m_comparison.workersInBoth, u"trabajador", u"trabajadores"),
                 m_comparison.count() == 0 ? QStringLiteral("sin avisos")
                                           : regional::counted(m_comparison.count(), u"aviso", u"avisos")));

    // Row 0 counts every notice and each group follows in m_groups order, so summary row r is
    // group r-1, which showGroup relies on.
    QStringList summary{QStringLiteral("Todos: %1").arg(regional::locale().toString(m_comparison.count()))};
    for (const monthcompare::Group &group : m_groups)
        summary.append(groupText(group));
    m_summaryModel = new QStringListModel(summary, this);
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setModel(m_summaryModel);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    // Six rows tall at the font's line height plus 4 pixels, for example 6 × (16 + 4) = 120 pixels
    // with a 16-pixel line.
    ListBox1->setFixedHeight((fontMetrics().height() + 4) * 6);
    ListBox1->setCurrentIndex(m_summaryModel->index(0, 0));
    ListBox1->installEventFilter(this);
    auto *summaryLabel = new QLabel(QStringLiteral("Re&sumen"), this);
    summaryLabel->setBuddy(ListBox1);

    m_model = new NoticeListModel(table, m_comparison, m_heading, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->setCornerButtonEnabled(false);
    DBGrid1->verticalHeader()->hide();
    // Fixed heights and widths: measuring contents would make every reason of a long list.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    DBGrid1->setColumnWidth(NoticeListModel::Line, digit * 8);
    DBGrid1->setColumnWidth(NoticeListModel::Field, digit * 24);
    DBGrid1->setColumnWidth(NoticeListModel::Value, digit * 20);
    // Heading rows span every column; after a model reset the spans are cleared and laid again, so
    // old spans are not left on rows that now hold notices.
    const auto spanHeading = [this] {
        DBGrid1->clearSpans();
        for (int row = 0; row < m_model->headingCount(); ++row)
            DBGrid1->setSpan(row, 0, 1, NoticeListModel::ColumnCount);
    };
    spanHeading();
    connect(m_model, &QAbstractItemModel::modelReset, this, spanHeading);
    // Starts on the first notice, past the headings; when there are no notices (rowCount equals
    // headingCount) it falls back to row 0.
    DBGrid1->setCurrentIndex(
        m_model->index(m_model->headingCount() < m_model->rowCount() ? m_model->headingCount() : 0, 0));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmComparar::choose);
    DBGrid1->installEventFilter(this);
    auto *listLabel = new QLabel(QStringLiteral("&Avisos"), this);
    listLabel->setBuddy(DBGrid1);
    setTabOrder(ListBox1, DBGrid1);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrmComparar::showGroup);

    BitBtn1 =
        dialogkit::button(this, "BitBtn1", QStringLiteral("&Guardar lista..."), QStyle::SP_DialogSaveButton);
    BitBtn2 = dialogkit::button(this, "BitBtn2", QStringLiteral("&Cerrar"), QStyle::SP_DialogCloseButton);
    connect(BitBtn1, &QPushButton::clicked, this, guardedAction(this, &TFrmComparar::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Label1);
    outer->addWidget(summaryLabel);
    outer->addWidget(ListBox1);
    outer->addWidget(listLabel);
    outer->addWidget(DBGrid1, 1);
    outer->addLayout(buttons);

    // 130 digit widths by 30 line heights, so the window's size follows the font.
    resize(digit * 130, fontMetrics().height() * 30);
    DBGrid1->setFocus();
}

std::optional<ObservationCell> TFrmComparar::compareWithFile(QWidget *parent, RecordTableModel &grid,
                                                             linelayout::Layout layout)
{
    platform::FileRequest request;
    request.caption = QStringLiteral("Archivo del mes anterior");
    request.filter = QStringLiteral("Archivo .txt (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = platform::current().openFileName(parent, request);
    if (path.isEmpty())
        return std::nullopt;

    // Only compared, never written back: a file in the other layout is read in it, and says so.
    FileNotes notes;
    // plainLayout gives no answer when the file does not plainly show a layout, and then the
    // listing's own layout is kept.
    if (const std::optional<linelayout::Layout> plain = declaration::plainLayout(path);
        plain && *plain != layout) {
        layout = *plain;
        notes.append(fileNote(FileNote::Kind::OtherLayout, layout));
    }
    RecordTable other;
    try {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The reader's notes come first and the layout note after them, in the order the heading
        // will list them.
        notes = declaration::read(path, layout, other) + notes;
        QGuiApplication::restoreOverrideCursor();
    } catch (const AppError &error) {
        // The wait cursor is restored on both paths, so a failed read does not leave it set over
        // the listing.
        QGuiApplication::restoreOverrideCursor();
        boxes::error(parent, QStringLiteral("No se pudo leer el archivo del mes anterior %1:\n%2")
                                 .arg(QDir::toNativeSeparators(path), error.message()));
        return std::nullopt;
    }
    // The marks are set on the grid before the window is shown, so the tints stay whatever the
    // window answers; the window lives on this stack and chosen() is read before it goes.
    TFrmComparar window(grid.table(), other, path, notes, parent);
    grid.setNoticeMarks(NoticeMarks(grid.table(), window.comparison()));
    if (platform::current().showModal(window) != QDialog::Accepted)
        return std::nullopt;
    return window.chosen();
}

bool TFrmComparar::eventFilter(QObject *watched, QEvent *event)
{
    // Taken before the lists, which would pass Enter on to the window's buttons.
    if ((watched == DBGrid1 || watched == ListBox1) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // On the grid, Enter chooses the current notice; on the summary it moves the focus to
            // the grid. Answering true keeps the key from reaching the dialog's default button.
            if (watched == DBGrid1)
                choose(DBGrid1->currentIndex());
            else
                DBGrid1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmComparar::showGroup()
{
    const int row = ListBox1->currentIndex().row();
    m_model->showGroup(row >= 1 && row <= m_groups.size() ? std::optional(m_groups[row - 1]) : std::nullopt);
    const int first = m_model->headingCount() < m_model->rowCount() ? m_model->headingCount() : 0;
    // With no rows at all, no current index is set.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(first, 0));
}

void TFrmComparar::choose(const QModelIndex &index)
{
    const monthcompare::Notice *notice = m_model->notice(index.row());
    // A worker gone or a total has no line here to go to.
    if (!notice || notice->row < 0 || notice->row >= m_table.rowCount())
        return;
    m_chosen = ObservationCell{notice->row, notice->position};
    accept();
}

void TFrmComparar::BitBtn1Click()
{
    platform::FileRequest request;
    request.fileName = QStringLiteral("Avisos");
    request.filter = QStringLiteral("Archivo de Texto (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    // An empty path means the clerk cancelled the save dialog.
    const QString path = savetarget::ask(this, request);
    if (path.isEmpty())
        return;
    // Written with the same heading lines as the grid, so the saved list starts with what was
    // compared and the reader's notes.
    noticelist::write(m_table, m_comparison, path, m_heading);
}
