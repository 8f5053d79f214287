// Figures for the core with a large declaration file (100 000 lines unless told otherwise): reading
// and writing it in each layout, renumbering, deleting the first line with its renumbering, and the
// peak memory after loading over the file's size. The floor is the time to read the same file into
// memory and find its line ends, measured in the same run; each figure also shows as a ratio to it.
// Every step runs in a process of its own, so that each peak is that step's alone; the floor and
// the timed steps run three times and the fastest run is shown.
//
//   bench_records [LINES]                      all steps, e.g. bench_records 1000000
//   bench_records generate LAYOUT FILE LINES   write a file of generated lines ("fixed", "separated")
//   bench_records floor FILE                   read FILE into memory and find its line ends
//   bench_records read LAYOUT FILE FLOOR       read FILE into a table
//   bench_records habits LAYOUT FILE FLOOR     learn the writer's habits from every line of FILE, as
//                                              the reader does before it reads it; run on the file in
//                                              UTF-8, valid to its end, which is the most it costs (a
//                                              cp1252 file's first accent ends it)
//   bench_records utf8 FILE OUT                write FILE's cp1252 text in UTF-8 to OUT
//   bench_records write LAYOUT FILE FLOOR      read FILE, then write it to FILE.out, synced and renamed
//   bench_records renumber FILE FLOOR          read a fixed-position FILE, then number its lines again
//   bench_records delete FILE FLOOR            read it, then delete the first line and renumber
//   bench_records whole FILE FLOOR             read it, then time the mass modification of one field
//                                              and the second-contract run (every other line a
//                                              further contract) and the replacement of every value of an
//                                              amount field, each with the grid resets it signals
//   bench_records check FILE FLOOR             read it, then check every line against the shipped code
//                                              tables, and recheck single lines after an edit
//   bench_records fixes FILE FLOOR             read as many lines that pass every check as FILE holds,
//                                              then give every line one fault with a certain
//                                              fix and time "Corregir todas" over them (the cells
//                                              found and fixed as one recorded change; then the
//                                              recheck of the changed lines, which the window runs
//                                              after the grid has painted them), and the
//                                              summary of those observations by field and kind: a name in
//                                              UTF-8, then an amount with a "." decimal point
//   bench_records cli FILE FLOOR               texmendo-check on FILE (the layout guessed), beside the
//                                              read and check it is made of, both in wall time
//   bench_records recipe FILE FLOOR            read it, then apply a five-step recipe: "Corregir todas",
//                                              "Masiva", "Reemplazar" every value, "2° Contra." and one
//                                              worker's value
//   bench_records slips FILE FLOOR             look for a slip in a separated FILE against the shipped
//                                              code tables; then in a copy with the values of fields
//                                              97 to 105 slipped one column left on every line (the
//                                              generated values there are of kinds a slip shows in),
//                                              and realign that copy

#include "GeneratedFile.h"

#include "checks/CertainFixes.h"
#include "checks/ObservationSummary.h"
#include "checks/Observations.h"
#include "checks/SlipFinder.h"
#include "checks/SlipNote.h"
#include "checks/SlipRealignment.h"
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"
#include "io/FileHabits.h"
#include "model/CellEntry.h"
#include "model/LineLayout.h"
#include "model/ReaderNote.h"
#include "model/RecordTable.h"
#include "model/TableOperations.h"
#include "recipe/RecipeReplay.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include <sys/resource.h>

using linelayout::Layout;

namespace {

// Processor time of this process so far: on a shared machine the wall time of a step also counts
// the time it waited for a processor.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A step's wall and processor time.
class StepTimer {
public:
    StepTimer() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuSeconds();
    }
    double wall() const { return double(m_wall.nsecsElapsed()) / 1e9; }
    double cpu() const { return cpuSeconds() - m_cpu; }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // KiB on Linux
}

