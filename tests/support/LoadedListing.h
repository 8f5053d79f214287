#pragma once

#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/UnitDespTarvinel.h"
#include "util/ProgramInfo.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// A listing window of the separated layout that has read `file` as the clerk opens it, under es_CL
// with the test code tables, and the lines as they were then written to bytes.
struct LoadedListing {
    explicit LoadedListing(const QByteArray &file) : window(linelayout::Layout::Separated)
    {
        programinfo::setProgramFolder(folder.path());
        installTestCodeTable(folder.path());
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
    // The status line's word on the current cell or the last command, after the rechecks a change
    // set off.
    QString status() const
    {
        QTest::qWait(0);
        return window.findChild<QLabel *>(QStringLiteral("StatusMensaje"))->text();
    }

    TestLocale locale{"es_CL"};
    QTemporaryDir folder;
    ScriptedPlatform platform;
    TFrmTarvinel window;
    QByteArray loaded;
};
