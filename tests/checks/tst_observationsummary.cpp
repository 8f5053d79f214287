/*
 * Tests ObservationSummary's grouping of observations by field and fault kind. Each data row
 * builds lines from a short "field=value|..." text, and the groups must match, in order, when
 * written as "field · kind · count · with a fix". For each group, the listed cells must match its
 * count, every fixable cell must get a fix, and a lookup by its key must return the same group.
 * The cells of all groups together must equal observations.all().
 */
#include "CheckedLine.h"
#include "TestLocale.h"

#include "checks/ObservationSummary.h"
#include "checks/Observations.h"
#include "model/ReaderNote.h"

#include <QTest>

namespace {

// Appends a line that passes every check, then sets over it `fields`
// ("field=value|field=value"), where "!field=text" is a number field the reader could not read
// and "#length" a fixed-position line of the wrong length.
void appendLine(RecordTable &table, const QByteArray &fields)
{
    // Starting from a line that passes every check leaves only the listed fields with faults.
    appendCheckedLine(table);
    const int row = table.rowCount() - 1;
    ReaderNote note;
    table.moveTo(row);
    table.edit();
    for (const QByteArray &item : fields.split('|')) {
        // An empty text, as in "", leaves the line as it was, with no observation.
        if (item.isEmpty())
            continue;
        if (item == "#length") {
            note.shape = ReaderNote::Shape::Length;
            note.seen = 860;
            continue;
        }
        // Split at the first '='; the value may be empty ("cod_CCAF=") or only spaces ("nombres=
        // ").
        const qsizetype equals = item.indexOf('=');
        const QByteArray name = item.first(equals);
        const QByteArray value = item.sliced(equals + 1);
        // The value goes into the note, not the table; the field keeps the value that passes its
        // check.
        if (name.startsWith('!'))
            note.unreadable.push_back({RecordTable::fieldIndex(name.sliced(1)), value, false});
        else
            table.fieldByName(name).setText(value);
    }
    // The note is set after the post, so that storing the edited line has no bearing on it.
    table.post();
    if (!note.isEmpty())
        table.setReaderNote(row, note);
}

} // namespace

class TestObservationSummary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsByFieldAndKind_data();
    void countsByFieldAndKind();
};

