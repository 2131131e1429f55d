// A sheet whose name is no UTF-8 (a Latin-1 "caf\xE9.css", an odd byte in a folder's name) is opened, edited,
// saved, previewed and reopened by the program as main() starts it, and every byte written goes to that very
// file: no other file appears beside it. A UTF-8 name goes the same road, as a control.

#include "ProgramFixture.h"


#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/TextUtils.h"
#include "platform/DockStudio.h"
#include "preview/WebBrowserControl.h"
#include "shell/FrameLifecycle.h"
#include "shell/NativePaths.h"
#include "shell/Preferences.h"
#include "shell/TextFiles.h"

namespace {

using namespace programtest;

struct NameCase {
    const char *label;
    QByteArray relative; // the name below the test's folder, as the kernel holds it
};

const QList<NameCase> kNames = {
    {"a Latin-1 name", "caf\xE9.css"},
    {"an odd byte in a folder's name", "d\xFF/s.css"},
    {"a UTF-8 name", "caf\xC3\xA9.css"},
};

// How the name reaches the program: as the kernel gives it on the command line, as Qt's file dialog gives it
// (decoded lossily, "caf\uFFFD.css"), or dropped from a file manager (a file URL of the bytes, "caf%E9.css").
enum class Way { CommandLine, LossyDialog, Drop };

class ByteNames : public ProgramFixture
{
protected:
    void TearDown() override
    {
        ProgramFixture::TearDown();
        // Qt's own removal of the test's folder cannot name what is no UTF-8: these go by their bytes.
        for (const QString &run : std::as_const(m_runs))
            ::nftw(QFile::encodeName(tempPath(run)).constData(),
                   [](const char *p, const struct stat *, int, FTW *) { return ::remove(p); }, 16, FTW_DEPTH | FTW_PHYS);
    }

    // A sheet made by its bytes, as another program makes it, in a folder of its own.
    QString makeSheet(const QString &run, const QByteArray &relative, const QByteArray &content)
    {
        m_runs << run;
        QByteArray full = QFile::encodeName(tempPath(run)) + '/';
        ::mkdir(full.constData(), 0700);
        full += relative;
        ::mkdir(full.left(full.lastIndexOf('/')).constData(), 0700);
        const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
        return PathFromNative(full);
    }

    static QByteArray contentOf(const QString &path)
    {
        QByteArray bytes;
        return ReadFileBytes(path, &bytes) ? bytes : QByteArray("<unreadable>");
    }

    static bool exists(const QString &path)
    {
        struct stat st;
        return ::lstat(NativeFromPath(path).constData(), &st) == 0;
    }

    // The names in the folder by their bytes, the preview's own copies left out when asked.
    static QList<QByteArray> entries(const QString &folder, bool previewCopies = false)
    {
        QList<QByteArray> names = NativeFolderEntries(folder);
        if (!previewCopies)
            names.removeIf([](const QByteArray &name) { return name.startsWith("qnTemp-"); });
        return names;
    }

    // Drops a text/uri-list, as a file manager sends it, on the front window's text.
    void drop(const QByteArray &uriList)
    {
        ASSERT_NE(active(), nullptr);
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), uriList);
        ASSERT_TRUE(dropOn(editorOf(active())->viewport(), data));
    }

    void closeProgram()
    {
        for (StyleSheetDocument *window : program->openDocuments())
            window->SetIsDirty(false);
        program->close();
        program.reset();
        settle();
    }

    QStringList m_runs;
};

