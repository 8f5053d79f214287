/*
 * Keeps an undo stack of table changes. The table records what changes; record() takes that change
 * together with the pending asides and pushes it as a TableStep, whose undo and redo apply it
 * backwards or forwards and then report which cell to show. A change recorded outside any Command
 * is flushed on a queued call and named by defaultName, while a live Command holds that flush off
 * until its destructor records the step under its own name. Each query on the history flushes
 * first.
 */
#include "ui/TableHistory.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "model/TableChange.h"
#include "recipe/WorkerSteps.h"
#include "util/Regional.h"

#include <QScopedValueRollback>
#include <QUndoCommand>

#include <functional>
#include <utility>

namespace {

// One user action on the lines, with what it changed beside them. Pushed after the action has
// changed the table, so its first redo does nothing.
class TableStep : public QUndoCommand {
public:
    using Shown = std::function<void(int row, int position)>;

    TableStep(RecordTable &table, TableChange change, std::vector<TableHistory::Aside> asides,
              const QString &name, std::vector<recipe::Step> rules, Shown shown)
        : QUndoCommand(name), m_table(table), m_change(std::move(change)), m_asides(std::move(asides)),
          m_rules(std::move(rules)), m_shown(std::move(shown))
    {}

    // The step as a recipe replays it; empty when it cannot be.
    const std::vector<recipe::Step> &rules() const { return m_rules; }

    void undo() override { apply(true); }
    // QUndoStack::push calls redo at once. The change is already in the table, so the first call
    // only marks the step done, and later calls reapply it.
    void redo() override
    {
        if (m_done) {
            apply(false);
            return;
        }
        m_done = true;
    }

private:
    void apply(bool backwards)
    {
        m_table.apply(m_change, backwards);
        if (backwards) {
            // Asides are undone in reverse order of joining and redone in order, mirroring the
            // order in which they were done.
            for (auto aside = m_asides.rbegin(); aside != m_asides.rend(); ++aside)
                aside->undo();
        } else {
            for (const TableHistory::Aside &aside : m_asides)
                aside.redo();
        }
        // Reports the table's current row after applying, together with the change's first field
        // position.
        m_shown(m_table.currentRow(), m_change.firstPosition());
    }

    RecordTable &m_table;
    TableChange m_change;
    std::vector<TableHistory::Aside> m_asides;
    std::vector<recipe::Step> m_rules;
    Shown m_shown;
    bool m_done = false;
};

// Names a step from its shape. One changed cell with no line added or removed gives "Modificar
// <caption> en la línea N"; no cell and no line added or removed reads as dismissing an
// observation; anything else gives "Modificar en N líneas".
QString defaultName(const TableChange &change)
{
    if (change.cellCount() == 1 && change.addedRowCount() == 0 && change.removedRowCount() == 0)
        return QStringLiteral("Modificar %1 %2")
            .arg(catalogue::caption(change.firstPosition()), TableHistory::whereText(change));
    if (change.cellCount() == 0 && change.addedRowCount() == 0 && change.removedRowCount() == 0)
        return QStringLiteral("Descartar observación %1").arg(TableHistory::whereText(change));
    return QStringLiteral("Modificar %1").arg(TableHistory::whereText(change));
}

} // namespace

TableHistory::TableHistory(RecordTable &table, QObject *parent) : QObject(parent), m_table(table)
{
    // Queued, so the flush runs at a later turn of the event loop. Changes recorded before then
    // gather into one step, and flush leaves them alone while a Command lives.
    connect(&m_table, &RecordTable::changeRecorded, this,
            [this] { QMetaObject::invokeMethod(this, &TableHistory::flush, Qt::QueuedConnection); });
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &TableHistory::canUndoChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &TableHistory::canRedoChanged);
    connect(&m_stack, &QUndoStack::undoTextChanged, this, &TableHistory::undoTextChanged);
    connect(&m_stack, &QUndoStack::redoTextChanged, this, &TableHistory::redoTextChanged);
}

