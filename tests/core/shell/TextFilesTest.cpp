#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/shell/FileFaults.h"
#include "core/shell/ShellTestSupport.h"
#include "shell/MessageReporter.h"
#include "shell/FileStamps.h"
#include "shell/TextFiles.h"

class TextFilesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        previous = setMessageHandler([this](MessageIcon icon, const QString &text) {
            messages << text;
            lastIcon = icon;
        });
    }
    void TearDown() override
    {
        setMessageHandler(previous);
        ShellTest::TearDown();
    }

    QString makeReadOnly(const QString &name, const QByteArray &bytes)
    {
        const QString p = writeFile(name, bytes);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        return p;
    }

    MessageHandler previous;
    QStringList messages;
    MessageIcon lastIcon = MessageIcon::Information;
};

TEST_F(TextFilesTest, ReadsWithTheEncodingRule)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
    } cases[] = {
        {"ascii", "p { color: red }", QStringLiteral("p { color: red }"), TextEncoding::Utf8},
        {"utf8", "a::after { content: \"\xE2\x86\x92\" }", QStringLiteral("a::after { content: \"\u2192\" }"),
         TextEncoding::Utf8},
        {"bom", "\xEF\xBB\xBF" "b{}", QStringLiteral("b{}"), TextEncoding::Utf8WithBom},
        {"cp1252", "q { quotes: \x93\xE9\x94 } /* \x80 */", QStringLiteral("q { quotes: \u201C\u00E9\u201D } /* \u20AC */"),
         TextEncoding::Windows1252},
        {"undefined1252", QByteArray("\x81\x8D\x8F\x90\x9D", 5), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"),
         TextEncoding::Windows1252},
        {"truncatedUtf8", "caf\xC3", QStringLiteral("caf\u00C3"), TextEncoding::Windows1252},
        {"utf16le", QByteArray("\xFF\xFE" "a\0{\0\xE9\0}\0", 10), QStringLiteral("a{\u00E9}"), TextEncoding::Utf16LE},
        {"utf16be", QByteArray("\xFE\xFF\0a\0{\x21\x92\0}", 10), QStringLiteral("a{\u2192}"), TextEncoding::Utf16BE},
        {"utf32le", QByteArray("\xFF\xFE\0\0" "b\0\0\0\x00\xF6\x01\x00", 12), QStringLiteral("b\U0001F600"),
         TextEncoding::Utf32LE},
        {"utf32be", QByteArray("\0\0\xFE\xFF\0\0\0b", 8), QStringLiteral("b"), TextEncoding::Utf32BE},
        // A mark followed by bytes that do not fit the encoding is no such file: its bytes are read one by one.
        {"oddUtf16", QByteArray("\xFF\xFE" "a", 3), QStringLiteral("\u00FF\u00FEa"), TextEncoding::Windows1252},
        // A lone surrogate and a code point beyond Unicode are no text of their encodings either: the editor
        // could not hold them, and a save would change them.
        {"loneSurrogate", QByteArray("\xFF\xFE" "a\0\x00\xD8", 6), QString::fromLatin1("\xFF\xFE" "a\0\x00\xD8", 6),
         TextEncoding::Windows1252},
        {"beyondUnicode", QByteArray("\0\0\xFE\xFF\0\x11\0\0", 8), QString::fromLatin1("\0\0\xFE\xFF\0\x11\0\0", 8),
         TextEncoding::Windows1252},
        {"nul", QByteArray("a{}\0b{}", 7), QString::fromUtf8("a{}\0b{}", 7), TextEncoding::Utf8},
    };
    for (const auto &c : cases) {
        TextFileFormat format;
        EXPECT_EQ(ReadTextFile(writeFile(QString::fromLatin1(c.name), c.bytes), &format), c.text) << c.name;
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
    }
}

TEST_F(TextFilesTest, MissingEmptyAndSpecialFilesReadAsEmpty)
{
    EXPECT_EQ(ReadTextFile(path(QStringLiteral("missing.css"))), QString());
    EXPECT_EQ(ReadTextFile(writeFile(QStringLiteral("empty.css"), QByteArray())), QString());
    EXPECT_EQ(ReadTextFile(dir.path()), QString());
    EXPECT_EQ(ReadTextFile(QString()), QString());
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadTextFile(fifo), QString()) << "a pipe is not read (it would block)";
}

TEST_F(TextFilesTest, EveryEncodingIsWrittenBackAsRead)
{
    const QByteArray originals[] = {
        QByteArray("ascii only\r\n"),
        QByteArray("\xEF\xBB\xBF" "bom \xC3\xA9\n"),
        QByteArray("cp1252 \xE9\x80\x81\r"),
        QByteArray("\xFF\xFE" "a\0\n\0\xE9\0", 8),
        QByteArray("\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00", 12),
        QByteArray("\xFF\xFE\0\0" "a\0\0\0\n\0\0\0", 12),
        QByteArray("\0\0\xFE\xFF\0\0\0a\0\x01\xF6\x00", 12),
        QByteArray("nul \0 inside\n", 14),
        QByteArray("\xFF\xFE" "a\0\x00\xD8" "b\0", 8),              // a lone UTF-16 surrogate
        QByteArray("\xFF\xFE\0\0" "a\0\0\0\0\0\x11\0", 12),       // U+110000 in UTF-32
        QByteArray("\xFF\xFE\0\0" "a\0\0\0\x00\xD8\0\0", 12),     // a surrogate code point in UTF-32
    };
    for (const QByteArray &original : originals) {
        const QString p = writeFile(QStringLiteral("f.css"), original);
        TextFileFormat format;
        const QString text = ReadTextFile(p, &format);
        EXPECT_EQ(WriteTextFile(p, text, format.encoding), WriteStatus::Written);
        EXPECT_EQ(readFile(p), original);
        // Without an encoding the file keeps the one it has on disk.
        EXPECT_EQ(WriteTextFile(p, text), WriteStatus::Written);
        EXPECT_EQ(readFile(p), original);
    }
    EXPECT_EQ(WriteTextFile(path(QStringLiteral("new.css")), QStringLiteral("\u00e9")), WriteStatus::Written);
    EXPECT_EQ(readFile(path(QStringLiteral("new.css"))), QByteArray("\xC3\xA9")) << "new files are UTF-8";
}

