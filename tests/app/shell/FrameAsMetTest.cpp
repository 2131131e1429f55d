// The frame as a user meets it, through the program as main() builds it: the save question's safe default, the
// tab and title that show which sheet holds unsaved changes, commands that are disabled while they have nothing
// to act on, failures that say what failed, the access keys of the menus and the first window on real screens.

#include "ProgramFixture.h"

#include <QDir>
#include <QScreen>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QLabel>
#include <QTabBar>

#include "document/GoToLineDialog.h"
#include "platform/AccessKeys.h"
#include "platform/BrowserLauncher.h"
#include "platform/DockStudio.h"
#include "shell/CommandDispatch.h"

namespace {

using namespace programtest;

class FrameAsMet : public ProgramFixture
{
protected:
    DockStudio *ds() const { return program->dsMain(); }
    QString tabText() const
    {
        DocumentPane *pane = ds()->activeDocument();
        return pane ? pane->caption() : QString();
    }
    void typeInto(qnStyleSheetWindow *window, const QString &text)
    {
        SourceEditControl *editor = editorOf(window);
        editor->setFocus();
        QTest::keyClicks(editor, text);
        settle();
    }
    // The status bar's notice shows whole: beside the caret position, never under it, and either as it is or
    // shortened in the middle (its start and end shown) with the whole text as its tool tip.
    void expectNoticeWhole() const
    {
        auto *notice = program->statusBar()->findChild<QLabel *>(QStringLiteral("StatusNotice"));
        auto *caret = program->statusBar()->findChild<QLabel *>(QStringLiteral("CaretPosition"));
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(caret, nullptr);
        const QString message = program->statusMessage();
        if (message.isEmpty()) {
            EXPECT_TRUE(notice->text().isEmpty());
            return;
        }
        ASSERT_TRUE(notice->isVisible());
        EXPECT_LE(notice->geometry().right(), caret->geometry().left()) << "the notice runs under the caret position";
        const QString shown = notice->text();
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(shown), notice->contentsRect().width())
            << shown.toStdString();
        if (shown != message) {
            const qsizetype cut = shown.indexOf(QChar(0x2026));
            ASSERT_GT(cut, 0) << shown.toStdString();
            EXPECT_TRUE(message.startsWith(shown.left(cut))) << shown.toStdString();
            EXPECT_TRUE(message.endsWith(shown.mid(cut + 1))) << shown.toStdString();
        }
        EXPECT_EQ(notice->toolTip(), message);
    }
};

// ---- unsaved changes ----------------------------------------------------------------------------

TEST_F(FrameAsMet, EnterOnTheSaveQuestionSavesTheSheet)
{
    start();
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    typeInto(window, QStringLiteral("x"));
    const QString path = tempPath(QStringLiteral("kept.css"));
    questions.saveNames.push_back(path);

    bool yesIsDefault = false;
    withModalDialog(
        [&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_NE(box, nullptr);
            yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
            QTest::keyClick(box, Qt::Key_Return);
        },
        [&] { trigger("miFCloseWindow"); });

    EXPECT_TRUE(yesIsDefault);
    EXPECT_EQ(readFile(path), QByteArray("x")) << "Enter answers Yes: the sheet is saved, not thrown away";
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().isEmpty(); }, 30000));
}

TEST_F(FrameAsMet, TheTabAndTitleNameTheActiveSheetAndMarkItWhileUnsaved)
{
    start();
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tabText(), "style_sheet_1.css");
    EXPECT_EQ(program->windowTitle(), "style_sheet_1.css - Quenlith 3.5");

    typeInto(window, QStringLiteral("p {}"));
    EXPECT_EQ(tabText(), "style_sheet_1.css*");
    EXPECT_EQ(program->windowTitle(), "style_sheet_1.css* - Quenlith 3.5");

    const QString path = tempPath(QStringLiteral("site.css"));
    questions.saveNames.push_back(path);
    trigger("miFSave");
    ASSERT_EQ(readFile(path), QByteArray("p {}"));
    EXPECT_EQ(tabText(), "site.css");
    EXPECT_EQ(program->windowTitle(), "site.css - Quenlith 3.5");

    // A second sheet: the title follows the one in front, each tab keeps its own mark.
    program->OpenNewStyleSheet(QStringLiteral("a {}"));
    settle();
    EXPECT_EQ(program->windowTitle(), "style_sheet_2.css* - Quenlith 3.5");
    QStringList tabs;
    for (DocumentPane *pane : ds()->documents())
        tabs << pane->caption();
    EXPECT_EQ(tabs, (QStringList{"site.css", "style_sheet_2.css*"}));

    // With every sheet closed the title is the program's alone.
    for (StyleSheetDocument *document : program->openDocuments())
        document->SetIsDirty(false);
    trigger("miFCloseWindow");
    trigger("miFCloseWindow");
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->windowTitle() == "Quenlith 3.5"; }, 30000));
}

