// Figures for comparing a declaration file with last month's (100 000 lines each unless told
// otherwise): the comparison alone, both files already read, in two cases. "Few changes": 1 % of
// the workers gone and as many new, every tenth worker's taxable income doubled. "Every worker
// changed": besides, every worker's AFP changed the same way, the most notices there can be of it.
// Each is run three times and the fastest shown; then the list of notices written to memory and the
// grid's marks made of them, once each.
//
//   bench_compare [LINES]

#include "GeneratedFile.h"

#include "compare/MonthComparison.h"
#include "compare/NoticeList.h"
#include "compare/NoticeMarks.h"
#include "io/DeclarationReader.h"
#include "model/RecordTable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using linelayout::Layout;

bool readFile(const QString &path, RecordTable &table)
{
    declaration::read(path, Layout::Fixed, table);
    return table.rowCount() > 0;
}

void run(const char *name, const RecordTable &here, const RecordTable &there)
{
    double best = 1e9;
    monthcompare::Comparison comparison;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        comparison = monthcompare::compare(here, there);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    std::printf("%-32s %7.3f s   %d notices in %d lines, %d workers in both files\n", name, best,
                comparison.count(), comparison.lineCount(), comparison.workersInBoth);

    QElapsedTimer timer;
    timer.start();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noticelist::write(here, comparison, buffer);
    std::printf("  %-30s %7.3f s   %.1f MiB\n", "list of notices", double(timer.nsecsElapsed()) / 1e9,
                double(bytes.size()) / (1024.0 * 1024.0));
    timer.restart();
    const NoticeMarks marks(here, comparison);
    std::printf("  %-30s %7.3f s\n", "marks for the grid", double(timer.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir folder;
    const int moved = lines / 100;
    const QString last = folder.filePath(QStringLiteral("last.txt"));
    const QString few = folder.filePath(QStringLiteral("few.txt"));
    const QString every = folder.filePath(QStringLiteral("every.txt"));
    const int rut = 1;
    const int afp = catalogue::indexOf("nom_AFP") - 1;
    const int income = catalogue::indexOf("impo_afp") - 1;
    // This month's line i is last month's line i + moved: the first `moved` workers are gone, and the
    // last `moved` lines are new workers.
    const auto thisMonth = [&](bool everyAfp) {
        return [=](int, linelayout::FieldTexts &texts) {
            if (texts[rut].toInt() % 10 == 0)
                texts[income] = QByteArray::number(texts[income].toLongLong() * 2 + 1);
            if (everyAfp)
                texts[afp] = "34";
        };
    };
    if (!generateFile(last, Layout::Fixed, lines)
        || !generateFile(few, Layout::Fixed, lines,
                         [&](int i, linelayout::FieldTexts &texts) {
                             texts = generatedTexts(i + moved);
                             thisMonth(false)(i, texts);
                         })
        || !generateFile(every, Layout::Fixed, lines, [&](int i, linelayout::FieldTexts &texts) {
               texts = generatedTexts(i + moved);
               thisMonth(true)(i, texts);
           })) {
        std::fprintf(stderr, "bench_compare: the files could not be written\n");
        return 1;
    }
    RecordTable there;
    RecordTable here;
    if (!readFile(last, there) || !readFile(few, here))
        return 1;
    std::printf("%d lines against %d\n", here.rowCount(), there.rowCount());
    run("compare, few changes", here, there);
    if (!readFile(every, here))
        return 1;
    run("compare, every worker changed", here, there);
    return 0;
}
