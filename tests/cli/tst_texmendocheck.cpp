/*
 * Runs the texmendo-check program as a child process and checks its exit status, standard output
 * and standard error byte for byte. initTestCase builds a temporary folder of inputs and a map
 * from short names to paths. run's rows write their arguments with {name} placeholders, which
 * expand and run replace with those paths, and name golden files with a leading @. userCodeTables
 * runs a copy of the program in a private install tree to see where it finds code tables. recipe
 * applies a JSON recipe to a generated month and compares the written file with the clean one.
 */
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"

#include "RecipeMonths.h"
#include "TestFiles.h"
#include "TestLocale.h"
#include "TwoMonths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// texmendo-check run as a program: its lines, messages and exit status.
class TestTexmendoCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void run_data();
    void run();
    void userCodeTables();
    void recipe();

private:
    // status stays -1 when the program timed out or did not exit normally, which no row expects.
    struct Outcome {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    Outcome check(const QString &program, const QStringList &arguments,
                  const QString &locale = QStringLiteral("es_CL.UTF-8")) const;
    // The argument with {name} replaced by the path of the file of that name.
    QString expand(QString text) const;

    TestLocale m_regional{"es_CL"}; // the two months' rates are written as es_CL writes them
    // Holds every generated file; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_folder;
    // Short names used in {name} placeholders, mapped to paths.
    QMap<QString, QString> m_files;
};

namespace {

// TEXMENDO_CHECK is a build-time path to the program under test.
const QString kProgram = QStringLiteral(TEXMENDO_CHECK);

// A golden file of this test's data, named "@name" in a row's expected output.
QByteArray golden(const QString &out)
{
    // Any other text is the expected output itself, as UTF-8.
    return out.startsWith(QLatin1Char('@')) ? fileBytes(dataFile(out.mid(1))) : out.toUtf8();
}

} // namespace

void TestTexmendoCheck::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Some of these paths are created below; missing is never created.
    m_files = {
        {QStringLiteral("cfg"), testCodeTablePath()},
        {QStringLiteral("clean"), dataFile(QStringLiteral("clean.txt"))},
        {QStringLiteral("faults"), QStringLiteral(WINDOW_DATA_DIR "/three_faults.txt")},
        {QStringLiteral("nacion"), QStringLiteral(IO_DATA_DIR "/nacion_letter_line_3.txt")},
        {QStringLiteral("separated_es_CL"), QStringLiteral(IO_DATA_DIR "/canonical_separated_es_CL.txt")},
        {QStringLiteral("missing"), m_folder.filePath(QStringLiteral("missing.txt"))},
        {QStringLiteral("folder"), m_folder.path()},
        {QStringLiteral("clean_separated"), m_folder.filePath(QStringLiteral("clean_separated.txt"))},
        {QStringLiteral("enero"), m_folder.filePath(QStringLiteral("enero"))},
        {QStringLiteral("empty"), m_folder.filePath(QStringLiteral("vacía"))},
        {QStringLiteral("last"), m_folder.filePath(QStringLiteral("last.txt"))},
        {QStringLiteral("this"), m_folder.filePath(QStringLiteral("this.txt"))},
        {QStringLiteral("thousand"), m_folder.filePath(QStringLiteral("thousand.txt"))},
        {QStringLiteral("quoted"), m_folder.filePath(QStringLiteral("quoted.txt"))},
    };
    // A month's folder: two declaration files, out of name order on the command line's side, and
    // what is no declaration file.
    QDir folder(m_folder.path());
    // vacía gets only a .doc file, for the row about a folder without declaration files.
    QVERIFY(folder.mkdir(QStringLiteral("enero")) && folder.mkdir(QStringLiteral("vacía")));
    // b.TXT gets the faults and a.txt the clean file; the folder row expects a.txt reported first
    // and the upper-case extension accepted.
    QVERIFY(QFile::copy(m_files.value(QStringLiteral("faults")),
                        m_folder.filePath(QStringLiteral("enero/b.TXT"))));
    QVERIFY(QFile::copy(m_files.value(QStringLiteral("clean")),
                        m_folder.filePath(QStringLiteral("enero/a.txt"))));
    // notas.doc must be skipped: the folder row lists only the two .txt files.
    QVERIFY(writeFileBytes(m_folder.filePath(QStringLiteral("enero/notas.doc")), "x"));
    QVERIFY(writeFileBytes(m_folder.filePath(QStringLiteral("vacía/notas.doc")), "x"));
    twomonths::writeFiles(m_files.value(QStringLiteral("last")), m_files.value(QStringLiteral("this")));
    // The three clean lines repeated 334 times make 1,002 lines, which the thousands rows print
    // with each locale's separator.
    QVERIFY(writeFileBytes(m_files.value(QStringLiteral("thousand")),
                           fileBytes(m_files.value(QStringLiteral("clean"))).repeated(334)));
    // The clean lines again in the separated layout, as the writer makes them.
    RecordTable table;
    // The clean file is in the fixed layout, so it is read as fixed before being written
    // separated.
    declaration::read(m_files.value(QStringLiteral("clean")), linelayout::Layout::Fixed, table);
    declaration::write(table, linelayout::Layout::Separated,
                       m_files.value(QStringLiteral("clean_separated")));
    // The same with every field in quotes, as some payroll programs write them.
    QByteArray quoted;
    for (const QByteArray &line : fileBytes(m_files.value(QStringLiteral("clean_separated"))).split('\n')) {
        if (!line.isEmpty())
            quoted += '"' + line.chopped(1).replace(";", "\";\"") + "\"\r\n";
    }
    QVERIFY(writeFileBytes(m_files.value(QStringLiteral("quoted")), quoted));
}

