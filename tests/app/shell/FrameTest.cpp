/*
 * Exercises the main frame through its DockStudio docking layer. It covers the menu bar, five
 * toolbars and seven dock windows the frame builds, and how tool clicks, combo edits and
 * recent-file picks come out as toolClick and comboChange signals. It also covers showing and
 * hiding palettes, the named work layouts, saving and restoring the layout file, and document
 * windows with their activation order and close questions. FrameFixture supplies frame, ds() for
 * the docking layer and settle() for letting queued events run, and tests rebuild the frame with
 * makeFrame to simulate a restart. The local helpers sort dock names so comparisons do not depend
 * on the order a layout shows the docks in.
 */
#include "FrameFixture.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

#include "shell/CommandDispatch.h"
#include "shell/CommandTable.h"
#include "shell/FrameFileCommands.h"
#include "shell/RecentFiles.h"
#include "shell/ObjectLookup.h"
#include "shell/PaletteInterfaces.h"
#include "shell/StyleSheetDocument.h"

namespace {

// These are the seven dock names every visibility check walks; a dock not in this list is never
// reported by visibleDocks.
const QStringList kDockNames = {"dwPropertiesEditor", "dwSelectorsEditor", "dwPreview",      "dwPreviewRule",
                                "dwInfo",             "dwCompatibility",   "dwBrowserSupport"};
// The toolbars in the order the docking layer numbers them, from command bar 2 onward, after the
// menu.
const QStringList kToolbars = {"Standard", "Basic Properties", "Text Editing", "Special", "Palettes"};

// Returns the visible docks among kDockNames in sorted order, so the result compares equal to
// sorted(expected) whatever order a layout uses.
QStringList visibleDocks(DockStudio *ds)
{
    QStringList names;
    for (const QString &name : kDockNames)
        if (ds->isDockWindowVisible(name))
            names << name;
    names.sort();
    return names;
}

// Takes the list by value and sorts the copy, leaving the caller's constant list untouched.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// ---- the frame's design -------------------------------------------------------------------------

TEST_F(FrameFixture, OpensWithTheMenuBarFiveToolbarsAndSevenDockWindows)
{
    EXPECT_EQ(frame->windowTitle(), "Quenlith 3.5");
    // Command bars are numbered from 1: bar 1 is the menu, of kind 0, and bars 2 to 6 are the
    // toolbars, of kind 1.
    ASSERT_EQ(ds()->commandBarCount(), 6);
    EXPECT_EQ(ds()->commandBarName(1), "Menu");
    EXPECT_EQ(ds()->commandBarKind("Menu"), 0);
    for (int i = 0; i < kToolbars.size(); ++i) {
        EXPECT_EQ(ds()->commandBarName(i + 2), kToolbars.at(i));
        EXPECT_EQ(ds()->commandBarKind(kToolbars.at(i)), 1);
        EXPECT_TRUE(ds()->isCommandBarVisible(kToolbars.at(i)));
    }
    // The menu captions keep their ampersand mnemonics, because the comparison is against the raw
    // action texts.
    const QStringList menus = {"&File", "&Edit", "S&tatement", "P&roperties", "&Style", "&Preview", "&Window",
                               "Wi&zard", "&Help"};
    QStringList shown;
    for (QAction *action : ds()->menuBar()->actions())
        shown << action->text();
    EXPECT_EQ(shown, menus);

    // Without a layout file every palette is shown in the standard arrangement.
    EXPECT_EQ(visibleDocks(ds()), sorted(kDockNames));
}

TEST_F(FrameFixture, EachDockWindowHostsItsPaletteUnderItsDesignCaption)
{
    struct Row {
        const char *dock, *caption, *form;
    };
    const Row rows[] = {
        {"dwSelectorsEditor", "Statement List", "qnSelectorPalette"},
        {"dwPropertiesEditor", "Properties", "qnPropertiesEditor"},
        {"dwBrowserSupport", "Support Watcher: Type Selector", "fwCompatabilityBar"},
        // The compatibility palette captions its dock window anew with its first page.
        {"dwCompatibility", "Compatibility: Contents", "frmCompatability"},
        {"dwInfo", "Info: Contents", "frmInfo"},
        {"dwPreview", "Quenlith Preview", "frmPreview"},
        {"dwPreviewRule", "Preview Current Rule", "fwRulePreview"},
    };
    // Before OpenPalettes no form is hosted, so GetFloatingWindow returns null for every dock.
    for (const Row &row : rows)
        EXPECT_EQ(frame->GetFloatingWindow(row.dock), nullptr) << "nothing is hosted before the palettes open";
    frame->OpenPalettes();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.dock);
        DockWindow *window = ds()->dockWindow(row.dock);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), row.dock);
        EXPECT_EQ(window->windowTitle(), row.caption);
        QWidget *form = frame->GetFloatingWindow(row.dock);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), row.form);
        // Each form is reached three ways (by dock name, through FindEditor and through
        // FindLoadedForm), and all three must return the same widget.
        EXPECT_EQ(frame->FindEditor(row.form), form);
        EXPECT_EQ(FindLoadedForm(row.form), form);
    }
    // The stand-ins answer their palettes' calls.
    EXPECT_NE(frame->palette<PropertiesPalette>("dwPropertiesEditor"), nullptr);
    EXPECT_NE(frame->palette<PreviewPalette>("dwPreview"), nullptr);
    // palette<T> returns null when the hosted form does not implement T; the info dock's form is
    // not a PreviewPalette.
    EXPECT_EQ(frame->palette<PreviewPalette>("dwInfo"), nullptr);
}