TEST_F(TextFilesTest, ACharacterTheEncodingCannotHoldIsReportedNotDropped)
{
    const QString p = writeFile(QStringLiteral("old.css"), "a { content: \"\xE9\" }");
    const QString text = QStringLiteral("a { content: \"\u00e9 \u2192\" }");
    qsizetype bad = -1;
    EXPECT_FALSE(EncodeText(text, TextEncoding::Windows1252, &bad).has_value());
    EXPECT_EQ(bad, text.indexOf(QChar(0x2192)));
    EXPECT_EQ(WriteTextFileChecked(p, text), WriteStatus::Unrepresentable);
    EXPECT_EQ(readFile(p), QByteArray("a { content: \"\xE9\" }")) << "the old content stays";
    EXPECT_FALSE(TryWriteTextFile(p, text));
    // The caller switches the file to UTF-8.
    EXPECT_TRUE(TryWriteTextFile(p, text, TextEncoding::Utf8));
    EXPECT_EQ(ReadTextFile(p), text);
    // A lone surrogate half has no encoding at all.
    for (TextEncoding unicode : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf32BE}) {
        EXPECT_FALSE(EncodeText(QStringLiteral("a") + QChar(0xD800), unicode, &bad).has_value());
        EXPECT_EQ(bad, 1);
        EXPECT_TRUE(EncodeText(QStringLiteral("\U0001F600"), unicode).has_value());
    }
}

