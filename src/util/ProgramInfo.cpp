#include "util/ProgramInfo.h"

#include "util/ReplacingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace programinfo {

namespace {

const QString kCodeTableFile = QStringLiteral("Tarvinel.cfg");
const QString kHelpFile = QStringLiteral("AYUDA.HLP");
// The folder of the program's files under the configuration and shared data folders. Named here
// rather than taken from the application's name, which differs between the two programs.
const QString kFolder = QStringLiteral("texmendo");

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// The shipped copy of `name` in the shared data folders; empty when there is none.
QString shipped(const QString &name)
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, kFolder + QLatin1Char('/') + name);
}

// Writes a copy of `from` as `to`, whole or not at all.
bool copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || !QDir().mkpath(QFileInfo(to).path()))
        return false;
    ReplacingFile copy(to);
    return copy.open() && copy.device().write(bytes) == bytes.size() && copy.commit();
}

// The user's copy of the code tables, whether or not it exists yet.
QString userCodeTableFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + kFolder + QLatin1Char('/') + kCodeTableFile;
}

} // namespace

QString title()
{
    return QStringLiteral("Texmendo");
}

QString versionText()
{
    return QStringLiteral("2.0");
}

QString programFolder()
{
    QString folder = folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void setProgramFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString codeTableFilePath()
{
    const QString beside = programFolder() + kCodeTableFile;
    if (QFileInfo::exists(beside))
        return beside;
    const QString user = userCodeTableFilePath();
    if (QFileInfo::exists(user))
        return user;
    const QString original = shipped(kCodeTableFile);
    if (original.isEmpty() || copyWhole(original, user))
        return user;
    return original;
}

QString helpFilePath()
{
    const QString beside = programFolder() + kHelpFile;
    if (QFileInfo::exists(beside))
        return beside;
    const QString original = shipped(kHelpFile);
    return original.isEmpty() ? beside : original;
}

} // namespace programinfo
