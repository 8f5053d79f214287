#pragma once

#include "platform/Platform.h"

#include <QDateTime>
#include <QString>

// Where a file is saved: the save dialog, then a question before an existing file is replaced.
namespace savetarget {

// What a file was when it was opened, to tell later whether another program wrote it since.
struct FileStamp {
    QString path;
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString &path);
    // Whether the file at `path` is `path` of this stamp and no longer as stamped.
    bool changedAt(const QString &path) const;
};

// Asks for a file name with the platform's save dialog. When the file exists, a question asks
// before it is replaced ("... ya existe"), saying so when it is `opened` and another program wrote
// it since it was opened. Answers the path, or an empty one when the user cancelled either.
QString ask(QWidget *parent, const platform::FileRequest &request, const FileStamp *opened = nullptr);

} // namespace savetarget