TEST_F(FrameFixture, ToolsAreFoundByTheirExactName)
{
    struct Row {
        const char *name, *caption;
        ToolKind kind;
    };
    const Row rows[] = {
        {"miFSave", "&Save", ToolKind::Button},
        {"miFoBold", "&Bold", ToolKind::Check},
        {"cbBPFontFamily", "Font Family", ToolKind::Combo},
        {"MRUFileList", "(List of Recently Used Files)", ToolKind::List},
        {"miColor", "Text &Color...", ToolKind::Colour},
        {"miSNewStatement", "New State&ment...", ToolKind::DropDown},
        {"miWUseDesignLayout", "&Designer Layout", ToolKind::Button},
        {"miHStandardsBlog", "&Standards", ToolKind::Button},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QAction *action = ds()->tool(row.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), row.name);
        EXPECT_EQ(action->text(), row.caption);
        EXPECT_EQ(ds()->toolKind(row.name), row.kind);
    }
    // Tool lookup is case-sensitive: the lowercase and uppercase spellings of miFSave find
    // nothing.
    EXPECT_EQ(ds()->tool("mifsave"), nullptr);
    EXPECT_EQ(ds()->tool("MIFSAVE"), nullptr);
    // For an unknown tool name, setToolEnabled returns false instead of creating the tool.
    EXPECT_FALSE(ds()->setToolEnabled("miNoSuchTool", false));
    EXPECT_EQ(ds()->tool("miFoFont")->toolTip(), "Font Family...");
    EXPECT_EQ(ds()->tool("miFSaveAll")->toolTip(), "Save All");
    // A tool that waits for its operation says why.
    EXPECT_EQ(ds()->tool("miFSaveAs")->toolTip(),
              "Save As... (comes in a later version: opening and saving from the frame)");
}

TEST_F(FrameFixture, EveryToolOfTheTableIsReachableFromAMenuOrToolbar)
{
    // Collects the action names of every menu and toolbar found under the frame; findChildren
    // searches the whole tree below the frame.
    QSet<QString> placed;
    const QList<QWidget *> containers = frame->findChildren<QWidget *>();
    for (QWidget *container : containers) {
        if (!qobject_cast<QMenu *>(container) && !qobject_cast<QToolBar *>(container))
            continue;
        for (QAction *action : container->actions())
            placed.insert(action->objectName());
    }
    QSet<QString> names;
    for (const CommandTool &tool : commandTools()) {
        // The names set catches a tool listed twice in commandTools(), and the placed check
        // catches a tool that no menu or toolbar holds.
        EXPECT_FALSE(names.contains(tool.name)) << "listed twice: " << tool.name;
        names.insert(tool.name);
        EXPECT_TRUE(placed.contains(tool.name)) << "on no menu or toolbar: " << tool.name;
    }
}

TEST_F(FrameFixture, BasicPropertiesBarHoldsItsToolsByPosition)
{
    const QStringList expected = {"miFoLeft",       "miFoRight", "miFoCenter",   "miFoJustify",
                                  "miFoBold",       "miFoItalic", "miFoUnderline", "cbBPFontFamily",
                                  "miFoFont",       "cbBPFontSize", "miColor",     "miBackgroundColor"};
    // Positions start at 1. Position 13, one past the twelve tools, gives an empty name rather
    // than failing.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ds()->commandBarTool("Basic Properties", i + 1), expected.at(i)) << "position " << i + 1;
    EXPECT_EQ(ds()->commandBarTool("Basic Properties", 13), "");
    // A colour tool reads -1 until a colour is set, then reads back the integer it was given. A
    // tool that is not a colour tool refuses setToolColour.
    EXPECT_EQ(ds()->toolColour("miColor"), -1);
    EXPECT_TRUE(ds()->setToolColour("miColor", 0x0000FF));
    EXPECT_EQ(ds()->toolColour("miColor"), 0x0000FF);
    EXPECT_FALSE(ds()->setToolColour("miFSave", 0x0000FF)) << "not a colour tool";
}

// ---- clicks -------------------------------------------------------------------------------------

TEST_F(FrameFixture, ACheckableToolReportsItsStateFromBeforeTheClick)
{
    frame->OpenNewStyleSheet(QString());  // the Style tools act on an open sheet only
    QList<int> seen;
    // The handler reads the check state while toolClick is being emitted, so it records the state
    // the tool held when it was clicked.
    QObject::connect(ds(), &DockStudio::toolClick, frame.get(), [&](const QString &name) {
        if (name == "miFoBold")
            seen << ds()->toolChecked(name);
    });
    auto *button = qobject_cast<QToolButton *>(
        ds()->toolbar("Basic Properties")->widgetForAction(ds()->tool("miFoBold")));
    ASSERT_NE(button, nullptr);

    // A click emits toolClick but never toggles the state; only setToolChecked changes it. The
    // handler therefore sees 0 here, then 1 after setToolChecked, then 1 again for trigger, giving
    // {0, 1, 1}.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ds()->toolChecked("miFoBold"), 0) << "the click itself must not tick the tool";
    EXPECT_FALSE(button->isChecked());

    ds()->setToolChecked("miFoBold", 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ds()->toolChecked("miFoBold"), 1);
    EXPECT_TRUE(button->isChecked());

    ds()->tool("miFoBold")->trigger();  // as the Style menu does it
    EXPECT_EQ(ds()->toolChecked("miFoBold"), 1);
    EXPECT_EQ(seen, (QList<int>{0, 1, 1}));
}

