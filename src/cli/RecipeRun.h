#pragma once

#include "cli/FileCheck.h"

#include <QString>
#include <QStringList>

#include <optional>

class CodeTables;

// A recipe applied to one declaration file without a window, as "Aplicar receta..." applies it in
// the listing, and the lines written to another file with the listing's writer.
namespace reciperun {

struct Request {
    QString recipe; // the recipe file
    QString output; // where the lines are written
    // Written even when observations remain, as the listing's question answered yes.
    bool writeAnyway = false;
};

struct Outcome {
    // The file's lines after the recipe, with their observations; a failure names the file that
    // could not be read (the declaration file or the recipe) or written.
    filecheck::Result result;
    // One line per step: what it did and how many changes it made.
    QStringList steps;
    // Why the lines were not written (observations remain); empty when they were.
    QString notWritten;
};

Outcome run(const QString &path, std::optional<linelayout::Layout> layout, const CodeTables &codes,
            const Request &request, bool withList);

} // namespace reciperun
