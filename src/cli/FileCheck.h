#pragma once

#include "checks/Slip.h"
#include "io/FileNotes.h"
#include "model/LineLayout.h"
#include "model/RecordTable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CodeTables;
class Observations;

// One declaration file checked as the window program checks it when it opens the file: read by the
// reader in a layout, every line checked against the code tables (by every processor); or compared
// with another file as the comparison window compares them.
namespace filecheck {

// One line of a report: an observation, a notice, or a note of a file.
struct Entry {
    QString file;      // the file it speaks of
    QString line;      // the line's number as the "N°" column shows it; empty for none
    int position = -1; // the field's catalogue position; -1 for a note of the file
    QString value;     // the cell's value as the list shows it
    QString reason;
};

struct Result {
    // Why a file could not be read (Spanish, one line), and which; empty when both were read.
    QString failure;
    QString failedFile;
    int lines = 0;
    int observations = 0; // with --compare: the notices
    int linesWithObservations = 0;
    // What the load did to the file as a whole (and a column slip found in a separated file), as
    // entries without a field, in the order the listing shows them.
    std::vector<Entry> notes;
    // With the list asked for: the observations (the notices) in the list's order.
    std::vector<Entry> entries;
    // With --compare: the other file and its lines.
    QString other;
    int otherLines = 0;
};

// A file read as the listing opens it, with the column slip the listing looks for in a separated file
// afterwards (its note among the file's notes); or why it could not be read.
struct Loaded {
    QString failure;
    RecordTable table;
    linelayout::Layout layout = linelayout::Layout::Fixed;
    FileNotes notes;
    std::optional<slips::SlipFinding> slip;
};
// The file at `path` in `layout`, or in the layout guessed from its lines when none is given. A
// missing file and a folder are failures here, though the reader takes a missing file as empty.
std::unique_ptr<Loaded> load(const QString &path, std::optional<linelayout::Layout> layout,
                             const CodeTables &codes);

// What the lines of a file read hold, with their observations.
Result resultOf(const QString &path, const Loaded &loaded, const Observations &observations, bool withList);

// Checks the file at `path` as load() reads it.
Result check(const QString &path, std::optional<linelayout::Layout> layout, const CodeTables &codes,
             bool withList);

// Compares the file at `path` with the file at `other` (last month's), each read as check() reads
// it; a failure names the file that could not be read.
Result compare(const QString &path, const QString &other, std::optional<linelayout::Layout> layout,
               const CodeTables &codes, bool withList);

// The line for a file that was read: "<name>: <n> líneas, <k> observaciones en <m> líneas" or
// "<name>: <n> líneas, sin observaciones", the counts with the regional thousands separator; for a
// comparison "<name>: <n> líneas, <k> avisos frente a <other> (<m> líneas)".
QString summary(const QString &name, const Result &result);

// An entry as compilers and linters write a message, so that editors go to the line:
// "<file>:<line>: [<field>] <name>: <reason>"; without a line "<file>: [<field>] <name>: <reason>";
// a note "<file>: nota: <reason>".
QString listLine(const Entry &entry);

// The columns of the saved list with the file's name first, ";" inside a column written as ",":
// "<file>;<line>;<field>;<name>;<value>;<reason>"; a note "<file>;;;;;<reason>". And its header,
// whose last column is "Aviso" for notices.
QString csvLine(const Entry &entry);
QString csvHeader(bool notices);

} // namespace filecheck