TEST_F(FrameFixture, AHandlerSetsTheCheckStateAfterReadingIt)
{
    frame->OpenNewStyleSheet(QString());  // the Style tools act on an open sheet only
    // The docking layer alone: the frame's own dispatcher stays out of it.
    QObject::disconnect(ds(), nullptr, frame->commandDispatch(), nullptr);
    QObject::connect(ds(), &DockStudio::toolClick, frame.get(), [&](const QString &name) {
        // Reads the state and writes its opposite. A trigger does not toggle by itself, so the
        // 0→1→0 sequence below comes from this handler alone.
        ds()->setToolChecked(name, ds()->toolChecked(name) ? 0 : 1);
    });
    ds()->tool("miFoBold")->trigger();
    EXPECT_EQ(ds()->toolChecked("miFoBold"), 1);
    ds()->tool("miFoBold")->trigger();
    EXPECT_EQ(ds()->toolChecked("miFoBold"), 0);
}

TEST_F(FrameFixture, OnlyTheUsersComboEditsAreReported)
{
    frame->OpenNewStyleSheet(QString());  // the Style tools act on an open sheet only
    QSignalSpy spy(ds(), &DockStudio::comboChange);
    // These three are changes made by the program: none of them emits comboChange, and emptying
    // the list leaves the edit text as it was.
    ds()->setComboText("cbBPFontSize", "12px");
    ds()->clearComboList("cbBPFontSize");
    ds()->addComboEntry("cbBPFontSize", "14px");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(ds()->comboText("cbBPFontSize"), "12px") << "refilling the list keeps the text";

    QComboBox *combo = ds()->comboBox("cbBPFontSize");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "2em");
    EXPECT_EQ(spy.count(), 0) << "nothing until the edit is confirmed";
    // Return confirms the edit, producing one comboChange whose first two arguments are the tool
    // name and the typed text.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "cbBPFontSize");
    EXPECT_EQ(spy.at(0).at(1).toString(), "2em");

    QCoreApplication::processEvents();   // the Enter is over: its own activation of the combo is not reported
    combo->textActivated("14px");  // a pick from the list
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(1).toString(), "14px");
}

TEST_F(FrameFixture, TypedComboTextIsReportedOnceForTheDocumentItWasTypedIn)
{
    frame->OpenNewStyleSheet(QString());
    DocumentPane *typedIn = ds()->activeDocument();
    frame->OpenNewStyleSheet(QString());
    DocumentPane *other = ds()->activeDocument();
    ASSERT_TRUE(typedIn && other && typedIn != other);
    typedIn->activate();
    settle();
    QSignalSpy spy(ds(), &DockStudio::comboChange);
    QComboBox *combo = ds()->comboBox("cbBPFontSize");
    // Clicks into the line edit first so it holds the focus, then replaces its whole text. The
    // text is reported only once the focus leaves for another document.
    const auto type = [&](const QString &text) {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(combo->lineEdit()->hasFocus());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
    };

    // The field's own list over it is not another control.
    type("3em");
    // Opening and closing the combo's own popup must not count as leaving the field.
    combo->showPopup();
    settle();
    combo->hidePopup();
    settle();
    EXPECT_EQ(spy.count(), 0);
    // Nor is a question the program puts up over everything (a file changed outside, to be reloaded): the text
    // stays typed until the field is left, so the question is asked about the sheet as it stands.
    {
        // A modal dialog taking the focus does not report the typed text either: the count is 0
        // while the dialog is up and after it is destroyed at the end of the block.
        QDialog question(frame.get());
        question.setModal(true);
        auto *answer = new QPushButton("OK", &question);
        question.show();
        question.activateWindow();
        answer->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), answer);
        EXPECT_EQ(spy.count(), 0);
    }
    settle();
    EXPECT_EQ(spy.count(), 0);
    // Another document to the front: the text goes with the document it was typed in, once.
    other->activate();
    settle();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toString(), "3em");
    EXPECT_EQ(spy.at(0).at(2).value<DocumentPane *>(), typedIn);

    // Escape takes the typed text back: the field shows what it showed, and leaving it reports nothing.
    ds()->setComboText("cbBPFontSize", "12px");
    type("4em");
    // Escape puts back the text shown before typing, 12px, and drops the typed text, so the next
    // switch of documents leaves the count at 1.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), "12px");
    typedIn->activate();
    settle();
    EXPECT_EQ(spy.count(), 1);

    // What the program puts into the field meanwhile (a refresh of the views) leaves the typed text in it, and
    // leaving the field reports the typed text, once.
    type("5em");
    // While typed text is pending, setComboText does not overwrite it. Leaving the field reports
    // 5em once, again against typedIn.
    ds()->setComboText("cbBPFontSize", "14px");
    EXPECT_EQ(combo->currentText(), "5em");
    other->activate();
    settle();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(1).toString(), "5em");
    EXPECT_EQ(spy.at(1).at(2).value<DocumentPane *>(), typedIn);
}

