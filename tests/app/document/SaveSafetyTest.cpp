// A save writes only the file it means: a link or another file planted at the path after the file was opened is
// not written through unasked, and the default answer writes nothing; a save in place (a file of another owner,
// or with hard links) that a crash ends is undone at the next start, which says so. Through the program as
// main() starts it, with the files read back from disk.

#include "../shell/ChildRun.h"
#include "../shell/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"

namespace {

using programtest::ProgramFixture;

const char kChildFile[] = "QUENLITH_TEST_INTERRUPTED_SAVE_FILE";
const char kChildRecords[] = "QUENLITH_TEST_INTERRUPTED_SAVE_RECORDS";
constexpr qint64 kSheetSize = 3 * 1024 * 1024;

QByteArray sheetOf(const char *rule)
{
    QByteArray bytes;
    while (bytes.size() < kSheetSize)
        bytes += rule;
    return bytes;
}

bool isLink(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

class SaveSafety : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        records = tempPath(QStringLiteral("saving"));
        setInterruptedSavesFolder(records);
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        setInterruptedSavesFolder(QString());
    }
    // The file holds the text and has a second name (a save rewrites it in place).
    void writeWithASecondName(const QString &file, const QString &secondName, const QByteArray &text)
    {
        QFile::remove(secondName);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(written.write(text), text.size());
        written.close();
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(secondName).constData()), 0);
    }
    QStringList askedAbout(const QString &question) const
    {
        return questions.asked.filter(QStringLiteral("confirm: ") + question);
    }
    // Files the saves left beside the sheet or among the records.
    QStringList leftOver(const QString &folder) const
    {
        QStringList left = QDir(folder).entryList({QStringLiteral(".*qn*")}, QDir::Files | QDir::Hidden);
        left += QDir(records).entryList(QDir::Files | QDir::Hidden);
        return left;
    }

    QString records;
};
} // namespace

// Another user owns the folder the sheet is in: between the open and the save, the sheet is replaced by a link
// to a file of the user saving (or by another file). The question says so and where the path leads; the default
// answer writes nothing, and OK replaces what is at the path, never the file a planted link leads to.
TEST_F(SaveSafety, APathThatIsNoLongerTheOpenedFileIsNotWrittenThrough)
{
    for (const bool plantLink : {true, false}) {
        SCOPED_TRACE(plantLink ? "a link planted" : "another file moved in");
        const QString folderName = plantLink ? QStringLiteral("theirs-link") : QStringLiteral("theirs-file");
        const QString theirs = tempPath(folderName);
        QDir().mkpath(theirs);
        QDir().mkpath(tempPath(QStringLiteral("mine")));
        const QString sheet = writeFile(folderName + QStringLiteral("/site.css"), "a { color: red }\n");
        const QString mine = writeFile(QStringLiteral("mine/secret.conf"), "password = 1\n");

        start(sheet);
        ASSERT_NE(active(), nullptr);
        editorOf(active())->append(QStringLiteral("b { color: green }\n"));
        settle();
        const QString planted = theirs + QStringLiteral("/.planted");
        if (plantLink) {
            ASSERT_EQ(::symlink(QFile::encodeName(mine).constData(), QFile::encodeName(planted).constData()), 0);
        } else {
            QFile other(planted);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("c { color: blue }\n");
        }
        ASSERT_EQ(::rename(QFile::encodeName(planted).constData(), QFile::encodeName(sheet).constData()), 0);
        // The window notices the change and asks to load it again; that is answered "keep the text".
        ASSERT_TRUE(QTest::qWaitFor([&] { return !askedAbout(QString()).isEmpty(); }, 30000));
        questions.asked.clear();

        const QString question =
            qnStyleSheetWindowEnvironment::replacedFileQuestion(sheet, plantLink ? mine : sheet, plantLink);
        questions.confirmations = {false};
        trigger("miFSave");
        EXPECT_EQ(askedAbout(question).size(), 1) << qPrintable(questions.asked.join(u'\n'));
        if (plantLink)
            EXPECT_TRUE(question.contains(QStringLiteral("is now a link to \"") + mine + QLatin1Char('"')));
        EXPECT_EQ(readFile(mine), QByteArray("password = 1\n"));
        EXPECT_EQ(isLink(sheet), plantLink) << "the default answer writes nothing";
        EXPECT_TRUE(active()->IsDirty());

        questions.confirmations = {true};
        trigger("miFSave");
        EXPECT_EQ(readFile(mine), QByteArray("password = 1\n")) << "the file a planted link leads to is never written";
        EXPECT_FALSE(isLink(sheet));
        EXPECT_EQ(readFile(sheet), QByteArray("a { color: red }\nb { color: green }\n"));
        EXPECT_FALSE(active()->IsDirty());
        EXPECT_EQ(QDir(theirs).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".qn")), QStringList())
            << "nothing of the save is left beside the sheet";

        program->close();
        program.reset();
    }
}

