#pragma once

#include "model/LineLayout.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class RecordTable;
class TFrmTarvinel;

// What must hold after every step of the monkey. Each check answers the property that broke, or an
// empty text.

// The listing's lines: the number of lines changes only by the deletions and additions the user
// made since the last check, and after every deletion and addition, asked for and carried out or
// not, `Linea` reads 1 to n in table order. (In between, a number typed into "N°" stays until the
// next renumbering.)
//
// A listing can open over another one: the click that Qt carries out a moment after a button's
// shortcut (Alt+E in the main window) opens the format dialog again, whatever is open by then.
// Each open listing keeps its own count, taken up again when it is in front once more.
class ListingCheck {
public:
    // `listing` is the window in front. A new listing starts the count from its lines, as it
    // stands when first seen: before the step that acts on it, since a step that opens it goes on
    // inside it. Its lines are then numbered 1 to n, as the reader numbers them.
    QString see(TFrmTarvinel &listing);
    QString check(TFrmTarvinel &listing);
    // The user was asked whether to delete a line of the listing in front, and answered.
    void deletionAsked(bool confirmed);
    // A record editor of the listing in front closed; in add mode, accepted, it added a line.
    void editorClosed(bool addMode, bool accepted);
    // Undoes every step of the listing with its "Deshacer" and checks that its lines are written
    // as they were when it was first seen. Nothing is checked when a cell's value stops it.
    QString undoEverything(TFrmTarvinel &listing);

private:
    struct Count {
        QPointer<TFrmTarvinel> listing;
        QByteArray loaded; // the lines as first seen, composed in the listing's layout
        int steps = 0;     // the listing's history: steps, and the one done last
        int stepIndex = 0;
        int rows = 0;
        int expectedChange = 0;
        bool renumbered = false;
    };
    // The count of `listing`, or nullptr when it was not seen since it opened.
    Count *countOf(const TFrmTarvinel &listing);
    // The count of the listing in front: the last one opened that is still open.
    Count *front();

    QList<Count> m_open; // the listings open, each over the one before
};

// A declaration file the user saved holds exactly the lines of the table in memory, and reads back
// into a table whose every line (but those the program asked about as misaligned) is written the
// same: equal up to what the layout itself normalises (padding, zeros, numbers' texts).
class WrittenFileCheck {
public:
    // The save dialog answered `path`; `messages` is the number of boxes shown so far.
    void saving(const QString &path, qsizetype messages);
    bool isPending() const { return m_pending.has_value(); }
    // After the step that saved: `refused` tells whether an error box was shown since.
    QString check(RecordTable &table, linelayout::Layout layout, bool refused);
    qsizetype messagesAtSaving() const { return m_pending ? m_pending->messages : 0; }

private:
    struct Saving {
        QString path;
        std::optional<QByteArray> before; // the file's bytes before, when it existed
        qsizetype messages = 0;
    };
    std::optional<Saving> m_pending;
};

// The code-table file still reads: each section's entries are keys that read back as themselves,
// and one step changes at most one section.
class CodeTableCheck {
public:
    explicit CodeTableCheck(QString path);
    QString check();

private:
    QString m_path;
    QByteArray m_content;
};