TEST_F(FrameFixture, TheRecentFilesListReportsTheClickedEntry)
{
    ListTool *list = ds()->listTool("MRUFileList");
    ASSERT_NE(list, nullptr);
    // Each entry is added with the full path as both arguments. A later entry goes to the front of
    // texts().
    list->addEntry("/home/u/a.css", "/home/u/a.css");
    list->addEntry("/home/u/b & c.css", "/home/u/b & c.css");
    EXPECT_EQ(list->texts(), (QStringList{"/home/u/b & c.css", "/home/u/a.css"})) << "new entries go first";

    QMenu *menu = ds()->menu("pOpenStyleSheet");
    ASSERT_NE(menu, nullptr);
    QAction *entry = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().contains("b && c.css"))
            entry = action;
    ASSERT_NE(entry, nullptr) << "entries show in the open menu";

    QSignalSpy spy(ds(), &DockStudio::toolClick);
    // Picking an entry emits toolClick under the list's name, MRUFileList; which entry was picked
    // is read from clickedText afterwards.
    entry->trigger();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "MRUFileList");
    EXPECT_EQ(list->clickedText(), "/home/u/b & c.css");

    // ClearOpenMenu empties the list and also removes its entries from the open menu.
    frame->ClearOpenMenu();
    EXPECT_EQ(list->count(), 0);
    for (QAction *action : menu->actions())
        EXPECT_FALSE(action->text().contains("a.css"));
}

// ---- palettes -----------------------------------------------------------------------------------

TEST_F(FrameFixture, HidePalettesHidesEveryDockWindowAndNothingElse)
{
    frame->OpenNewStyleSheet(QString());
    // HidePalettes touches only dock windows: the toolbars stay visible and the open document
    // stays open.
    frame->HidePalettes();
    EXPECT_TRUE(visibleDocks(ds()).isEmpty());
    for (const QString &bar : kToolbars)
        EXPECT_TRUE(ds()->isCommandBarVisible(bar));
    EXPECT_EQ(ds()->documents().size(), 1);
}

TEST_F(FrameFixture, ShowFloatingWindowFocusesEveryPaletteButTheSupportWatcher)
{
    frame->OpenPalettes();
    frame->OpenNewStyleSheet(QString());
    frame->HidePalettes();
    // The document takes the focus first, so the next check can show that showing the support
    // watcher leaves the focus where it was.
    frame->ActiveDocument()->asWidget()->setFocus();
    QWidget *documentFocus = QApplication::focusWidget();

    // The support watcher is shown without taking the focus, so ActiveEditor stays null.
    frame->ShowFloatingWindow("dwBrowserSupport");
    EXPECT_TRUE(ds()->isDockWindowVisible("dwBrowserSupport"));
    EXPECT_EQ(QApplication::focusWidget(), documentFocus);
    EXPECT_EQ(frame->ActiveEditor(), nullptr);

    // A palette form that takes the focus gets it.
    frame->GetFloatingWindow("dwInfo")->setFocusPolicy(Qt::StrongFocus);
    // With a StrongFocus policy the info form takes the focus when shown and becomes the active
    // editor.
    frame->ShowFloatingWindow("dwInfo");
    EXPECT_TRUE(ds()->isDockWindowVisible("dwInfo"));
    EXPECT_EQ(frame->ActiveEditor(), frame->GetFloatingWindow("dwInfo"));

    frame->ShowFloatingWindow("dwNoSuchWindow");  // changes nothing
    // An unknown dock name is ignored here as well, and GetFloatingWindow returns null for it.
    frame->ChangeBandCaption("dwNoSuchWindow", "x");
    EXPECT_EQ(frame->GetFloatingWindow("dwNoSuchWindow"), nullptr);
}

TEST_F(FrameFixture, ChangeBandCaptionRecaptionsTheDockWindow)
{
    frame->ChangeBandCaption("dwInfo", "Info: Class Selector");
    EXPECT_EQ(ds()->dockWindowCaption("dwInfo"), "Info: Class Selector");
}

TEST_F(FrameFixture, FormsAreFoundByTheirExactName)
{
    frame->OpenPalettes();
    // Form lookup is case-sensitive, like tool lookup. FindLoadedForm also finds the frame itself
    // under frmMain.
    EXPECT_NE(frame->FindEditor("qnPropertiesEditor"), nullptr);
    EXPECT_EQ(frame->FindEditor("qnpropertieseditor"), nullptr);
    EXPECT_EQ(FindLoadedForm("QNPROPERTIESEDITOR"), nullptr);
    EXPECT_TRUE(IsFormLoaded("frmPreview"));
    EXPECT_FALSE(IsFormLoaded("frmTypeAheadOptions"));
    EXPECT_EQ(FindLoadedForm("frmMain"), frame.get());

    // A palette form counts as open even while its dock window is hidden.
    frame->HidePalettes();
    EXPECT_TRUE(frame->IsEditorOpen("qnPropertiesEditor"));
    EXPECT_FALSE(frame->IsEditorOpen("qnNoSuchEditor"));
}

TEST_F(FrameFixture, TheStatusBarHasACaretPositionPanel)
{
    // Panel names are case-sensitive; SetStatusBarText returns false for a name the status bar
    // does not have.
    EXPECT_TRUE(frame->SetStatusBarText("CaretPosition", "Line 1 Col 0"));
    EXPECT_EQ(frame->statusBarText("CaretPosition"), "Line 1 Col 0");
    EXPECT_FALSE(frame->SetStatusBarText("caretposition", "x"));
    EXPECT_FALSE(frame->SetStatusBarText("Other", "x"));
}