// Not a test of its own: the process SaveSafety.ASaveInPlaceEndedByACrashIsUndoneAtTheNextStart starts. It saves
// in place and is killed once the first part of the new text is written.
TEST(InterruptedSaveChild, SavesInPlaceAndIsKilledMidWrite)
{
    if (qEnvironmentVariableIsEmpty(kChildFile))
        GTEST_SKIP() << "started by SaveSafety.ASaveInPlaceEndedByACrashIsUndoneAtTheNextStart";
    setInterruptedSavesFolder(qEnvironmentVariable(kChildRecords));
    setInPlaceWriteProgress([](qint64) { ::raise(SIGKILL); });
    QString cause;
    WriteFileBytes(qEnvironmentVariable(kChildFile), sheetOf("b { color: blue }\n"), &cause);
    std::printf("\nthe write ended without the kill: %s\n", qPrintable(cause));
}

TEST_F(SaveSafety, ASaveInPlaceEndedByACrashIsUndoneAtTheNextStart)
{
    const QByteArray old = sheetOf("a { color: red }\n");
    struct Case {
        const char *name;
        bool hardLink;
        bool editedSince; // another program wrote the file after the crash
    };
    for (const Case &c : {Case{"a file with a second name", true, false}, Case{"a file of another owner", false, false},
                          Case{"a file edited by another program after the crash", true, true}}) {
        const bool hardLink = c.hardLink;
        SCOPED_TRACE(c.name);
        const QString folder = tempPath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        QDir().mkpath(folder);
        const QString sheet = folder + QStringLiteral("/big.css");
        const QString other = folder + QStringLiteral("/other-name.css");
        {
            QFile file(sheet);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        if (hardLink)
            ASSERT_EQ(::link(QFile::encodeName(sheet).constData(), QFile::encodeName(other).constData()), 0);
        else
            ASSERT_EQ(::chown(QFile::encodeName(sheet).constData(), 65534, 65534), 0) << "the tests run as root";

        QProcess child;
        childrun::start(child, "InterruptedSaveChild.SavesInPlaceAndIsKilledMidWrite",
                        {{kChildFile, sheet}, {kChildRecords, records}});
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QByteArray halfWritten = readFile(sheet);
        // Half new, half old: the kill came in the middle of the write.
        ASSERT_TRUE(halfWritten.startsWith("b { color: blue }\n"));
        ASSERT_TRUE(halfWritten.contains("a { color: red }\n"));

        if (c.editedSince) {
            // Their edit keeps the file's inode: only its size and time tell that it is no longer as the
            // unfinished save left it.
            QFile file(sheet);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("/* theirs */\n");
            file.close();
            const QByteArray theirs = readFile(sheet);
            start(sheet);
            EXPECT_EQ(readFile(sheet), theirs) << "their edit was written over";
            ASSERT_EQ(messages.filter(sheet).size(), 1) << qPrintable(messages.join(u'\n'));
            EXPECT_TRUE(messages.filter(sheet).first().contains(QStringLiteral("has been changed since")));
            const QStringList kept = QDir(folder).entryList({QStringLiteral(".big.css.qnOld-*")}, QDir::Files | QDir::Hidden);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_TRUE(messages.filter(sheet).first().contains(kept.first()));
            EXPECT_EQ(readFile(QDir(folder).filePath(kept.first())), old) << "the old text is kept for the user";
            messages.clear();
            program->close();
            program.reset();
            continue;
        }
        start(sheet);
        EXPECT_EQ(readFile(sheet), old);
        EXPECT_TRUE(messages.filter(sheet).first().contains(QStringLiteral("have been put back")))
            << qPrintable(messages.join(u'\n'));
        EXPECT_EQ(active()->GetText().toUtf8().left(40), old.left(40)) << "the window shows the text put back";
        EXPECT_FALSE(active()->GetText().contains(QStringLiteral("blue")));
        if (hardLink)
            EXPECT_EQ(readFile(other), old);
        EXPECT_EQ(leftOver(folder), QStringList());

        // A save in place that ends leaves no copy behind.
        editorOf(active())->append(QStringLiteral("z { color: green }\n"));
        settle();
        trigger("miFSave");
        EXPECT_TRUE(readFile(sheet).endsWith("z { color: green }\n"));
        EXPECT_FALSE(active()->IsDirty());
        if (hardLink)
            EXPECT_EQ(readFile(other), readFile(sheet));
        EXPECT_EQ(leftOver(folder), QStringList());
        messages.clear();
        program->close();
        program.reset();
    }
}

namespace {
const char kChildNewFileNamed[] = "QUENLITH_TEST_KILLED_SAVE_NAMED";
} // namespace

// Not a test of its own: the process SaveSafety.ASaveByReplacementEndedByAKillLeavesNothingAtTheNextStart starts.
// It saves a sheet, or embeds a sheet into a page, by replacement and is killed once the first part of the new file
// is written.
TEST(InterruptedSaveChild, SavesByReplacementAndIsKilledMidWrite)
{
    if (qEnvironmentVariableIsEmpty(kChildNewFileNamed))
        GTEST_SKIP() << "started by SaveSafety.ASaveByReplacementEndedByAKillLeavesNothingAtTheNextStart";
    setInterruptedSavesFolder(qEnvironmentVariable(kChildRecords));
    setUnnamedNewFiles(qEnvironmentVariable(kChildNewFileNamed) != QLatin1String("named"));
    setReplacementWriteProgress([](qint64) { ::raise(SIGKILL); });
    const QString file = qEnvironmentVariable(kChildFile);
    const QByteArray sheet = sheetOf("b { color: blue }\n");
    QString cause;
    if (file.endsWith(QLatin1String(".html")))
        EmbedStyleSheetInPage(file, QString::fromLatin1(sheet), QString(), &cause);
    else
        WriteFileBytes(file, sheet, &cause);
    std::printf("\nthe write ended without the kill: %s\n", qPrintable(cause));
}

// A save by replacement (a sheet, or a sheet embedded into a page) is killed while its new file is written, where
// the file system makes that file without a name and where it names it from the start. The user's file is as it
// was, byte for byte, and once the program has started again nothing of the save is left beside it or among the
// records; but a file put in the place of the part written, under its name, is somebody else's and stays.
TEST_F(SaveSafety, ASaveByReplacementEndedByAKillLeavesNothingAtTheNextStart)
{
    const QByteArray sheet = sheetOf("a { color: red }\n");
    const QByteArray page = "<html><head><style>\n" + sheetOf("p { color: red }\n") + "</style></head><body>x</body></html>\n";
    const QByteArray theirs("somebody else's file of that name");
    const struct {
        const char *what;
        const char *name;
        bool named;
        bool replacedSince;
    } rows[] = {
        {"a sheet, its new file unnamed while it is written", "big.css", false, false},
        {"a sheet, its new file named from the start", "big.css", true, false},
        {"an embed into a page, its new file unnamed while it is written", "page.html", false, false},
        {"an embed into a page, its new file named from the start", "page.html", true, false},
        {"a sheet, the part written replaced since by another file", "big.css", true, true},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto &row = rows[i];
        SCOPED_TRACE(row.what);
        const QString folder = tempPath(QStringLiteral("killed%1").arg(i));
        QDir().mkpath(folder);
        const QString file = folder + QLatin1Char('/') + QLatin1String(row.name);
        const QByteArray old = file.endsWith(QLatin1String(".html")) ? page : sheet;
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(old), old.size());
        }
        QProcess child;
        childrun::start(child, "InterruptedSaveChild.SavesByReplacementAndIsKilledMidWrite",
                        {{kChildFile, file},
                         {kChildRecords, records},
                         {kChildNewFileNamed, row.named ? QStringLiteral("named") : QStringLiteral("unnamed")}});
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QStringList partial = QDir(folder).entryList({QStringLiteral(".qnSave-*")}, QDir::Files | QDir::Hidden);
        // Named from the start, the part written is there until the next start; unnamed, it never was.
        ASSERT_EQ(partial.size(), row.named ? 1 : 0) << qPrintable(partial.join(u' '));
        EXPECT_EQ(readFile(file), old);
        QStringList stays;
        if (row.replacedSince) {
            const QString other = folder + QStringLiteral("/other");
            QFile out(other);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(theirs);
            out.close();
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(),
                               QFile::encodeName(folder + QLatin1Char('/') + partial.first()).constData()),
                      0);
            stays = partial;
        }

        start();
        EXPECT_EQ(leftOver(folder), stays);
        if (row.replacedSince)
            EXPECT_EQ(readFile(folder + QLatin1Char('/') + partial.first()), theirs);
        EXPECT_EQ(readFile(file), old) << "the user's file is byte for byte as it was";
        EXPECT_EQ(messages.filter(folder), QStringList()) << "nothing of the user's was touched: nothing to say";
        program->close();
        program.reset();
    }
}

