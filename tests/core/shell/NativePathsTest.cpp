// File names are the kernel's bytes: a name that is no UTF-8 goes through the program's paths and back to the
// very same bytes, and the files named that way are read, written and copied where they are.

#include "ShellTestSupport.h"

#include <QUrl>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/FileStamps.h"
#include "shell/NativePaths.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

QString hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex(' '));
}

TEST(NativePaths, EveryNameRoundTripsToItsBytes)
{
    // Bytes that are no valid UTF-8, each of which must come back as it was and must not be read as a
    // character another name could hold.
    const QList<QByteArray> invalid = {
        bytes({0xC0, 0xAF}),                   // overlong "/"
        bytes({0xC1, 0xBF}),                   // overlong, two bytes
        bytes({0xE0, 0x80, 0xAF}),             // overlong, three bytes
        bytes({0xF0, 0x80, 0x80, 0xAF}),       // overlong, four bytes
        bytes({0xED, 0xA0, 0x80}),             // a high surrogate encoded in UTF-8
        bytes({0xED, 0xB2, 0x80}),             // U+DC80 encoded: the very character that stands for byte 0x80
        bytes({0xED, 0xB3, 0xBF}),             // U+DCFF encoded
        bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}), // a surrogate pair encoded one by one (CESU-8)
        bytes({0xF4, 0x90, 0x80, 0x80}),       // beyond U+10FFFF
        bytes({0xF5, 0x80, 0x80, 0x80}),       // a lead byte no UTF-8 uses
        bytes({0xE2, 0x82}),                   // truncated at the end
        bytes({0xF0, 0x9F, 0x98}),             // truncated four-byte sequence
        bytes({0xC3, 'a'}),                    // a lead byte followed by no continuation
        bytes({0x80, 0xBF}),                   // continuation bytes alone
        bytes({0xFE, 0xFF}),
    };
    for (const QByteArray &b : invalid) {
        for (const QByteArray &name : {b, "caf" + b + ".css", "/tmp/" + b + "/x.css"}) {
            const QString path = PathFromNative(name);
            EXPECT_EQ(NativeFromPath(path), name) << qPrintable(hex(name));
            EXPECT_TRUE(HasNonUtf8Bytes(path)) << qPrintable(hex(name));
            EXPECT_FALSE(path.contains(QChar(0xFFFD))) << qPrintable(hex(name));
        }
    }
    // Every byte 0x80-0xFF on its own is no UTF-8, Latin-1's "caf\xE9.css" among them.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray name = "caf" + bytes({b}) + ".css";
        const QString path = PathFromNative(name);
        EXPECT_EQ(path.size(), name.size()) << b;
        EXPECT_EQ(NativeFromPath(path), name) << b;
    }
    // Every name of two bytes, whatever they are.
    for (int first = 1; first <= 0xFF; ++first)
        for (int second = 1; second <= 0xFF; ++second) {
            const QByteArray name = bytes({first, second});
            if (NativeFromPath(PathFromNative(name)) != name)
                ADD_FAILURE() << qPrintable(hex(name));
        }
}

TEST(NativePaths, Utf8NamesReadAsTheyAlwaysDid)
{
    const QList<QByteArray> valid = {
        "plain.css",
        "caf\xC3\xA9.css",
        "\xF0\x9F\x98\x80.css",       // a character beyond the basic plane (a surrogate pair in the text)
        "\xF0\x90\x82\x80.css",       // U+10080: its low surrogate is U+DC80, which is no escaped byte here
        "\xEF\xBF\xBD.css",           // a real U+FFFD in a name
        "\xEF\xBF\xBE",               // a noncharacter is still UTF-8
        "/home/\xE2\x82\xAC/a b.css",
    };
    for (const QByteArray &name : valid) {
        EXPECT_EQ(PathFromNative(name), QString::fromUtf8(name)) << qPrintable(hex(name));
        EXPECT_EQ(NativeFromPath(QString::fromUtf8(name)), name) << qPrintable(hex(name));
        EXPECT_FALSE(HasNonUtf8Bytes(PathFromNative(name))) << qPrintable(hex(name));
    }
    // A character right before or after an odd byte stays itself.
    const QByteArray mixed = "\xF0\x90\x82\x80\xE9\xC3\xA9";
    EXPECT_EQ(NativeFromPath(PathFromNative(mixed)), mixed);
    EXPECT_EQ(ReadablePath(PathFromNative(mixed)), QStringLiteral("\U00010080\\xE9\u00e9"));
}