TEST_F(FrameFixture, ActiveControlIsATextOrComboBox)
{
    QWidget host;
    auto *edit = new QLineEdit(&host);
    auto *combo = new QComboBox(&host);
    auto *label = new QWidget(&host);
    // A static check on the given widget: true for a line edit or combo box, false for a plain
    // widget or null.
    EXPECT_TRUE(frmMain::GetActiveControl(edit));
    EXPECT_TRUE(frmMain::GetActiveControl(combo));
    EXPECT_FALSE(frmMain::GetActiveControl(label));
    EXPECT_FALSE(frmMain::GetActiveControl(nullptr));
}

// ---- work layouts and toolbars ------------------------------------------------------------------

TEST_F(FrameFixture, WorkLayoutsArrangeThePalettesAndToolbars)
{
    struct Place {
        const char *dock;
        int code;
    };
    // Each row gives a layout name, the docks it leaves visible, the side each listed dock is
    // docked on, and the toolbars it keeps hidden.
    struct Row {
        const char *layout;
        QStringList visible;
        std::vector<Place> places;
        QStringList hiddenBars;
    };
    const Row rows[] = {
        {"Edit",
         {"dwPropertiesEditor", "dwSelectorsEditor"},
         {{"dwPropertiesEditor", DockRight}, {"dwSelectorsEditor", DockRight}},
         {"Basic Properties"}},
        {"Designer",
         {"dwBrowserSupport", "dwPreview", "dwPropertiesEditor", "dwSelectorsEditor"},
         {{"dwPropertiesEditor", DockRight},
          {"dwSelectorsEditor", DockLeft},
          {"dwBrowserSupport", DockRight},
          {"dwPreview", DockBottom}},
         {}},
        {"Standard",
         kDockNames,
         {{"dwPropertiesEditor", DockRight},
          {"dwBrowserSupport", DockRight},
          {"dwSelectorsEditor", DockLeft},
          {"dwInfo", DockLeft},
          {"dwCompatibility", DockLeft},
          {"dwPreview", DockBottom},
          {"dwPreviewRule", DockBottom}},
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.layout);
        // Hiding every toolbar first shows that UseLayout turns the toolbars back on itself, all
        // except the ones the row lists as hidden.
        frame->HideAllToolbars();
        // The rows apply one after another on the same frame, so each layout must hide whatever
        // the previous row left showing.
        frame->UseLayout(row.layout);
        settle();
        EXPECT_EQ(visibleDocks(ds()), sorted(row.visible));
        for (const Place &place : row.places)
            EXPECT_EQ(ds()->dockCode(place.dock), place.code) << place.dock;
        for (const QString &bar : kToolbars)
            EXPECT_EQ(ds()->isCommandBarVisible(bar), !row.hiddenBars.contains(bar)) << bar.toStdString();
        EXPECT_FALSE(ds()->menuBar()->isHidden());
    }
    // After the Standard layout, the compatibility dock shares a tabbed area with the info dock.
    EXPECT_EQ(ds()->tabbedWith("dwCompatibility"), QStringList{"dwInfo"});
}

TEST_F(FrameFixture, AnUnknownLayoutNameOnlyHidesThePalettes)
{
    frame->HideAllToolbars();
    ds()->setCommandBarVisible("Special", true);
    // "edit" in lowercase is not a layout name. UseLayout still hides every palette but leaves the
    // toolbars alone, so only Special, shown just before, remains visible.
    frame->UseLayout("edit");
    EXPECT_TRUE(visibleDocks(ds()).isEmpty());
    for (const QString &bar : kToolbars)
        EXPECT_EQ(ds()->isCommandBarVisible(bar), bar == "Special");
}

TEST_F(FrameFixture, TheStandardLayoutIsTheSameEveryTime)
{
    // Starting from Designer means the first ShowPalettes rearranges a different layout, while the
    // second starts from the first one's result. Both must end with the same dock sides and
    // byte-identical saveState output.
    frame->UseLayout("Designer");
    frame->ShowPalettes();
    settle();
    QList<int> first;
    for (const QString &name : kDockNames)
        first << ds()->dockCode(name);
    const QByteArray firstState = frame->saveState();
    frame->ShowPalettes();
    settle();
    QList<int> second;
    for (const QString &name : kDockNames)
        second << ds()->dockCode(name);
    EXPECT_EQ(first, second);
    EXPECT_EQ(frame->saveState(), firstState);
}

TEST_F(FrameFixture, HidingAllToolbarsLeavesTheMenuBar)
{
    // The menu counts as a command bar, but HideAllToolbars leaves it visible.
    frame->HideAllToolbars();
    for (const QString &bar : kToolbars)
        EXPECT_FALSE(ds()->isCommandBarVisible(bar));
    EXPECT_TRUE(ds()->isCommandBarVisible("Menu"));
    frame->ShowAllToolbars();
    for (const QString &bar : kToolbars)
        EXPECT_TRUE(ds()->isCommandBarVisible(bar));
}

// ---- the layout file ----------------------------------------------------------------------------