TestTexmendoCheck::Outcome TestTexmendoCheck::check(const QString &program, const QStringList &arguments,
                                                    const QString &locale) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL per run sets how the program reads and prints numbers and which terminal encoding it
    // writes, as the en_US and Latin-1 rows show.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    // Waits up to 60 seconds; on timeout or crash the outcome keeps status -1 and no output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

QString TestTexmendoCheck::expand(QString text) const
{
    // Replaces every {key} the text holds; text without placeholders comes back unchanged.
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        text.replace(QLatin1Char('{') + file.key() + QLatin1Char('}'), file.value());
    return text;
}

void TestTexmendoCheck::run_data()
{
    QTest::addColumn<QString>("arguments"); // split at blanks; {name} is the file of that name
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // "@name": the golden file of that name
    QTest::addColumn<QString>("err");

    const QString es = QStringLiteral("es_CL.UTF-8");
    const QString en = QStringLiteral("en_US.UTF-8");
    // Printed after each message about a wrong command line.
    const QString usage = QStringLiteral(
        "Uso: texmendo-check [--layout fixed|separated|auto] [--cfg ARCHIVO] [--list] "
        "[--format text|csv]\n                    [--encoding utf-8|cp1252] [--compare ANTERIOR] "
        "ARCHIVO|CARPETA...\nMás detalles con: texmendo-check --help\n");
    const QString clean = QStringLiteral("{clean}: 3 líneas, sin observaciones\n");
    const QString faults = QStringLiteral("{faults}: 5 líneas, 3 observaciones en 2 líneas\n");
    // Empty: the stream must carry nothing.
    const QString none;

    QTest::addRow("clean file") << "--cfg {cfg} {clean}" << es << 0 << clean << none;
    // Status 0 means no observations, 1 means observations, and 2 means a file could not be read
    // or the command line was wrong.
    QTest::addRow("known faults") << "--cfg {cfg} {faults}" << es << 1 << faults << none;
    const QString list =
        QStringLiteral("{faults}:2: [2] dv: El dígito verificador de 12345678 es 5, no K\n"
                       "{faults}:4: [6] sexo: Debe ser M o F, no «X»\n"
                       "{faults}:4: [26] nom_AFP: «99» no es un código de la tabla Nombre AFP\n");
    QTest::addRow("known faults, list") << "--list --cfg {cfg} {faults}" << es << 1 << faults + list << none;
    QTest::addRow("list in a Latin-1 terminal")
        << "--list --cfg {cfg} {faults}" << QStringLiteral("es_CL.ISO-8859-1") << 1 << "@faults_latin1.txt"
        << none;
    QTest::addRow("csv") << "--format csv --cfg {cfg} {faults} {clean}" << es << 1 << "@faults.csv" << none;
    QTest::addRow("csv for spreadsheets") << "--format csv --encoding cp1252 --cfg {cfg} {faults} {clean}"
                                          << es << 1 << "@faults_cp1252.csv" << none;
    // A file that does not exist is reported on both streams.
    QTest::addRow("missing file") << "--cfg {cfg} {missing}" << es << 2 << "{missing}: no existe\n"
                                  << "texmendo-check: {missing}: no existe\n";
    QTest::addRow("folder") << "--cfg {cfg} {enero}" << es << 1
                            << "{enero}/a.txt: 3 líneas, sin observaciones\n"
                               "{enero}/b.TXT: 5 líneas, 3 observaciones en 2 líneas\n"
                            << none;
    // The empty folder makes the status 2, yet the clean file after it is still reported.
    QTest::addRow("folder without declaration files")
        << "--cfg {cfg} {empty} {clean}" << es << 2 << clean
        << "texmendo-check: {empty}: la carpeta no tiene archivos .txt\n";
    QTest::addRow("stopped load")
        << "--cfg {cfg} {nacion}" << es << 2
        << "{nacion}: no se pudo leer: Invalid value for field 'nacion'. Línea 3: el "
           "campo 7 trae «x»\n"
        << "texmendo-check: {nacion}: no se pudo leer: Invalid value for field "
           "'nacion'. Línea 3: el campo 7 trae «x»\n";
    // Faults alone would give 1 and the missing file raises the status to 2; the files are still
    // reported in command-line order.
    QTest::addRow("several files") << "--cfg {cfg} {faults} {missing} {clean}" << es << 2
                                   << faults + QStringLiteral("{missing}: no existe\n") + clean
                                   << "texmendo-check: {missing}: no existe\n";
    QTest::addRow("thousands, es_CL")
        << "--cfg {cfg} {thousand}" << es << 0 << "{thousand}: 1.002 líneas, sin observaciones\n"
        << none;
    QTest::addRow("thousands, en_US")
        << "--cfg {cfg} {thousand}" << en << 0 << "{thousand}: 1,002 líneas, sin observaciones\n"
        << none;
    QTest::addRow("compared with last month") << "--cfg {cfg} --compare {last} {this}" << es << 1
                                              << "{this}: 14 líneas, 16 avisos frente a {last} (13 líneas)\n"
                                              << none;
    QTest::addRow("compared with itself") << "--cfg {cfg} --compare {this} {this}" << es << 0
                                          << "{this}: 14 líneas, sin avisos frente a {this} (14 líneas)\n"
                                          << none;
    QTest::addRow("compared, list") << "--list --cfg {cfg} --compare {last} {this}" << es << 1
                                    << "@compare_list.txt" << none;
    QTest::addRow("compared, csv") << "--format csv --cfg {cfg} --compare {last} {this}" << es << 1
                                   << "@compare.csv" << none;
    QTest::addRow("compared with a missing file")
        << "--cfg {cfg} --compare {missing} {this}" << es << 2 << "{missing}: no existe\n"
        << "texmendo-check: {missing}: no existe\n";
    // --compare takes exactly one file to check; a second one is a usage error with nothing on
    // standard output.
    QTest::addRow("compare, two files")
        << "--cfg {cfg} --compare {last} {this} {clean}" << es << 2 << none
        << QStringLiteral("texmendo-check: --compare compara un solo archivo\n") + usage;
    QTest::addRow("encoding without csv")
        << "--encoding cp1252 {clean}" << es << 2 << none
        << QStringLiteral("texmendo-check: --encoding vale sólo con --format csv\n") + usage;
    QTest::addRow("several files, options after")
        << "{clean} {faults} --cfg {cfg}" << es << 1 << clean + faults << none;
    QTest::addRow("separated, guessed")
        << "--cfg {cfg} {clean_separated}" << es << 0 << "{clean_separated}: 3 líneas, sin observaciones\n"
        << none;
    // Read as separated, the whole fixed line lands in early fields; field 7 shows its start, cut
    // with an ellipsis.
    const QString notSeparated =
        QStringLiteral("{clean}: no se pudo leer: Invalid value for field 'nacion'. "
                       "Línea 1: el campo 7 trae «000123456785PEREZ                       …»\n");
    QTest::addRow("fixed read as separated")
        << "--layout separated --cfg {cfg} {clean}" << es << 2 << notSeparated
        << QStringLiteral("texmendo-check: ") + notSeparated;
    QTest::addRow("file notes under the file's line")
        << "--cfg {cfg} {quoted}" << es << 0
        << "{quoted}: 3 líneas, sin observaciones\n{quoted}: nota: Se quitaron las comillas que encerraban "
           "cada campo\n"
        << none;
    QTest::addRow("fixed named") << "--layout fixed --cfg {cfg} {clean}" << es << 0 << clean << none;
    // The same es_CL-written file gives 55 observations under es_CL and 67 under en_US, so the
    // reading of numbers follows the locale.
    QTest::addRow("numbers of es_CL under es_CL")
        << "--layout separated --cfg {cfg} {separated_es_CL}" << es << 1
        << "{separated_es_CL}: 3 líneas, 55 observaciones en 3 líneas\n"
        << none;
    QTest::addRow("numbers of es_CL under en_US")
        << "--layout separated --cfg {cfg} {separated_es_CL}" << en << 1
        << "{separated_es_CL}: 3 líneas, 67 observaciones en 3 líneas\n"
        << none;
    QTest::addRow("bad option") << "--bogus {clean}" << es << 2 << none
                                << QStringLiteral("texmendo-check: opción desconocida: --bogus\n") + usage;
    QTest::addRow("bad layout") << "--layout fijo {clean}" << es << 2 << none
                                << QStringLiteral(
                                       "texmendo-check: formato desconocido: fijo (fixed, separated o "
                                       "auto)\n")
                                       + usage;
    QTest::addRow("value missing") << "{clean} --cfg" << es << 2 << none
                                   << QStringLiteral("texmendo-check: falta el valor de --cfg\n") + usage;
    QTest::addRow("value given to a switch")
        << "--list=yes {clean}" << es << 2 << none
        << QStringLiteral("texmendo-check: --list no lleva valor\n") + usage;
    QTest::addRow("no file") << "--list" << es << 2 << none
                             << QStringLiteral("texmendo-check: falta el archivo que revisar\n") + usage;
    QTest::addRow("code tables missing") << "--cfg {missing} {clean}" << es << 2 << none
                                         << "texmendo-check: no se encontró el archivo de tablas de códigos "
                                            "{missing}\n";
    // Only the start of the help text is compared; see run.
    QTest::addRow("help") << "--help" << es << 0 << "Uso: texmendo-check " << none;
    QTest::addRow("version") << "--version" << es << 0 << "texmendo-check 2.0\n" << none;
}

