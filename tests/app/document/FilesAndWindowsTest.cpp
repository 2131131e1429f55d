// Files and the windows that show them, through the program as main() starts it: a file deleted or moved away
// behind the program's back, one window per file whatever name it is opened by, Save As onto a file another
// window shows, and the program's own writes into a file a window shows.

#include "../shell/ProgramFixture.h"
#include "../publishing/PublishingTestSupport.h"
#include "../../TestNames.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTreeWidget>

#include <unistd.h>

#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/FrameFileCommands.h"
#include "shell/NativePaths.h"
#include "shell/TextFiles.h"

namespace {

using namespace programtest;
using publishingtest::answerDialog;

class FilesAndWindows : public ProgramFixture
{
protected:
    void typeAtEnd(qnStyleSheetWindow *window, const QString &text)
    {
        editorOf(window)->append(text);
        settle();
    }
    QStringList confirmations() const { return questions.asked.filter(QStringLiteral("confirm: ")); }
    QStringList recentFiles() const { return program->dsMain()->listTool(QStringLiteral("MRUFileList"))->texts(); }
    qnStyleSheetWindow *windowOf(const QString &file) const
    {
        for (StyleSheetDocument *document : program->openDocuments())
            if (document->GetFile() == file)
                return dynamic_cast<qnStyleSheetWindow *>(document);
        return nullptr;
    }
    // Runs the step and answers the first message box it shows with the key; true when one was shown.
    bool answeringBox(Qt::Key key, const std::function<void()> &step)
    {
        bool shown = false;
        withModalDialog(
            [&](QDialog *dialog) {
                shown = qobject_cast<QMessageBox *>(dialog) != nullptr;
                QTest::keyClick(dialog, key);
            },
            step);
        return shown;
    }
    static constexpr int kWaitMs = 30000;
};

// ---- a file deleted or moved away --------------------------------------------------------------------------

struct GoneCase {
    const char *name;
    bool renamed;  // moved away by a rename, else deleted
    bool edited;   // the window held changes of its own
    bool byQuit;   // the close question is that of quitting the program, else of closing the window
};

const GoneCase kGoneCases[] = {
    {"deleted while saved, then Close", false, false, false},
    {"deleted while edited, then Quit", false, true, true},
    {"renamed away while saved, then Quit", true, false, true},
    {"renamed away while edited, then Close", true, true, false},
};

class FileGone : public FilesAndWindows, public ::testing::WithParamInterface<GoneCase>
{
};

INSTANTIATE_TEST_SUITE_P(FilesAndWindows, FileGone, ::testing::ValuesIn(kGoneCases),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(FileGone, IsToldTheWindowCountsAsChangedAndSaveWritesItAgain)
{
    const GoneCase &c = GetParam();
    const QString sheet = writeFile(QStringLiteral("del.css"), "a { color: red }\n");
    start(sheet);
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    if (c.edited)
        typeAtEnd(window, QStringLiteral("b { color: blue }\n"));
    const QString text = window->GetText();

    if (c.renamed)
        ASSERT_EQ(::rename(QFile::encodeName(sheet).constData(),
                           QFile::encodeName(tempPath(QStringLiteral("elsewhere.css"))).constData()),
                  0);
    else
        ASSERT_TRUE(QFile::remove(sheet));

    const QString told = qnStyleSheetWindowEnvironment::fileGoneMessage(sheet, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains(told); }, kWaitMs))
        << qPrintable(messages.join(u'\n'));
    EXPECT_TRUE(window->IsDirty());
    EXPECT_TRUE(program->windowTitle().contains(QStringLiteral("*"))) << qPrintable(program->windowTitle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tool("miFSave")->isEnabled(); }, kWaitMs));

    // Closing asks first; cancelled, the window and its text stay.
    const bool asked = answeringBox(Qt::Key_Escape, [&] {
        if (c.byQuit)
            program->close();
        else
            trigger("miFCloseWindow");
    });
    EXPECT_TRUE(asked) << "the text would have been lost unasked";
    ASSERT_EQ(active(), window);
    EXPECT_EQ(window->GetText(), text);

    // Save makes the file again, asking nothing; the window is saved and the next close asks nothing.
    trigger("miFSave");
    EXPECT_EQ(readFile(sheet), text.toUtf8());
    EXPECT_FALSE(window->IsDirty());
    EXPECT_TRUE(confirmations().isEmpty()) << qPrintable(confirmations().join(u'\n'));
    EXPECT_EQ(messages.filter(told).size(), 1) << "told once";
    trigger("miFCloseWindow");
    EXPECT_EQ(windowOf(sheet), nullptr);
}

