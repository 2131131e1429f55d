#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>

#include "shell/DataFolders.h"

TEST(DataFolders, FindsTheDataCopiedBesideTheExecutable)
{
    // The build copies data/ beside the test programs, so the build-tree location wins.
    EXPECT_EQ(QDir(programDataFolder()), QDir(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(QFileInfo(helpFilesFolder()).isDir());
    EXPECT_TRUE(QFileInfo(QDir(programDataFolder()).filePath(QStringLiteral("Layouts"))).isDir());
}
