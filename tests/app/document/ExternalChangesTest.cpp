// Files that another program changes while they are open (a second editor, a version control checkout, a build
// step): Save asks before replacing such a change, the window asks to load the file again when it changes, and
// a save keeps what the user set on the file. Through the program as main() starts it.

#include "../shell/ProgramFixture.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/FrameFileCommands.h"

namespace {

using programtest::ProgramFixture;

class ExternalChanges : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        sheet = writeFile(QStringLiteral("site.css"), kLoaded);
    }

    // Another program's write: a new file renamed over the old one (as most editors save), or a rewrite in place.
    void changeOnDisk(const QByteArray &content, bool byRename)
    {
        if (!byRename) {
            writeFile(QStringLiteral("site.css"), content);
            return;
        }
        const QString temporary = writeFile(QStringLiteral(".site.css.swp"), content);
        ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(sheet).constData()), 0);
    }

    // Adds to the end of the window's text (through the editor, which marks the window changed; typed keys would
    // bring up the type-ahead lists).
    void typeAtEnd(const QString &text)
    {
        editorOf(active())->append(text);
        settle();
    }

    QStringList askedAbout(const QString &question) const
    {
        return questions.asked.filter(QStringLiteral("confirm: ") + question);
    }
    QString reloadQuestion(bool edited) const
    {
        return qnStyleSheetWindowEnvironment::reloadChangedFileQuestion(sheet, edited);
    }
    // Waits, with room for a busy machine, until the window has asked to reload `count` times in all.
    bool reloadAsked(int count, bool edited = false) const
    {
        return QTest::qWaitFor([&] { return askedAbout(reloadQuestion(edited)).size() >= count; }, 30000);
    }

    static constexpr const char *kLoaded = "a { color: red }\n";
    QString sheet;
};

TEST_F(ExternalChanges, SaveAsksBeforeReplacingAChangeMadeByAnotherProgram)
{
    start(sheet);
    ASSERT_NE(active(), nullptr);
    typeAtEnd(QStringLiteral("b { color: green }"));
    const QByteArray theirs("a { color: red }\n/* their change, which must not be lost unasked */\n");
    changeOnDisk(theirs, false);

    // Kept: the file holds their change, the window our text, still marked changed.
    questions.confirmations = {false};
    trigger("miFSave");
    const QString overwrite = qnStyleSheetWindowEnvironment::overwriteChangedFileQuestion(sheet);
    EXPECT_EQ(askedAbout(overwrite).size(), 1);
    EXPECT_EQ(readFile(sheet), theirs);
    EXPECT_EQ(active()->GetText(), QStringLiteral("a { color: red }\nb { color: green }"));
    EXPECT_TRUE(active()->IsDirty());

    // Replaced: the user said so.
    questions.confirmations = {true};
    trigger("miFSave");
    EXPECT_EQ(askedAbout(overwrite).size(), 2);
    EXPECT_EQ(readFile(sheet), QByteArray("a { color: red }\nb { color: green }"));
    EXPECT_FALSE(active()->IsDirty());

    // A file only touched (or written again with the same bytes) is no change: nothing is asked.
    typeAtEnd(QStringLiteral(" "));
    changeOnDisk(readFile(sheet), true);
    trigger("miFSave");
    EXPECT_EQ(askedAbout(overwrite).size(), 2);
    EXPECT_EQ(readFile(sheet), QByteArray("a { color: red }\nb { color: green } "));
    // The save question covered the change: it is not asked about again as a reload.
    EXPECT_TRUE(askedAbout(reloadQuestion(false)).isEmpty());
    EXPECT_TRUE(askedAbout(reloadQuestion(true)).isEmpty());
}

TEST_F(ExternalChanges, AChangeOnDiskAsksToReloadAndTheWatchFollowsAFileReplacedByRenaming)
{
    start(sheet);
    ASSERT_NE(active(), nullptr);
    // Each change by renaming leaves the watch on a file that is gone: the next one is seen all the same.
    const QByteArray versions[] = {"a { color: blue }\n", "a { color: tan }\n", "a { color: navy }\n"};
    int asked = 0;
    for (const QByteArray &version : versions) {
        SCOPED_TRACE(version.constData());
        questions.confirmations = {true};
        changeOnDisk(version, true);
        ASSERT_TRUE(reloadAsked(++asked));
        ASSERT_TRUE(QTest::qWaitFor([&] { return active()->GetText() == QString::fromUtf8(version); }, 30000));
        EXPECT_FALSE(active()->IsDirty());
    }

    // The window's own save tells nothing; the next change by another program, kept out, leaves the text as it
    // is; the user's own changes are named in the question.
    typeAtEnd(QStringLiteral("p {}"));
    trigger("miFSave");
    typeAtEnd(QStringLiteral(" q {}"));
    questions.confirmations = {false};
    changeOnDisk("a { color: lime }\n", false);
    ASSERT_TRUE(reloadAsked(1, true));
    EXPECT_EQ(askedAbout(reloadQuestion(false)).size(), asked) << "our own save was taken for a change";
    EXPECT_EQ(active()->GetText(), QStringLiteral("a { color: navy }\np {} q {}"));
    EXPECT_TRUE(active()->IsDirty());
}

