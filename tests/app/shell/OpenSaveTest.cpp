// Opening and saving from the frame: the one road every file takes into a window, the HTML question, the
// recent-files list, Save and Save As.

#include "ShellFixture.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>

#include "shell/CommandDispatch.h"
#include "shell/FrameCommands.h"
#include "shell/FrameFileCommands.h"
#include "shell/StringTable.h"
#include "shell/dlgOpenOption.h"

namespace {

using namespace shelltest;

// Each test starts from the shared frame with four small files written to the temporary folder;
// messages, questions and log are the fixture's records of what the frame showed, asked and did.
class OpenSave : public ShellFixture
{
protected:
    // The base SetUp comes first because it makes the frame whose file commands are fetched here.
    // page links linked.css by a relative href, so option 2 opens linked; bare links nothing, so
    // option 2 on it is reported.
    void SetUp() override
    {
        ShellFixture::SetUp();
        files = FrameFileCommands::of(frame.get());
        sheet = writeFile(QStringLiteral("site.css"), "body { color: red }\n");
        linked = writeFile(QStringLiteral("linked.css"), "p { margin: 0 }\n");
        page = writeFile(QStringLiteral("page.html"),
                         "<html><head><link rel=\"stylesheet\" href=\"linked.css\"></head>"
                         "<body><p class=intro align=center>x</p></body></html>\n");
        bare = writeFile(QStringLiteral("bare.html"), "<html><head></head><body></body></html>\n");
    }

    // The exact text the frame shows for a missing path; tests compare the whole messages list, so
    // any change of wording fails them.
    static QString notFound(const QString &path)
    {
        return QStringLiteral("critical: Quenlith can't open \"%1\" because it can't be found.").arg(path);
    }