TEST_F(FrameFixture, ASavedLayoutIsRestoredInTheNextRun)
{
    frame->UseLayout("Designer");
    // One change of each kind the layout file keeps: the work layout, a hidden toolbar, a dock
    // caption and recent files.
    ds()->setCommandBarVisible("Text Editing", false);
    frame->ChangeBandCaption("dwBrowserSupport", "Support Watcher: Class Selector");
    ListTool *list = ds()->listTool("MRUFileList");
    list->addEntry("/tmp/one.css", "/tmp/one.css");
    list->addEntry("/tmp/two.css", "/tmp/two.css");
    settle();
    QMap<QString, int> codes;
    for (const QString &name : kDockNames)
        codes.insert(name, ds()->dockCode(name));
    const QStringList visible = visibleDocks(ds());
    // After the save, reset destroys the frame, so the next frame can only know what was written
    // to the file.
    ASSERT_TRUE(frame->SaveLayout());
    frame.reset();

    frame = makeFrame();
    // A fresh frame shows all seven docks until OpenLayout reads the saved file.
    EXPECT_EQ(visibleDocks(ds()).size(), 7) << "a new frame starts from its design";
    frame->OpenLayout();
    settle();
    EXPECT_EQ(visibleDocks(ds()), visible);
    for (const QString &name : visible)
        EXPECT_EQ(ds()->dockCode(name), codes.value(name)) << name.toStdString();
    EXPECT_FALSE(ds()->isCommandBarVisible("Text Editing"));
    EXPECT_TRUE(ds()->isCommandBarVisible("Basic Properties"));
    EXPECT_EQ(ds()->dockWindowCaption("dwBrowserSupport"), "Support Watcher: Class Selector");
    EXPECT_EQ(ds()->listTool("MRUFileList")->texts(), (QStringList{"/tmp/two.css", "/tmp/one.css"}));

    // A cleared list stays cleared after a restart.
    frame->ClearOpenMenu();
    // Saving after the clear writes an empty list, which the next run reads back as zero entries.
    ASSERT_TRUE(frame->SaveLayout());
    frame = makeFrame();
    frame->OpenLayout();
    EXPECT_EQ(ds()->listTool("MRUFileList")->count(), 0);
}

// Two instances on one home: each one's files stay in the list, whichever quits last, as the other settings do.
TEST_F(FrameFixture, TwoInstancesKeepEachOthersRecentFiles)
{
    const QString old = tempPath(QStringLiteral("old.css")), a = tempPath(QStringLiteral("a.css")),
                  b = tempPath(QStringLiteral("b.css"));
    // Seeds the stored list with old before either frame reads it, so both frames start from
    // {old}.
    SaveRecentFiles({old});
    frame->OpenLayout();
    std::unique_ptr<frmMain> other = makeFrame();
    other->OpenLayout();

    // Each frame adds only to its own list: the first frame does not see b while both are running.
    FrameFileCommands::of(frame.get())->AddToRecentFiles(a);
    FrameFileCommands::of(other.get())->AddToRecentFiles(b);
    EXPECT_EQ(ds()->listTool("MRUFileList")->texts(), (QStringList{a, old}));
    // The second quits first; the first, quitting last, keeps what the second added.
    ASSERT_TRUE(other->SaveLayout());
    other.reset();
    ASSERT_TRUE(frame->SaveLayout());
    frame = makeFrame();
    frame->OpenLayout();
    EXPECT_EQ(ds()->listTool("MRUFileList")->texts(), (QStringList{b, a, old}));

    // A list cleared in one is cleared; what the other adds afterwards stays.
    other = makeFrame();
    other->OpenLayout();
    // The first frame clears its list, then the other adds a. Both save and the reload gives {a}:
    // the clear removed old and b, while the entry added after the clear survives.
    frame->ClearOpenMenu();
    FrameFileCommands::of(other.get())->AddToRecentFiles(a);
    ASSERT_TRUE(frame->SaveLayout());
    ASSERT_TRUE(other->SaveLayout());
    other.reset();
    frame = makeFrame();
    frame->OpenLayout();
    EXPECT_EQ(ds()->listTool("MRUFileList")->texts(), QStringList{a});
}

