#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>

#include <array>
#include <span>

class TFrmTarvinel;

// The listing window's commands, one row each, in the order of its button bar and of its grid menu
// at once: the bar shows the rows with a button from left to right, the grid menu the rows of a
// group, a separator between two groups. Each command is one action, shared by its button, its menu
// item and its keys.
namespace listingcommands {

// The grid menu's groups, in menu order.
enum class Group { None, Lines, Search, History, Cells, Observations, Fixes, Filters, Months };

// When a command asks its `enabledWhen`.
enum class Enabled {
    Always,
    // Whenever the history or the slip finding changes.
    WithState,
    // For the current cell as the grid menu opens; once it closes, a command with keys is enabled
    // again, so that its keys work and say when there is nothing to do.
    InMenu,
};

// The platform's first binding of `standard`, or the combinations other than Qt::Key_unknown.
struct Keys {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    std::array<QKeyCombination, 2> combinations = {};
};

struct Command {
    const char *button;      // its bar button's object name; nullptr: not on the bar
    const char16_t *caption; // the button's caption, "&" before its accelerator; nullptr: picture only
    const char16_t *text;    // its text in the grid menu; nullptr: none
    const char16_t *hint;    // its tooltip; without a text, it also names the command's step
    QIcon (*icon)();         // nullptr: none
    Keys keys;
    Group group;
    void (TFrmTarvinel::*handler)();
    Enabled enabled = Enabled::Always;
    bool (TFrmTarvinel::*enabledWhen)() const = nullptr;
    bool checkable = false;
};

std::span<const Command> table();

QList<QKeySequence> shortcuts(const Keys &keys);

} // namespace listingcommands
