/*
 * Finds the program's read-only data folder: the executable's own folder when a Help_Files folder
 * sits beside it, otherwise the compiled-in share folder.
 */
#include "shell/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QUENLITH_SHARE_DIR
#define QUENLITH_SHARE_DIR "/usr/local/share/quenlith"
#endif

QString programDataFolder()
{
    const QString besideExecutable = QCoreApplication::applicationDirPath();
    if (!besideExecutable.isEmpty() && QFileInfo(QDir(besideExecutable).filePath(QStringLiteral("Help_Files"))).isDir())
        return besideExecutable;
    return QStringLiteral(QUENLITH_SHARE_DIR);
}

QString helpFilesFolder()
{
    return QDir(programDataFolder()).filePath(QStringLiteral("Help_Files"));
}