// ---- what can act -------------------------------------------------------------------------------

// With no sheet open, and after every change of the sheet in front: FrontWindowCommandsTest.cpp.

TEST_F(FrameAsMet, ABrowserSlotWithoutItsBrowserIsDisabled)
{
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("NetscapeLocation"), tempPath(QStringLiteral("gone")));
    start();
    EXPECT_FALSE(tool("miPPreviewInNS")->isEnabled()) << "no browser where the slot's browser should be";
    EXPECT_TRUE(tool("miPPreviewInOpera")->isEnabled()) << "the test's stand-in opera is on the PATH";

    // Set a browser for the slot (as Manage Preview Browsers does): the slot can act at the next command.
    const QString browser = writeFile(QStringLiteral("seamonkey"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("NetscapeLocation"), browser);
    trigger("miFNew");
    EXPECT_TRUE(tool("miPPreviewInNS")->isEnabled());
}

// ---- failures say what failed -------------------------------------------------------------------

TEST_F(FrameAsMet, GoToALineBeyondTheSheetSaysSoUntilTheNextCommand)
{
    const QString sheet = writeFile(QStringLiteral("three.css"), "a {}\nb {}\nc {}\n");
    start(sheet);
    // Each answer's notice stays until the next command: a line that exists clears the one before.
    struct Case {
        const char *entry;
        const char *message;
    };
    const Case cases[] = {
        {"9999", "There is no line 9999: the style sheet has 4 lines."},
        {"abc", "\"abc\" is not a line number."},
        {"2", ""},
    };
    for (const Case &c : cases) {
        withModalDialog(
            [&](QDialog *dialog) {
                auto *box = qobject_cast<dlgGotoLine *>(dialog);
                ASSERT_NE(box, nullptr);
                box->lineNumberEdit()->setText(QString::fromLatin1(c.entry));
                QTest::keyClick(box->lineNumberEdit(), Qt::Key_Return);
            },
            [&] { trigger("miEGotoLine"); });
        EXPECT_EQ(program->statusMessage(), QString::fromUtf8(c.message)) << c.entry;
        expectNoticeWhole();
    }
    EXPECT_EQ(editorOf(active())->caretLine(), 1);
}

TEST_F(FrameAsMet, HelpThatNoBrowserCanShowSaysSo)
{
    start();
    // The real opener of pages, and a desktop opener that finds no browser (as xdg-open reports it).
    installBrowserLauncher();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    QFile opener(QDir(bin.path()).filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    // The frame at the smallest size a user is likely to give it: the notice, which names the page's path, is
    // longer than the room beside the caret position.
    program->showNormal();
    program->resize(800, 600);
    settle(200);
    trigger("miHManualContents");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program->statusMessage().isEmpty(); }, 10000));
    const QString message = program->statusMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("could not be opened"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("no browser"))) << message.toStdString();
    expectNoticeWhole();
    // It stays: a menu item's passing tip over it takes nothing away.
    QStatusTipEvent tip(QStringLiteral("Opens the manual"));
    QApplication::sendEvent(program.get(), &tip);
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(program.get(), &gone);
    settle();
    EXPECT_EQ(program->statusMessage(), message);
    expectNoticeWhole();
    qputenv("PATH", path);
}

// ---- keyboard -----------------------------------------------------------------------------------

