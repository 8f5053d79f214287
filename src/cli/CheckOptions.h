#pragma once

#include "model/LineLayout.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of texmendo-check:
//
//   texmendo-check [--layout fixed|separated|auto] [--cfg FILE] [--list] FILE...
//   texmendo-check --help | --version
namespace checkoptions {

struct Options {
    // None: the layout of each file is guessed (auto, the default).
    std::optional<linelayout::Layout> layout;
    // The code-table file named by --cfg; empty: the user's, as the window program finds them.
    QString codeTables;
    bool list = false;
    QStringList files;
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