void TestTexmendoCheck::run()
{
    QFETCH(QString, arguments);
    QFETCH(QString, locale);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QStringList expanded;
    // Split at single blanks before expanding, so paths that hold blanks still arrive as one
    // argument each.
    for (const QString &argument : arguments.split(QLatin1Char(' ')))
        expanded.append(expand(argument));

    const Outcome outcome = check(kProgram, expanded, locale);
    QCOMPARE(outcome.status, status);
    QByteArray expectedOut = golden(out);
    // Golden files carry placeholders too, replaced with the same paths as UTF-8.
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        expectedOut.replace('{' + file.key().toUtf8() + '}', file.value().toUtf8());
    // The help row's expected text is just the usage line's opening.
    if (QTest::currentDataTag() == QByteArrayView("help"))
        QVERIFY(outcome.out.startsWith(expectedOut));
    else
        QCOMPARE(outcome.out, expectedOut);
    // Placeholders in the expected error text are expanded the same way.
    QCOMPARE(outcome.err, expand(err).toUtf8());
}

// Without --cfg, the code tables the window program would use: here, installed, the user's copy made
// from the shipped file the first time.
void TestTexmendoCheck::userCodeTables()
{
#ifdef Q_OS_WIN
    // There the user's folder and the shared ones are Windows' own, not the environment's:
    // scripts/windows-package.sh checks them with the installed program.
    QSKIP("the user's and shared folders are Windows' own");
#endif
    // A private tree: the program copy in bin, the shipped tables in share/texmendo, and an empty
    // config folder.
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("bin/texmendo-check"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    QVERIFY(QFile::copy(kProgram, program));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("share/texmendo"))));
    QVERIFY(QFile::copy(testCodeTablePath(), root.filePath(QStringLiteral("share/texmendo/Tarvinel.cfg"))));
    // qputenv changes this test process's environment, which check hands on through
    // systemEnvironment.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("share")).toLocal8Bit());

    const QString faults = m_files.value(QStringLiteral("faults"));
    // No --cfg: the program has to find the tables itself.
    const Outcome outcome = check(program, {faults});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.out, faults.toUtf8() + ": 5 líneas, 3 observaciones en 2 líneas\n");
    // After the run the user's config folder holds a copy of the shipped file.
    QCOMPARE(fileBytes(root.filePath(QStringLiteral("config/texmendo/Tarvinel.cfg"))),
             fileBytes(testCodeTablePath()));
}