double fileMiB(const QString &path)
{
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

Layout layoutOf(const QString &name)
{
    return name == QLatin1String("fixed") ? Layout::Fixed : Layout::Separated;
}

int generate(const QString &layoutName, const QString &path, int lines)
{
    return generateFile(path, layoutOf(layoutName), lines) ? 0 : 1;
}

// Reading the file in the reader's blocks and finding every line end: what no reader can beat.
int floor(const QString &path)
{
    StepTimer timer;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray block(1 << 16, Qt::Uninitialized);
    qint64 lines = 0;
    for (qint64 count; (count = file.read(block.data(), block.size())) > 0;) {
        const char *at = block.constData();
        const char *end = at + count;
        while ((at = static_cast<const char *>(std::memchr(at, '\r', std::size_t(end - at))))) {
            ++lines;
            ++at;
        }
    }
    std::printf("%.6f\n", timer.wall());
    return lines > 0 ? 0 : 1;
}

void report(const char *step, const StepTimer &timer, double floorSeconds, const QString &path)
{
    const double seconds = timer.wall();
    std::printf("%-24s %7.3f s (cpu %6.3f s) = %5.1f x the floor   peak %7.1f MiB = %.2f x the file\n", step,
                seconds, timer.cpu(), seconds / floorSeconds, peakMiB(), peakMiB() / fileMiB(path));
    std::fflush(stdout);
}

int read(const QString &layoutName, const QString &path, double floorSeconds)
{
    RecordTable table;
    StepTimer timer;
    const FileNotes notes = declaration::read(path, layoutOf(layoutName), table);
    report(("read " + layoutName.toLatin1() + (notes.isEmpty() ? "" : " UTF-8")).constData(), timer,
           floorSeconds, path);
    return table.rowCount() > 0 ? 0 : 1;
}

int habits(const QString &layoutName, const QString &path, double floorSeconds)
{
    StepTimer timer;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    declaration::HabitScan scan(layoutOf(layoutName));
    declaration::LineReader lines(file);
    QByteArray line;
    while (lines.next(line))
        scan.add(line);
    report(("habits " + layoutName.toLatin1()).constData(), timer, floorSeconds, path);
    return 0;
}

int utf8(const QString &path, const QString &out)
{
    QFile in(path);
    QFile file(out);
    if (!in.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray bytes = cp1252::toUnicode(in.readAll()).toUtf8();
    return file.write(bytes) == bytes.size() ? 0 : 1;
}

int write(const QString &layoutName, const QString &path, double floorSeconds)
{
    RecordTable table;
    declaration::read(path, layoutOf(layoutName), table);
    const QString target = path + QStringLiteral(".out");
    StepTimer timer;
    declaration::write(table, layoutOf(layoutName), target);
    report(("write " + layoutName.toLatin1()).constData(), timer, floorSeconds, path);
    QFile original(path);
    QFile written(target);
    const bool same = original.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly)
                      && original.readAll() == written.readAll();
    QFile::remove(target);
    if (!same) {
        std::printf("  the written file differs from the file read\n");
        return 1;
    }
    return 0;
}

int renumberStep(const QString &path, double floorSeconds, bool deleteFirst)
{
    RecordTable table;
    declaration::read(path, Layout::Fixed, table);
    const int rows = table.rowCount();
    StepTimer timer;
    if (deleteFirst) {
        table.moveTo(0);
        table.deleteRow();
    }
    tableops::RenumerarLineas(table);
    report(deleteFirst ? "delete first, renumber" : "renumber", timer, floorSeconds, path);
    return table.rowCount() == rows - (deleteFirst ? 1 : 0)
                   && table.textAt(rows / 2, catalogue::kLinea) == QByteArray::number(rows / 2 + 1)
               ? 0
               : 1;
}

// Times one whole-table operation and prints how often it reset the grid.
template <typename Operation>
void timeWhole(const char *step, RecordTable &table, double floorSeconds, const QString &path,
               Operation &&operation)
{
    int resets = 0;
    const auto connection = QObject::connect(&table, &RecordTable::tableReset, [&resets] { ++resets; });
    StepTimer timer;
    operation();
    report(step, timer, floorSeconds, path);
    std::printf("  %d grid reset(s)\n", resets);
    std::fflush(stdout);
    QObject::disconnect(connection);
}

int wholeSteps(const QString &path, double floorSeconds)
{
    RecordTable table;
    declaration::read(path, Layout::Fixed, table);
    table.suspendDisplay();
    for (int row = 1; row < table.rowCount(); row += 2) {
        const double rut = table.numberAt(row - 1, 1);
        table.moveTo(row);
        table.edit();
        table.field(1).setNumber(rut);
        table.post();
    }
    table.resumeDisplay();
    table.moveTo(table.rowCount() / 2);
    table.startRecording();
    timeWhole("mass modification", table, floorSeconds, path, [&] {
        tableops::modifyEveryLine(table, tableops::MassOption::TipoPago, "02 Gratificaciones");
    });
    // The listing keeps the change as one undo step.
    const TableChange change = table.takeChange();
    const int cells = change.cellCount();
    const double width =
        2.0 * (1 + catalogue::field(tableops::massField(tableops::MassOption::TipoPago)).size);
    std::printf("  undo step: %d cells, %.1f bytes per cell beside its two values\n", cells,
                double(change.memoryBytes()) / cells - width);
    timeWhole("undo mass modification", table, floorSeconds, path, [&] { table.apply(change, true); });
    timeWhole("redo mass modification", table, floorSeconds, path, [&] { table.apply(change, false); });
    timeWhole("second contracts", table, floorSeconds, path, [&] { tableops::assignSecondContracts(table); });
    // "Reemplazar" with every value of an amount field on every line, its text read by the regional rules.
    std::vector<int> every(std::size_t(table.rowCount()));
    std::iota(every.begin(), every.end(), 0);
    const int amount = RecordTable::fieldIndex("impo_afp");
    int replaced = 0;
    timeWhole("replace within a field", table, floorSeconds, path, [&] {
        replaced = cellentry::replace(table, amount, every, std::nullopt,
                                      cellentry::accepted(amount, Layout::Fixed, u"1234567"));
    });
    std::printf("  %d lines changed\n", replaced);
    return table.currentRow() == table.rowCount() - 1 && replaced > 0 ? 0 : 1;
}

int checkSteps(const QString &path, double floorSeconds)
{
    RecordTable table;
    declaration::read(path, Layout::Fixed, table);
    const CodeTables codes = CodeTables::read(QStringLiteral(SHIPPED_CODE_TABLES));
    StepTimer timer;
    const Observations observations(table, codes);
    report("check every line", timer, floorSeconds, path);
    std::printf("  %d observations in %d lines\n", observations.count(), observations.lineCount());
    // A grid cell stored: one text field written in place, the line rechecked on its signal.
    constexpr int kEdits = 1000;
    const int sexo = RecordTable::fieldIndex("sexo");
    timer.restart();
    for (int edit = 0; edit < kEdits; ++edit)
        table.writeTextAt(edit * (table.rowCount() / kEdits), sexo, edit % 2 ? "M" : "F");
    const double seconds = timer.wall() / kEdits;
    std::printf("%-24s %7.3f ms = %7.4f x the floor\n", "recheck one line", seconds * 1e3,
                seconds / floorSeconds);
    std::fflush(stdout);
    return observations.count() > 0 ? 0 : 1;
}

// "Corregir todas" of one kind, with the observations following the table as the listing's do.
int fixAll(const char *step, RecordTable &table, const Observations &observations,
           servicechecks::FixKind kind, double floorSeconds, const QString &path)
{
    table.startRecording();
    StepTimer timer;
    const int fixed =
        certainfixes::apply(table, observations, certainfixes::cellsOfKind(table, observations, kind));
    report(step, timer, floorSeconds, path);
    // The lines changed are checked again after the grid has painted them.
    StepTimer recheck;
    observations.checkPending();
    report("  and the recheck", recheck, floorSeconds, path);
    const int cells = table.takeChange().cellCount();
    std::printf("  %d cells fixed, %d recorded; %d observations left\n", fixed, cells, observations.count());
    std::fflush(stdout);
    return fixed == table.rowCount() ? 0 : 1;
}

// The list window's summary of the observations by field and kind, each line's decimal point among
// them.
int summarise(const RecordTable &table, const Observations &observations, int position, double floorSeconds,
              const QString &path)
{
    StepTimer timer;
    const ObservationSummary summary(table, observations);
    const double seconds = timer.wall();
    report("summarise observations", timer, floorSeconds, path);
    const std::optional<ObservationSummary::Group> decimals =
        summary.group({position, servicechecks::FaultKind::DecimalPoint});
    std::printf("  %d observations in %d counts, %d of them decimal points with a fix; %.3f s per 100 000 "
                "observations\n",
                observations.count(), int(summary.groups().size()), decimals ? decimals->fixable : 0,
                seconds * 1e5 / std::max(observations.count(), 1));
    std::fflush(stdout);
    return decimals && decimals->fixable == table.rowCount() ? 0 : 1;
}

// A fixed-position file of as many lines as the file at `path`, each a line that passes every check.
QString cleanCopy(const QString &path)
{
    RecordTable generated;
    declaration::read(path, Layout::Fixed, generated);
    QFile source(QStringLiteral(CLEAN_LINES));
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("cannot read %1").arg(source.fileName()));
    const QByteArrayList lines = source.readAll().split('\n');
    const QString clean = path + QStringLiteral(".clean");
    QFile copy(clean);
    if (!copy.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("cannot write %1").arg(clean));
    for (int row = 0; row < generated.rowCount(); ++row)
        copy.write(lines[row % (lines.size() - 1)] + '\n');
    return clean;
}