TEST_F(FrameFixture, AMissingOrDamagedLayoutFileChangesNothing)
{
    frame->UseLayout("Edit");
    const QStringList visible = visibleDocks(ds());
    // With no layout file written yet, OpenLayout changes nothing.
    frame->OpenLayout();  // no file yet
    EXPECT_EQ(visibleDocks(ds()), visible);

    // Three rejected contents: text that is not JSON, JSON naming another format, and the expected
    // format and version with a state the docking layer does not accept. loadLayout returns false
    // for each, and OpenLayout keeps the current arrangement.
    for (const QByteArray &content : {QByteArray("not a layout"), QByteArray("{\"format\":\"other\"}"),
                                      QByteArray("{\"format\":\"quenlith-layout\",\"version\":1,\"state\":\"AAAA\"}")}) {
        QFile file(layoutPath());
        // Creates the folder, which a fresh configuration may not have yet, so the file can be
        // opened for writing.
        QDir().mkpath(QFileInfo(layoutPath()).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        EXPECT_FALSE(ds()->loadLayout(layoutPath()));
        frame->OpenLayout();
        EXPECT_EQ(visibleDocks(ds()), visible);
        EXPECT_TRUE(ds()->isCommandBarVisible("Standard"));
    }
}

TEST(FrameLayoutPath, IsInTheUsersConfigFolder)
{
    frmMain frame;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_TRUE(frame.layoutFilePath().startsWith(config)) << frame.layoutFilePath().toStdString();
    EXPECT_TRUE(frame.layoutFilePath().endsWith("Layouts/current"));
    // The layout path must not lie inside the program's own folder.
    EXPECT_FALSE(frame.layoutFilePath().startsWith(QCoreApplication::applicationDirPath()));
}

// ---- document windows ---------------------------------------------------------------------------

TEST_F(FrameFixture, NewDocumentNamesCountUpAndAreNeverReused)
{
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    StyleSheetDocument *first = frame->OpenNewStyleSheet(QString());
    ASSERT_NE(first, nullptr);
    // The first new sheet is number 1, its Tag is that number as text, and a sheet made from empty
    // text is not dirty.
    EXPECT_EQ(first->caption(), "style_sheet_1.css");
    EXPECT_EQ(first->Tag(), "1");
    EXPECT_EQ(first->DockStudioWindow()->caption(), "style_sheet_1.css");
    EXPECT_EQ(frame->ActiveDocument(), first);
    EXPECT_FALSE(first->IsDirty());

    // closeDocument returns true when the close goes ahead; settle lets the removal finish before
    // ActiveDocument is checked.
    ASSERT_TRUE(ds()->closeDocument(first->DockStudioWindow()));
    settle();
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    EXPECT_FALSE(HasStyleSheetWindows());

    StyleSheetDocument *second = frame->OpenNewStyleSheet("a { color: red }");
    // Number 2 follows even though sheet 1 was closed: the numbers keep counting up.
    EXPECT_EQ(second->caption(), "style_sheet_2.css");
    EXPECT_EQ(second->Tag(), "2");
    EXPECT_EQ(second->GetText(), "a { color: red }");
    EXPECT_TRUE(second->IsDirty()) << "a window made from text is unsaved";
    StyleSheetDocument *third = frame->OpenNewStyleSheet(QString());
    EXPECT_EQ(third->caption(), "style_sheet_3.css");
    EXPECT_EQ(frame->ActiveDocument(), third);
    // The activation list holds the tags of open windows only, newest first; sheet 1 is no longer
    // in it.
    EXPECT_EQ(GetWindowActivationList().tags(), (QStringList{"3", "2"}));

}

TEST_F(FrameFixture, ActivatingAPaneMakesItsWindowTheActiveDocument)
{
    StyleSheetDocument *first = frame->OpenNewStyleSheet(QString());
    StyleSheetDocument *second = frame->OpenNewStyleSheet(QString());
    QSignalSpy activated(ds(), &DockStudio::documentActivate);
    QSignalSpy deactivated(ds(), &DockStudio::documentDeactivate);
    // Activating first emits one documentActivate for it and one documentDeactivate for second,
    // which was in front.
    first->DockStudioWindow()->activate();
    EXPECT_EQ(frame->ActiveDocument(), first);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<DocumentPane *>(), first->DockStudioWindow());
    ASSERT_EQ(deactivated.count(), 1);
    EXPECT_EQ(deactivated.at(0).at(0).value<DocumentPane *>(), second->DockStudioWindow());
    // first's next() is second, and second's next() is null.
    EXPECT_EQ(first->DockStudioWindow()->next(), second->DockStudioWindow());
    EXPECT_EQ(second->DockStudioWindow()->next(), nullptr);
}

TEST_F(FrameFixture, TheCloseQuestionGoesToThePaneThatIsClosing)
{
    StyleSheetDocument *background = frame->OpenNewStyleSheet("p {}");
    StyleSheetDocument *front = frame->OpenNewStyleSheet(QString());
    ASSERT_EQ(frame->ActiveDocument(), front);

    QList<DocumentPane *> asked;
    bool refuse = true;
    // Setting *cancel to true refuses the close.
    QObject::connect(ds(), &DockStudio::documentQueryClose, frame.get(), [&](DocumentPane *pane, bool *cancel) {
        asked << pane;
        *cancel = refuse;
    });

    // Closing a background pane asks about that pane, not the active one; a refused close makes
    // closeDocument return false.
    EXPECT_FALSE(ds()->closeDocument(background->DockStudioWindow()));
    settle();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), background->DockStudioWindow()) << "not the active pane";
    EXPECT_EQ(ds()->documents().size(), 2) << "a refused close keeps the pane";

    refuse = false;
    DocumentPane *closing = background->DockStudioWindow();
    EXPECT_TRUE(ds()->closeDocument(closing));
    settle();
    EXPECT_EQ(ds()->documents().size(), 1);
    EXPECT_EQ(frame->ActiveDocument(), front);
    // Only the front sheet, tag 2, is left after the background sheet closes.
    EXPECT_EQ(GetWindowActivationList().tags(), QStringList{"2"});
}

TEST_F(FrameFixture, UserClosingAPaletteIsReported)
{
    QSignalSpy spy(ds(), &DockStudio::dockWindowClosed);
    frame->HidePalettes();
    EXPECT_EQ(spy.count(), 0) << "hiding by the program is not a close";
    frame->ShowFloatingWindow("dwInfo");
    // closeDockWindow counts as a close by the user: it reports the dock name once and hides the
    // dock.
    ds()->closeDockWindow("dwInfo");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "dwInfo");
    EXPECT_FALSE(ds()->isDockWindowVisible("dwInfo"));
}

TEST(FrameLookup, TheMainFormIsKnownWhileItExists)
{
    // GetMainForm is null before any frame exists and again after the frame made in the block is
    // destroyed.
    EXPECT_EQ(GetMainForm(), nullptr);
    EXPECT_EQ(frontSheetDocument(), nullptr);
    {
        frmMain frame;
        EXPECT_EQ(GetMainForm(), &frame);
        EXPECT_EQ(frontSheetDocument(), nullptr) << "no document open";
    }
    EXPECT_EQ(GetMainForm(), nullptr);
}