namespace {
const char kChildStep[] = "QUENLITH_TEST_KILLED_AT_STEP";
const char kChildNewSize[] = "QUENLITH_TEST_NEW_SIZE";

QByteArray textOf(const char *rule, qint64 size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += rule;
    return bytes.left(size);
}
} // namespace

// Not a test of its own: the process SaveSafety.AnInPlaceSaveKilledAtAnyStepLeavesTheOldOrTheNewFile starts. It
// saves in place and is killed at the step of the write it is given.
TEST(InterruptedSaveChild, SavesInPlaceAndIsKilledAtAStep)
{
    if (qEnvironmentVariableIsEmpty(kChildStep))
        GTEST_SKIP() << "started by SaveSafety.AnInPlaceSaveKilledAtAnyStepLeavesTheOldOrTheNewFile";
    setInterruptedSavesFolder(qEnvironmentVariable(kChildRecords));
    static int killAt = 0;
    killAt = qEnvironmentVariableIntValue(kChildStep);
    setInPlaceWriteStep([](int step) {
        if (step == killAt)
            ::raise(SIGKILL);
    });
    QString cause;
    const WriteStatus status = WriteFileBytes(qEnvironmentVariable(kChildFile),
                                              textOf("b { color: blue }\n", qEnvironmentVariableIntValue(kChildNewSize)),
                                              &cause);
    std::printf("\nthe write ended without the kill: %d %s\n", int(status), qPrintable(cause));
}

