#pragma once

#include "model/CodeTable.h"

#include <QStringList>

// The explanation the code-table editor's "A&yuda" shows for each code table: the help window's
// title, its text and its outer height in pixels (its outer width is always 290).
struct CodeHelpText {
    QString title;
    QStringList lines; // each begins with two blanks; trailing blanks are part of the text
    int height;
};

namespace codehelp {

inline constexpr int kWidth = 290;

// The help of the code table; nullptr for a table that has none ("Tipo Linea").
const CodeHelpText *find(CodeTable table);

} // namespace codehelp