TEST_F(FrameAsMet, EveryMenuItemHasAnAccessKeyOfItsOwnInItsMenu)
{
    start();
    // Two sheets and two recent files, so the lists the frame fills hold items too.
    program->OpenNewStyleSheet(QString());
    ListTool *recent = ds()->listTool(QStringLiteral("MRUFileList"));
    ASSERT_NE(recent, nullptr);
    recent->addEntry(tempPath(QStringLiteral("one & two.css")), tempPath(QStringLiteral("one & two.css")), 1);
    recent->addEntry(tempPath(QStringLiteral("three.css")), tempPath(QStringLiteral("three.css")), 1);
    settle();

    QList<QChar> bar;
    for (QAction *action : ds()->menuBar()->actions()) {
        const QChar key = accessKeyOf(action->text());
        EXPECT_FALSE(key.isNull()) << action->text().toStdString();
        EXPECT_FALSE(bar.contains(key)) << action->text().toStdString();
        bar << key;
    }
    // Each menu on its own, the menu bar's, the editor's context menu and the palettes' menus alike: a key is
    // unique among the items shown together.
    int menus = 0;
    for (QMenu *menu : program->findChildren<QMenu *>()) {
        // A toolbar's overflow shows the tools that do not fit, as on the toolbar.
        if (menu->parent() && menu->parent()->objectName() == QLatin1String("qt_toolbar_ext_button"))
            continue;
        emit menu->aboutToShow();  // the window list fills itself as its menu opens
        const std::string where = (menu->objectName() + QLatin1Char('/') + menu->title()).toStdString();
        QList<QChar> keys;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QChar key = accessKeyOf(action->text());
            EXPECT_FALSE(key.isNull()) << where << " > " << action->text().toStdString();
            EXPECT_FALSE(keys.contains(key)) << where << " > " << action->text().toStdString() << " repeats "
                                             << QString(key).toStdString();
            keys << key;
        }
        ++menus;
    }
    EXPECT_GT(menus, 20);
}

// Whichever way an editor is chosen, the Editors list of the Properties palette marks the one shown.
TEST_F(FrameAsMet, ThePropertiesMenuMarksTheEditorItShowsInTheEditorsList)
{
    start(writeFile(QStringLiteral("marks.css"), "h1 {\n  color: red;\n}\n"));
    auto *list = program->findChild<QListWidget *>(QStringLiteral("EditorSelector"));
    ASSERT_NE(list, nullptr);
    for (QAction *action : ds()->menu(QStringLiteral("mnuProps"))->actions()) {
        const QString name = action->text().remove(QLatin1Char('&'));
        action->trigger();
        settle();
        ASSERT_NE(list->currentItem(), nullptr) << name.toStdString();
        EXPECT_EQ(list->currentItem()->text(), name);
    }
}

// Maximised at exit, maximised at the next start. Under a window manager (scripts/look.sh runs openbox) the frame
// then fills the screen's work area; the test display of the other runs has none, and only the state shows there.
TEST_F(FrameAsMet, AFrameMaximisedAtExitOpensMaximised)
{
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("Maximized"), QStringLiteral("False"));
    start();
    ASSERT_FALSE(program->isMaximized());
    program->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->isMaximized(); }, 10000));
    program->close();
    ASSERT_FALSE(program->isVisible());
    EXPECT_EQ(GetSetting(QStringLiteral("Settings"), QStringLiteral("Maximized")), QStringLiteral("True"));
    program.reset();
    settle();

    start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->isMaximized(); }, 10000));
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect area = program->screen()->availableGeometry();
        const QRect inner = area.adjusted(8, 8, -8, -8);
        EXPECT_TRUE(QTest::qWaitFor([&] { return program->frameGeometry().contains(inner); }, 10000))
            << program->frameGeometry().width() << "x" << program->frameGeometry().height() << " on " << area.width()
            << "x" << area.height();
    }
}

// ---- the first window ---------------------------------------------------------------------------

struct ScreenCase {
    int width;
    int height;
};

class FirstWindow : public FrameAsMet, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The caption a dock window shows is whole when the title area left of its buttons holds it.
    static bool captionWhole(QDockWidget *dock)
    {
        int right = dock->width();
        for (QAbstractButton *button : dock->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (button->isVisible())
                right = qMin(right, button->x());
        const int margin = dock->style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
        return dock->fontMetrics().horizontalAdvance(dock->windowTitle()) + 2 * margin <= right;
    }
};