// A save in place (a sheet with a second name) killed after each step that leaves something on disk, the new text
// longer or shorter than the old: at the next start the file holds its old text or, once the new one was whole,
// the new one; nothing the save made is left; and what the start says is true.
TEST_F(SaveSafety, AnInPlaceSaveKilledAtAnyStepLeavesTheOldOrTheNewFile)
{
    struct Case {
        const char *name;
        qint64 oldSize, newSize;
    };
    for (const Case &c : {Case{"longer", 1536 * 1024, 2560 * 1024}, Case{"shorter", 2560 * 1024, 1200 * 1024}}) {
        const QByteArray old = textOf("a { color: red }\n", c.oldSize);
        const QByteArray written = textOf("b { color: blue }\n", c.newSize);
        const QString folder = tempPath(QString::fromLatin1(c.name));
        QDir().mkpath(folder);
        const QString sheet = folder + QStringLiteral("/linked.css");
        const QString other = folder + QStringLiteral("/second-name.css");
        bool finished = false;
        for (int step = 1; !finished && step < 40; ++step) {
            SCOPED_TRACE(QStringLiteral("%1, killed at step %2").arg(QLatin1String(c.name)).arg(step).toStdString());
            ASSERT_NO_FATAL_FAILURE(writeWithASecondName(sheet, other, old));
            QProcess child;
            childrun::start(child, "InterruptedSaveChild.SavesInPlaceAndIsKilledAtAStep",
                            {{kChildFile, sheet},
                             {kChildRecords, records},
                             {kChildStep, QString::number(step)},
                             {kChildNewSize, QString::number(c.newSize)}});
            ASSERT_TRUE(child.waitForFinished(120000));
            finished = child.exitStatus() == QProcess::NormalExit;
            if (finished) {
                EXPECT_TRUE(child.readAllStandardOutput().contains("the write ended without the kill: 0"));
                EXPECT_GT(step, 8) << "too few steps to have been killed in the middle";
            }

            const QStringList said = RestoreInterruptedSaves();
            const QByteArray now = readFile(sheet);
            const bool isOld = now == old;
            EXPECT_TRUE(isOld || now == written) << "the file is neither old nor new: " << now.size() << " bytes";
            EXPECT_EQ(readFile(other), now) << "the file's second name shows the same file";
            EXPECT_EQ(leftOver(folder), QStringList());
            for (const QString &message : said) {
                EXPECT_TRUE(message.contains(sheet)) << qPrintable(message);
                EXPECT_FALSE(message.contains(QStringLiteral("changed since")) ||
                             message.contains(QStringLiteral("no longer the one")))
                    << qPrintable(message);
            }
            EXPECT_LE(said.size(), 1);
            // Whenever the file was rewritten in part, the start says that its old text was put back.
            if (!said.isEmpty() && said.first().contains(QStringLiteral("put back")))
                EXPECT_TRUE(isOld);
        }
        EXPECT_TRUE(finished) << "the write never ended";
    }
}

