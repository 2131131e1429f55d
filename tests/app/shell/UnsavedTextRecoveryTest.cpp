// Text left unsaved when the system ends the program (log-out, `kill`, a closed terminal) is kept in the
// program's own store, never beside or over the user's files, and the next start offers it back: Yes puts it in
// each window as a change of the file on disk, No throws it away, Cancel keeps it for another start.

#include "ChildRun.h"
#include "ProgramFixture.h"
#include "document/SheetDocument.h"

#include <QDir>
#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>

#include <csignal>
#include <cstdio>

#include "shell/FrameFileCommands.h"
#include "shell/ObjectLookup.h"
#include "shell/UnsavedTexts.h"

namespace {
const char kChildSettings[] = "QUENLITH_TEST_UNSAVED_SETTINGS";
const char kChildSite[] = "QUENLITH_TEST_UNSAVED_SITE";
const char kChildStore[] = "QUENLITH_TEST_UNSAVED_STORE";

// What the child types at the end of each window.
const QString kSheetTyped = QStringLiteral("h1 { color: red }");
const QString kPageTyped = QStringLiteral(" em { color: green }");
const QString kUntitledTyped = QStringLiteral("b { margin: 0 }");

const QByteArray kSheet = "p { color: blue }\n";
const QByteArray kClean = "a { color: navy }\n";
const QByteArray kPage = "<html><head><title>t</title><style>body { margin: 0 }</style></head><body></body></html>\n";

void typeAtEnd(StyleSheetDocument *window, const QString &text)
{
    auto *sheetWindow = dynamic_cast<qnStyleSheetWindow *>(window);
    ASSERT_NE(sheetWindow, nullptr);
    SourceEditControl *editor = sheetWindow->CSSEditor()->TextEditor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

class UnsavedTextRecovery : public programtest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        store = tempPath(QStringLiteral("store"));
        previousStore = setUnsavedTextsFolder(store);
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        setUnsavedTextsFolder(previousStore);
    }

    // Ends the program started last, throwing away what it holds, so the next row starts afresh.
    void stop()
    {
        for (StyleSheetDocument *window : program->openDocuments())
            window->SetIsDirty(false);
        program->close();
        program.reset();
        settle();
        questions.asked.clear();
        messages.clear();
    }

    // The sheet's file on disk and its text with the child's typing kept in the store, as a signal keeps it.
    static QString keepChangedSheet(const QString &path)
    {
        UnsavedText unsaved;
        unsaved.path = path;
        unsaved.caption = QFileInfo(path).fileName();
        unsaved.text = QString::fromUtf8(kSheet) + kSheetTyped;
        EXPECT_TRUE(KeepUnsavedText(unsaved));
        return unsaved.text;
    }

    QStringList storeFiles() const { return QDir(store).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    StyleSheetDocument *windowOf(const QString &file) const
    {
        for (StyleSheetDocument *window : program->openDocuments())
            if (window->GetFile() == file)
                return window;
        return nullptr;
    }
    StyleSheetDocument *windowHolding(const QString &text) const
    {
        for (StyleSheetDocument *window : program->openDocuments())
            if (window->GetText() == text)
                return window;
        return nullptr;
    }
    QString question() const
    {
        for (const QString &asked : questions.asked)
            if (asked.startsWith(QStringLiteral("yes/no/cancel: ")))
                return asked;
        return QString();
    }
    void press(StyleSheetDocument *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        if (DocumentPane *pane = window->DockStudioWindow())
            pane->activate();
        settle();
        SourceEditControl *editor = editorOf(dynamic_cast<qnStyleSheetWindow *>(window));
        editor->setFocus();
        QTest::keyClick(editor, key, modifiers);
        settle();
    }

    QString store;
    QString previousStore;
};
} // namespace

