#include "cli/CheckOptions.h"

#include <QCommandLineParser>

namespace checkoptions {

namespace {

const QString kLayout = QStringLiteral("layout");
const QString kCfg = QStringLiteral("cfg");

// Why QCommandLineParser refused the arguments, in the program's own words: its texts are English.
QString refusal(const QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        return QStringLiteral("opción desconocida: %1%2")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // An option that takes a value finds none only at the end of the line.
    const QString last = arguments.constLast();
    if (last == QStringLiteral("--") + kLayout || last == QStringLiteral("--") + kCfg)
        return QStringLiteral("falta el valor de %1").arg(last);
    for (const QString &argument : arguments) {
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (argument.contains(QLatin1Char('=')) && name != QStringLiteral("--") + kLayout
            && name != QStringLiteral("--") + kCfg)
            return QStringLiteral("%1 no lleva valor").arg(name);
    }
    return parser.errorText();
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption layout(kLayout, QString(), QStringLiteral("formato"));
    const QCommandLineOption cfg(kCfg, QString(), QStringLiteral("archivo"));
    const QCommandLineOption list(QStringLiteral("list"), QString());
    parser.addOptions({help, version, layout, cfg, list});

    Parsed parsed;
    if (!parser.parse(arguments)) {
        parsed.error = refusal(parser, arguments);
        return parsed;
    }
    if (parser.isSet(help)) {
        parsed.request = Request::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.request = Request::Version;
        return parsed;
    }
    const QString layoutName = parser.value(layout);
    if (layoutName == QLatin1String("fixed")) {
        parsed.options.layout = linelayout::Layout::Fixed;
    } else if (layoutName == QLatin1String("separated")) {
        parsed.options.layout = linelayout::Layout::Separated;
    } else if (!layoutName.isEmpty() && layoutName != QLatin1String("auto")) {
        parsed.error = QStringLiteral("formato desconocido: %1 (fixed, separated o auto)").arg(layoutName);
        return parsed;
    }
    parsed.options.codeTables = parser.value(cfg);
    parsed.options.list = parser.isSet(list);
    parsed.options.files = parser.positionalArguments();
    if (parsed.options.files.isEmpty()) {
        parsed.error = QStringLiteral("falta el archivo que revisar");
        return parsed;
    }
    parsed.request = Request::Check;
    return parsed;
}

QString usage()
{
    return QStringLiteral(
        "Uso: texmendo-check [--layout fixed|separated|auto] [--cfg ARCHIVO] [--list] ARCHIVO...\n"
        "Revisa archivos de declaración para Tarvinel, uno tras otro, como lo hace Texmendo al abrirlos,\n"
        "y escribe una línea por archivo: sus líneas y sus observaciones.\n"
        "\n"
        "  --layout fixed      105 campos por posición (líneas de 861 caracteres)\n"
        "  --layout separated  105 campos por separador (\";\")\n"
        "  --layout auto       el formato de cada archivo según sus líneas (así si no se indica)\n"
        "  --cfg ARCHIVO       las tablas de códigos de ARCHIVO en vez de las del usuario\n"
        "  --list              además cada observación como la guarda la lista de observaciones,\n"
        "                      cada línea precedida por el nombre del archivo y \";\" (Windows-1252)\n"
        "  -h, --help          esta ayuda\n"
        "  -v, --version       la versión\n"
        "\n"
        "Estado de salida: 0 si ningún archivo tiene observaciones, 1 si alguno las tiene,\n"
        "2 si un archivo no se pudo leer o una opción está mal.\n");
}

} // namespace checkoptions