TEST_F(ByteNames, ASheetIsOpenedSavedAndReopenedByItsBytes)
{
    int run = 0;
    for (const NameCase &c : kNames) {
        for (Way way : {Way::CommandLine, Way::LossyDialog, Way::Drop}) {
            SCOPED_TRACE(std::string(c.label) + (way == Way::CommandLine   ? ", command line"
                                                 : way == Way::LossyDialog ? ", file dialog"
                                                                           : ", dropped"));
            const QString sheet = makeSheet(QStringLiteral("run%1").arg(++run), c.relative, "body { color: red; }\n");
            const QString folder = GetParentPath(sheet);
            const QByteArray native = NativeFromPath(sheet);
            if (way == Way::CommandLine) {
                // As main() takes the arguments: the kernel's bytes, made absolute.
                const QStringList files = GetCommandLineFiles({PathFromNative(native)});
                ASSERT_EQ(files.size(), 1);
                start(absoluteCommandLinePath(files.first()));
            } else if (way == Way::LossyDialog) {
                start();
                questions.openNames = {QString::fromUtf8(native)};
                trigger("miFOpen");
            } else {
                start();
                drop("file://" + native.toPercentEncoding("/") + "\r\n");
            }
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'\n'));
            qnStyleSheetWindow *window = active();
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(NativeFromPath(window->GetFile()), native);
            EXPECT_EQ(window->windowTitle(), ReadablePath(GetFileName(sheet)));

            SourceEditControl *editor = editorOf(window);
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("p { margin: 0 }"), Qt::NoModifier, 20);
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            settle();
            EXPECT_FALSE(window->IsDirty());
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'\n'));
            EXPECT_EQ(contentOf(sheet), QByteArray("body { color: red; }\np { margin: 0 }"));
            EXPECT_EQ(entries(folder), QList<QByteArray>{native.mid(native.lastIndexOf('/') + 1)})
                << "the save wrote another file than the sheet";

            // The next start lists it with the recent files, and opens it from there.
            closeProgram();
            start();
            ListTool *recent = program->dsMain()->listTool(QStringLiteral("MRUFileList"));
            ASSERT_FALSE(recent->texts().isEmpty());
            EXPECT_EQ(NativeFromPath(recent->texts().first()), native);
            recent->clickEntry(1);
            settle();
            ASSERT_NE(active(), nullptr);
            EXPECT_EQ(NativeFromPath(active()->GetFile()), native);
            EXPECT_EQ(active()->GetText(), QStringLiteral("body { color: red; }\np { margin: 0 }"));
            closeProgram();
            messages.clear();
        }
    }
}

TEST_F(ByteNames, ThePreviewCopyIsMadeBesideTheSheetAndGoesAtClose)
{
    const QString page = writeFile(QStringLiteral("page.html"),
                                   "<html><head><title>page</title></head><body><p>text</p></body></html>");
    int run = 0;
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.label);
        SavePreviewFile(page);
        const QString sheet = makeSheet(QStringLiteral("preview%1").arg(++run), c.relative, "p { color: red }\n");
        start(sheet);
        auto *preview = program->dsMain()->hostedForm(QStringLiteral("dwPreview"))->findChild<WebBrowserControl *>();
        ASSERT_NE(preview, nullptr);
        // The sheet's copy is written away from the window: the page alone may show until it is there.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !GetLastPreviewCSSFile().isEmpty()
                       && QUrl(preview->LocationURL()).toLocalFile() == GetLastPreviewHTMLFile();
            },
            10000))
            << preview->LocationURL().toStdString();
        const QString copy = GetLastPreviewCSSFile();
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_EQ(NativeFromPath(GetParentPath(copy)), NativeFromPath(GetParentPath(sheet)));
        EXPECT_TRUE(exists(copy));
        // The copy says its encoding by its byte-order mark.
        EXPECT_EQ(contentOf(copy), QByteArray("\xEF\xBB\xBF" "p { color: red }\n"));
        // The page shown links the copy by its bytes.
        EXPECT_TRUE(readFile(GetLastPreviewHTMLFile()).contains(FileUrlFromPath(copy).toEncoded()))
            << readFile(GetLastPreviewHTMLFile()).constData();

        trigger("miFCloseWindow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().isEmpty(); }, 10000));
        settle(200);
        EXPECT_FALSE(exists(copy)) << "the copy of the closed sheet is gone";
        EXPECT_EQ(entries(GetParentPath(sheet), true).size(), 1);
        closeProgram();
    }
}

// The watcher cannot watch a name that is no UTF-8: a change another program makes is still told, at the
// latest when the sheet's window comes forward.
TEST_F(ByteNames, AChangeOnDiskIsToldWhenTheSheetComesForward)
{
    int run = 0;
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.label);
        const QString sheet = makeSheet(QStringLiteral("change%1").arg(++run), c.relative, "a { color: red }\n");
        start(sheet);
        qnStyleSheetWindow *window = active();
        ASSERT_NE(window, nullptr);
        trigger("miFNew");
        ASSERT_NE(active(), window);

        // Another program saves it as most do: a new file renamed over the old one.
        const QString theirs = GetParentPath(sheet) + QStringLiteral("/.theirs");
        ASSERT_EQ(WriteFileBytes(theirs, "a { color: teal }\n"), WriteStatus::Written);
        ASSERT_EQ(::rename(NativeFromPath(theirs).constData(), NativeFromPath(sheet).constData()), 0);

        questions.confirmations = {true};
        window->DockStudioWindow()->activate();
        const QString question =
            QStringLiteral("confirm: ") + qnStyleSheetWindowEnvironment::reloadChangedFileQuestion(sheet, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return questions.asked.contains(question); }, 30000))
            << qPrintable(questions.asked.join(u'\n'));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->GetText() == QStringLiteral("a { color: teal }\n"); }, 30000));
        questions.asked.clear();
        closeProgram();
    }
}