int fixSteps(const QString &path, double floorSeconds)
{
    RecordTable table;
    const QString clean = cleanCopy(path);
    declaration::read(clean, Layout::Fixed, table);
    QFile::remove(clean);
    const int apePat = RecordTable::fieldIndex("ape_pat");
    const int impoAfp = RecordTable::fieldIndex("impo_afp");
    table.suspendDisplay();
    for (int row = 0; row < table.rowCount(); ++row)
        table.writeTextAt(row, apePat,
                          "PE\xC3\x91"
                          "A");
    table.resumeDisplay();
    const Observations observations(table, CodeTables::read(QStringLiteral(SHIPPED_CODE_TABLES)));
    int failures = fixAll("fix all UTF-8 names", table, observations, servicechecks::FixKind::Utf8Text,
                          floorSeconds, path);
    table.suspendDisplay();
    for (int row = 0; row < table.rowCount(); ++row) {
        ReaderNote note;
        note.unreadable.push_back({impoAfp, "1059396.0", false});
        table.setReaderNote(row, std::move(note));
    }
    table.resumeDisplay();
    observations.checkPending(); // as the window has done before the list opens
    failures += summarise(table, observations, impoAfp, floorSeconds, path);
    failures += fixAll("fix all decimal points", table, observations, servicechecks::FixKind::DecimalPoint,
                       floorSeconds, path);
    return failures;
}

