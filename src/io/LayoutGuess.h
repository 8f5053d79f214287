#pragma once

#include "model/LineLayout.h"

class QIODevice;
class QString;

// texmendo-check's guess of a declaration file's layout, for `--layout auto`. Of the file's first
// lines (as the reader sees them), those of 861 characters without a ";" count for the fixed-position
// layout and those with 104 ";" for the separated one; the separated layout wins only with more
// lines. A file with neither kind, an empty one or one that cannot be read is taken as fixed.
namespace layoutguess {

// Reads at most the first lines of `device` from where it stands.
linelayout::Layout guess(QIODevice &device);
// Only opens the file at `path` and guesses as above.
linelayout::Layout guess(const QString &path);

} // namespace layoutguess