// Questions never pile up: changes that come while the question is open are looked at once it is answered.
class HeldQuestion : public shelltest::ScriptedQuestions
{
public:
    bool ConfirmOkCancelDefaultCancel(QWidget *parent, const QString &question) override
    {
        ++open;
        deepest = std::max(deepest, open);
        // The other program goes on writing while the user reads; the notices are delivered meanwhile.
        if (whileOpen) {
            const auto write = std::exchange(whileOpen, nullptr);
            write();
        }
        const bool answer = ScriptedQuestions::ConfirmOkCancelDefaultCancel(parent, question);
        --open;
        return answer;
    }
    std::function<void()> whileOpen;
    int open = 0;
    int deepest = 0;
};

TEST_F(ExternalChanges, ChangesWhileTheQuestionIsOpenAreAskedAboutAfterItOneAtATime)
{
    start(sheet);
    ASSERT_NE(active(), nullptr);
    HeldQuestion held;
    FrameQuestions *previous = setFrameQuestions(&held);
    held.whileOpen = [&] {
        for (const char *version : {"a { color: olive }\n", "a { color: teal }\n"}) {
            changeOnDisk(version, false);
            // Gives the notices every chance to arrive while the question is open.
            settle(400);
        }
    };
    held.confirmations = {false, true};
    changeOnDisk("a { color: blue }\n", false);
    // Kept by the first answer, the window's text is no longer the file's: the second question says that loading
    // the file again loses it.
    const QString first = QStringLiteral("confirm: ") + reloadQuestion(false);
    const QString second = QStringLiteral("confirm: ") + reloadQuestion(true);
    const bool both = QTest::qWaitFor([&] { return held.asked.size() >= 2; }, 30000);
    setFrameQuestions(previous);
    ASSERT_TRUE(both) << qPrintable(held.asked.join(u'\n'));
    EXPECT_EQ(held.deepest, 1) << "a second question opened over the first";
    ASSERT_TRUE(QTest::qWaitFor([&] { return active()->GetText() == QStringLiteral("a { color: teal }\n"); }, 30000));
    EXPECT_EQ(held.asked, (QStringList{first, second})) << "one question for the changes made while it was open";
    EXPECT_FALSE(active()->IsDirty());
}

// What the user (or the administrator) set on the file stays: its owner, its group, its mode and its other names.
TEST_F(ExternalChanges, SavingKeepsTheFilesOwnerModeAndHardLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs the administrator's rights";
    const QByteArray native = QFile::encodeName(sheet);
    ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(native.constData(), 0664), 0);
    const QString second = tempPath(QStringLiteral("second-name.css"));
    ASSERT_EQ(::link(native.constData(), QFile::encodeName(second).constData()), 0);
    start(sheet);
    ASSERT_NE(active(), nullptr);
    typeAtEnd(QStringLiteral("b {}"));
    trigger("miFSave");
    EXPECT_FALSE(active()->IsDirty());
    struct stat st{};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, uid_t(65534));
    EXPECT_EQ(st.st_gid, gid_t(65534));
    EXPECT_EQ(st.st_mode & 07777, mode_t(0664));
    EXPECT_EQ(st.st_nlink, nlink_t(2));
    EXPECT_EQ(readFile(sheet), QByteArray("a { color: red }\nb {}"));
    EXPECT_EQ(readFile(second), readFile(sheet)) << "the other name shows the saved text too";
}

// Bytes that are no text of the file's marked encoding are kept as they are by a save.
TEST_F(ExternalChanges, BytesThatAreNoTextOfTheirEncodingSurviveASave)
{
    const QByteArray cases[] = {
        QByteArray("\xFF\xFE" "a\0\x00\xD8" "{\0}\0", 10),            // a lone UTF-16 surrogate
        QByteArray("\0\0\xFE\xFF" "\0\0\0a\0\x11\0\0", 12),           // a UTF-32 code point beyond Unicode
    };
    start();
    for (const QByteArray &original : cases) {
        const QString file = writeFile(QStringLiteral("odd.css"), original);
        FrameFileCommands::of(program.get())->OpenOneStyleSheet(file);
        settle();
        ASSERT_NE(active(), nullptr);
        ASSERT_EQ(active()->GetFile(), file);
        typeAtEnd(QStringLiteral("x"));
        // Save follows the change; a busy machine may take a while to get there.
        ASSERT_TRUE(QTest::qWaitFor([this] { return tool("miFSave")->isEnabled(); }, 30000))
            << "Save never became enabled after the change";
        trigger("miFSave");
        EXPECT_EQ(readFile(file), original + "x") << qPrintable(questions.asked.join(QLatin1Char('\n')));
        active()->SetIsDirty(false);
        trigger("miFCloseWindow");
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
}

} // namespace
