#pragma once

#include "recipe/RecipeStep.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <vector>

class RecordTable;
class TableChange;

// The history of one listing's changes to its lines: one undo step per user action, each the
// table's change as data, undone and redone on the table. Its clean state is the file as last
// written or loaded.
//
// While a command runs (a Command is alive), what it changes waits for the command to name its
// step; a change made outside any command (a grid cell stored) becomes a step of its own at the next
// turn of the event loop, or at once when anyone asks for the history.
class TableHistory : public QObject {
    Q_OBJECT

public:
    explicit TableHistory(RecordTable &table, QObject *parent = nullptr);

    // From now on every change to the lines is recorded: the table as it stands is the clean state.
    void start();

    // Records what changed since the last step as one step named `name` (or by what `name` makes
    // of the change); nothing when nothing did. `rules`: the step as rules a recipe replays on
    // another file (empty: none can); without them, the values it gave single lines, as steps of
    // their workers, or none when it added or removed lines.
    using Rules = std::optional<std::vector<recipe::Step>>;
    void record(const QString &name, Rules rules = std::nullopt);
    void record(const std::function<QString(const TableChange &)> &name, Rules rules = std::nullopt);
    // Records a change made outside any command with a name made from what it changed.
    void flush();

    // What a step changes in the listing beside its lines (a finding about the file that the
    // changed lines no longer bear out): undone after the step's lines, redone after them.
    struct Aside {
        std::function<void()> undo;
        std::function<void()> redo;
    };
    // Joins `aside` to the step being made, which then restores it with its lines; gone with the
    // step when it changes no line. Ignored while a step is undone or redone: the step restores
    // its own.
    void alongside(Aside aside);

    // The steps done, as a recipe, in order; and the names of those no recipe can replay.
    struct Replayable {
        recipe::Recipe steps;
        QStringList leftOut;
    };
    Replayable replayable();

    // Whether the lines are as last written or loaded.
    bool isClean();
    void setClean();

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // Undo and redo the last step; the table's cursor goes to the first line it touched.
    void undo();
    void redo();
    const QUndoStack &stack() const { return m_stack; }

    // What a change touched, for a step's name: "en la línea 5" or "en 300 líneas".
    static QString whereText(const TableChange &change);
    // The lines a change touched: changed, added or removed.
    static int lineCount(const TableChange &change);

    // Marks a command's run: what changes meanwhile becomes one step, named when the command ends
    // (or by its text when it stops half-way).
    class Command {
    public:
        Command(TableHistory &history, QString name);
        ~Command();
        Command(const Command &) = delete;
        Command &operator=(const Command &) = delete;
        // The step's name, known once the command has done its work.
        void setName(QString name) { m_name = std::move(name); }

    private:
        TableHistory &m_history;
        QString m_name;
    };

Q_SIGNALS:
    // A step was undone or redone: the cell to show (position -1: the line alone).
    void stepApplied(int row, int position);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void undoTextChanged(const QString &text);
    void redoTextChanged(const QString &text);

private:
    void stepped(int row, int position);

    RecordTable &m_table;
    QUndoStack m_stack;
    int m_commands = 0;
    std::vector<Aside> m_asides; // of the step being made
    bool m_stepping = false;     // while a step is undone or redone
};