// A page whose style element a window edits: with the page gone, the sheet is not written as the page.
TEST_F(FilesAndWindows, APageGoneIsNotMadeAgainFromItsStyleElement)
{
    const QString page = writeFile(QStringLiteral("page.html"),
                                   "<html><head><style>p { color: green }</style></head><body></body></html>");
    start();
    questions.htmlOptions = {1};
    FrameFileCommands::of(program.get())->OpenOneStyleSheet(page);
    settle();
    qnStyleSheetWindow *window = windowOf(page);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QFile::remove(page));
    const QString told = qnStyleSheetWindowEnvironment::fileGoneMessage(page, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains(told); }, kWaitMs));
    EXPECT_TRUE(window->IsDirty());
    trigger("miFSave");
    EXPECT_FALSE(QFile::exists(page)) << "the style sheet alone would have taken the page's name";
    EXPECT_TRUE(window->IsDirty());
}

// ---- one window per file ------------------------------------------------------------------------------------

TEST_F(FilesAndWindows, EveryNameOfAnOpenFileBringsItsWindowForward)
{
    const QString folder = tempPath(QStringLiteral("css"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sheet = writeFile(QStringLiteral("css/a.css"), "a { color: red }\n");
    const QString link = tempPath(QStringLiteral("link.css"));
    ASSERT_EQ(::symlink(QFile::encodeName(sheet).constData(), QFile::encodeName(link).constData()), 0);
    const QString root = QFileInfo(folder).absolutePath();
    const QString clean = root + QStringLiteral("/css/a.css");

    start(root + QStringLiteral("/css/../css/a.css"));
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->GetFile(), clean);
    StyleSheetDocument *first = active();
    trigger("miFNew");
    ASSERT_NE(active(), first);

    // By the Open dialog, a second spelling, the link, and a drop of the link; then a click on a recent file.
    const QStringList spellings = {root + QStringLiteral("/css//a.css"), root + QStringLiteral("/./css/a.css"), link};
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(qPrintable(spelling));
        trigger("miFNew");
        questions.openNames.push_back(spelling);
        trigger("miFOpen");
        EXPECT_EQ(active(), first);
    }
    trigger("miFNew");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(link)});
    ASSERT_TRUE(dropOn(editorOf(active())->viewport(), data));
    EXPECT_EQ(active(), first);
    trigger("miFNew");
    ListTool *recent = program->dsMain()->listTool(QStringLiteral("MRUFileList"));
    ASSERT_NE(recent, nullptr);
    recent->clickEntry(1);
    settle();
    EXPECT_EQ(active(), first);

    int showingIt = 0;
    for (StyleSheetDocument *document : program->openDocuments())
        showingIt += SameFileOnDisk(document->GetFile(), sheet) ? 1 : 0;
    EXPECT_EQ(showingIt, 1);
    // One entry for the file, its clean path or the link last used, never both.
    int entries = 0;
    for (const QString &entry : recentFiles()) {
        EXPECT_FALSE(entry.contains(QStringLiteral("/./")) || entry.contains(QStringLiteral("//")) ||
                     entry.contains(QStringLiteral("/../")))
            << qPrintable(entry);
        entries += SameFileOnDisk(entry, sheet) ? 1 : 0;
    }
    EXPECT_EQ(entries, 1) << qPrintable(recentFiles().join(u'\n'));

    // The one window saves without a word about another program.
    typeAtEnd(active(), QStringLiteral("b {}"));
    trigger("miFSave");
    EXPECT_EQ(readFile(sheet), QByteArray("a { color: red }\nb {}"));
    EXPECT_TRUE(confirmations().isEmpty()) << qPrintable(confirmations().join(u'\n'));
}

// A file's text reaches the control whole in each encoding (a UTF-8 file's bytes go in as they are), and a save
// after an edit writes the file back in its own encoding.
TEST_F(FilesAndWindows, EachEncodingReachesTheControlAndIsSavedBackAsItWas)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf8.css", "a { content: \"\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\" }\r\nb {}\r\n"},
        {"marked.css", "\xEF\xBB\xBF" "a { content: \"\xC3\xA9\" }\n"},
        {"latin.css", "a { content: \"\xE9\" }\n"},
        {"wide.css", QByteArray("\xFF\xFE" "a\0{\0}\0\n\0", 10)},
    };
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromLatin1(c.name), c.bytes);
        questions.openNames.push_back(path);
        trigger("miFOpen");
        qnStyleSheetWindow *window = windowOf(path);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(editorOf(window)->allText(), ReadTextFile(path));
        EXPECT_EQ(window->GetText(), ReadTextFile(path));
        typeAtEnd(window, QStringLiteral("x"));
        trigger("miFSave");
        EXPECT_EQ(readFile(path), c.bytes + (c.bytes.startsWith("\xFF\xFE") ? QByteArray("x\0", 2) : QByteArray("x")));
    }
}

// ---- Save As onto a file another window shows ----------------------------------------------------------------