// Next month's file repaired by a recipe, written elsewhere as the listing writes it; never over the
// file itself but with --in-place.
void TestTexmendoCheck::recipe()
{
    const Month next = month(30, 89, {kRecipeWorker});
    const QString input = m_folder.filePath(QStringLiteral("next.txt"));
    const QString output = m_folder.filePath(QStringLiteral("next-reparado.txt"));
    const QString recipe = m_folder.filePath(QStringLiteral("receta.json"));
    QVERIFY(writeFileBytes(input, next.written));
    QVERIFY(writeFileBytes(
        recipe,
        "{\"versión\": 1, \"pasos\": ["
        "{\"paso\": \"Realinear\", \"desde\": 44, \"hasta\": 54, \"columnas\": 1, \"hacia\": \"derecha\"},"
        "{\"paso\": \"Corregir todas\", \"corrección\": \"número con punto decimal\"},"
        "{\"paso\": \"Masiva\", \"campo\": \"tipo_pago\", \"valor\": \"01\"},"
        "{\"paso\": \"Reemplazar\", \"campo\": \"tipo_linea\", \"nuevo\": \"00\"},"
        "{\"paso\": \"Trabajador\", \"rut\": 10316760, \"campo\": \"nom_AFP\", \"valor\": \"33\"}]}"));
    // The first run passes --cfg and writes the result to a separate file.
    const QString cfg = m_files.value(QStringLiteral("cfg"));

    const Outcome repaired = check(kProgram, {QStringLiteral("--cfg"), cfg, QStringLiteral("--recipe"),
                                              recipe, QStringLiteral("--write"), output, input});
    QCOMPARE(repaired.err, QByteArray());
    // One line per step in recipe order, each with its change count, then the file's summary.
    QCOMPARE(repaired.out, "Realinear los campos 44 al 54, 1 columna a la derecha: 60 cambios\n"
                           "Corregir todas: número con punto decimal: 60 cambios\n"
                           "Masiva: [8] Tipo Pago «01»: 60 cambios\n"
                           "Reemplazar [14] Tipo línea todo valor por «00»: 60 cambios\n"
                           "RUT 10.316.760-4: [26] AFP «33»: 1 cambio\n"
                               + input.toUtf8() + ": 60 líneas, sin observaciones\n");
    QCOMPARE(repaired.status, 0);
    RecordTable clean;
    // The expected file is the month's clean bytes passed through the reader and writer, so it has
    // the writer's form.
    QBuffer cleanBytes;
    cleanBytes.setData(next.clean);
    cleanBytes.open(QIODevice::ReadOnly);
    declaration::read(cleanBytes, linelayout::Layout::Separated, clean);
    const QString expected = m_folder.filePath(QStringLiteral("expected.txt"));
    declaration::write(clean, linelayout::Layout::Separated, expected);
    QCOMPARE(fileBytes(output), fileBytes(expected));
    // --write to another path leaves the input untouched.
    QCOMPARE(fileBytes(input), next.written);

    // --write naming the input itself is refused with status 2 and the input kept as it was; only
    // --in-place writes over it.
    const Outcome over =
        check(kProgram, {QStringLiteral("--recipe"), recipe, QStringLiteral("--write"), input, input});
    QCOMPARE(over.status, 2);
    QCOMPARE(fileBytes(input), next.written);
    QCOMPARE(check(kProgram, {QStringLiteral("--cfg"), cfg, QStringLiteral("--recipe"), recipe,
                              QStringLiteral("--in-place"), input})
                 .status,
             0);
    QCOMPARE(fileBytes(input), fileBytes(expected));
}

QTEST_GUILESS_MAIN(TestTexmendoCheck)
#include "tst_texmendocheck.moc"
