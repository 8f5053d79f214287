/*
 * Reads the texmendo-check command line with QCommandLineParser, then validates it step by step:
 * value sets, then file counts, then option combinations. The first problem found ends parsing
 * with a Spanish message in Parsed::error, and request stays at its default. When parsing
 * succeeds, help and version win over every later check. refusal() restates the parser's English
 * refusal in Spanish by testing the likely causes in turn. usage() returns the help text printed
 * for --help.
 */
#include "cli/CheckOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace checkoptions {

namespace {

// These names are shared between the option definitions in parse() and the value-taking test in
// takesValue().
const QString kLayout = QStringLiteral("layout");
const QString kCfg = QStringLiteral("cfg");
const QString kFormat = QStringLiteral("format");
const QString kEncoding = QStringLiteral("encoding");
const QString kCompare = QStringLiteral("compare");

bool takesValue(const QString &name)
{
    // Only the exact two-dash form matches: "--cfg" gives true, while "--cfg=a" and "-cfg" give
    // false. Callers cut at '=' first when they need to.
    for (const QString &option : {kLayout, kCfg, kFormat, kEncoding, kCompare}) {
        if (name == QStringLiteral("--") + option)
            return true;
    }
    return false;
}

// Why QCommandLineParser refused the arguments, in the program's own words: its texts are English.
QString refusal(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Only the first unknown name is reported. The dash is rebuilt from the name's length: "x"
    // becomes "-x" and "foo" becomes "--foo".
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        return QStringLiteral("opción desconocida: %1%2")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // An option that takes a value finds none only at the end of the line.
    const QString last = arguments.constLast();
    if (takesValue(last))
        return QStringLiteral("falta el valor de %1").arg(last);
    // Each argument is cut at its first '=', so "--list=1" gives "--list no lleva valor". An
    // argument holding '=' whose prefix is a value-taking option passes this test.
    for (const QString &argument : arguments) {
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (argument.contains(QLatin1Char('=')) && !takesValue(name))
            return QStringLiteral("%1 no lleva valor").arg(name);
    }
    // This is reached only when none of the causes above matched; the parser's own text is used as
    // it is.
    return parser.errorText();
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Descriptions stay empty because the help text comes from usage(), not from the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    // Giving a value name makes the option take a value; options without one are plain switches
    // tested with isSet().
    const QCommandLineOption layout(kLayout, QString(), QStringLiteral("formato"));
    const QCommandLineOption cfg(kCfg, QString(), QStringLiteral("archivo"));
    const QCommandLineOption list(QStringLiteral("list"), QString());
    const QCommandLineOption format(kFormat, QString(), QStringLiteral("forma"));
    const QCommandLineOption encoding(kEncoding, QString(), QStringLiteral("juego"));
    const QCommandLineOption compare(kCompare, QString(), QStringLiteral("archivo"));
    const QCommandLineOption recipe(QStringLiteral("recipe"), QString(), QStringLiteral("receta"));
    const QCommandLineOption write(QStringLiteral("write"), QString(), QStringLiteral("archivo"));
    const QCommandLineOption inPlace(QStringLiteral("in-place"), QString());
    const QCommandLineOption writeAnyway(QStringLiteral("write-anyway"), QString());
    parser.addOptions(
        {help, version, layout, cfg, list, format, encoding, compare, recipe, write, inPlace, writeAnyway});

    Parsed parsed;
    // parse() is used instead of process() so that a bad line returns an error here rather than
    // ending the program.
    if (!parser.parse(arguments)) {
        parsed.error = refusal(parser, arguments);
        return parsed;
    }
    // Help and version are checked before any value is validated, so "-h --layout x" still gives
    // Help.
    if (parser.isSet(help)) {
        parsed.request = Request::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.request = Request::Version;
        return parsed;
    }
    // An empty value (option absent) or "auto" leaves layout unset, so each file's layout is
    // guessed. The comparison is case-sensitive, so "Fixed" is refused.
    const QString layoutName = parser.value(layout);
    if (layoutName == QLatin1String("fixed")) {
        parsed.options.layout = linelayout::Layout::Fixed;
    } else if (layoutName == QLatin1String("separated")) {
        parsed.options.layout = linelayout::Layout::Separated;
    } else if (!layoutName.isEmpty() && layoutName != QLatin1String("auto")) {
        parsed.error = QStringLiteral("formato desconocido: %1 (fixed, separated o auto)").arg(layoutName);
        return parsed;
    }
    const QString formatName = parser.value(format);
    // An absent --format means text.
    if (!formatName.isEmpty() && formatName != QLatin1String("text") && formatName != QLatin1String("csv")) {
        parsed.error = QStringLiteral("forma desconocida: %1 (text o csv)").arg(formatName);
        return parsed;
    }
    parsed.options.csv = formatName == QLatin1String("csv");
    // The encoding name is lowercased so "UTF-8" and "CP1252" are accepted, but the message quotes
    // the value as typed.
    const QString encodingName = parser.value(encoding).toLower();
    if (!encodingName.isEmpty() && encodingName != QLatin1String("utf-8")
        && encodingName != QLatin1String("cp1252")) {
        parsed.error = QStringLiteral("juego de caracteres desconocido: %1 (utf-8 o cp1252)")
                           .arg(parser.value(encoding));
        return parsed;
    }
    // Any --encoding without csv is refused, even "utf-8", which would change nothing.
    if (!encodingName.isEmpty() && !parsed.options.csv) {
        parsed.error = QStringLiteral("--encoding vale sólo con --format csv");
        return parsed;
    }
    parsed.options.cp1252 = encodingName == QLatin1String("cp1252");
    parsed.options.codeTables = parser.value(cfg);
    parsed.options.list = parser.isSet(list);
    parsed.options.compareWith = parser.value(compare);
    // Files and folders stay as given; folders are not expanded here.
    parsed.options.files = parser.positionalArguments();
    if (parsed.options.files.isEmpty()) {
        parsed.error = QStringLiteral("falta el archivo que revisar");
        return parsed;
    }
    // This counts arguments only, so a single folder passes even if it holds many files.
    if (!parsed.options.compareWith.isEmpty() && parsed.options.files.size() > 1) {
        parsed.error = QStringLiteral("--compare compara un solo archivo");
        return parsed;
    }
    parsed.options.recipe = parser.value(recipe);
    parsed.options.writeAnyway = parser.isSet(writeAnyway);
    // The output is computed before the recipe checks. With --in-place it is the first file.
    parsed.options.output = parser.isSet(inPlace) ? parsed.options.files.constFirst() : parser.value(write);
    // Without a recipe, none of the write options may appear. With one, there must be a single
    // file and no --compare, exactly one of --write and --in-place, and a --write target distinct
    // from the file.
    if (parsed.options.recipe.isEmpty()) {
        if (parser.isSet(write) || parser.isSet(inPlace) || parser.isSet(writeAnyway)) {
            parsed.error = QStringLiteral("--write, --in-place y --write-anyway van con --recipe");
            return parsed;
        }
    } else if (parsed.options.files.size() > 1 || !parsed.options.compareWith.isEmpty()) {
        parsed.error = QStringLiteral("--recipe se aplica a un solo archivo");
        return parsed;
    } else if (parser.isSet(write) == parser.isSet(inPlace)) {
        parsed.error = QStringLiteral("--recipe pide dónde escribir: --write ARCHIVO o --in-place");
        return parsed;
    } else if (parser.isSet(write)
               && QFileInfo(parsed.options.output).absoluteFilePath()
                      == QFileInfo(parsed.options.files.constFirst()).absoluteFilePath()) {
        parsed.error = QStringLiteral("--write no escribe sobre el archivo revisado; para eso, --in-place");
        return parsed;
    }
    // Check is set only once every test above has passed.
    parsed.request = Request::Check;
    return parsed;
}

QString usage()
{
    return QStringLiteral(
        "Uso: texmendo-check [--layout fixed|separated|auto] [--cfg ARCHIVO] [--list] [--format text|csv]\n"
        "                    [--encoding utf-8|cp1252] [--compare ANTERIOR] ARCHIVO|CARPETA...\n"
        "     texmendo-check --recipe RECETA (--write SALIDA | --in-place) [--write-anyway] ARCHIVO\n"
        "Revisa archivos de declaración para Tarvinel, uno tras otro, como lo hace Texmendo al abrirlos,\n"
        "y escribe una línea por archivo: sus líneas y sus observaciones (con separador de miles), y\n"
        "debajo las notas de la lectura (UTF-8, comillas, columnas corridas...). De una carpeta revisa\n"
        "sus archivos .txt en orden de nombre. Un archivo que no se pudo leer tiene también su línea:\n"
        "\"enero/x.txt: no se pudo leer: ...\".\n"
        "\n"
        "  --layout fixed      105 campos por posición (líneas de 861 caracteres)\n"
        "  --layout separated  105 campos por separador (\";\")\n"
        "  --layout auto       el formato de cada archivo según sus líneas (así si no se indica)\n"
        "  --cfg ARCHIVO       las tablas de códigos de ARCHIVO en vez de las del usuario\n"
        "  --list              además cada observación en una línea, como la escriben los compiladores:\n"
        "                      \"ARCHIVO:LÍNEA: [CAMPO] NOMBRE: MOTIVO\"\n"
        "  --format csv        en vez de líneas, una tabla con las columnas de la lista guardada y el\n"
        "                      nombre del archivo primero: Archivo;N°;Campo;Nombre;Valor;Observación\n"
        "                      (una cabecera; líneas terminadas en CR LF)\n"
        "  --encoding cp1252   la tabla en Windows-1252, para planillas; UTF-8 si no se indica\n"
        "  --compare ANTERIOR  compara un solo ARCHIVO con el del mes anterior, que el servicio\n"
        "                      aceptó, y da avisos en vez de observaciones: trabajadores nuevos sin\n"
        "                      movimiento de contratación, ausentes sin retiro, cambios de AFP, salud,\n"
        "                      sexo, nacionalidad, tipo de trabajador, CCAF o mutual, rentas\n"
        "                      imponibles que cambiaron más de la mitad, el mismo cambio en la mayoría\n"
        "                      de los trabajadores y los totales de cada monto (la columna Aviso en la\n"
        "                      tabla)\n"
        "  --recipe RECETA     aplica a un solo ARCHIVO la receta guardada en Texmendo con \"Guardar\n"
        "                      receta...\": una línea por paso con sus cambios, y luego la del archivo\n"
        "  --write SALIDA      con --recipe, escribe las líneas reparadas en SALIDA, nunca sobre ARCHIVO\n"
        "  --in-place          con --recipe, las escribe sobre el mismo ARCHIVO\n"
        "  --write-anyway      con --recipe, las escribe aunque queden observaciones\n"
        "  -h, --help          esta ayuda\n"
        "  -v, --version       la versión\n"
        "\n"
        "La salida va en el juego de caracteres de la terminal (UTF-8 en una configuración UTF-8).\n"
        "Estado de salida: 0 si ningún archivo tiene observaciones (avisos con --compare), 1 si alguno\n"
        "las tiene, 2 si un archivo no se pudo leer, una carpeta no tiene archivos .txt o una opción\n"
        "está mal.\n");
}

} // namespace checkoptions