void TestObservationSummary::countsByFieldAndKind_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArrayList>("groups"); // "field · kind · count · with a fix"

    QTest::addRow("no observation") << QByteArrayList{"", ""} << QByteArrayList();
    QTest::addRow("rut out of range")
        << QByteArrayList{"rut=0"} << QByteArrayList{"rut · RUT inválido · 1 · 0"};
    QTest::addRow("required blank") << QByteArrayList{"nombres=   ", "cod_CCAF="}
                                    << QByteArrayList{"nombres · campo obligatorio vacío · 1 · 0",
                                                      "cod_CCAF · campo obligatorio vacío · 1 · 0"};
    // "dv=K" with the default rut has no fix, while k with rut 6 has one: 2 observations, 1 with a
    // fix.
    QTest::addRow("check character, one in small letters")
        << QByteArrayList{"dv=K", "rut=6|dv=k"} << QByteArrayList{"dv · dígito verificador · 2 · 1"};
    QTest::addRow("code not in its table, one in small letters")
        << QByteArrayList{"Tramo_Fam=b", "Tramo_Fam=a", ""}
        << QByteArrayList{"Tramo_Fam · código fuera de la tabla · 2 · 1"};
    QTest::addRow("option") << QByteArrayList{"sexo=X", "sexo=f"}
                            << QByteArrayList{"sexo · valor no admitido · 2 · 1"};
    // Month 13 is not a period, and 122023 comes before its remu_desde.
    QTest::addRow("periods") << QByteArrayList{"remu_desde=132024", "remu_hasta=122023"}
                             << QByteArrayList{"remu_desde · periodo inválido · 1 · 0",
                                               "remu_hasta · anterior a su desde · 1 · 0"};
    QTest::addRow("dates, one aaaammdd") << QByteArrayList{"Fecha_Desde=31-02-2024", "Fecha_Desde=20250811"}
                                         << QByteArrayList{"Fecha_Desde · fecha inválida · 2 · 1"};
    QTest::addRow("movement without its date")
        << QByteArrayList{"cod_mov=3|Fecha_Desde="}
        << QByteArrayList{"Fecha_Desde · falta la fecha del movimiento · 1 · 0"};
    QTest::addRow("count") << QByteArrayList{"dias_trab=31"}
                           << QByteArrayList{"dias_trab · número fuera de rango · 1 · 0"};
    QTest::addRow("negative amount") << QByteArrayList{"renta_imp_fonasa=-5"}
                                     << QByteArrayList{"renta_imp_fonasa · monto negativo · 1 · 0"};
    QTest::addRow("utf-8, one outside cp1252") << QByteArrayList{"ape_pat=PE\xC3\x91"
                                                                 "A",
                                                                 "ape_pat=\xC4\x80"
                                                                 "BC"}
                                               << QByteArrayList{"ape_pat · texto en UTF-8 · 2 · 1"};
    // One cell with two fault kinds gives two groups for the same field.
    QTest::addRow("two kinds in one cell")
        << QByteArrayList{"nom_AFP=\xC3\x91"}
        << QByteArrayList{"nom_AFP · código fuera de la tabla · 1 · 0", "nom_AFP · texto en UTF-8 · 1 · 0"};
    // The two ".0" texts can be fixed and group together; "1.059" cannot be told apart, so it is
    // counted as unreadable, in a separate group.
    QTest::addRow("numbers the reader could not read")
        << QByteArrayList{"!renta_imp_fonasa=1059396.0", "!renta_imp_fonasa=1059396.0",
                          "!renta_imp_fonasa=1.059"}
        << QByteArrayList{"renta_imp_fonasa · no se pudo leer · 1 · 0",
                          "renta_imp_fonasa · número con punto decimal · 2 · 2"};
    // The whole-line group on Linea comes first, although the wrong-length line is the second one.
    QTest::addRow("whole line, before the fields")
        << QByteArrayList{"sexo=X", "#length"}
        << QByteArrayList{"Linea · línea de otro largo · 1 · 0", "sexo · valor no admitido · 1 · 0"};
}

void TestObservationSummary::countsByFieldAndKind()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArrayList, groups);
    const TestLocale regional("es_CL");
    RecordTable table;
    table.open();
    for (const QByteArray &line : lines)
        appendLine(table, line);
    const Observations observations(table, testCodeTables());
    const ObservationSummary summary(table, observations);

    QByteArrayList counted;
    for (const ObservationSummary::Group &group : summary.groups()) {
        counted.append(QStringLiteral("%1 · %2 · %3 · %4")
                           .arg(QLatin1String(catalogue::field(group.key.position).name),
                                servicechecks::faultName(group.key.kind))
                           .arg(group.count)
                           .arg(group.fixable)
                           .toUtf8());
        // What the list shows under the count, and what "Corregir todas" writes there.
        QCOMPARE(summary.cells(group.key).size(), group.count);
        const QList<ObservationCell> fixable = summary.cells(group.key, true);
        QCOMPARE(fixable.size(), group.fixable);
        // Each fixable cell gets a fix from the same code tables and date that the observations
        // used.
        for (const ObservationCell &cell : fixable)
            QVERIFY(servicechecks::fix(table, cell.row, cell.position, observations.codeTables(),
                                       observations.today()));
        QCOMPARE(summary.group(group.key), group);
    }
    QCOMPARE(counted, groups);
    // A key of nullopt lists every cell.
    QCOMPARE(summary.cells(std::nullopt), observations.all());
}

QTEST_GUILESS_MAIN(TestObservationSummary)
#include "tst_observationsummary.moc"