// Not a test of its own: the process UnsavedTextRecovery.ASignalKeepsUnsavedTextAndTheNextStartPutsItBack starts
// and signals. It runs the program as main() does with a changed sheet, a changed untitled sheet, a page's
// changed style element and a sheet left as it was, until it is told to end.
TEST(UnsavedTextChild, RunsTheProgramWithUnsavedWindows)
{
    if (qEnvironmentVariableIsEmpty(kChildSettings))
        GTEST_SKIP() << "started by UnsavedTextRecovery.ASignalKeepsUnsavedTextAndTheNextStartPutsItBack";
    setSettingsFilePath(qEnvironmentVariable(kChildSettings));
    SaveSetupWizardCompleted(true);
    SaveAskToMakeDefaultCSSEditor(false);
    setUnsavedTextsFolder(qEnvironmentVariable(kChildStore));
    const QDir site(qEnvironmentVariable(kChildSite));
    ProgramStart how;
    how.commandLineFiles = {site.filePath(QStringLiteral("main.css")), site.filePath(QStringLiteral("clean.css"))};
    how.layoutFilePath = site.filePath(QStringLiteral("../layout"));
    how.messageBoxes = false;
    how.quitOnSignals = true;
    std::unique_ptr<frmMain> program = startProgram(how);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.get()));
    StyleSheetDocument *page =
        FrameFileCommands::of(program.get())->OpenFileWindow(site.filePath(QStringLiteral("index.html")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->sheetDocument()->isPageStyleElement());
    StyleSheetDocument *untitled = program->OpenNewStyleSheet(QString());
    ASSERT_NE(untitled, nullptr);
    ASSERT_EQ(program->openDocuments().size(), 4);
    typeAtEnd(program->openDocuments()[0], kSheetTyped);
    typeAtEnd(page, kPageTyped);
    typeAtEnd(untitled, kUntitledTyped);
    for (StyleSheetDocument *window : program->openDocuments())
        ASSERT_EQ(window->IsDirty(), window->GetFile() != site.filePath(QStringLiteral("clean.css")))
            << qPrintable(window->caption());
    std::printf("\nready\n");
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    std::printf("\nended %d\n", code);
    std::fflush(stdout);
}

TEST_F(UnsavedTextRecovery, ASignalKeepsUnsavedTextAndTheNextStartPutsItBack)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const QString siteName = QStringLiteral("site%1").arg(signalNumber);
        QDir().mkpath(tempPath(siteName));
        const QString sheet = writeFile(siteName + QStringLiteral("/main.css"), kSheet);
        const QString clean = writeFile(siteName + QStringLiteral("/clean.css"), kClean);
        const QString page = writeFile(siteName + QStringLiteral("/index.html"), kPage);

        QProcess child;
        childrun::start(child, "UnsavedTextChild.RunsTheProgramWithUnsavedWindows",
                        {{kChildSettings, tempPath(QStringLiteral("child-settings.ini"))},
                         {kChildSite, tempPath(siteName)},
                         {kChildStore, store}});
        QByteArray said;
        ASSERT_TRUE(childrun::hasSaid(child, said, "ready")) << said.toStdString();
        ::kill(pid_t(child.processId()), signalNumber);
        EXPECT_TRUE(childrun::hasSaid(child, said, "ended 0")) << said.toStdString();
        ASSERT_TRUE(childrun::hasEnded(child));

        // The user's files are as they were, and nothing was written beside them.
        EXPECT_EQ(readFile(sheet), kSheet);
        EXPECT_EQ(readFile(clean), kClean);
        EXPECT_EQ(readFile(page), kPage);
        EXPECT_EQ(QDir(tempPath(siteName)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("clean.css"), QStringLiteral("index.html"), QStringLiteral("main.css")}));
        // One text for each changed window; the one without changes keeps nothing.
        ASSERT_EQ(storeFiles().size(), 3) << qPrintable(storeFiles().join(u' '));

        questions.yesNoCancel = {YesNoCancel::Yes};
        start();
        const QString asked = question();
        for (const QString &named : {QStringLiteral("\"%1\"").arg(sheet),
                                     QStringLiteral("the style element of \"%1\"").arg(page),
                                     QStringLiteral("(never saved)")})
            EXPECT_TRUE(asked.contains(named)) << qPrintable(named) << " in " << qPrintable(asked);
        EXPECT_FALSE(asked.contains(clean)) << qPrintable(asked);
        EXPECT_EQ(storeFiles(), QStringList()) << "each text is in its window now";
        EXPECT_EQ(program->openDocuments().size(), 3) << "no empty window beside the texts given back";

        // The sheet: the file as on disk, the unsaved text as one change on it.
        StyleSheetDocument *sheetWindow = windowOf(sheet);
        ASSERT_NE(sheetWindow, nullptr);
        EXPECT_EQ(sheetWindow->GetText(), QString::fromUtf8(kSheet) + kSheetTyped);
        EXPECT_TRUE(sheetWindow->IsDirty());
        press(sheetWindow, Qt::Key_Z);
        EXPECT_EQ(sheetWindow->GetText(), QString::fromUtf8(kSheet)) << "Undo gives back the text on disk";
        press(sheetWindow, Qt::Key_Y);
        press(sheetWindow, Qt::Key_S);
        EXPECT_EQ(readFile(sheet), kSheet + kSheetTyped.toUtf8());

        // The page's style element, saved back into the page.
        StyleSheetDocument *pageWindow = windowOf(page);
        ASSERT_NE(pageWindow, nullptr);
        EXPECT_TRUE(pageWindow->sheetDocument()->isPageStyleElement());
        EXPECT_TRUE(pageWindow->GetText().endsWith(kPageTyped)) << qPrintable(pageWindow->GetText());
        EXPECT_TRUE(pageWindow->IsDirty());
        press(pageWindow, Qt::Key_S);
        EXPECT_EQ(readFile(page), QByteArray(kPage).replace("margin: 0 }", "margin: 0 }" + kPageTyped.toUtf8()));

        // The untitled sheet: a new untitled window with its text.
        StyleSheetDocument *untitled = windowHolding(kUntitledTyped);
        ASSERT_NE(untitled, nullptr);
        EXPECT_EQ(untitled->GetFile(), QString());
        EXPECT_TRUE(untitled->IsDirty());
        stop();
    }
}