TEST(NativePaths, UrlsAndStoredListsKeepTheBytes)
{
    struct Case {
        QByteArray native;
        QString encodedUrl; // "" where Qt's own file URL is kept
    };
    const QList<Case> cases = {
        {"/tmp/caf\xE9.css", QStringLiteral("file:///tmp/caf%E9.css")},
        {"/d\xFF/a b#1.css", QStringLiteral("file:///d%FF/a%20b%231.css")},
        {"/tmp/caf\xC3\xA9.css", QString()},
    };
    for (const Case &c : cases) {
        const QString path = PathFromNative(c.native);
        const QUrl url = FileUrlFromPath(path);
        EXPECT_EQ(PathFromFileUrl(url), path) << qPrintable(hex(c.native));
        if (!c.encodedUrl.isEmpty())
            EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.encodedUrl);
        else
            EXPECT_EQ(url, QUrl::fromLocalFile(path));
        // A URL as a drop hands it over (text/uri-list): parsed again from its text.
        EXPECT_EQ(PathFromFileUrl(QUrl(url.toString(QUrl::FullyEncoded))), path) << qPrintable(hex(c.native));
        EXPECT_EQ(PathFromStored(StoredFromPath(path)), path) << qPrintable(hex(c.native));
    }
    // Lists stored before keep reading as they were: plain paths.
    EXPECT_EQ(StoredFromPath(QStringLiteral("/tmp/caf\u00e9.css")), QStringLiteral("/tmp/caf\u00e9.css"));
    EXPECT_EQ(PathFromStored(QStringLiteral("/tmp/a%20b.css")), QStringLiteral("/tmp/a%20b.css"));
    EXPECT_EQ(PathFromFileUrl(QUrl(QStringLiteral("https://example.org/a.css"))), QString());
}

class NativeFiles : public ShellTest
{
protected:
    void TearDown() override
    {
        // Qt's own removal cannot name what is no UTF-8: the names made here go by their bytes.
        const QByteArray made = QFile::encodeName(dir.path()) + "/names";
        ::nftw(made.constData(), [](const char *p, const struct stat *, int, FTW *) { return ::remove(p); }, 16,
               FTW_DEPTH | FTW_PHYS);
        ShellTest::TearDown();
    }

    // A file made by its bytes, as another program makes it.
    QString makeFile(const QByteArray &relative, const QByteArray &content) const
    {
        const QByteArray full = QFile::encodeName(dir.path()) + "/names/" + relative;
        ::mkdir((QFile::encodeName(dir.path()) + "/names").constData(), 0700);
        ::mkdir(full.left(full.lastIndexOf('/')).constData(), 0700);
        const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << full.constData();
        EXPECT_EQ(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
        return PathFromNative(full);
    }

    static QByteArray contentOf(const QString &path)
    {
        QByteArray b;
        return ReadFileBytes(path, &b) ? b : QByteArray("<unreadable>");
    }

    static QList<QByteArray> entries(const QString &folder) { return NativeFolderEntries(folder); }
};

TEST_F(NativeFiles, AFileNamedByItsBytesIsReadWrittenAndCopiedWhereItIs)
{
    const QList<QByteArray> names = {"caf\xE9.css", "d\xFF/s.css", "caf\xC3\xA9.css"};
    for (const QByteArray &name : names) {
        SCOPED_TRACE(hex(name).toStdString());
        const QString path = makeFile(name, "a { color: red }\n");
        const QString folder = GetParentPath(path);
        const QList<QByteArray> before = entries(folder);
        EXPECT_TRUE(FileExists(path));
        EXPECT_TRUE(FolderExists(folder));
        EXPECT_EQ(UnreadableFileCause(path), QString());
        QString text;
        FileStamp stamp;
        ASSERT_TRUE(LoadTextFile(path, &text, nullptr, nullptr, &stamp));
        EXPECT_EQ(text, QStringLiteral("a { color: red }\n"));
        EXPECT_TRUE(stamp.exists);
        EXPECT_FALSE(FileChangedSince(path, stamp));
        EXPECT_EQ(PathChangedSince(path, stamp, nullptr), PathChange::Same);

        ASSERT_EQ(WriteTextFile(path, QStringLiteral("b { color: blue }\n")), WriteStatus::Written);
        EXPECT_EQ(contentOf(path), QByteArray("b { color: blue }\n"));
        EXPECT_TRUE(FileChangedSince(path, stamp));
        EXPECT_EQ(entries(folder), before) << "the save left another file behind or wrote to another name";

        // The preview's copy goes beside the sheet, and away again.
        const QString copy = MakeTempStyleSheetCopy(path, QStringLiteral("c {}"));
        EXPECT_EQ(GetParentPath(copy), folder);
        // The copy says its encoding, whatever the page that links it is written in.
        EXPECT_EQ(contentOf(copy), QByteArray("\xEF\xBB\xBF" "c {}"));
        EXPECT_TRUE(DeleteFileIfExists(copy));
        EXPECT_EQ(entries(folder), before);
    }
}

TEST_F(NativeFiles, AFolderWalkListsFilesByTheirBytes)
{
    const QString latin = makeFile("site/caf\xE9.html", "<html></html>");
    const QString inFolder = makeFile("site/d\xFF/p.html", "<html></html>");
    const QString plain = makeFile("site/index.html", "<html></html>");
    QStringList files;
    ASSERT_TRUE(CollectFilesInFolderTree(files, GetParentPath(latin)));
    QList<QByteArray> natives;
    for (const QString &file : std::as_const(files))
        natives << NativeFromPath(file);
    EXPECT_EQ(natives, (QList<QByteArray>{NativeFromPath(latin), NativeFromPath(plain), NativeFromPath(inFolder)}));
    QStringList folders;
    ASSERT_TRUE(CollectSubFolders(folders, GetParentPath(latin)));
    EXPECT_EQ(folders, QStringList{GetParentPath(inFolder)});
}

TEST_F(NativeFiles, ALossyNameFindsTheOneFileItStandsFor)
{
    const QString latin = makeFile("caf\xE9.css", "x");
    const QString inFolder = makeFile("d\xFF/s.css", "y");
    makeFile("twin\xE8.css", "1");
    makeFile("twin\xE9.css", "2");
    const QString base = dir.path() + QStringLiteral("/names");
    const QString lossyMark(QChar(0xFFFD));
    struct Case {
        QString given;
        QString found;
        bool cause;
    };
    const QList<Case> cases = {
        {base + QStringLiteral("/caf") + lossyMark + QStringLiteral(".css"), latin, false},
        {base + QStringLiteral("/d") + lossyMark + QStringLiteral("/s.css"), inFolder, false},
        {latin, latin, false},                                            // the exact name stays
        {base + QStringLiteral("/plain.css"), base + QStringLiteral("/plain.css"), false}, // no U+FFFD: as given
        {base + QStringLiteral("/twin") + lossyMark + QStringLiteral(".css"), QString(), true}, // two read the same
        {base + QStringLiteral("/gone") + lossyMark + QStringLiteral(".css"), QString(), true},
    };
    for (const Case &c : cases) {
        QString cause;
        EXPECT_EQ(ResolveLossyPath(c.given, &cause), c.found) << qPrintable(ReadablePath(c.given));
        EXPECT_EQ(!cause.isEmpty(), c.cause) << qPrintable(cause);
    }
    // A name to save under may be new, in a folder that is found by its bytes.
    EXPECT_EQ(ResolveLossyPath(base + QStringLiteral("/d") + lossyMark + QStringLiteral("/new.css"), nullptr,
                               NewName::Allowed),
              GetParentPath(inFolder) + QStringLiteral("/new.css"));
}

} // namespace