// texmendo-check is the read and the check, and a process of its own around them; each is timed
// three times and the fastest run is shown.
int cliStep(const QString &path, double floorSeconds)
{
    constexpr int kRuns = 3;
    const QString codes = QStringLiteral(SHIPPED_CODE_TABLES);
    double readAndCheck = 0;
    double seconds = 0;
    for (int run = 0; run < kRuns; ++run) {
        StepTimer timer;
        {
            RecordTable table;
            declaration::read(path, Layout::Fixed, table);
            const Observations observations(table, CodeTables::read(codes));
        }
        readAndCheck = run == 0 ? timer.wall() : std::min(readAndCheck, timer.wall());
        QProcess check;
        check.setStandardOutputFile(QProcess::nullDevice());
        // The regional settings of this program, which reads the numbers as in Chile.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_CL.UTF-8"));
        check.setProcessEnvironment(environment);
        timer.restart();
        check.start(QStringLiteral(TEXMENDO_CHECK), {QStringLiteral("--cfg"), codes, path});
        if (!check.waitForFinished(-1) || check.exitStatus() != QProcess::NormalExit || check.exitCode() == 2)
            return 1;
        seconds = run == 0 ? timer.wall() : std::min(seconds, timer.wall());
    }
    std::printf("%-24s %7.3f s = %5.1f x the floor = %.2f x the read and check (%.3f s)\n", "texmendo-check",
                seconds, seconds / floorSeconds, seconds / readAndCheck, readAndCheck);
    std::fflush(stdout);
    return 0;
}