namespace {
const char kChildKillAfter[] = "QUENLITH_TEST_KILLED_AFTER_BYTES";
const char kChildRestoreStep[] = "QUENLITH_TEST_RESTORE_KILLED_AT_STEP";
} // namespace

// Not a test of its own: the process SaveSafety.APutBackKilledAtAnyStepIsFinishedAtTheNextStart starts. It saves
// in place and is killed once that many bytes of the new text are written.
TEST(InterruptedSaveChild, SavesInPlaceAndIsKilledAfterSoManyBytes)
{
    if (qEnvironmentVariableIsEmpty(kChildKillAfter))
        GTEST_SKIP() << "started by SaveSafety.APutBackKilledAtAnyStepIsFinishedAtTheNextStart";
    setInterruptedSavesFolder(qEnvironmentVariable(kChildRecords));
    static qint64 killAfter = 0;
    killAfter = qEnvironmentVariable(kChildKillAfter).toLongLong();
    setInPlaceWriteProgress([](qint64 written) {
        if (written >= killAfter)
            ::raise(SIGKILL);
    });
    QString cause;
    WriteFileBytes(qEnvironmentVariable(kChildFile),
                   textOf("b { color: blue }\n", qEnvironmentVariableIntValue(kChildNewSize)), &cause);
    std::printf("\nthe write ended without the kill: %s\n", qPrintable(cause));
}