TEST_F(FrameFixture, PalettesTakeAtLeastTheirDesignSizes)
{
    struct Row {
        const char *dock;
        Qt::Orientation orientation;
        int twips;
    };
    // Each row gives a design size in twips: the width for the two side docks and the height for
    // the preview.
    const Row rows[] = {
        {"dwPropertiesEditor", Qt::Horizontal, 5775},
        {"dwSelectorsEditor", Qt::Horizontal, 3000},
        {"dwPreview", Qt::Vertical, 1500},
    };
    // Both as the frame opens (sizes asked before it is shown) and when the palettes are arranged again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first show" : "ShowPalettes");
        if (round == 1)
            frame->ShowPalettes();
        const auto size = [this](const Row &row) {
            DockWindow *window = ds()->dockWindow(row.dock);
            return row.orientation == Qt::Horizontal ? window->width() : window->height();
        };
        // A design size is the row's twips converted to pixels along its orientation, minus 3
        // pixels.
        const auto designSize = [this](const Row &row) { return ds()->twipsToPixels(row.twips, row.orientation) - 3; };
        // The sizes are applied from the event loop once the frame is shown, and the layout follows in further
        // turns of it: waited for, however slowly they come.
        const auto designed = [&] {
            return std::all_of(std::begin(rows), std::end(rows), [&](const Row &row) { return size(row) >= designSize(row); });
        };
        (void)QTest::qWaitFor(designed, 30000);
        for (const Row &row : rows) {
            // A larger window gives the palettes more; never less than the design.
            EXPECT_GE(size(row), designSize(row)) << row.dock;
        }
        // The support watcher takes what its browser slots need, at most its design height, and leaves the
        // rest of the column to the Properties palette above it.
        EXPECT_LE(ds()->dockWindow("dwBrowserSupport")->height(), ds()->twipsToPixels(3000, Qt::Vertical) + 3);
    }
}

TEST_F(FrameFixture, KeywordListsComeFromTheStringTableOnlyWithAWindowOpen)
{
    // With no document open, the lookup gives an empty list.
    EXPECT_TRUE(GetKeywordListFromResource(1086).isEmpty()) << "no document open";
    frame->OpenNewStyleSheet(QString());
    EXPECT_EQ(GetKeywordListFromResource(1086), (QStringList{"a:link", "a:visited", "a:hover", "a:active"}));
    const QStringList elements = GetKeywordListFromResource(1080);
    ASSERT_FALSE(elements.isEmpty());
    EXPECT_EQ(elements.first(), "body");
    // The entry ends in a blank, so splitting it leaves a final empty item.
    EXPECT_EQ(elements.last(), "") << "the entry ends with a blank";
    // The list for 1087 equals the active document's current selectors.
    EXPECT_EQ(GetKeywordListFromResource(1087), frame->ActiveDocument()->GetCurrentSelectors());
    EXPECT_EQ(GetKeywordListFromResource(999), QStringList{""}) << "an empty text gives one empty item";
}

TEST_F(FrameFixture, FocusMovesBetweenPalettesAndDocumentsAreReported)
{
    frame->OpenPalettes();
    StyleSheetDocument *document = frame->OpenNewStyleSheet(QString());
    QSignalSpy toPalette(ds(), &DockStudio::dockWindowGotFocus);
    QSignalSpy toDocument(ds(), &DockStudio::documentGotFocus);

    QWidget *properties = frame->GetFloatingWindow("dwPropertiesEditor");
    // A line edit added to the properties form takes the focus. This emits one dockWindowGotFocus
    // for its dock and makes the form the active editor.
    auto *field = new QLineEdit(properties);
    field->show();
    field->setFocus();
    ASSERT_EQ(toPalette.count(), 1);
    EXPECT_EQ(toPalette.at(0).at(0).value<DockWindow *>(), ds()->dockWindow("dwPropertiesEditor"));
    EXPECT_EQ(frame->ActiveEditor(), properties);
    EXPECT_TRUE(frmMain::GetActiveControl(properties)) << "the palette's focused control is a text box";

    // A toolbar combo taking the focus is neither a palette nor a document.
    ds()->comboBox("cbBPFontFamily")->setFocus();
    // Focus in a toolbar combo emits neither signal, so both counts stay as they were.
    EXPECT_EQ(toPalette.count(), 1);
    EXPECT_EQ(toDocument.count(), 0);

    // Focus in the document emits documentGotFocus with its pane and clears ActiveEditor.
    document->SetEditorFocus();
    ASSERT_EQ(toDocument.count(), 1);
    EXPECT_EQ(toDocument.at(0).at(0).value<DocumentPane *>(), document->DockStudioWindow());
    EXPECT_EQ(frame->ActiveEditor(), nullptr);
}

TEST_F(FrameFixture, DisablingAComboToolDisablesItsBox)
{
    frame->OpenNewStyleSheet(QString());  // the Style tools act on an open sheet only
    // Enabling or disabling a combo tool enables or disables its combo box along with it.
    ds()->setToolEnabled("cbBPFontFamily", false);
    EXPECT_FALSE(ds()->comboBox("cbBPFontFamily")->isEnabled());
    ds()->setToolEnabled("cbBPFontFamily", true);
    EXPECT_TRUE(ds()->comboBox("cbBPFontFamily")->isEnabled());
}