TEST_F(TextFilesTest, ReadOnlyFilesAreRefusedAndKept)
{
    const QString p = makeReadOnly(QStringLiteral("ro.css"), "keep me");
    EXPECT_TRUE(IsReadOnlyFile(p));

    EXPECT_EQ(WriteTextFile(p, QStringLiteral("new")), WriteStatus::ReadOnly);
    EXPECT_TRUE(messages.isEmpty()) << "the plain writer stays silent";

    EXPECT_FALSE(TryWriteTextFile(p, QStringLiteral("new")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("The file can't be saved because it is a read only file."));
    EXPECT_EQ(lastIcon, MessageIcon::Critical);
    EXPECT_EQ(WriteTextFileChecked(p, QStringLiteral("new")), WriteStatus::ReadOnly);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(readFile(p), QByteArray("keep me"));
}

TEST_F(TextFilesTest, AFailedWriteCreatesNothingAndKeepsTheOldFile)
{
    const QString inMissingFolder = path(QStringLiteral("no/such/folder/a.css"));
    EXPECT_EQ(WriteTextFile(inMissingFolder, QStringLiteral("x")), WriteStatus::Failed);
    EXPECT_FALSE(TryWriteTextFile(inMissingFolder, QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(WriteTextFile(QString(), QStringLiteral("x")), WriteStatus::Failed);

    // Each cause as it is: a folder that is missing, and one that is there but makes no files (the kernel's).
    const struct {
        QString path;
        QString cause;
    } causes[] = {
        {inMissingFolder, QStringLiteral("its folder does not exist")},
        {QStringLiteral("/proc/quenlith-sheet.css"), QStringLiteral("its folder does not take new files")},
    };
    for (const auto &c : causes) {
        QString cause;
        EXPECT_EQ(WriteTextFile(c.path, QStringLiteral("x"), TextEncoding::Utf8, &cause), WriteStatus::Failed);
        EXPECT_EQ(cause, c.cause) << qPrintable(c.path);
    }
}

TEST_F(TextFilesTest, AFileInAFolderThatTakesNoNewFileIsRewrittenInPlace)
{
    const QString folder = path(QStringLiteral("locked"));
    const QString p = writeFile(QStringLiteral("locked/a.css"), "old text that is longer");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    PermissionChecksEnforced checks;
    ASSERT_TRUE(checks.holding());
    const auto inodeOf = [](const QString &file) {
        struct stat st{};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_ino;
    };
    const ino_t inode = inodeOf(p);
    // While the file is rewritten, its old text is kept in the records folder, as its own folder takes no copy.
    static QString records;
    static QStringList keptWhileWriting;
    records = path(QStringLiteral("records"));
    setInterruptedSavesFolder(records);
    setInPlaceWriteProgress([](qint64) {
        keptWhileWriting = QDir(records).entryList(QDir::Files | QDir::Hidden);
    });
    QString cause;
    EXPECT_EQ(WriteTextFile(p, QStringLiteral("new"), {}, &cause), WriteStatus::Written) << qPrintable(cause);
    setInPlaceWriteProgress(nullptr);
    setInterruptedSavesFolder(QString());
    EXPECT_EQ(keptWhileWriting.size(), 2) << qPrintable(keptWhileWriting.join(u' '));
    EXPECT_EQ(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList()) << "and removed once written";
    EXPECT_EQ(readFile(p), QByteArray("new")) << "a shorter text leaves nothing of the old one behind";
    EXPECT_EQ(WriteTextFile(p, QStringLiteral("a longer text than before"), {}, &cause), WriteStatus::Written);
    EXPECT_EQ(readFile(p), QByteArray("a longer text than before"));
    EXPECT_EQ(inodeOf(p), inode) << "the same file, rewritten";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.css")});
    // A new file in that folder cannot be made: the cause is named.
    EXPECT_EQ(WriteTextFile(path(QStringLiteral("locked/new.css")), QStringLiteral("x"), {}, &cause),
              WriteStatus::Failed);
    EXPECT_EQ(cause, QStringLiteral("you may not write there"));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// A sheet with a second name is rewritten in place, its old text kept while that runs: a cache folder that may not
// be written refuses nothing while another place takes the record; with none, the cause names the place.
TEST_F(TextFilesTest, AnInPlaceWriteKeepsItsRecordWhereItCanBeKept)
{
    const QString sheet = writeFile(QStringLiteral("site/a.css"), "old text");
    const QString second = path(QStringLiteral("site/second.css"));
    ASSERT_EQ(::link(QFile::encodeName(sheet).constData(), QFile::encodeName(second).constData()), 0);
    const QString locked = path(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    PermissionChecksEnforced checks;
    ASSERT_TRUE(checks.holding());
    static QStringList keptWhileWriting;
    static QString fallback;
    fallback = path(QStringLiteral("data/saving"));
    setInterruptedSavesFolder(locked + QStringLiteral("/saving"));
    setInterruptedSavesFallbackFolder(fallback);
    setInPlaceWriteProgress([](qint64) {
        keptWhileWriting = QDir(fallback).entryList(QDir::Files | QDir::Hidden);
        keptWhileWriting += QDir(QFileInfo(fallback).dir()).entryList(QDir::Files | QDir::Hidden);
    });
    QString cause;
    EXPECT_EQ(WriteTextFile(sheet, QStringLiteral("new text, longer"), {}, &cause), WriteStatus::Written)
        << qPrintable(cause);
    EXPECT_EQ(readFile(second), QByteArray("new text, longer"));
    EXPECT_EQ(keptWhileWriting.filter(QStringLiteral("save-")).size(), 1) << qPrintable(keptWhileWriting.join(u' '));
    EXPECT_EQ(QDir(fallback).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(path(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("a.css"), QStringLiteral("second.css")}));

    // Neither place takes the record: nothing is written, and the cause names where the record could not go.
    setInterruptedSavesFallbackFolder(locked + QStringLiteral("/data"));
    EXPECT_EQ(WriteTextFile(sheet, QStringLiteral("x"), {}, &cause), WriteStatus::Failed);
    EXPECT_TRUE(cause.contains(locked + QStringLiteral("/data"))) << qPrintable(cause);
    EXPECT_TRUE(cause.contains(QStringLiteral("you may not write there"))) << qPrintable(cause);
    EXPECT_EQ(readFile(second), QByteArray("new text, longer"));
    setInPlaceWriteProgress(nullptr);
    setInterruptedSavesFolder(QString());
    setInterruptedSavesFallbackFolder(QString());
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST_F(TextFilesTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    SmallFileSystem disk(path(QStringLiteral("disk")), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    const QByteArray old("p { color: red }\n");
    const QString p = disk.path(QStringLiteral("sheet.css"));
    ASSERT_EQ(WriteFileBytes(p, old), WriteStatus::Written);
    disk.fill();
    // Below the file's own buffer (the write only fails when it is flushed) and above it.
    for (const qsizetype size : {qsizetype(100), qsizetype(8 * 1024), qsizetype(40 * 1024)}) {
        QString cause;
        EXPECT_EQ(WriteTextFile(p, QString(size, QLatin1Char('a')), {}, &cause), WriteStatus::Failed) << size;
        EXPECT_EQ(cause, QStringLiteral("the disk is full")) << size;
        EXPECT_EQ(readFile(p), old) << size;
    }
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files),
              (QStringList{QStringLiteral("filler"), QStringLiteral("sheet.css")}))
        << "no temporary file is left behind";

    // The same in a folder that takes no new file, where the file is rewritten in place: a longer text finds no
    // room and changes nothing; a shorter one fits where the old one was.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(disk.path(QString())).constData(), 0555);
    PermissionChecksEnforced checks;
    ASSERT_TRUE(checks.holding());
    QString cause;
    EXPECT_EQ(WriteTextFile(p, QString(8 * 1024, QLatin1Char('b')), {}, &cause), WriteStatus::Failed);
    EXPECT_EQ(cause, QStringLiteral("the disk is full"));
    EXPECT_EQ(readFile(p), old);
    EXPECT_EQ(WriteTextFile(p, QStringLiteral("a{}"), {}, &cause), WriteStatus::Written) << qPrintable(cause);
    EXPECT_EQ(readFile(p), QByteArray("a{}"));
}

TEST_F(TextFilesTest, AWriteBeyondTheFileSizeLimitKeepsTheOldFile)
{
    const QByteArray old("h1 { margin: 0 }");
    const QString p = writeFile(QStringLiteral("limited.css"), old);
    QString cause;
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(WriteTextFile(p, QString(10000, QLatin1Char('x')), {}, &cause), WriteStatus::Failed);
    }
    EXPECT_EQ(cause, QStringLiteral("the file is larger than this session allows"));
    EXPECT_EQ(readFile(p), old);
}

TEST_F(TextFilesTest, OnlyRegularFilesAreWritten)
{
    const QString fifo = path(QStringLiteral("pipe.css"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString cause;
    EXPECT_EQ(WriteTextFile(fifo, QStringLiteral("x"), {}, &cause), WriteStatus::Failed);
    EXPECT_EQ(cause, QStringLiteral("it is not a regular file"));
    EXPECT_FALSE(IsRegularFile(fifo) || QFileInfo(fifo).isFile()) << "the pipe stays a pipe";
    EXPECT_EQ(WriteTextFile(dir.path(), QStringLiteral("x"), {}, &cause), WriteStatus::Failed);
    EXPECT_EQ(cause, QStringLiteral("it is a folder"));
}

TEST_F(TextFilesTest, WhatCannotBeOpenedIsRefusedWithItsCause)
{
    QList<UnopenablePath> cases = makeUnopenablePaths(dir.path());
    const QString link = path(QStringLiteral("dangling.css"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone.css")), link));
    cases << UnopenablePath{link, QStringLiteral("it can't be found")}
          << UnopenablePath{writeFile(QStringLiteral("ok.css"), "a{}") + QStringLiteral("/x.css"),
                            QStringLiteral("a part of its path is not a folder")};
    PermissionChecksEnforced checks;
    ASSERT_TRUE(checks.holding());
    for (const auto &c : cases) {
        EXPECT_EQ(UnreadableFileCause(c.path), c.cause) << qPrintable(c.path);
        QString text = QStringLiteral("unchanged");
        QString cause;
        EXPECT_FALSE(LoadTextFile(c.path, &text, nullptr, &cause)) << qPrintable(c.path);
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(text, QStringLiteral("unchanged"));
    }
    EXPECT_EQ(CannotOpenFileMessage(QStringLiteral("/a/b.css"), QStringLiteral("it is a folder")),
              QStringLiteral("Quenlith can't open \"/a/b.css\" because it is a folder."));

    QString text;
    TextFileFormat format;
    EXPECT_TRUE(LoadTextFile(writeFile(QStringLiteral("empty.css"), QByteArray()), &text, &format));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(LoadTextFile(writeFile(QStringLiteral("w.css"), QByteArray("\xFF\xFEx\0\r\0\n\0", 8)), &text, &format));
    EXPECT_EQ(text, QStringLiteral("x\r\n"));
    EXPECT_EQ(format.encoding, TextEncoding::Utf16LE);
    EXPECT_EQ(format.lineEnding, LineEnding::CRLF);
}

TEST_F(TextFilesTest, ReplacingAFileKeepsItsPermissionsAndLinks)
{
    const QString target = writeFile(QStringLiteral("real.css"), "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QString link = path(QStringLiteral("link.css"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(WriteTextFile(link, QStringLiteral("new")), WriteStatus::Written);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link is not replaced by a file";
    EXPECT_EQ(readFile(target), QByteArray("new"));
    EXPECT_EQ(QFileInfo(target).permissions() & 0x7077,
              (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther) & 0x7077);
}

namespace {
struct stat statOf(const QString &file)
{
    struct stat st{};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st;
}
} // namespace

// While a save by replacement writes, its new file has no name where the file system allows; where it has one from
// the start, a record names it (and, unnamed, nothing does). Either way the file is replaced (its mode kept, a new
// file in its place) and nothing of the save stays behind, beside it or among the records.
TEST_F(TextFilesTest, ASaveByReplacementLeavesNothingBesideTheFile)
{
    static QString folder;
    static QString records;
    static QStringList besideWhileWriting, recordedWhileWriting;
    folder = path(QStringLiteral("site"));
    records = path(QStringLiteral("records"));
    setInterruptedSavesFolder(records);
    setReplacementWriteProgress([](qint64) {
        besideWhileWriting = QDir(folder).entryList({QStringLiteral(".qnSave-*")}, QDir::Files | QDir::Hidden);
        recordedWhileWriting = QDir(records).entryList(QDir::Files | QDir::Hidden);
    });
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named from the start" : "unnamed while written");
        setUnnamedNewFiles(!named);
        const QString p = writeFile(QStringLiteral("site/a.css"), "old");
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const ino_t before = statOf(p).st_ino;
        QString cause;
        EXPECT_EQ(WriteFileBytes(p, "new text", &cause), WriteStatus::Written) << qPrintable(cause);
        EXPECT_EQ(readFile(p), QByteArray("new text"));
        EXPECT_NE(statOf(p).st_ino, before);
        EXPECT_EQ(statOf(p).st_mode & 07777, 0640u);
        EXPECT_EQ(besideWhileWriting.size(), named ? 1 : 0);
        EXPECT_EQ(recordedWhileWriting.size(), named ? 1 : 0);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.css")});
        EXPECT_EQ(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    setReplacementWriteProgress(nullptr);
    setUnnamedNewFiles(true);
    setInterruptedSavesFolder(QString());
}

// Another user's file (root saving it, a shared folder), a file with a group and mode bits of its own, and a
// file with a second name: after the save each is as the user set it, with the new text.
TEST_F(TextFilesTest, ReplacingAFileKeepsItsOwnerGroupModeAndHardLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs the administrator's rights";
    constexpr uid_t kOther = 65534;
    const struct {
        const char *name;
        uid_t uid;
        gid_t gid;
        mode_t mode;
        bool hardLink;
        bool sameInode; // rewritten in place rather than replaced
    } cases[] = {
        {"another user's file", kOther, kOther, 0644, false, true},
        {"our file in another group, set-group-ID", 0, kOther, 02664, false, false},
        {"a file with a second name", 0, 0, 0640, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = writeFile(QStringLiteral("owned.css"), "old text");
        const QString second = path(QStringLiteral("second-name.css"));
        QFile::remove(second);
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), c.mode), 0);
        if (c.hardLink)
            ASSERT_EQ(::link(QFile::encodeName(p).constData(), QFile::encodeName(second).constData()), 0);
        const ino_t inode = statOf(p).st_ino;
        QString cause;
        ASSERT_EQ(WriteTextFile(p, QStringLiteral("new text"), {}, &cause), WriteStatus::Written) << qPrintable(cause);
        const struct stat after = statOf(p);
        EXPECT_EQ(readFile(p), QByteArray("new text"));
        EXPECT_EQ(after.st_uid, c.uid);
        EXPECT_EQ(after.st_gid, c.gid);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_ino == inode, c.sameInode);
        if (c.hardLink) {
            EXPECT_EQ(after.st_nlink, nlink_t(2));
            EXPECT_EQ(readFile(second), QByteArray("new text")) << "the other name shows the new text too";
        }
        QFile::remove(p);
    }
}

// Extended attributes travel with the text: an access control list that lets a colleague write the sheet, a
// security label or a user's own tag is on the saved file too (and a replaced file keeps its mode with them).
TEST_F(TextFilesTest, ReplacingAFileKeepsItsExtendedAttributes)
{
    const QString p = writeFile(QStringLiteral("tagged.css"), "old text");
    const QByteArray native = QFile::encodeName(p);
    if (::setxattr(native.constData(), "user.quenlith.tag", "blue", 4, 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    ASSERT_EQ(::setxattr(native.constData(), "user.empty", "", 0, 0), 0);
    ASSERT_EQ(::chmod(native.constData(), 0640), 0);
    QString cause;
    ASSERT_EQ(WriteTextFile(p, QStringLiteral("new text"), {}, &cause), WriteStatus::Written) << qPrintable(cause);
    EXPECT_EQ(readFile(p), QByteArray("new text"));
    char value[16] = {};
    EXPECT_EQ(::getxattr(native.constData(), "user.quenlith.tag", value, sizeof value), 4);
    EXPECT_STREQ(value, "blue");
    EXPECT_EQ(::getxattr(native.constData(), "user.empty", value, sizeof value), 0);
    EXPECT_EQ(statOf(p).st_mode & 07777, mode_t(0640));
}

// A folder where everyone may make files but only a file's owner may rename or remove it (as /tmp): another
// user's file that the user may write is saved, not refused.
TEST_F(TextFilesTest, AWritableFileOfAnotherUserInAStickyFolderIsSaved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs the administrator's rights";
    const QString folder = path(QStringLiteral("shared"));
    const QString p = writeFile(QStringLiteral("shared/theirs.css"), "their text");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0666), 0);
    QString cause;
    {
        PermissionChecksEnforced checks;
        ASSERT_TRUE(checks.holding());
        EXPECT_EQ(WriteTextFile(p, QStringLiteral("our text"), {}, &cause), WriteStatus::Written) << qPrintable(cause);
    }
    EXPECT_EQ(readFile(p), QByteArray("our text"));
    EXPECT_EQ(statOf(p).st_uid, uid_t(65534));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("theirs.css")});
}

TEST_F(TextFilesTest, ACircleOfLinksIsRefusedNotReplaced)
{
    const QString a = path(QStringLiteral("a.css"));
    const QString b = path(QStringLiteral("b.css"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    QString cause;
    EXPECT_EQ(WriteTextFile(a, QStringLiteral("x"), {}, &cause), WriteStatus::Failed);
    EXPECT_EQ(cause, QStringLiteral("its links lead round in a circle"));
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
}

TEST_F(TextFilesTest, AFilesBytesAreHandedOnOnlyWhenTheyAreTheTextsUtf8)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool same;
    } cases[] = {
        {"plain.css", QByteArray("a { content: \"\xC3\xA9\" }\n"), true},
        {"marked.css", QByteArray("\xEF\xBB\xBF" "a{}"), false},
        {"latin.css", QByteArray("a { content: \"\xE9\" }"), false},
        {"wide.css", QByteArray("\xFF\xFEx\0", 4), false},
        {"labelled.css", QByteArray("@charset \"koi8-r\"; a { content: \"\xE9\" }"), false},
        {"empty.css", QByteArray(), true},
    };
    for (const auto &c : cases) {
        const QString p = writeFile(QString::fromLatin1(c.name), c.bytes);
        QString text;
        TextFileFormat format;
        FileStamp stamp;
        QByteArray utf8 = "left over";
        ASSERT_TRUE(LoadTextFile(p, &text, &format, nullptr, &stamp, &utf8)) << c.name;
        // The text is what it is without the bytes asked for; the bytes given are its UTF-8 exactly.
        EXPECT_EQ(text, ReadTextFile(p)) << c.name;
        EXPECT_EQ(utf8, c.same ? c.bytes : QByteArray()) << c.name;
        if (c.same)
            EXPECT_EQ(utf8, text.toUtf8()) << c.name;
        EXPECT_FALSE(FileChangedSince(p, stamp)) << c.name;
    }
    // Asked only whether it can be read whole, a file is read to its end without its text.
    const QString big = writeFile(QStringLiteral("big.css"), QByteArray(300 * 1024, 'a'));
    QString cause = QStringLiteral("none");
    EXPECT_TRUE(LoadTextFile(big, nullptr, nullptr, &cause));
    EXPECT_EQ(cause, QStringLiteral("none"));
}

// A file of no size may read on, as the kernel's files do: it is read to its end, up to the most that is opened.
// A file bigger than that is refused with the reason before a byte is read (a sparse file stands for it here).
TEST_F(TextFilesTest, AFileIsReadToItsEndUpToTheMostThatIsOpened)
{
    QFile version(QStringLiteral("/proc/version"));
    if (version.open(QIODevice::ReadOnly) && QFileInfo(version).size() == 0) {
        const QByteArray expected = version.readAll();
        QString text;
        EXPECT_TRUE(LoadTextFile(version.fileName(), &text, nullptr, nullptr));
        EXPECT_EQ(text.toUtf8(), expected);
    }

    const QString huge = path(QStringLiteral("huge.css"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize((qint64(1) << 30) + 1));
    }
    for (const bool withText : {true, false}) {
        QString text = QStringLiteral("unchanged");
        QString cause;
        EXPECT_FALSE(LoadTextFile(huge, withText ? &text : nullptr, nullptr, &cause));
        EXPECT_EQ(cause, QStringLiteral("it holds more than 1 GB, more than Quenlith can open"));
        EXPECT_EQ(text, QStringLiteral("unchanged"));
    }
}

TEST_F(TextFilesTest, AStampTellsAChangeOfContentFromATouch)
{
    const QString p = writeFile(QStringLiteral("s.css"), "a { color: red }");
    QString text;
    FileStamp stamp;
    ASSERT_TRUE(LoadTextFile(p, &text, nullptr, nullptr, &stamp));
    EXPECT_FALSE(FileChangedSince(p, stamp));
    const auto setTime = [&](qint64 seconds) {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0);
    };
    const struct {
        const char *name;
        QByteArray content; // null: left as it is
        bool changed;
    } cases[] = {
        {"touched", QByteArray(), false},
        {"written again with the same text", "a { color: red }", false},
        {"the same size, other text", "a { color: tan }", true},
        {"longer", "a { color: red } b {}", true},
    };
    qint64 seconds = 1000000000;
    for (const auto &c : cases) {
        if (!c.content.isNull())
            writeFile(QStringLiteral("s.css"), c.content);
        setTime(seconds += 10);
        EXPECT_EQ(FileChangedSince(p, stamp), c.changed) << c.name;
        writeFile(QStringLiteral("s.css"), "a { color: red }");
    }
    // Replaced by a rename (as other editors save): a new file with the old text is no change.
    const QString other = writeFile(QStringLiteral("other.css"), "a { color: red }");
    ASSERT_TRUE(QFile::remove(p) && QFile::rename(other, p));
    EXPECT_FALSE(FileChangedSince(p, stamp));
    EXPECT_TRUE(FileChangedSince(p, FileStamp())) << "a file where there was none";
    ASSERT_TRUE(QFile::remove(p));
    EXPECT_FALSE(FileChangedSince(p, stamp)) << "a file gone is made again by the save";
    EXPECT_EQ(StampFile(p).exists, false);
}

// A link or another file put at the path since it was opened is told apart from the file that was opened, and a
// save that was not asked to follow a link replaces the link itself, never the file it leads to.
TEST_F(TextFilesTest, APathSwappedSinceTheOpenIsToldAndAPlantedLinkIsReplacedNotFollowed)
{
    const QString p = writeFile(QStringLiteral("theirs.css"), "a { color: red }\n");
    const QString mine = writeFile(QStringLiteral("mine.conf"), "password = 1\n");
    FileStamp stamp;
    ASSERT_TRUE(LoadTextFile(p, nullptr, nullptr, nullptr, &stamp));
    EXPECT_FALSE(stamp.link);
    QString leadsTo;
    EXPECT_EQ(PathChangedSince(p, stamp, &leadsTo), PathChange::Same);
    writeFile(QStringLiteral("theirs.css"), "a { color: tan }\n");
    EXPECT_EQ(PathChangedSince(p, stamp), PathChange::Same) << "a change of content is no other file";

    const QString moved = writeFile(QStringLiteral("moved.css"), "a { color: red }\n");
    ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(p).constData()), 0);
    EXPECT_EQ(PathChangedSince(p, stamp, &leadsTo), PathChange::AnotherFile);
    EXPECT_EQ(leadsTo, p);

    ASSERT_TRUE(QFile::remove(p));
    EXPECT_EQ(PathChangedSince(p, stamp), PathChange::Same) << "a file gone is made again by the save";
    ASSERT_TRUE(QFile::link(mine, p));
    EXPECT_EQ(PathChangedSince(p, stamp, &leadsTo), PathChange::NowALink);
    EXPECT_EQ(leadsTo, mine);

    // Replaced, not followed: the link gives way to a file, and what it led to is untouched.
    QString cause;
    EXPECT_EQ(WriteTextFile(p, QStringLiteral("b {}"), TextEncoding::Utf8, &cause, LinkPolicy::Replace),
              WriteStatus::Written) << qPrintable(cause);
    EXPECT_FALSE(QFileInfo(p).isSymLink());
    EXPECT_EQ(readFile(p), QByteArray("b {}"));
    EXPECT_EQ(readFile(mine), QByteArray("password = 1\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("qnSave")), QStringList());

    // A link that was there at the open is the user's own: it is written through, and its stamp says so.
    ASSERT_TRUE(QFile::remove(p) && QFile::link(mine, p));
    ASSERT_TRUE(LoadTextFile(p, nullptr, nullptr, nullptr, &stamp));
    EXPECT_TRUE(stamp.link);
    EXPECT_EQ(PathChangedSince(p, stamp), PathChange::Same);
    EXPECT_EQ(WriteTextFile(p, QStringLiteral("password = 2\n"), TextEncoding::Utf8, &cause, LinkPolicy::Follow),
              WriteStatus::Written);
    EXPECT_TRUE(QFileInfo(p).isSymLink());
    EXPECT_EQ(readFile(mine), QByteArray("password = 2\n"));
}

// A sheet is read as a browser reads it (a byte-order mark, then its @charset rule, then UTF-8, else
// Windows-1252) and written back in that encoding, byte for byte.
TEST_F(TextFilesTest, ASheetIsReadInTheEncodingItsCharsetRuleNamesAndWrittenBackByteForByte)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
        QByteArray converter;
        TextEncoding encoding;
    } cases[] = {
        {"koi8-r", "@charset \"KOI8-R\";\np::after { content: \"\xC1\xC2\xD7\" }\n",
         QStringLiteral("@charset \"KOI8-R\";\np::after { content: \"\u0430\u0431\u0432\" }\n"), "KOI8-R",
         TextEncoding::Utf8},
        {"shift_jis", "@charset \"Shift_JIS\"; a::before { content: \"\x82\xA0\" }",
         QStringLiteral("@charset \"Shift_JIS\"; a::before { content: \"\u3042\" }"), "windows-31j",
         TextEncoding::Utf8}, // browsers read Shift_JIS with Microsoft's extensions
        // A browser takes Latin-1 for Windows-1252, even for bytes that would be valid UTF-8.
        {"latin1", "@charset \"iso-8859-1\"; b { content: \"\xC3\xA9\" }",
         QStringLiteral("@charset \"iso-8859-1\"; b { content: \"\u00C3\u00A9\" }"), "", TextEncoding::Windows1252},
        {"utf-8", "@charset \"utf-8\"; b { content: \"\xC3\xA9\" }",
         QStringLiteral("@charset \"utf-8\"; b { content: \"\u00E9\" }"), "", TextEncoding::Utf8},
        // The byte-order mark decides first.
        {"bom", "\xEF\xBB\xBF@charset \"KOI8-R\"; b { content: \"\xD0\xB0\" }",
         QStringLiteral("@charset \"KOI8-R\"; b { content: \"\u0430\" }"), "", TextEncoding::Utf8WithBom},
        // Only the exact form counts, and only an encoding a browser knows.
        {"single quotes", "@charset 'KOI8-R'; b { content: \"\xC1\" }",
         QStringLiteral("@charset 'KOI8-R'; b { content: \"\u00C1\" }"), "", TextEncoding::Windows1252},
        {"not first", " @charset \"KOI8-R\"; b { content: \"\xC3\xA9\" }",
         QStringLiteral(" @charset \"KOI8-R\"; b { content: \"\u00E9\" }"), "", TextEncoding::Utf8},
        {"unknown label", "@charset \"no-such-set\"; b { content: \"\xC3\xA9\" }",
         QStringLiteral("@charset \"no-such-set\"; b { content: \"\u00E9\" }"), "", TextEncoding::Utf8},
    };
    for (const auto &c : cases) {
        const QString p = writeFile(QStringLiteral("sheet.css"), c.bytes);
        TextFileFormat format;
        const QString text = ReadTextFile(p, &format);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(format.converter, c.converter) << c.name;
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
        EXPECT_EQ(WriteTextFile(p, text, format.encoding, nullptr, LinkPolicy::Follow, format.converter),
                  WriteStatus::Written) << c.name;
        EXPECT_EQ(readFile(p), c.bytes) << c.name;
        // Without an encoding the file keeps the one it has on disk.
        EXPECT_EQ(WriteTextFile(p, text), WriteStatus::Written) << c.name;
        EXPECT_EQ(readFile(p), c.bytes) << c.name;
    }
    // An edit is written in the sheet's encoding; a character it cannot hold is refused, not replaced.
    const QString p = writeFile(QStringLiteral("sheet.css"), cases[0].bytes);
    EXPECT_EQ(WriteTextFile(p, cases[0].text + QStringLiteral("/* \u0433 */"), {}), WriteStatus::Written);
    EXPECT_EQ(readFile(p), cases[0].bytes + "/* \xC7 */");
    qsizetype bad = -1;
    EXPECT_EQ(EncodeText(QStringLiteral("ok \u20AC"), TextEncoding::Utf8, &bad, "KOI8-R"), std::nullopt);
    EXPECT_EQ(bad, 3);
    EXPECT_EQ(WriteTextFile(p, QStringLiteral("\u20AC"), {}), WriteStatus::Unrepresentable);
    EXPECT_EQ(readFile(p), cases[0].bytes + "/* \xC7 */");
    EXPECT_EQ(WithStyleSheetCharset(cases[0].text, QStringLiteral("UTF-8")),
              QStringLiteral("@charset \"UTF-8\";\np::after { content: \"\u0430\u0431\u0432\" }\n"));
}

TEST(LineEndings, DetectedAndConverted)
{
    EXPECT_EQ(DetectLineEnding(QStringLiteral("a\r\nb\nc")), LineEnding::CRLF) << "the first line break decides";
    EXPECT_EQ(DetectLineEnding(QStringLiteral("a\nb\r\n")), LineEnding::LF);
    EXPECT_EQ(DetectLineEnding(QStringLiteral("a\rb")), LineEnding::CR);
    EXPECT_EQ(DetectLineEnding(QStringLiteral("a\r")), LineEnding::CR);
    EXPECT_EQ(DetectLineEnding(QStringLiteral("one line")), LineEnding::LF);
    // Wherever the first break stands in a long line (a CR and its LF may fall in two of the blocks the search
    // takes at once); a later break of another kind never decides. Characters whose halves are a CR's and an LF's
    // bytes are no breaks.
    const struct {
        const char *first;
        LineEnding ending;
    } breaks[] = {{"\n", LineEnding::LF}, {"\r\n", LineEnding::CRLF}, {"\r", LineEnding::CR},
                  {"\rx\n", LineEnding::CR}};
    for (const auto &b : breaks) {
        for (qsizetype at = 0; at < 100; ++at) {
            QString text(200, QChar(at % 2 ? 0x0D0A : 0x0A0D));
            text.insert(at, QLatin1String(b.first));
            text += b.ending == LineEnding::LF ? QStringLiteral("\r\n") : QStringLiteral("\n");
            EXPECT_EQ(DetectLineEnding(text), b.ending) << "at " << at << ": " << QString::fromLatin1(b.first).toStdString();
        }
    }
    EXPECT_EQ(DetectLineEnding(QString(1000, QChar(0x0D0A))), LineEnding::LF);

    const QString mixed = QStringLiteral("a\r\nb\nc\rd\n\re");
    EXPECT_EQ(ConvertLineBreaks(mixed, LineEnding::LF), QStringLiteral("a\nb\nc\nd\n\ne"));
    EXPECT_EQ(ConvertLineBreaks(mixed, LineEnding::CRLF), QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
    EXPECT_EQ(ConvertLineBreaks(mixed, LineEnding::CR), QStringLiteral("a\rb\rc\rd\r\re"));
}

TEST_F(TextFilesTest, LineEndingStyleIsReportedAndTheTextKeptAsStored)
{
    TextFileFormat format;
    const QString text = ReadTextFile(writeFile(QStringLiteral("w.css"), "a{}\r\nb{}\r\n"), &format);
    EXPECT_EQ(text, QStringLiteral("a{}\r\nb{}\r\n"));
    EXPECT_EQ(format.lineEnding, LineEnding::CRLF);
}

TEST(Paths, PartsOfAPath)
{
    const struct {
        const char *path, *parent, *name, *extension;
    } cases[] = {
        {"/dir/file.css", "/dir", "file.css", "css"},
        {"/file.css", "", "file.css", "css"},
        {"dir/", "dir", "dir", ""},
        {"file.css", "", "file.css", "css"},
        {"", "", "", ""},
        {"/a/b.c/d", "/a/b.c", "d", ""},
        {"/a/archive.tar.gz", "/a", "archive.tar.gz", "gz"},
        {"/home/u/.hidden", "/home/u", ".hidden", ""},
        {"/a/b\\c.css", "/a", "b\\c.css", "css"},
    };
    for (const auto &c : cases) {
        const QString p = QString::fromLatin1(c.path);
        EXPECT_EQ(GetParentPath(p), QString::fromLatin1(c.parent)) << c.path;
        EXPECT_EQ(GetFileName(p), QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(GetExtensionName(p), QString::fromLatin1(c.extension)) << c.path;
    }
}

TEST_F(TextFilesTest, ExistenceTests)
{
    const QString f = writeFile(QStringLiteral("a.css"), "x");
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_TRUE(FolderExists(dir.path()));
    EXPECT_FALSE(FolderExists(f));
    EXPECT_TRUE(IsRegularFile(f));
    EXPECT_FALSE(IsRegularFile(dir.path()));
    EXPECT_EQ(GetShortPath(f), f);
    EXPECT_EQ(GetShortPath(path(QStringLiteral("none"))), QString());
}

TEST(FileFilters, ConvertedToQtForm)
{
    EXPECT_EQ(ConvertFileFilter(QStringLiteral("Style Sheets (*.css)|*.css|All Files (*.*)|*.*")),
              QStringLiteral("Style Sheets (*.css);;All Files (*)"));
    EXPECT_EQ(ConvertFileFilter(QStringLiteral("Web pages|*.htm;*.html")), QStringLiteral("Web pages (*.htm *.html)"));
    EXPECT_EQ(ConvertFileFilter(QStringLiteral("Browser (*.exe)|*.exe")), QStringLiteral("Browser (*.exe)"));
    // Patterns shown in another order or with other separators are not shown twice.
    EXPECT_EQ(ConvertFileFilter(QStringLiteral("Style Sheets (*.css)|*.css|HTML Files (*.htm; *.html)|*.html; *.htm|"
                                               "text (*.txt)|*.txt | All Files (*.*)|*.*")),
              QStringLiteral("Style Sheets (*.css);;HTML Files (*.html *.htm);;text (*.txt);;All Files (*)"));
    EXPECT_EQ(ConvertFileFilter(QStringLiteral("HTML Documents (*.html, *.htm)|*.html; *.htm")),
              QStringLiteral("HTML Documents (*.html *.htm)"));
    // A description that names other patterns keeps them.
    EXPECT_EQ(ConvertFileFilter(QStringLiteral("Pages (web)|*.htm")), QStringLiteral("Pages (web) (*.htm)"));
}

TEST_F(TextFilesTest, FolderTreeWalk)
{
    writeFile(QStringLiteral("site/b.html"), "x");
    writeFile(QStringLiteral("site/a.html"), "x");
    writeFile(QStringLiteral("site/s/c.html"), "x");
    writeFile(QStringLiteral("site/s/t/d.html"), "x");
    writeFile(QStringLiteral("site/.git/config"), "x");
    writeFile(QStringLiteral("outside/secret.html"), "x");
    const QString site = path(QStringLiteral("site"));
    ASSERT_TRUE(QFile::link(site, path(QStringLiteral("site/s/loop"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("site/out"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/secret.html")), path(QStringLiteral("site/link.html"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("site/pipe.html"))).constData(), 0600), 0);

    QStringList files{QStringLiteral("kept")};
    ASSERT_TRUE(CollectFilesInFolderTree(files, site));
    EXPECT_EQ(files, (QStringList{QStringLiteral("kept"), site + QStringLiteral("/a.html"),
                                  site + QStringLiteral("/b.html"), site + QStringLiteral("/s/c.html"),
                                  site + QStringLiteral("/s/t/d.html")}));

    QStringList folders;
    ASSERT_TRUE(CollectSubFolders(folders, site));
    EXPECT_EQ(folders, QStringList{site + QStringLiteral("/s")});

    QStringList none;
    EXPECT_FALSE(CollectFilesInFolderTree(none, path(QStringLiteral("missing"))));
    EXPECT_FALSE(CollectSubFolders(none, path(QStringLiteral("missing"))));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(TextFilesTest, UnreadableFilesAreSkippedNotFatal)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    writeFile(QStringLiteral("site/a.html"), "x");
    const QString hidden = writeFile(QStringLiteral("site/b.html"), "x");
    writeFile(QStringLiteral("site/z/c.html"), "x");
    QFile::setPermissions(hidden, QFileDevice::Permissions());
    QStringList files;
    ASSERT_TRUE(CollectFilesInFolderTree(files, path(QStringLiteral("site"))));
    EXPECT_EQ(files, (QStringList{path(QStringLiteral("site/a.html")), path(QStringLiteral("site/z/c.html"))}));
    EXPECT_EQ(ReadTextFile(hidden), QString());
}