TEST_F(FilesAndWindows, SaveAsOntoAnOpenFileAsksAndClosesTheOtherWindow)
{
    const QString a = writeFile(QStringLiteral("a.css"), "a { color: red }\n");
    const QString b = writeFile(QStringLiteral("b.css"), "b { color: blue }\n");
    start(a);
    qnStyleSheetWindow *windowA = active();
    ASSERT_NE(windowA, nullptr);
    typeAtEnd(windowA, QStringLiteral("/* unsaved in a */"));
    program->OpenOneStyleSheet(b);
    settle();
    qnStyleSheetWindow *windowB = active();
    ASSERT_NE(windowB, windowA);

    // Cancelled: nothing is written, both windows stay.
    const QString question = qnStyleSheetWindowEnvironment::otherWindowQuestion(a, true);
    questions.saveNames = {a};
    questions.confirmations = {false};
    trigger("miFSaveAs");
    EXPECT_EQ(questions.asked.filter(QStringLiteral("confirm: ") + question).size(), 1);
    EXPECT_EQ(readFile(a), QByteArray("a { color: red }\n"));
    EXPECT_EQ(program->openDocuments().size(), 2);
    EXPECT_EQ(windowB->GetFile(), b);

    // Agreed: the other window goes, the file holds this window's text, one window is named a.css.
    questions.saveNames = {a};
    questions.confirmations = {true};
    trigger("miFSaveAs");
    EXPECT_EQ(readFile(a), QByteArray("b { color: blue }\n"));
    ASSERT_EQ(program->openDocuments().size(), 1);
    EXPECT_EQ(active(), windowB);
    EXPECT_EQ(windowB->GetFile(), a);
    EXPECT_FALSE(windowB->IsDirty());

    // Nothing asks about another program afterwards: not a reload question, not the next save.
    typeAtEnd(windowB, QStringLiteral("c {}"));
    trigger("miFSave");
    EXPECT_EQ(readFile(a), QByteArray("b { color: blue }\nc {}"));
    EXPECT_EQ(confirmations().size(), 2) << qPrintable(confirmations().join(u'\n'));
}

// ---- the program's own writes ---------------------------------------------------------------------------------

TEST_F(FilesAndWindows, EmbedIntoAPageAWindowShowsGoesThroughThatWindow)
{
    const QByteArray original = "<html><head><style>p { color: green }</style></head><body></body></html>";
    const QString page = writeFile(QStringLiteral("page.html"), original);
    const QString sheet = writeFile(QStringLiteral("site.css"), "h1 { margin: 0 }\n");
    start();
    questions.htmlOptions = {1};
    program->OpenOneStyleSheet(page);
    settle();
    qnStyleSheetWindow *pageWindow = windowOf(page);
    ASSERT_NE(pageWindow, nullptr);
    typeAtEnd(pageWindow, QStringLiteral(" em { color: red }"));
    program->OpenOneStyleSheet(sheet);
    settle();
    ASSERT_EQ(active()->GetFile(), sheet);

    const auto embed = [&] {
        answerDialog<dlgEmbedStyleSheet>(
            [&](dlgEmbedStyleSheet *dialog) {
                dialog->DropFiles({page});
                QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
            },
            [&] { trigger("miFEmbedStyleSheet"); });
    };
    const QString question = QStringLiteral("confirm: ") + qnStyleSheetWindowEnvironment::programWriteQuestion(page);

    // The window holds changes: asked first; kept, the page and the window stay as they are.
    questions.confirmations = {false};
    embed();
    EXPECT_EQ(questions.asked.filter(question).size(), 1);
    EXPECT_EQ(readFile(page), original);
    EXPECT_TRUE(pageWindow->IsDirty());
    EXPECT_EQ(pageWindow->GetText(), QStringLiteral("p { color: green } em { color: red }"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("changes that are not saved"))) << qPrintable(messages.last());

    // Agreed: the page is written and the window shows it as written, with nothing left to save.
    questions.confirmations = {true};
    embed();
    EXPECT_EQ(questions.asked.filter(question).size(), 2);
    EXPECT_TRUE(readFile(page).contains("h1 { margin: 0 }"));
    EXPECT_EQ(pageWindow->GetText(), QStringLiteral("h1 { margin: 0 }\n"));
    EXPECT_FALSE(pageWindow->IsDirty());

    // A window without changes follows at once, unasked; its next save never blames another program.
    typeAtEnd(active(), QStringLiteral("h2 {}"));
    embed();
    EXPECT_EQ(questions.asked.filter(question).size(), 2);
    EXPECT_EQ(pageWindow->GetText(), QStringLiteral("h1 { margin: 0 }\nh2 {}"));
    pageWindow->DockStudioWindow()->activate();
    settle();
    typeAtEnd(pageWindow, QStringLiteral(" h3 {}"));
    trigger("miFSave");
    EXPECT_TRUE(readFile(page).contains("h1 { margin: 0 }\nh2 {} h3 {}"));
    EXPECT_TRUE(questions.asked.filter(QStringLiteral("another program")).isEmpty());
    EXPECT_TRUE(questions.asked.filter(QStringLiteral("no longer the file")).isEmpty());
}

} // namespace