TEST_F(ByteNames, SaveAsIntoAFolderNamedByOddBytesWritesThere)
{
    const QString existing = makeSheet(QStringLiteral("saveas"), "d\xFF/old.css", "a {}\n");
    const QString folder = GetParentPath(existing);
    start();
    trigger("miFNew");
    ASSERT_NE(active(), nullptr);
    SourceEditControl *editor = editorOf(active());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("b {}"), Qt::NoModifier, 20);
    // The dialog gives the folder's name as Qt decoded it.
    questions.saveNames = {QString::fromUtf8(NativeFromPath(folder)) + QStringLiteral("/new.css")};
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'\n'));
    EXPECT_EQ(contentOf(folder + QStringLiteral("/new.css")), QByteArray("b {}"));
    EXPECT_EQ(entries(GetParentPath(folder)), QList<QByteArray>{"d\xFF"}) << "no folder of the lossy name was made";
}

TEST_F(ByteNames, ALossyNameThatReadsAsTwoFilesOpensNeither)
{
    const QString one = makeSheet(QStringLiteral("twins"), "twin\xE8.css", "a {}\n");
    makeSheet(QStringLiteral("twins"), "twin\xE9.css", "b {}\n");
    start();
    const QString lossy = GetParentPath(one) + QStringLiteral("/twin\uFFFD.css");
    const qsizetype windows = program->openDocuments().size(); // the empty sheet a start without files shows
    questions.openNames = {lossy};
    trigger("miFOpen");
    EXPECT_EQ(program->openDocuments().size(), windows);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("2 files in its folder have a name that reads the same")))
        << qPrintable(messages.first());
}

} // namespace

namespace {
using namespace programtest;

// Every file and folder dialog of the program (Open, Save As, Locate, the page pickers of the publishing commands
// and wizards, the folder pickers) answers through the frame's questions or their folder check: each answer Qt
// decoded lossily comes back as the bytes of the one file or folder it stands for, and one that reads as two is
// refused with a message.
TEST_F(ByteNames, EveryDialogAnswerIsTheFileByItsBytes)
{
    const QString sheet = makeSheet(QStringLiteral("dialogs"), "d\xFF/caf\xE9.css", "a {}\n");
    const QString folder = GetParentPath(sheet);
    const QString twin = makeSheet(QStringLiteral("dialogs"), "twin\xE8.css", "a {}\n");
    makeSheet(QStringLiteral("dialogs"), "twin\xE9.css", "b {}\n");
    const auto lossy = [](const QString &path) { return QString::fromUtf8(NativeFromPath(path)); };
    start();

    enum class Dialog { Open, Save, Folder };
    struct Case {
        const char *label;
        Dialog dialog;
        QString answer;   // as Qt's dialog gives it
        QString expected; // "" for refused
    };
    const Case cases[] = {
        {"open, a Latin-1 name in an odd folder", Dialog::Open, lossy(sheet), sheet},
        {"open, a UTF-8 name that is there", Dialog::Open, twin, twin},
        {"open, a name that reads as two files", Dialog::Open, GetParentPath(twin) + QStringLiteral("/twin\uFFFD.css"),
         QString()},
        {"save, a new name in an odd folder", Dialog::Save, lossy(folder) + QStringLiteral("/new.css"),
         folder + QStringLiteral("/new.css")},
        {"save, over the file itself", Dialog::Save, lossy(sheet), sheet},
        {"folder, an odd name", Dialog::Folder, lossy(folder), folder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        QString answer;
        switch (c.dialog) {
        case Dialog::Open:
            questions.openNames = {c.answer};
            answer = frameQuestions().GetOpenFileName(program.get(), QStringLiteral("Open"), QString());
            break;
        case Dialog::Save:
            questions.saveNames = {c.answer};
            answer = frameQuestions().GetSaveFileName(program.get(), QStringLiteral("Save"), QString(), QString());
            break;
        case Dialog::Folder:
            questions.folders = {c.answer};
            answer = frameQuestions().BrowseForFolder(program.get(), QStringLiteral("Folder"));
            break;
        }
        EXPECT_EQ(NativeFromPath(answer), NativeFromPath(c.expected));
        EXPECT_EQ(messages.size(), c.expected.isEmpty() ? 1 : 0) << qPrintable(messages.join(u'\n'));
    }
}

} // namespace