namespace {

// A path is compared clean: only the steps the kernel would take the same way are folded.
TEST(CleanPaths, FoldWhatTheKernelFoldsAndKeepWhatItWouldNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/css/deep")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/other/inner")));
    // "ln" leads to other/inner: "ln/.." is "other", not the folder "ln" is in.
    ASSERT_EQ(::symlink("other/inner", QFile::encodeName(root + QStringLiteral("/ln")).constData()), 0);
    struct Case {
        const char *given;
        const char *clean;
    };
    const Case cases[] = {
        {"/css/a.css", "/css/a.css"},
        {"/css//a.css", "/css/a.css"},
        {"/./css/./a.css", "/css/a.css"},
        {"/css/../css/a.css", "/css/a.css"},
        {"/css/deep/../../css/a.css", "/css/a.css"},
        {"/ln/../a.css", "/other/a.css"},
        {"/ln/a.css", "/ln/a.css"}, // a link the path goes through is kept as given
        {"/missing/../a.css", "/missing/../a.css"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(CleanPath(root + QString::fromUtf8(c.given)), root + QString::fromUtf8(c.clean));
    }
    EXPECT_EQ(CleanPath(QString()), QString());
    EXPECT_EQ(CleanPath(QStringLiteral("/..")), QStringLiteral("/"));
    // A relative path is taken from the current folder.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root + QStringLiteral("/css")));
    EXPECT_EQ(CleanPath(QStringLiteral("deep/../a.css")), root + QStringLiteral("/css/a.css"));
    QDir::setCurrent(here);
    // The bytes of a name that is no UTF-8 stay as they are.
    const QString odd = root + QStringLiteral("/css/") + PathFromNative(bytes({'c', 'a', 'f', 0xE9})) ;
    EXPECT_EQ(NativeFromPath(CleanPath(root + QStringLiteral("/css/deep/..//") + GetFileName(odd))),
              NativeFromPath(odd));
}

TEST(CleanPaths, TwoNamesOfOneFileAreOneFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.css"));
    const QString other = dir.filePath(QStringLiteral("b.css"));
    QFile(file).open(QIODevice::WriteOnly);
    QFile(other).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("link.css"));
    const QString hard = dir.filePath(QStringLiteral("hard.css"));
    ASSERT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    EXPECT_TRUE(SameFileOnDisk(file, link));
    EXPECT_TRUE(SameFileOnDisk(hard, link));
    EXPECT_FALSE(SameFileOnDisk(file, other));
    EXPECT_FALSE(SameFileOnDisk(file, dir.filePath(QStringLiteral("missing.css"))));
    EXPECT_FALSE(SameFileOnDisk(QString(), QString()));
}

} // namespace
