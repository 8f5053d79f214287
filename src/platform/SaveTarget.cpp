/*
 * Asks the user where to save and confirms before an existing file is replaced. The warning is
 * stronger when the file was written elsewhere after it was opened here.
 */
#include "platform/SaveTarget.h"

#include "platform/Boxes.h"

#include <QDir>
#include <QFileInfo>

namespace savetarget {

FileStamp FileStamp::of(const QString &path)
{
    const QFileInfo info(path);
    return {info.canonicalFilePath(), info.lastModified(), info.size()};
}

bool FileStamp::changedAt(const QString &other) const
{
    // A stamp taken of a missing file, whose canonical path is empty, never reports a change.
    if (this->path.isEmpty())
        return false;
    const FileStamp now = of(other);
    // Paths are compared in canonical form, so the same file reached by another path still
    // matches.
    return now.path == this->path && (now.modified != modified || now.size != size);
}

QString ask(QWidget *parent, const platform::FileRequest &request, const FileStamp *opened)
{
    const QString path = platform::current().saveFileName(parent, request);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return path;
    const QString shown = QDir::toNativeSeparators(path);
    const QString question =
        opened && opened->changedAt(path)
            ? QStringLiteral("El archivo \"%1\" fue grabado por otro programa después de abrirlo aquí. "
                             "¿Desea reemplazarlo igual?")
                  .arg(shown)
            : QStringLiteral("El archivo \"%1\" ya existe. ¿Desea reemplazarlo?").arg(shown);
    // Declining returns an empty path, the same result as cancelling the dialog.
    return boxes::question(parent, question) ? path : QString();
}

} // namespace savetarget
