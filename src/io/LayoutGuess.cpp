#include "io/LayoutGuess.h"

#include "io/DeclarationReader.h"
#include "util/AppError.h"

#include <QFile>

#include <algorithm>

namespace layoutguess {

using linelayout::Layout;

Layout guess(QIODevice &device)
{
    // Enough lines to outvote a few damaged ones, few enough to cost nothing beside the read.
    constexpr int kLinesLooked = 1000;
    constexpr qsizetype kSeparators = catalogue::kLineFieldCount - 1;
    int fixed = 0;
    int separated = 0;
    try {
        declaration::LineReader lines(device);
        QByteArray line;
        for (int n = 0; n < kLinesLooked && lines.next(line); ++n) {
            const qsizetype separators = std::count(line.cbegin(), line.cend(), linelayout::kSeparator);
            if (separators == 0 && line.size() == linelayout::kFixedLineLength)
                ++fixed;
            else if (separators == kSeparators)
                ++separated;
        }
    } catch (const AppError &) {
        // What could be read decides; the reader reports the failure itself.
    }
    return separated > fixed ? Layout::Separated : Layout::Fixed;
}

Layout guess(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Layout::Fixed;
    return guess(file);
}

} // namespace layoutguess
