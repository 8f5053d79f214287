#pragma once

#include "model/LineLayout.h"

#include <QByteArray>
#include <QString>

#include <optional>

class CodeTables;

// One declaration file checked as the window program checks it when it opens the file: read by the
// reader in a layout, every line checked against the code tables (by every processor).
namespace filecheck {

struct Result {
    // Why the file could not be read (Spanish, one line); empty when it was read.
    QString failure;
    int lines = 0;
    int observations = 0;
    int linesWithObservations = 0;
    // With the list asked for: the observation list as the list window saves it (cp1252, CR LF).
    QByteArray list;
};

// Checks the file at `path` in `layout`, or in the layout guessed from its lines when none is given.
// A missing file and a folder are failures here, though the reader takes a missing file as empty.
Result check(const QString &path, std::optional<linelayout::Layout> layout, const CodeTables &codes,
             bool withList);

// The line for a file that was read: "<name>: <n> líneas, <k> observaciones en <m> líneas" or
// "<name>: <n> líneas, sin observaciones".
QString summary(const QString &name, const Result &result);

// Each line of `list` with "<name>;" before it.
QByteArray prefixedList(const QString &name, const QByteArray &list);

} // namespace filecheck