TEST_P(FirstWindow, FillsMostOfTheScreenWithEveryPaletteCaptionWhole)
{
    const ScreenCase screen = GetParam();
    firstStartArea = QRect(0, 0, screen.width, screen.height);
    const QString sheet = writeFile(QStringLiteral("first.css"), "h1 {\n  color: red;\n}\n");
    start(sheet);
    // A first start asks for a maximised frame over most of the screen. The test display is smaller than the
    // screens it stands for, and a window manager may not maximise a window before it is mapped: the frame is
    // looked at as it then is, at its normal size.
    EXPECT_TRUE(firstStartArea.contains(program->normalGeometry()));
    program->showNormal();
    settle(200);

    EXPECT_GE(program->width(), screen.width * 8 / 10);
    EXPECT_GE(program->height(), screen.height * 8 / 10);
    EXPECT_TRUE(firstStartArea.contains(program->geometry()));

    for (QDockWidget *dock : program->findChildren<QDockWidget *>()) {
        if (!dock->isVisible() || dock->visibleRegion().isEmpty())
            continue;  // a tab behind another shows its caption on its tab
        EXPECT_TRUE(captionWhole(dock)) << dock->windowTitle().toStdString() << " in " << dock->width() << " px";
    }
    for (QTabBar *tabs : program->findChildren<QTabBar *>()) {
        if (!tabs->isVisible() || tabs->parent() != program.get())
            continue;
        // The tab in front shows its caption whole (the others may scroll, as their captions follow the caret).
        const int i = tabs->currentIndex();
        EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
            << tabs->tabText(i).toStdString();
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
    }

    // The text has room, and so has the preview page.
    QWidget *text = editorOf(active());
    EXPECT_GE(text->height(), program->height() / 4) << "the sheet's text is " << text->height() << " px tall";
    QDockWidget *preview = ds()->dockWindow(QStringLiteral("dwPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->height(), 8 * program->fontMetrics().height());
}

TEST_P(FirstWindow, TheTextKeepsItsWidthWhicheverPropertyEditorIsShown)
{
    const ScreenCase screen = GetParam();
    firstStartArea = QRect(0, 0, screen.width, screen.height);
    const QString sheet = writeFile(QStringLiteral("wide.css"), "h1 {\n  color: red;\n}\n");
    start(sheet);
    program->showNormal();
    settle(200);
    QWidget *area = program->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    const int width = area->width();
    for (QAction *action : ds()->menu(QStringLiteral("mnuProps"))->actions()) {
        action->trigger();
        settle();
        EXPECT_EQ(area->width(), width) << action->text().toStdString();
    }
}

// The palettes of the right-hand column at the frame's first size, in each shipped layout (Standard is the
// arrangement a first start makes): every property editor shows its controls without sideways scrolling, the
// Text Style editor a first start shows is whole, and so are the support watcher's browser slots below it.
TEST_P(FirstWindow, TheRightColumnShowsItsEditorsAndTheWatcherWholeInEveryLayout)
{
    const ScreenCase screen = GetParam();
    firstStartArea = QRect(0, 0, screen.width, screen.height);
    start(writeFile(QStringLiteral("fit.css"), "h1 {\n  color: red;\n  text-decoration: underline;\n}\n"));
    program->showNormal();
    settle(200);

    auto *editors = program->findChild<QScrollArea *>(QStringLiteral("Editors"));
    ASSERT_NE(editors, nullptr);
    QWidget *watcher = ds()->hostedForm(QStringLiteral("dwBrowserSupport"));
    ASSERT_NE(watcher, nullptr);
    for (const char *layout : {"miWUseStandardLayout", "miWUseEditLayout", "miWUseDesignLayout"}) {
        trigger(layout);
        settle(200);
        for (QAction *action : ds()->menu(QStringLiteral("mnuProps"))->actions()) {
            action->trigger();
            settle();
            const std::string name = layout + std::string(": ") + action->text().remove(QLatin1Char('&')).toStdString();
            EXPECT_LE(editors->widget()->minimumSizeHint().width(), editors->viewport()->width()) << name;
            EXPECT_FALSE(editors->horizontalScrollBar()->isVisible()) << name;
            if (action->objectName() == QLatin1String("miPropsTextStyle"))
                EXPECT_FALSE(editors->verticalScrollBar()->isVisible())
                    << name << " needs " << editors->widget()->minimumSizeHint().height() << " px, has "
                    << editors->viewport()->height();
        }
        if (!watcher->isVisible())
            continue;
        auto *slotArea = watcher->findChild<QScrollArea *>();
        ASSERT_NE(slotArea, nullptr);
        EXPECT_FALSE(slotArea->verticalScrollBar()->isVisible())
            << layout << ": the watcher's slots need "
            << slotArea->widget()->heightForWidth(slotArea->viewport()->width()) << " px, have "
            << slotArea->viewport()->height();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstWindow, ::testing::Values(ScreenCase{1366, 768}, ScreenCase{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenCase> &info) {
                             return QStringLiteral("%1x%2").arg(info.param.width).arg(info.param.height).toStdString();
                         });

} // namespace