// Not a test of its own: the process SaveSafety.APutBackKilledAtAnyStepIsFinishedAtTheNextStart starts. It is a
// start that puts back the old text of a save left unfinished, killed at the step of the put-back it is given; one
// that runs to its end says what the start says.
TEST(InterruptedSaveChild, PutsBackAndIsKilledAtAStep)
{
    if (qEnvironmentVariableIsEmpty(kChildRestoreStep))
        GTEST_SKIP() << "started by SaveSafety.APutBackKilledAtAnyStepIsFinishedAtTheNextStart";
    setInterruptedSavesFolder(qEnvironmentVariable(kChildRecords));
    static int killAt = 0;
    killAt = qEnvironmentVariableIntValue(kChildRestoreStep);
    setInPlaceWriteStep([](int step) {
        if (step == killAt)
            ::raise(SIGKILL);
    });
    for (const QString &message : RestoreInterruptedSaves())
        std::printf("\nsaid: %s\n", qPrintable(message));
    std::printf("\nthe put-back ended without the kill\n");
}

// A save in place (a sheet with a second name) is killed in the middle of its new text, or once that text is whole
// but the save not finished; the next start, putting the old text back, is killed after each step of that. The
// start after it finishes the put-back: the file holds its old text under both names, nothing the save made is
// left, and nothing said blames another program for what the program wrote itself. A put-back that runs to its
// end says how far the save had come.
TEST_F(SaveSafety, APutBackKilledAtAnyStepIsFinishedAtTheNextStart)
{
    constexpr qint64 oldSize = 1536 * 1024;
    constexpr qint64 newSize = 2560 * 1024;
    const QByteArray old = textOf("a { color: red }\n", oldSize);
    const QByteArray written = textOf("b { color: blue }\n", newSize);
    struct Case {
        const char *name;
        qint64 killAfter;
        const char *said;
    };
    for (const Case &c : {Case{"the new text in part", 1, "before the new text was all written"},
                          Case{"the new text whole", newSize, "after the new text was all written"}}) {
        const QString folder = tempPath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        QDir().mkpath(folder);
        const QString sheet = folder + QStringLiteral("/linked.css");
        const QString other = folder + QStringLiteral("/second-name.css");
        bool finished = false;
        for (int step = 1; !finished && step < 20; ++step) {
            SCOPED_TRACE(QStringLiteral("%1, the put-back killed at step %2").arg(QLatin1String(c.name)).arg(step).toStdString());
            ASSERT_NO_FATAL_FAILURE(writeWithASecondName(sheet, other, old));
            QProcess save;
            childrun::start(save, "InterruptedSaveChild.SavesInPlaceAndIsKilledAfterSoManyBytes",
                            {{kChildFile, sheet},
                             {kChildRecords, records},
                             {kChildKillAfter, QString::number(c.killAfter)},
                             {kChildNewSize, QString::number(newSize)}});
            ASSERT_TRUE(save.waitForFinished(120000));
            ASSERT_EQ(save.exitStatus(), QProcess::CrashExit);
            ASSERT_EQ(readFile(sheet) == written, c.killAfter == newSize);

            QProcess putBack;
            childrun::start(putBack, "InterruptedSaveChild.PutsBackAndIsKilledAtAStep",
                            {{kChildRecords, records}, {kChildRestoreStep, QString::number(step)}});
            ASSERT_TRUE(putBack.waitForFinished(120000));
            finished = putBack.exitStatus() == QProcess::NormalExit;
            if (finished) {
                const QByteArray said = putBack.readAllStandardOutput();
                EXPECT_TRUE(said.contains("said: ") && said.contains(c.said)) << said.toStdString();
                EXPECT_GT(step, 3) << "too few steps to have been killed in the middle";
            }

            const QStringList said = RestoreInterruptedSaves();
            EXPECT_EQ(readFile(sheet), old) << readFile(sheet).size() << " bytes";
            EXPECT_EQ(readFile(other), old) << "the file's second name shows the same file";
            EXPECT_EQ(leftOver(folder), QStringList());
            if (finished) {
                EXPECT_EQ(said, QStringList());
            } else {
                ASSERT_EQ(said.size(), 1);
                EXPECT_TRUE(said.first().contains(sheet));
                EXPECT_TRUE(said.first().contains(QStringLiteral("That is done now"))) << qPrintable(said.first());
            }
        }
        EXPECT_TRUE(finished) << "the put-back never ended";
    }
}
