#pragma once

#include "model/LineLayout.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of texmendo-check:
//
//   texmendo-check [--layout fixed|separated|auto] [--cfg FILE] [--list] [--format text|csv]
//                  [--encoding utf-8|cp1252] [--compare OTHER] FILE|FOLDER...
//   texmendo-check --recipe RECIPE (--write OUT | --in-place) [--write-anyway] [...] FILE
//   texmendo-check --help | --version
namespace checkoptions {

struct Options {
    // None: the layout of each file is guessed (auto, the default).
    std::optional<linelayout::Layout> layout;
    // The code-table file named by --cfg; empty: the user's, as the window program finds them.
    QString codeTables;
    bool list = false;
    // The list as a table (the saved list's columns with the file's name first) instead of lines.
    bool csv = false;
    // The table in cp1252 instead of UTF-8 (--encoding, only with --format csv).
    bool cp1252 = false;
    // The file compared with (--compare): its notices instead of the observations, for one file.
    QString compareWith;
    // The recipe applied (--recipe), the file the lines are then written to (--write, or the file
    // itself with --in-place), and whether they are written while observations remain.
    QString recipe;
    QString output;
    bool writeAnyway = false;
    QStringList files; // files and folders, as given
};

enum class Request { Check, Help, Version, Wrong };

struct Parsed {
    Request request = Request::Wrong;
    Options options;
    // Why the command line is wrong (Spanish), for Request::Wrong.
    QString error;
};

// Reads `arguments`, the program's name first. Options may come in any order, before or after the
// files; "--" ends them.
Parsed parse(const QStringList &arguments);

// The usage text, Spanish, ending in a line end.
QString usage();

} // namespace checkoptions