TEST_F(UnsavedTextRecovery, NoThrowsTheTextAwayAndCancelKeepsItForTheNextStart)
{
    const QString sheet = writeFile(QStringLiteral("main.css"), kSheet);
    const QString unsavedText = keepChangedSheet(sheet);

    const struct {
        YesNoCancel answer;
        bool keptAfter;
    } rows[] = {{YesNoCancel::Cancel, true}, {YesNoCancel::No, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.answer));
        questions.yesNoCancel = {row.answer};
        start();
        EXPECT_FALSE(question().isEmpty());
        EXPECT_EQ(windowHolding(unsavedText), nullptr);
        EXPECT_EQ(windowOf(sheet), nullptr) << "no window is opened for it";
        EXPECT_EQ(storeFiles().size(), row.keptAfter ? 1 : 0);
        EXPECT_EQ(readFile(sheet), kSheet);
        stop();
    }
    // Nothing left: the next start asks nothing.
    start();
    EXPECT_EQ(question(), QString());
}

TEST_F(UnsavedTextRecovery, AFileChangedOrGoneMeanwhileStillGetsItsText)
{
    const QString changed = writeFile(QStringLiteral("changed.css"), kSheet);
    const QString gone = tempPath(QStringLiteral("gone.css"));
    for (const QString &path : {changed, gone})
        keepChangedSheet(path);
    writeFile(QStringLiteral("changed.css"), kClean);

    questions.yesNoCancel = {YesNoCancel::Yes};
    start();
    EXPECT_TRUE(question().contains(QStringLiteral("\"%1\"\n        the file is gone: opens as \"gone.css "
                                                   "(unsaved text)\"")
                                        .arg(gone)))
        << qPrintable(question());
    EXPECT_FALSE(question().contains(changed + QStringLiteral("\"\n        the file is gone")));

    // The changed file: its new text on disk is one Undo away.
    StyleSheetDocument *changedWindow = windowOf(changed);
    ASSERT_NE(changedWindow, nullptr);
    EXPECT_EQ(changedWindow->GetText(), QString::fromUtf8(kSheet) + kSheetTyped);
    EXPECT_TRUE(changedWindow->IsDirty());
    press(changedWindow, Qt::Key_Z);
    EXPECT_EQ(changedWindow->GetText(), QString::fromUtf8(kClean));

    // The gone file: a new untitled window that says where its text came from, saved where the user says.
    StyleSheetDocument *goneWindow = nullptr;
    for (StyleSheetDocument *window : program->openDocuments())
        if (window->caption() == QStringLiteral("gone.css (unsaved text)"))
            goneWindow = window;
    ASSERT_NE(goneWindow, nullptr);
    EXPECT_EQ(goneWindow->GetFile(), QString());
    EXPECT_EQ(goneWindow->GetText(), QString::fromUtf8(kSheet) + kSheetTyped);
    EXPECT_TRUE(goneWindow->IsDirty());
    EXPECT_FALSE(QFile::exists(gone)) << "nothing is written before the user saves";
    questions.saveNames = {gone};
    press(goneWindow, Qt::Key_S);
    EXPECT_EQ(readFile(gone), kSheet + kSheetTyped.toUtf8());
    EXPECT_EQ(storeFiles(), QStringList());
}

