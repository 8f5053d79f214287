#pragma once

#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitModMasiva.h"
#include "ui/UnitReemplazar.h"
#include "ui/widgets/CodeComboBox.h"
#include "ui/widgets/RadioGroup.h"
#include "util/ProgramInfo.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A listing window of the separated layout that has read `file` as the clerk opens it, under es_CL
// with the code-table file `codes` (the tests' own by default), and the lines as they were then
// written to bytes.
struct LoadedListing {
    explicit LoadedListing(const QByteArray &file, const QByteArray &codes = fileBytes(testCodeTablePath()))
        : installed(install(folder, codes)), window(linelayout::Layout::Separated)
    {
        writeFileBytes(input(), file);
        window.load(input());
        window.show();
        loaded = written();
    }
    ~LoadedListing() { programinfo::setProgramFolder(QString()); }

    QString input() const { return folder.filePath(QStringLiteral("payroll.txt")); }
    RecordTable &table() { return window.RxMem(); }
    RecordGrid *grid() const { return window.findChild<RecordGrid *>(QStringLiteral("DBGrid1")); }
    // The lines as "Crear Arch." would write them.
    QByteArray written()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        declaration::write(table(), linelayout::Layout::Separated, buffer);
        return buffer.data();
    }
    // The window's command whose text starts with `prefix`.
    QAction *action(const QString &prefix) const
    {
        for (QAction *candidate : window.actions()) {
            if (candidate->text().startsWith(prefix))
                return candidate;
        }
        return nullptr;
    }
    void trigger(const QString &prefix)
    {
        QAction *command = action(prefix);
        QVERIFY2(command, qPrintable(prefix));
        command->trigger();
    }
    void click(const char *button) { window.findChild<QToolButton *>(QLatin1String(button))->click(); }
    // "Reemplazar" every value of `field` in the lines it offers first with `value`.
    void replaceEveryValue(const char *field, const QString &value)
    {
        platform.onNextModal([field, value](QDialog &d) {
            auto &replace = static_cast<TFrmReemplazar &>(d);
            replace.CBCampo->setCurrentIndex(replace.CBCampo->findData(RecordTable::fieldIndex(field)));
            replace.ChTodos->setChecked(true);
            replace.EdNuevo->setText(value);
            replace.BitBtn1->click();
        });
        trigger(QStringLiteral("Reemplazar"));
    }
    // "Masi&va" of "Tipo Pago" to its table's second code on the lines shown.
    void modifyTipoPago()
    {
        platform.onNextModal([](QDialog &d) {
            auto &massive = static_cast<TFrmModMasiva &>(d);
            massive.RadioGroup1->setItemIndex(0);
            massive.CBox1->setCurrentIndex(1);
            massive.BitBtn1->click();
        });
        click("SpeedButton9");
    }
    // The status line's word on the current cell or the last command, after the rechecks a change
    // set off.
    QString status() const
    {
        QTest::qWait(0);
        return window.findChild<QLabel *>(QStringLiteral("StatusMensaje"))->text();
    }

    // The program's folder holds the code tables before the window reads them, as it is made.
    static bool install(const QTemporaryDir &folder, const QByteArray &codes)
    {
        programinfo::setProgramFolder(folder.path());
        return writeFileBytes(folder.filePath(QStringLiteral("Tarvinel.cfg")), codes);
    }

    TestLocale locale{"es_CL"};
    QTemporaryDir folder;
    bool installed;
    ScriptedPlatform platform;
    TFrmTarvinel window;
    QByteArray loaded;
};
