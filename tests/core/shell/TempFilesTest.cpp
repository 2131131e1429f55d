#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/shell/ShellTestSupport.h"
#include "shell/DataFolders.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

namespace {
bool hasTempName(const QString &p, const char *extension)
{
    const QRegularExpression name(QStringLiteral("^qnTemp-[A-Za-z0-9]{6}\\.") + QLatin1String(extension) + '$');
    return name.match(QFileInfo(p).fileName()).hasMatch();
}

int modeOf(const QString &p)
{
    struct stat st;
    return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

using TempFilesTest = ShellTest;

TEST_F(TempFilesTest, PrivateFolderIsTheUsersAlone)
{
    EXPECT_EQ(modeOf(PrivateTempFolder()), 0700);

    const QString folder = path(QStringLiteral("cache/temp"));
    EXPECT_EQ(MakePrivateFolder(folder), folder);
    EXPECT_EQ(modeOf(folder), 0700);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
    EXPECT_EQ(MakePrivateFolder(folder), folder);
    EXPECT_EQ(modeOf(folder), 0700) << "a widened folder is closed again";

    // A link planted in its place is refused, not followed.
    const QString planted = path(QStringLiteral("cache/planted"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), planted));
    QDir().mkpath(path(QStringLiteral("elsewhere")));
    EXPECT_EQ(MakePrivateFolder(planted), QString());
    EXPECT_EQ(MakeTempFileInFolder(MakePrivateFolder(planted), QStringLiteral("css")), QString());
}

TEST_F(TempFilesTest, StyleSheetCopiesAreUniqueAndBesideTheSheet)
{
    const QString sheet = writeFile(QStringLiteral("site/s.css"), "p{}");
    const QString first = MakeTempStyleSheetCopy(sheet, QStringLiteral("a { content: \"\u2192\" }"));
    const QString second = MakeTempStyleSheetCopy(sheet, QStringLiteral("b{}"));
    EXPECT_NE(first, second) << "two copies made at once must not share a name";
    for (const QString &copy : {first, second}) {
        EXPECT_EQ(GetParentPath(copy), path(QStringLiteral("site")));
        EXPECT_TRUE(hasTempName(copy, "css")) << qPrintable(copy);
        EXPECT_TRUE(IsOwnTempFile(copy));
    }
    EXPECT_EQ(ReadTextFile(first), QStringLiteral("a { content: \"\u2192\" }"));
    EXPECT_EQ(ReadTextFile(second), QStringLiteral("b{}"));

    // A sheet never saved gets its copy in the private folder, never below the program's folder.
    for (const QString &unsaved : {QString(), path(QStringLiteral("style_sheet_1.css"))}) {
        const QString copy = MakeTempStyleSheetCopy(unsaved, QStringLiteral("i{}"));
        EXPECT_EQ(GetParentPath(copy), PrivateTempFolder());
        EXPECT_TRUE(hasTempName(copy, "css"));
    }
}

// A sheet's copy may be written on another thread and named on this one: nothing shows in the folder before it
// is named (a copy never named leaves nothing), and once named it is a copy like any other.
TEST_F(TempFilesTest, ASheetsCopyWrittenElsewhereIsOnDiskOnlyOnceNamed)
{
    const QString sheet = writeFile(QStringLiteral("site/s.css"), "p{}");
    const QString text = QStringLiteral("a { content: \"\u2192\" }");
    const QStringList folders = TempStyleSheetFolders(sheet);
    PreparedTempFilePtr named, dropped;
    std::thread([&] {
        named = PrepareTempStyleSheetCopy(sheet, folders, text);
        dropped = PrepareTempStyleSheetCopy(sheet, folders, QStringLiteral("b{}"));
    }).join();
    const QStringList inSite = QDir(path(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(inSite, QStringList{QStringLiteral("s.css")});
    dropped.reset();

    const QString copy = NameTempStyleSheetCopy(named);
    EXPECT_EQ(GetParentPath(copy), path(QStringLiteral("site")));
    EXPECT_TRUE(hasTempName(copy, "css")) << qPrintable(copy);
    EXPECT_TRUE(IsOwnTempFile(copy));
    EXPECT_EQ(StyleSheetOfCopy(copy), sheet);
    EXPECT_EQ(readFile(copy), "\xEF\xBB\xBF" + text.toUtf8());
    EXPECT_EQ(QDir(path(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QFileInfo(copy).fileName(), QStringLiteral("s.css")}));
    EXPECT_TRUE(DeleteOrQueueFile(copy));
}

TEST_F(TempFilesTest, PreviewCopiesArePagesBesideThePage)
{
    // The copy is read by the parser that reads the page: an XHTML page's copy stays XHTML.
    const struct {
        const char *page;
        const char *copyExtension;
    } cases[] = {{"index.html", "html"}, {"index.htm", "html"}, {"page.shtml", "html"},
                 {"w.xhtml", "xhtml"},   {"W.XHT", "xhtml"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const QString page = writeFile(QStringLiteral("site/") + QLatin1String(c.page),
                                       "<html><head></head><body>x</body></html>");
        const QString copy = MakeTempPreviewCopy(page);
        EXPECT_EQ(GetParentPath(copy), path(QStringLiteral("site")));
        EXPECT_TRUE(hasTempName(copy, c.copyExtension)) << copy.toStdString();
        EXPECT_TRUE(HasTempFileName(copy));
        EXPECT_TRUE(IsOwnTempFile(copy));
        EXPECT_EQ(readFile(copy), readFile(page));
    }
    const QString page = path(QStringLiteral("site/index.html"));
    const QString copy = MakeTempPreviewCopy(page);
    EXPECT_NE(MakeTempPreviewCopy(page), copy);
    EXPECT_EQ(MakeTempPreviewCopy(path(QStringLiteral("missing.html"))), QString());
    EXPECT_EQ(MakeTempPreviewCopy(QString()), QString());
}

TEST_F(TempFilesTest, APageInAReadOnlyFolderIsCopiedToThePrivateFolderWithItsBase)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    const QString page = writeFile(QStringLiteral("installed/default.html"), "<html><head><title>t</title></head></html>");
    QFile::setPermissions(path(QStringLiteral("installed")), QFile::ReadOwner | QFile::ExeOwner);
    const QString copy = MakeTempPreviewCopy(page);
    QFile::setPermissions(path(QStringLiteral("installed")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(GetParentPath(copy), PrivateTempFolder());
    EXPECT_TRUE(ReadTextFile(copy).startsWith(QStringLiteral("<html><head><base href=\"file://")
                                              + path(QStringLiteral("installed/")) + QStringLiteral("\"><title>")));

}

TEST_F(TempFilesTest, AnXhtmlPagesCopyInThePrivateFolderStaysXml)
{
    // A page in the program's data folder is copied to the private folder with a base element. An XHTML page's
    // copy stays well-formed XML: the element closed, an "&" of its address escaped, and none for a page
    // without a head rather than one before its XML declaration.
    QTemporaryDir folder(QDir(programDataFolder()).filePath(QStringLiteral("a&b-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    const QString page = write("w.xhtml", "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">"
                                          "<head><title>t</title></head></html>");
    const QString headless = write("n.xhtml", "<?xml version=\"1.0\"?><p/>");
    const QString copy = MakeTempPreviewCopy(page);
    const QString headlessCopy = MakeTempPreviewCopy(headless);
    EXPECT_EQ(GetParentPath(copy), PrivateTempFolder());
    EXPECT_TRUE(hasTempName(copy, "xhtml"));
    const QString address = QString(folder.path()).replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    EXPECT_TRUE(ReadTextFile(copy).contains(QStringLiteral("<head><base href=\"file://") + address
                                            + QStringLiteral("/\"/><title>")))
        << ReadTextFile(copy).toStdString();
    EXPECT_EQ(readFile(headlessCopy), readFile(headless));
    DeleteFileIfExists(copy);
    DeleteFileIfExists(headlessCopy);
}

// A copy in the private folder takes its addresses from the page's place whatever base the page sets or mentions,
// and its in-page links ("#text") stay in the copy. "$F" stands for the page's folder's address, "$C" for the copy's.
TEST_F(TempFilesTest, ACopyElsewhereResolvesFromThePagesPlaceAndKeepsItsInPageLinks)
{
    QTemporaryDir folder(QDir(programDataFolder()).filePath(QStringLiteral("pages-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char *name;
        const char *file;
        QByteArray page;
        QByteArray copy;
    } cases[] = {
        {"a base that only sets a target", "t.html",
         "<html><head><base target=\"_blank\"><title>t</title></head></html>",
         "<html><head><base href=\"$F\"><base target=\"_blank\"><title>t</title></head></html>"},
        {"a relative base is taken from the page's place", "r.html",
         "<html><head><base href=\"assets/\"><link rel=\"stylesheet\" href=\"s.css\"></head></html>",
         "<html><head><base href=\"$Fassets/\"><link rel=\"stylesheet\" href=\"s.css\"></head></html>"},
        {"a web base stays", "w.html", "<html><head><base href=\"https://example.com/\"></head></html>",
         "<html><head><base href=\"https://example.com/\"></head></html>"},
        {"\"<base\" in a comment and a script is none", "c.html",
         "<html><head><!-- <base href=\"x/\"> --><script>var b = '<base href=\"y/\">';</script></head></html>",
         "<html><head><base href=\"$F\"><!-- <base href=\"x/\"> --><script>var b = '<base href=\"y/\">';</script>"
         "</head></html>"},
        {"in-page links lead to the copy's places", "a.html",
         "<!DOCTYPE html><html><head></head><body><a href=\"#text\">t</a> <a href='#'>top</a> "
         "<a href=\"other.html#x\">o</a><map><area href=\" #m\"></map></body></html>",
         "<!DOCTYPE html><html><head><base href=\"$F\"></head><body><a href=\"$C#text\">t</a> <a href='$C#'>top</a> "
         "<a href=\"other.html#x\">o</a><map><area href=\"$C#m\"></map></body></html>"},
        {"a page without a head: after its doctype", "n.html", "<!DOCTYPE html><p>x</p>",
         "<!DOCTYPE html><base href=\"$F\"><p>x</p>"},
        {"a prefixed XHTML head gets a base of its prefix", "h.xhtml",
         "<?xml version=\"1.0\"?><h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:head><h:title>t</h:title>"
         "</h:head><h:body><h:a href=\"#t\">t</h:a></h:body></h:html>",
         "<?xml version=\"1.0\"?><h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:head><h:base href=\"$F\"/>"
         "<h:title>t</h:title></h:head><h:body><h:a href=\"$C#t\">t</h:a></h:body></h:html>"},
    };
    const QByteArray folderAddress = QUrl::fromLocalFile(folder.path() + QLatin1Char('/')).toEncoded();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = folder.filePath(QLatin1String(c.file));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.page) == c.page.size());
        file.close();
        const QString copy = MakeTempPreviewCopy(page);
        ASSERT_EQ(GetParentPath(copy), PrivateTempFolder());
        QByteArray expected = c.copy;
        expected.replace("$F", folderAddress).replace("$C", QUrl::fromLocalFile(copy).toEncoded());
        EXPECT_EQ(readFile(copy), expected);
        if (QString::fromLatin1(c.file).endsWith(QLatin1String(".xhtml"))) {
            QXmlStreamReader xml(readFile(copy));
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        }
        DeleteFileIfExists(copy);
    }
}

TEST_F(TempFilesTest, OnlyTheProgramsOwnTemporaryFilesAreDeleted)
{
    const QString sheet = writeFile(QStringLiteral("s.css"), "user's work");
    const QString lookalike = writeFile(QStringLiteral("qnTemp-abcdef.css"), "user's file with our kind of name");
    const QString own = MakeTempStyleSheetCopy(sheet, QStringLiteral("p{}"));
    const QString link = path(QStringLiteral("qnTemp-linked.css"));
    ASSERT_TRUE(QFile::link(sheet, link));

    for (const QString &p : {sheet, lookalike, link}) {
        EXPECT_FALSE(IsOwnTempFile(p)) << qPrintable(p);
        EXPECT_TRUE(DeleteFileIfExists(p)) << "nothing for the program to delete";
        EXPECT_TRUE(QFileInfo::exists(p)) << qPrintable(p);
    }
    EXPECT_TRUE(DeleteFileIfExists(own));
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(DeleteFileIfExists(own)) << "a file already gone";
    EXPECT_TRUE(DeleteFileIfExists(QString()));
    EXPECT_FALSE(IsOwnTempFile(own));

    // A settings entry pointing at a user's file never deletes it.
    SaveLastPreviewCSSFile(sheet);
    SaveLastPreviewHTMLFile(lookalike);
    DeleteLastPreviewCSSFile();
    DeleteLastPreviewHTMLFile();
    EXPECT_TRUE(QFileInfo::exists(sheet));
    EXPECT_TRUE(QFileInfo::exists(lookalike));
    EXPECT_EQ(GetLastPreviewCSSFile(), QString());
    EXPECT_EQ(GetLastPreviewHTMLFile(), QString());
}

// A file of ours by name and place, recorded or in the private folder, that belongs to another user is theirs:
// they may have put it there, or been given it, and it is left alone.
TEST_F(TempFilesTest, AnotherUsersFileIsNeverTakenForOurs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs the administrator's rights";
    const QString sheet = writeFile(QStringLiteral("s.css"), "user's work");
    const QString recorded = MakeTempStyleSheetCopy(sheet, QStringLiteral("p{}"));
    const QString inPrivate = MakeTempFileInFolder(PrivateTempFolder(), QStringLiteral("css"), "p{}");
    for (const QString &p : {recorded, inPrivate}) {
        ASSERT_FALSE(p.isEmpty());
        ASSERT_TRUE(IsOwnTempFile(p)) << qPrintable(p);
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
        EXPECT_FALSE(IsOwnTempFile(p)) << qPrintable(p);
        EXPECT_TRUE(DeleteFileIfExists(p)) << "nothing for the program to delete";
        EXPECT_TRUE(QFileInfo::exists(p)) << qPrintable(p);
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), ::geteuid(), ::getegid()), 0);
        EXPECT_TRUE(DeleteFileIfExists(p));
        EXPECT_FALSE(QFileInfo::exists(p)) << "ours again, it goes";
    }
}

TEST_F(TempFilesTest, TheLastPreviewPairGoesAtShutdown)
{
    const QString page = writeFile(QStringLiteral("p.html"), "<html></html>");
    const QString css = MakeTempStyleSheetCopy(QString(), QStringLiteral("p{}"));
    const QString html = MakeTempPreviewCopy(page);
    SaveLastPreviewCSSFile(css);
    SaveLastPreviewHTMLFile(html);
    DeleteLastPreviewCSSFile();
    DeleteLastPreviewHTMLFile();
    EXPECT_FALSE(QFileInfo::exists(css));
    EXPECT_FALSE(QFileInfo::exists(html));
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_EQ(GetLastPreviewCSSFile(), QString());
}

TEST_F(TempFilesTest, QueueAndPurge)
{
    EXPECT_TRUE(GetFilesToDelete().isEmpty());
    EXPECT_TRUE(DeleteOrQueueFile(QString()));
    EXPECT_TRUE(DeleteOrQueueFile(path(QStringLiteral("missing.css"))));
    EXPECT_TRUE(GetFilesToDelete().isEmpty()) << "nothing queued for paths with nothing to delete";

    const QString a = MakeTempStyleSheetCopy(QString(), QStringLiteral("a"));
    const QString b = MakeTempStyleSheetCopy(QString(), QStringLiteral("b"));
    const QString user = writeFile(QStringLiteral("mine.css"), "x");
    QueueFileToDelete(a);
    QueueFileToDelete(b);
    QueueFileToDelete(user);
    QueueFileToDelete(a);
    EXPECT_EQ(GetSetting(QStringLiteral("Preview"), QStringLiteral("FilesToDelete")),
              a + QStringLiteral("^^^") + b + QStringLiteral("^^^") + user)
        << "each path once";
    QFile::remove(a); // gone meanwhile
    PurgeFilesToDelete();
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(user));
    EXPECT_EQ(GetSetting(QStringLiteral("Preview"), QStringLiteral("FilesToDelete"), QStringLiteral("<missing>")),
              QString());
}

// The file system gives a freed inode number to the next file made: a user's file put at the path of a queued
// copy can have the copy's very device and inode. It is the user's unless it also holds what the program wrote.
TEST_F(TempFilesTest, AUsersFileOnTheInodeOfAQueuedCopyIsLeftAlone)
{
    const QByteArray made = "p { color: red }";
    struct Case {
        const char *name;
        QByteArray users;  // written in place, so the inode stays the copy's
        bool keepTime;     // the time of writing set back to the copy's
    } const cases[] = {
        {"other text, other size", "the user's own notes", false},
        {"same size, same time of writing, other bytes", "p { color: RED }", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = MakeTempFileInFolder(dir.path(), QStringLiteral("css"), made);
        ASSERT_FALSE(copy.isEmpty());
        struct stat before, after;
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &before), 0);
        QueueFileToDelete(copy); // its deletion failed at a quit
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.users);
        }
        if (c.keepTime) {
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
        }
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);

        EXPECT_FALSE(IsOwnTempFile(copy));
        PurgeFilesToDelete();
        EXPECT_TRUE(QFileInfo::exists(copy)) << "the user's file is kept";
        EXPECT_EQ(readFile(copy), c.users);
        EXPECT_TRUE(GetFilesToDelete().isEmpty());
        QFile::remove(copy);
    }
    // The copy as it was made is the program's, and goes.
    const QString copy = MakeTempFileInFolder(dir.path(), QStringLiteral("css"), made);
    QueueFileToDelete(copy);
    PurgeFilesToDelete();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(TempFilesTest, AFailedDeletionIsQueuedOnceAndRetried)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    const QString sheet = writeFile(QStringLiteral("locked/s.css"), "p{}");
    const QString copy = MakeTempStyleSheetCopy(sheet, QStringLiteral("p{}"));
    const QString folder = path(QStringLiteral("locked"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(DeleteOrQueueFile(copy));
    EXPECT_EQ(GetFilesToDelete(), QStringList{copy});
    PurgeFilesToDelete();
    PurgeFilesToDelete();
    EXPECT_EQ(GetFilesToDelete(), QStringList{copy}) << "listed once however often it fails";
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PurgeFilesToDelete();
    EXPECT_TRUE(GetFilesToDelete().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(TempFilesTest, AFileIsRecordedOnDiskAsTheProgramsOwnBeforeAnythingElseHappens)
{
    // The settings file as another process (the next start) reads it, with nothing waiting to be written.
    const auto recordedOnDisk = [this] {
        QSettings store(path(QStringLiteral("settings.ini")), QSettings::IniFormat);
        QStringList paths;
        // Each entry names the file and, after a record separator, the lock its run holds while it runs.
        for (const QString &entry : store.value(QStringLiteral("Preview/OwnTempFiles")).toString().split(QStringLiteral("^^^"))) {
            paths << entry.section(QChar(0x1E), 0, 0);
            EXPECT_TRUE(QFileInfo::exists(entry.section(QChar(0x1E), 1, 1))) << qPrintable(entry);
        }
        return paths;
    };
    const QString css = MakeTempStyleSheetCopy(writeFile(QStringLiteral("s.css"), "p{}"), QStringLiteral("p{}"));
    const QString html = MakeTempPreviewCopy(writeFile(QStringLiteral("p.html"), "<html></html>"));
    ASSERT_FALSE(css.isEmpty());
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(recordedOnDisk().contains(css));
    EXPECT_TRUE(recordedOnDisk().contains(html));
}

// A folder renamed while the program's files are in it takes them along: they are deleted where they are now.
TEST_F(TempFilesTest, FilesOfAFolderRenamedMeanwhileAreDeletedWhereTheyAreNow)
{
    const QString sheet = writeFile(QStringLiteral("before/s.css"), "p{}");
    const QString copy = MakeTempStyleSheetCopy(sheet, QStringLiteral("p { color: red }"));
    const QString page = MakeTempFileInFolder(path(QStringLiteral("before")), QStringLiteral("html"), "<p>");
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_FALSE(page.isEmpty());
    ASSERT_TRUE(QDir().rename(path(QStringLiteral("before")), path(QStringLiteral("after"))));
    // A file of the same name put where the old one was is somebody else's.
    const QString stranger = writeFile(QStringLiteral("before/") + QFileInfo(page).fileName(), "theirs");

    EXPECT_TRUE(DeleteFileIfExists(copy));
    EXPECT_TRUE(DeleteFileIfExists(page));
    EXPECT_EQ(QDir(path(QStringLiteral("after"))).entryList(QDir::Files), QStringList{QStringLiteral("s.css")});
    EXPECT_TRUE(QFileInfo::exists(stranger));
    EXPECT_FALSE(GetOwnTempFiles().contains(copy));
    EXPECT_FALSE(GetOwnTempFiles().contains(page));
}