// A copy of the separated file at `path` with the values of fields 97 to 105 in 96 to 104 and a
// stray "0" in 105 on every line.
bool writeSlipped(const QString &path, const QString &target)
{
    QFile in(path);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    declaration::LineReader lines(in);
    QByteArray line;
    QByteArray block;
    while (lines.next(line)) {
        const linelayout::FieldViews texts = linelayout::cut(line, Layout::Separated);
        for (int n = 1; n <= catalogue::kLineFieldCount; ++n) {
            if (n > 1)
                block += linelayout::kSeparator;
            block += n >= 96 && n < 105 ? texts[std::size_t(n)] : n == 105 ? "0" : texts[std::size_t(n - 1)];
        }
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            if (out.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return out.write(block) == block.size();
}

int slipSteps(const QString &path, double floorSeconds)
{
    const CodeTables codes = CodeTables::read(QStringLiteral(SHIPPED_CODE_TABLES));
    StepTimer timer;
    const std::optional<slips::SlipFinding> none = slips::find(path, codes);
    report("find slips", timer, floorSeconds, path);
    std::printf("  %s\n", none ? qPrintable(slips::noteText(*none)) : "no slip found");
    const QString slipped = path + QStringLiteral(".slipped");
    if (!writeSlipped(path, slipped))
        return 1;
    timer.restart();
    const std::optional<slips::SlipFinding> found = slips::find(slipped, codes);
    report("find slips, slipped", timer, floorSeconds, path);
    std::printf("  %s\n", found ? qPrintable(slips::noteText(*found)) : "no slip found");
    std::fflush(stdout);
    if (!found) {
        QFile::remove(slipped);
        return 0;
    }
    RecordTable table;
    declaration::read(slipped, Layout::Separated, table);
    QFile::remove(slipped);
    timer.restart();
    const int realigned = slips::realign(table, *found);
    report("realign", timer, floorSeconds, path);
    std::printf("  %d of %d lines realigned\n", realigned, table.rowCount());
    std::fflush(stdout);
    return 0;
}

int recipeSteps(const QString &path, double floorSeconds)
{
    RecordTable table;
    declaration::read(path, Layout::Fixed, table);
    const Observations observations(table, CodeTables::read(QStringLiteral(SHIPPED_CODE_TABLES)));
    observations.checkPending();
    recipe::Recipe steps(5);
    steps[0].kind = recipe::StepKind::FixAll;
    steps[0].fix = FixKind::DecimalPoint;
    steps[1].kind = recipe::StepKind::Mass;
    steps[1].position = catalogue::indexOf("tipo_pago");
    steps[1].value = "02";
    steps[2].kind = recipe::StepKind::Replace;
    steps[2].position = catalogue::indexOf("tipo_linea");
    steps[2].value = "00";
    steps[3].kind = recipe::StepKind::SecondContracts;
    steps[4].kind = recipe::StepKind::Worker;
    steps[4].rut = table.numberAt(table.rowCount() / 2, catalogue::indexOf("rut"));
    steps[4].position = catalogue::indexOf("nom_AFP");
    steps[4].value = "05";
    const std::optional<slips::SlipFinding> noSlip;
    int changed = 0;
    timeWhole("apply a 5-step recipe", table, floorSeconds, path, [&] {
        for (const recipe::Step &step : steps)
            changed += recipereplay::apply(step, {table, observations, noSlip});
    });
    std::printf("  %d changes\n", changed);
    std::fflush(stdout);
    return changed > 0 ? 0 : 1;
}

// Runs this program with `arguments` and answers its exit code, its output passed on or kept.
int runStep(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess child;
    child.setProcessChannelMode(output ? QProcess::ForwardedErrorChannel : QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
        return 1;
    if (output)
        *output = child.readAllStandardOutput().trimmed();
    return child.exitCode();
}

// The wall time a step's report shows, the number before " s (cpu".
double reportedSeconds(const QByteArray &report)
{
    const qsizetype end = report.indexOf(" s (cpu");
    const qsizetype start = report.lastIndexOf(' ', end - 1);
    return end < 0 ? 0 : report.mid(start + 1, end - start - 1).toDouble();
}

// Runs a timed step `runs` times, each in its own process, and passes on the fastest run's report:
// on a shared machine one slow run says more about the machine than about the program.
int runBestOf(int runs, const QStringList &arguments)
{
    QByteArray best;
    for (int run = 0; run < runs; ++run) {
        QByteArray output;
        if (runStep(arguments, &output) != 0) {
            std::printf("%s\n", output.constData());
            return 1;
        }
        if (best.isEmpty() || reportedSeconds(output) < reportedSeconds(best))
            best = output;
    }
    std::printf("%s\n", best.constData());
    std::fflush(stdout);
    return 0;
}

int all(int lines)
{
    constexpr int kRuns = 3;
    QTemporaryDir dir;
    std::printf("%d lines, regional settings %s\n", lines, qPrintable(regional::locale().name()));
    std::fflush(stdout);
    int failures = 0;
    for (const QString &layout : {QStringLiteral("fixed"), QStringLiteral("separated")}) {
        const QString path = dir.filePath(layout + QStringLiteral(".txt"));
        if (runStep({QStringLiteral("generate"), layout, path, QString::number(lines)}) != 0) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
        QByteArray floorText;
        for (int run = 0; run < kRuns; ++run) {
            QByteArray output;
            failures += runStep({QStringLiteral("floor"), path}, &output);
            if (floorText.isEmpty() || output.toDouble() < floorText.toDouble())
                floorText = output;
        }
        std::printf("%-24s %7.3f s for %.1f MiB\n", qPrintable(QStringLiteral("floor ") + layout),
                    floorText.toDouble(), fileMiB(path));
        std::fflush(stdout);
        const QString floorSeconds = QString::fromLatin1(floorText);
        failures += runBestOf(kRuns, {QStringLiteral("read"), layout, path, floorSeconds});
        const QString utf8Path = dir.filePath(layout + QStringLiteral("-utf8.txt"));
        failures += runStep({QStringLiteral("utf8"), path, utf8Path});
        failures += runBestOf(kRuns, {QStringLiteral("habits"), layout, utf8Path, floorSeconds});
        failures += runBestOf(kRuns, {QStringLiteral("read"), layout, utf8Path, floorSeconds});
        failures += runBestOf(kRuns, {QStringLiteral("write"), layout, path, floorSeconds});
        if (layout == QLatin1String("fixed")) {
            failures += runBestOf(kRuns, {QStringLiteral("renumber"), path, floorSeconds});
            failures += runBestOf(kRuns, {QStringLiteral("delete"), path, floorSeconds});
            failures += runStep({QStringLiteral("whole"), path, floorSeconds});
            failures += runBestOf(kRuns, {QStringLiteral("check"), path, floorSeconds});
            failures += runStep({QStringLiteral("fixes"), path, floorSeconds});
            failures += runStep({QStringLiteral("cli"), path, floorSeconds});
            failures += runBestOf(kRuns, {QStringLiteral("recipe"), path, floorSeconds});
        } else {
            failures += runStep({QStringLiteral("slips"), path, floorSeconds});
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    regional::setLocale(QLocale(QStringLiteral("es_CL")));
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.isEmpty())
            return all(100000);
        if (args.size() == 1 && args[0].toInt() > 0)
            return all(args[0].toInt());
        const QString step = args[0];
        if (step == QLatin1String("generate") && args.size() == 4)
            return generate(args[1], args[2], args[3].toInt());
        if (step == QLatin1String("floor") && args.size() == 2)
            return floor(args[1]);
        if (step == QLatin1String("read") && args.size() == 4)
            return read(args[1], args[2], args[3].toDouble());
        if (step == QLatin1String("habits") && args.size() == 4)
            return habits(args[1], args[2], args[3].toDouble());
        if (step == QLatin1String("utf8") && args.size() == 3)
            return utf8(args[1], args[2]);
        if (step == QLatin1String("write") && args.size() == 4)
            return write(args[1], args[2], args[3].toDouble());
        if ((step == QLatin1String("renumber") || step == QLatin1String("delete")) && args.size() == 3)
            return renumberStep(args[1], args[2].toDouble(), step == QLatin1String("delete"));
        if (step == QLatin1String("whole") && args.size() == 3)
            return wholeSteps(args[1], args[2].toDouble());
        if (step == QLatin1String("check") && args.size() == 3)
            return checkSteps(args[1], args[2].toDouble());
        if (step == QLatin1String("fixes") && args.size() == 3)
            return fixSteps(args[1], args[2].toDouble());
        if (step == QLatin1String("cli") && args.size() == 3)
            return cliStep(args[1], args[2].toDouble());
        if (step == QLatin1String("recipe") && args.size() == 3)
            return recipeSteps(args[1], args[2].toDouble());
        if (step == QLatin1String("slips") && args.size() == 3)
            return slipSteps(args[1], args[2].toDouble());
    } catch (const AppError &e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    std::printf("usage: see the comment at the top of bench/bench_records.cpp\n");
    return 2;
}