    // Tied to the frame it was fetched from: a test that replaces frame fetches it again.
    FrameFileCommands *files = nullptr;
    QString sheet, linked, page, bare;
};

TEST_F(OpenSave, OpeningAFileLoadsItIntoOneNewWindow)
{
    files->OpenOneStyleSheet(sheet);
    EXPECT_EQ(openFiles(), QStringList{sheet});
    EXPECT_EQ(frame->ActiveDocument()->GetText(), QStringLiteral("body { color: red }\n"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.asked.isEmpty()) << "a style sheet gets no question";
}

TEST_F(OpenSave, AnOpenFileIsBroughtToTheFrontInsteadOfOpenedTwice)
{
    // Opening linked second puts it in front, so the later check proves that reopening sheet
    // brought its window forward and added none.
    files->OpenOneStyleSheet(sheet);
    files->OpenOneStyleSheet(linked);
    ASSERT_EQ(frame->ActiveDocument()->GetFile(), linked);

    files->OpenOneStyleSheet(sheet);
    EXPECT_EQ(openFiles(), (QStringList{sheet, linked}));
    EXPECT_EQ(frame->ActiveDocument()->GetFile(), sheet);
}

TEST_F(OpenSave, PathsDifferingOnlyInLetterCaseAreDifferentFiles)
{
    const QString upper = writeFile(QStringLiteral("SITE.css"), "a {}\n");
    files->OpenOneStyleSheet(sheet);
    files->OpenOneStyleSheet(upper);
    EXPECT_EQ(openFiles(), (QStringList{sheet, upper}));
}

TEST_F(OpenSave, AMissingFileShowsTheMessageAndOpensNothing)
{
    files->OpenOneStyleSheet(tempPath(QStringLiteral("gone.css")));
    EXPECT_TRUE(openFiles().isEmpty());
    EXPECT_EQ(messages, QStringList{notFound(tempPath(QStringLiteral("gone.css")))});
}

TEST_F(OpenSave, AFileDeletedOnDiskIsNotBroughtForwardButReported)
{
    // The window of the removed file stays open; reopening its path checks the disk first, reports
    // it and leaves linked in front.
    files->OpenOneStyleSheet(sheet);
    files->OpenOneStyleSheet(linked);
    QFile::remove(sheet);

    files->OpenOneStyleSheet(sheet);
    EXPECT_EQ(messages, QStringList{notFound(sheet)});
    EXPECT_EQ(frame->ActiveDocument()->GetFile(), linked);
}

// What each answer of the HTML question opens.
TEST_F(OpenSave, HtmlPagesAskHowToOpenThem)
{
    // option is the answer queued for the HTML question: 0 cancels, 1 opens the page, 2 its linked
    // sheet, 3 a new sheet based on it; opened holds QString() for a window with no file.
    struct Row {
        const char *name;
        QString page;
        int option;
        QStringList opened;  // files of the windows afterwards
        int untitled;        // windows without a file
        bool reported;
    };
    const QString upperCase = writeFile(QStringLiteral("PAGE.HTM"), "<html></html>");
    const QString mixedCase = writeFile(QStringLiteral("page2.Html"), "<html></html>");
    const QString missingPage = tempPath(QStringLiteral("missing.html"));
    // A missing page is still asked about: answer 1 then reports it, while answer 3 gives an empty
    // untitled sheet with no message.
    const Row rows[] = {
        {"cancel opens nothing", page, 0, {}, 0, false},
        {"embedded opens the page itself", page, 1, {page}, 0, false},
        {"upper-case extension asks too", upperCase, 1, {upperCase}, 0, false},
        {"mixed-case extension asks too", mixedCase, 1, {mixedCase}, 0, false},
        {"linked opens the linked sheet", page, 2, {linked}, 0, false},
        {"linked without a link is reported", bare, 2, {}, 0, true},
        {"based on opens a new untitled sheet", page, 3, {QString()}, 1, false},
        {"a missing page is asked about, then reported", missingPage, 1, {}, 0, true},
        {"a missing page based on gives an empty sheet", missingPage, 3, {QString()}, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh frame per row, so windows and answers left by earlier rows do not count in its
        // checks.
        frame = makeFrame();
        useRecordingWindows(*frame);
        files = FrameFileCommands::of(frame.get());
        messages.clear();
        questions.asked.clear();
        questions.htmlOptions = {row.option};

        files->OpenOneStyleSheet(row.page);
        // Every row, the missing and bare pages included, asks exactly one HTML question before
        // anything else happens.
        EXPECT_EQ(questions.asked, QStringList{QStringLiteral("html")});
        EXPECT_EQ(openFiles(), row.opened);
        EXPECT_EQ(messages.size(), row.reported ? 1 : 0);
    }
}

// Only .htm and .html, in any letter case, ask the question; these extensions open as plain text.
TEST_F(OpenSave, OtherMarkupExtensionsOpenAsTextWithoutAQuestion)
{
    for (const char *name : {"page.xhtml", "page.shtml"}) {
        const QString path = writeFile(QString::fromLatin1(name), "<html></html>");
        files->OpenOneStyleSheet(path);
        EXPECT_TRUE(questions.asked.isEmpty()) << name;
        EXPECT_EQ(frame->ActiveDocument()->GetFile(), path);
    }
}

TEST_F(OpenSave, ASheetBuiltFromAPageHoldsItsRules)
{
    // Answer 3: the class and align attributes of the page's p become p.intro with text-align; the
    // untitled result counts as changed.
    questions.htmlOptions = {3};
    files->OpenOneStyleSheet(page);
    // Of equal rules the last one stays: the page's body gives "body {}" in both passes.
    EXPECT_EQ(frame->ActiveDocument()->GetText(),
              QStringLiteral("p.intro {\ntext-align: center;}\n\nbody {}\n\np {}"));
    EXPECT_TRUE(frame->ActiveDocument()->IsDirty());
}

TEST_F(OpenSave, ASheetFromAPageNeedsNoOpenWindowForItsElementList)
{
    // With no window open the selector dialogs have no keyword lists; the element list still comes from the
    // string table, so a body rule is built and not only font rules.
    const QString bodyPage = writeFile(QStringLiteral("body.html"), "<body bgcolor=white><font size=+1>x</font>");
    ASSERT_TRUE(frame->openDocuments().isEmpty());
    // Called directly, without the HTML question. bgcolor gives both color and background-color,
    // size=+1 gives font-size: larger, then one empty rule per element follows.
    files->NewStyleSheetFromHTMLFile(bodyPage);
    EXPECT_EQ(frame->ActiveDocument()->GetText(),
              QStringLiteral("body {color: white;\nbackground-color: white;}\n\nfont {\nfont-size: larger;}\n\n"
                             "body {}\n\nfont {}"));
}

TEST_F(OpenSave, TheOpenCommandUsesTheDialogAndListsWhatWasChosen)
{
    questions.openNames = {sheet};
    files->OpenStyleSheet();
    ASSERT_EQ(questions.asked.size(), 1);
    // The recorded question is "open: " followed by the dialog title, " | " and the filter.
    EXPECT_EQ(questions.asked.first(), QStringLiteral("open: Open | ") + FrameFileCommands::openFilter());
    EXPECT_EQ(openFiles(), QStringList{sheet});
    EXPECT_EQ(recentFiles(), QStringList{sheet});
}

TEST_F(OpenSave, TheOpenCommandListsThePageWhateverTheQuestionGave)
{
    // Both lists are used one item per call: the first Open cancels the question, the second
    // answers 2.
    questions.openNames = {page, page};
    questions.htmlOptions = {0, 2};
    files->OpenStyleSheet();  // question cancelled
    EXPECT_TRUE(openFiles().isEmpty());
    // The chosen page is listed even though the question was cancelled and nothing opened.
    EXPECT_EQ(recentFiles(), QStringList{page});

    files->OpenStyleSheet();  // the linked sheet opens, the page is what is listed
    EXPECT_EQ(openFiles(), QStringList{linked});
    // Still one entry: the page is not listed twice, and the linked sheet that opened is not
    // listed.
    EXPECT_EQ(recentFiles(), QStringList{page});
}

TEST_F(OpenSave, ACancelledOpenDialogDoesNothing)
{
    // openNames is empty, so the dialog gives no name.
    files->OpenStyleSheet();
    EXPECT_TRUE(openFiles().isEmpty());
    EXPECT_TRUE(recentFiles().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OpenSave, TheRecentFilesListKeepsEachPathOnceNewestFirstAndAtMostTen)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << writeFile(QStringLiteral("s%1.css").arg(i), "a {}\n");
    for (const QString &path : paths) {
        questions.openNames = {path};
        files->OpenStyleSheet();
    }
    questions.openNames = {paths[5]};
    files->OpenStyleSheet();

    // Worked order: after s0 to s11 the list is s11 down to s2, s1 and s0 having fallen off;
    // reopening s5 moves it to the front without a copy, so s2 remains tenth.
    const QStringList expected = {paths[5], paths[11], paths[10], paths[9], paths[8],
                                  paths[7], paths[6], paths[4], paths[3], paths[2]};
    EXPECT_EQ(recentFiles(), expected);
    // Each entry's key and text are both the full path.
    for (const ListTool::Entry &entry : frame->dsMain()->listTool(QStringLiteral("MRUFileList"))->entries())
        EXPECT_EQ(entry.key, entry.text);
}

TEST_F(OpenSave, TheRecentFilesListSurvivesTheLayoutFile)
{
    questions.openNames = {sheet, linked};
    files->OpenStyleSheet();
    files->OpenStyleSheet();
    // The list goes into the layout file and a new frame reads it back in the same order.
    ASSERT_TRUE(frame->SaveLayout());

    frame = makeFrame();
    frame->OpenLayout();
    EXPECT_EQ(recentFiles(), (QStringList{linked, sheet}));
}

TEST_F(OpenSave, SaveListsTheSavedFileAndSaveAsDoesNot)
{
    frame->OpenNewStyleSheet(QStringLiteral("a {}"));
    // The first Save gets an empty name (the question cancelled), the second a path.
    log.saveNames = {QString(), tempPath(QStringLiteral("new.css"))};

    files->SaveStyleSheet();  // the name question cancelled: nothing to list
    EXPECT_TRUE(recentFiles().isEmpty());
    files->SaveStyleSheet();
    EXPECT_EQ(recentFiles(), QStringList{tempPath(QStringLiteral("new.css"))});

    files->OpenOneStyleSheet(sheet);
    // Save As on a file already named calls SaveAs once but adds nothing to the list.
    files->SaveStyleSheetAs();
    EXPECT_EQ(recentFiles(), QStringList{tempPath(QStringLiteral("new.css"))});
    EXPECT_EQ(log.calls.filter(QStringLiteral("SaveAs")).size(), 1);
}

TEST_F(OpenSave, SaveCommandsWithoutAWindowDoNothing)
{
    // No window is open, so neither command reaches a window or the list.
    files->SaveStyleSheet();
    files->SaveStyleSheetAs();
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(recentFiles().isEmpty());
}

TEST_F(OpenSave, TheFrameToolsReachTheFileCommands)
{
    installFrameCommands(frame.get());
    DockStudio *tools = frame->dsMain();
    questions.openNames = {sheet};
    tools->clickTool(QStringLiteral("miFOpen"));
    EXPECT_EQ(openFiles(), QStringList{sheet});

    // A click on a recent file opens it (here: brings its window forward, it is open already).
    frame->OpenNewStyleSheet(QStringLiteral("x {}"));
    // sheet is the only recent file, so this click brings its window back in front of the untitled
    // one just made.
    tools->listTool(QStringLiteral("MRUFileList"))->clickEntry(1);
    EXPECT_EQ(frame->ActiveDocument()->GetFile(), sheet);

    // Both tools act on the front window, sheet.
    tools->clickTool(QStringLiteral("miFSave"));
    tools->clickTool(QStringLiteral("miFSaveAs"));
    EXPECT_EQ(log.calls.filter(QStringLiteral("Save")),
              (QStringList{QStringLiteral("Save ") + sheet, QStringLiteral("SaveAs ") + sheet}));
}

TEST_F(OpenSave, ToolsOfDialogsNotBuiltInStayDisabledUntilTheyAre)
{
    installFrameCommands(frame.get());
    CommandDispatch *dispatch = frame->commandDispatch();
    // Before the dialog hooks are set, miFOptions waits while Open and Page Setup do not.
    EXPECT_TRUE(dispatch->isWaiting(QStringLiteral("miFOptions")));
    EXPECT_FALSE(dispatch->isWaiting(QStringLiteral("miFOpen")));
    EXPECT_FALSE(dispatch->isWaiting(QStringLiteral("miFPageSetup")));

    int shown = 0;
    frameDialogs().EditOptions = [&] { ++shown; };
    // The wizard's result is a path, opened by the same road as any other file.
    frameDialogs().NewStyleSheetWizard = [this] { return sheet; };
    // Installing again after the hooks are set is what enables the Options tool here.
    installFrameCommands(frame.get());
    EXPECT_TRUE(frame->dsMain()->isToolEnabled(QStringLiteral("miFOptions")));
    frame->dsMain()->clickTool(QStringLiteral("miFOptions"));
    EXPECT_EQ(shown, 1);
    // A file wizard's result is opened like any other file.
    frame->dsMain()->clickTool(QStringLiteral("miFNewStyleSheetWizard"));
    EXPECT_EQ(openFiles(), QStringList{sheet});
}

// The question itself: the choice starts at the embedded sheet, Cancel and Esc clear it.
TEST(OpenOptionDialog, AnswersTheChosenOption)
{
    struct Row {
        const char *name;
        std::function<void(dlgOpenOption &)> act;
        int expected;
    };
    // The dialog starts at option 1, so OK alone gives 1; Cancel after choosing linked still gives
    // 0.
    const Row rows[] = {
        {"OK as it opens", [](dlgOpenOption &d) { d.OKButton->click(); }, 1},
        {"linked", [](dlgOpenOption &d) { d.EditLinked->click(); d.OKButton->click(); }, 2},
        {"based on", [](dlgOpenOption &d) { d.NewBasedOn->click(); d.OKButton->click(); }, 3},
        {"Cancel", [](dlgOpenOption &d) { d.EditLinked->click(); d.CancelButton->click(); }, 0},
        {"Esc", [](dlgOpenOption &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"Enter", [](dlgOpenOption &d) { d.NewBasedOn->click(); QTest::keyClick(d.OKButton, Qt::Key_Return); }, 3},
        {"close box", [](dlgOpenOption &d) { d.close(); }, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        dlgOpenOption dialog;
        // The row's action is queued on a zero timer so it runs from inside the dialog's event
        // loop that GetHTMLOpenOption enters.
        QTimer::singleShot(0, &dialog, [&] { row.act(dialog); });
        EXPECT_EQ(dialog.GetHTMLOpenOption(), row.expected);
    }
}

} // namespace