TEST_F(UnsavedTextRecovery, ADamagedRecordIsSaidAndTheOthersAreStillOffered)
{
    const QString sheet = writeFile(QStringLiteral("main.css"), kSheet);
    const QString unsavedText = keepChangedSheet(sheet);
    const QByteArray whole = readFile(QDir(store).filePath(storeFiles().value(0)));
    writeFile(QStringLiteral("store/unsaved-1-1-1"), whole.left(whole.size() - 4));

    questions.yesNoCancel = {YesNoCancel::Yes};
    start();
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(u'\n'));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("is damaged"))) << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains(QDir(store).filePath(QStringLiteral("damaged-1-1-1"))))
        << qPrintable(messages[0]);
    StyleSheetDocument *window = windowOf(sheet);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetText(), unsavedText);
    EXPECT_EQ(storeFiles(), QStringList{QStringLiteral("damaged-1-1-1")}) << "kept for the user, never offered";
    stop();
    start();
    EXPECT_TRUE(messages.isEmpty()) << "said once";
    EXPECT_EQ(question(), QString());
}

TEST_F(UnsavedTextRecovery, AnExitThatAsksKeepsNothing)
{
    const QString sheet = writeFile(QStringLiteral("main.css"), kSheet);
    start(sheet);
    typeAtEnd(active(), kSheetTyped);
    ASSERT_TRUE(active()->IsDirty());
    // "Don't save", then File > Exit.
    withModalDialog(
        [](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::No)->click();
        },
        [&] { trigger("miFExit"); });
    QTRY_VERIFY_WITH_TIMEOUT(!program->isVisible(), 30000);
    EXPECT_EQ(storeFiles(), QStringList());
    EXPECT_EQ(readFile(sheet), kSheet);
}

TEST_F(UnsavedTextRecovery, TheFirstRunQuestionsComeOverTheTextPutBack)
{
    const QString sheet = writeFile(QStringLiteral("main.css"), kSheet);
    const QString unsavedText = keepChangedSheet(sheet);
    SaveSetupWizardCompleted(false);
    SaveAskToMakeDefaultCSSEditor(true);
    questions.yesNoCancel = {YesNoCancel::Yes};
    // Each window that waits on an answer is noted with whether the text was back in its window by then, and
    // closed (the wizard cancelled, the question put off).
    QStringList shown;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The program is still starting: its frame is the one found as the main form.
            bool back = false;
            if (frmMain *frame = GetMainForm())
                for (StyleSheetDocument *window : frame->openDocuments())
                    back = back || (window->GetFile() == sheet && window->GetText() == unsavedText);
            shown << QString::fromLatin1(modal->metaObject()->className())
                         + (back ? QStringLiteral(" over the text")
                                                                       : QStringLiteral(" before the text"));
            modal->close();
        }
    });
    closer.start();
    start();
    closer.stop();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmWelcomeWizard over the text"),
                                  QStringLiteral("dlgDefaultCSSEditor over the text")}));
    ASSERT_EQ(program->openDocuments().size(), 1) << "the cancelled wizard adds no empty window";
    EXPECT_EQ(program->openDocuments().first()->GetText(), unsavedText);
}