void TableHistory::start()
{
    // Clears both the stack and the pending asides so nothing from before can be undone; the table
    // as it stands becomes the clean state.
    m_stack.clear();
    m_asides.clear();
    m_table.startRecording();
}

void TableHistory::record(const QString &name, Rules rules)
{
    record([&name](const TableChange &) { return name; }, std::move(rules));
}

void TableHistory::record(const std::function<QString(const TableChange &)> &name, Rules rules)
{
    TableChange change = m_table.takeChange();
    // Asides are taken even when the change is empty, so they are dropped along with a step that
    // changed no line.
    std::vector<Aside> asides = std::exchange(m_asides, {});
    if (change.isEmpty())
        return;
    const QString text = name(change);
    // Given rules are used as they are, and an empty vector marks the step as not replayable;
    // without them, rules are derived from the change.
    std::vector<recipe::Step> steps = rules ? std::move(*rules) : recipe::workerSteps(m_table, change);
    m_stack.push(new TableStep(m_table, std::move(change), std::move(asides), text, std::move(steps),
                               [this](int row, int position) { stepped(row, position); }));
}

TableHistory::Replayable TableHistory::replayable()
{
    flush();
    Replayable done;
    // Only steps below the stack index are done, so undone steps above it are skipped. A step with
    // no rules still has its name added to leftOut.
    for (int i = 0; i < m_stack.index(); ++i) {
        const auto *step = static_cast<const TableStep *>(m_stack.command(i));
        if (step->rules().empty())
            done.leftOut.append(step->text());
        done.steps.insert(done.steps.end(), step->rules().begin(), step->rules().end());
    }
    return done;
}

void TableHistory::alongside(Aside aside)
{
    // While a step is undone or redone it restores its own asides, so none are collected.
    if (!m_stepping)
        m_asides.push_back(std::move(aside));
}

void TableHistory::flush()
{
    // Nothing is recorded while a Command is alive; its destructor records instead.
    if (m_commands == 0 && m_table.hasRecordedChange())
        record(defaultName);
}

bool TableHistory::isClean()
{
    flush();
    // A change still held by a live Command also makes the history unclean.
    return m_stack.isClean() && !m_table.hasRecordedChange();
}

void TableHistory::setClean()
{
    flush();
    m_stack.setClean();
}

void TableHistory::undo()
{
    flush();
    // m_stepping stays true for the whole undo, so asides offered while the table reacts are
    // ignored; the rollback restores it however undo returns.
    const QScopedValueRollback stepping(m_stepping, true);
    m_stack.undo();
}

void TableHistory::redo()
{
    flush();
    const QScopedValueRollback stepping(m_stepping, true);
    m_stack.redo();
}

int TableHistory::lineCount(const TableChange &change)
{
    return change.changedRowCount() + change.addedRowCount() + change.removedRowCount();
}

QString TableHistory::whereText(const TableChange &change)
{
    const int rows = lineCount(change);
    // Zero or one line reads as a single line number counted from 1: firstRow 4 gives "en la línea
    // 5".
    if (rows <= 1)
        return QStringLiteral("en la línea %1").arg(change.firstRow() + 1);
    return QStringLiteral("en %1").arg(regional::counted(rows, u"línea", u"líneas"));
}

void TableHistory::stepped(int row, int position)
{
    Q_EMIT stepApplied(row, position);
}

TableHistory::Command::Command(TableHistory &history, QString name)
    : m_history(history), m_name(std::move(name))
{
    // Flushes first so that a change made before the command becomes its own step, not part of
    // this one.
    m_history.flush();
    ++m_history.m_commands;
}

TableHistory::Command::~Command()
{
    --m_history.m_commands;
    // Records under whatever name is held now, which setName may have replaced. An exception
    // unwinding the command also records through here, under the text given at construction.
    m_history.record(m_name);
}
