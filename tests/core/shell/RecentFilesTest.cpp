#include <gtest/gtest.h>

#include "core/shell/ShellTestSupport.h"
#include "shell/NativePaths.h"
#include "shell/RecentFiles.h"

TEST(RecentFiles, EachPathOnceNewestFirstAndAtMostTheLimit)
{
    const QStringList three = {"/c.css", "/b.css", "/a.css"};
    struct Row {
        const char *name;
        QStringList list;
        QString path;
        int limit;
        QStringList expected;
    };
    const Row rows[] = {
        {"first entry", {}, "/a.css", 10, {"/a.css"}},
        {"a new path goes on top", three, "/d.css", 10, {"/d.css", "/c.css", "/b.css", "/a.css"}},
        {"a listed path moves up", three, "/a.css", 10, {"/a.css", "/c.css", "/b.css"}},
        {"the top path stays alone", three, "/c.css", 10, {"/c.css", "/b.css", "/a.css"}},
        {"letter case tells paths apart", three, "/A.css", 10, {"/A.css", "/c.css", "/b.css", "/a.css"}},
        {"the oldest drops off", three, "/d.css", 3, {"/d.css", "/c.css", "/b.css"}},
        {"an empty path changes nothing", three, "", 10, three},
        {"repeats already stored are folded", {"/a.css", "/b.css", "/a.css", ""}, "/c.css", 10,
         {"/c.css", "/a.css", "/b.css"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AddRecentFile(row.list, row.path, row.limit), row.expected);
    }
}

TEST(RecentFiles, ALinkToAListedFileTakesItsPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.css"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("link.css"));
    ASSERT_EQ(QFile::link(file, link), true);
    const QStringList list = {file, QStringLiteral("/b.css")};
    EXPECT_EQ(AddRecentFile(list, link), (QStringList{link, QStringLiteral("/b.css")}));
    EXPECT_EQ(AddRecentFile({link}, file), QStringList{file});
}

TEST(RecentFiles, TheDefaultLimitIsTen)
{
    QStringList list;
    for (int i = 0; i < 25; ++i)
        list = AddRecentFile(list, QStringLiteral("/s%1.css").arg(i));
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), QStringLiteral("/s24.css"));
    EXPECT_EQ(list.last(), QStringLiteral("/s15.css"));
}

class StoredRecentFiles : public ShellTest
{
};

TEST_F(StoredRecentFiles, KeepTheirOrderTheirBytesAndAnEmptyList)
{
    EXPECT_EQ(GetStoredRecentFiles(), std::nullopt) << "nothing stored yet: the layout's list stands";
    const QString latin1 = PathFromNative(QByteArray("/tmp/caf\xE9.css"));
    const QStringList paths = {QStringLiteral("/b/a^^^b.css"), latin1, QStringLiteral("/a/x=y;z.css")};
    SaveRecentFiles(paths);
    EXPECT_EQ(GetStoredRecentFiles(), paths);
    SaveRecentFiles({});
    EXPECT_EQ(GetStoredRecentFiles(), QStringList());
}
