// Through the program as main() starts it: palettes as the user left them across a restart (floated, closed by
// their close box, hidden by a layout), windows told apart by their captions, and a sheet made from a page's
// formatting, which every view shows at once.

#include "ProgramFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>

#include "model/qnStyleSheet.h"
#include "platform/AccessKeys.h"
#include "platform/DockStudio.h"
#include "properties/CategoryEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/FrameFileCommands.h"
#include "shell/NativePaths.h"
#include "shell/SupportWatcher.h"

namespace {

using namespace programtest;

constexpr int kWaitMs = 30000;

class PalettesAndCaptions : public ProgramFixture
{
protected:
    DockWindow *dock(const char *name) const { return program->dsMain()->dockWindow(QString::fromLatin1(name)); }
    bool shown(const char *name) const { return program->dsMain()->isDockWindowVisible(QString::fromLatin1(name)); }
    void restart()
    {
        program->close();
        program.reset();
        settle();
        start();
    }
};

// ---- palettes across a restart -------------------------------------------------------------------------------

TEST_F(PalettesAndCaptions, AFloatedPaletteComesBackOnAScreenAndShowBringsItBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Where the user put it, and a place on a screen that is gone by the next start.
    for (const QPoint at : {screen.topLeft() + QPoint(420, 320), screen.bottomRight() + QPoint(2000, 1500)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("floated at %1,%2").arg(at.x()).arg(at.y())));
        start();
        ASSERT_NE(dock("dwBrowserSupport"), nullptr);
        dock("dwBrowserSupport")->setFloating(true);
        dock("dwBrowserSupport")->move(at);
        settle();
        restart();
        DockWindow *watcher = dock("dwBrowserSupport");
        ASSERT_NE(watcher, nullptr);
        EXPECT_TRUE(watcher->isFloating());
        EXPECT_TRUE(shown("dwBrowserSupport"));
        EXPECT_TRUE(screen.contains(watcher->geometry().topLeft())) << watcher->geometry().x() << ","
                                                                     << watcher->geometry().y();
        if (screen.contains(at))
            EXPECT_LE((watcher->pos() - at).manhattanLength(), 80) << "it stays where the user put it";

        // Closed, Window > Show brings it back, still floating.
        watcher->close();
        ASSERT_FALSE(shown("dwBrowserSupport"));
        trigger("miWBrowserSupportFloater");
        EXPECT_TRUE(shown("dwBrowserSupport"));
        EXPECT_TRUE(watcher->isFloating());
        program->close();
        program.reset();
        settle();
    }
}

// The info and compatibility pages show themselves as they load their first page, at every start, whatever the
// layout held; every other palette stays as it was left. The sheet a start opens keeps the focus.
TEST_F(PalettesAndCaptions, InfoAndCompatibilityShowThemselvesAtEveryStart)
{
    struct Way {
        const char *name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"closed by their close boxes",
         [this] {
             dock("dwInfo")->close();
             dock("dwCompatibility")->close();
             dock("dwPreviewRule")->close();
         }},
        {"hidden by the code editing layout", [this] { trigger("miWUseEditLayout"); }},
        {"hidden with every palette", [this] { trigger("miWHideAllPalettes"); }},
    };
    const QString sheet = writeFile(QStringLiteral("shown.css"), "p { color: red }\n");
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        start(sheet);
        ASSERT_TRUE(shown("dwInfo"));
        way.close();
        ASSERT_FALSE(shown("dwInfo"));
        ASSERT_FALSE(shown("dwCompatibility"));
        const bool propertiesShown = shown("dwPropertiesEditor");
        program->close();
        program.reset();
        settle();
        start(sheet);
        EXPECT_TRUE(shown("dwInfo"));
        EXPECT_TRUE(shown("dwCompatibility"));
        EXPECT_FALSE(shown("dwPreviewRule"));
        EXPECT_EQ(shown("dwPropertiesEditor"), propertiesShown);
        ASSERT_NE(active(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), editorOf(active())) << "the sheet opened keeps the focus";
        program->close();
        program.reset();
        settle();
    }
}

// ---- telling windows apart --------------------------------------------------------------------------------

TEST_F(PalettesAndCaptions, SameNamesShowTheirFoldersAndALongNameLosesItsMiddle)
{
    ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("a"))));
    ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("b"))));
    const QString first = writeFile(QStringLiteral("a/same.css"), "a {}\n");
    const QString second = writeFile(QStringLiteral("b/same.css"), "b {}\n");
    // As long as a name may be (255 bytes); its end tells what it is.
    const QString longName = QStringLiteral("n").repeated(251) + QStringLiteral(".css");
    const QString longFile = writeFile(longName, "c {}\n");
    start(first);
    program->OpenOneStyleSheet(second);
    program->OpenOneStyleSheet(longFile);
    settle();
    ASSERT_EQ(program->openDocuments().size(), 3);

    auto *tabs = program->findChild<QMdiArea *>()->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    QStringList texts, tips;
    for (int i = 0; i < tabs->count(); ++i) {
        texts << tabs->tabText(i);
        tips << tabs->tabToolTip(i);
    }
    EXPECT_EQ(texts[0], QStringLiteral("same.css \u2014 a"));
    EXPECT_EQ(texts[1], QStringLiteral("same.css \u2014 b"));
    EXPECT_EQ(tips, (QStringList{first, second, longFile}));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral(".css")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("nnn")));
    EXPECT_LE(texts[2].size(), 60);
    EXPECT_LT(tabs->tabRect(2).width(), program->width() / 2) << "the long name fills the tab strip";

    // The title names the front window the same way.
    EXPECT_TRUE(program->windowTitle().contains(texts[2])) << qPrintable(program->windowTitle());
    program->dsMain()->documents().first()->activate();
    settle();
    EXPECT_TRUE(program->windowTitle().contains(QStringLiteral("same.css \u2014 a")));

    // The Window menu's entries too, and it stays narrower than the screen.
    QMenu *windowMenu = nullptr;
    for (QAction *action : program->menuBar()->actions())
        if (action->menu() && action->menu()->actions().contains(tool("miWShowAllPalettes")))
            windowMenu = action->menu();
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    QStringList entries;
    for (QAction *action : windowMenu->actions())
        if (action->isCheckable() && action->toolTip() == first)
            entries << action->text();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().contains(QStringLiteral("same.css \u2014 a")));
    EXPECT_LT(windowMenu->sizeHint().width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    emit windowMenu->aboutToHide();
}

// A dozen windows: each tab shows its whole name, and the strip scrolls to the tab in front.
TEST_F(PalettesAndCaptions, ADozenTabsKeepTheirWholeNamesAndTheStripScrolls)
{
    const char *names[] = {"theme.css", "site-main.css", "print.css", "forms.css", "tables.css", "nav.css",
                           "sidebar.css", "footer.css", "header.css", "buttons.css", "typography.css", "grid.css"};
    start();
    for (const char *name : names)
        program->OpenOneStyleSheet(writeFile(QString::fromLatin1(name), "a {}\n"));
    program->showNormal();
    program->resize(800, 600);
    settle();
    auto *tabs = program->findChild<QMdiArea *>()->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->count(), int(std::size(names)));
    int total = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        const QString text = tabs->tabText(i);
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(text)) << qPrintable(text);
        total += tabs->tabRect(i).width();
    }
    ASSERT_GT(total, tabs->width()) << "the names fit side by side: nothing to scroll";
    // The tab in front is in view, whichever it is.
    for (int i : {0, tabs->count() - 1, 0}) {
        program->dsMain()->documents().at(i)->activate();
        settle();
        const QRect shown = tabs->tabRect(tabs->currentIndex());
        EXPECT_TRUE(tabs->rect().intersects(shown)) << i;
    }
}

// A name holding "&" is shown as it is written in the sheet's tab, the Window list, the recent files and the
// frame's caption, never taken for an access key; the Window list and the recent files give their first ten items
// the keys 1 to 9 and 0.
TEST_F(PalettesAndCaptions, NamesAreShownAsWrittenAndTheListsNumberTheirItems)
{
    // What a menu item or a tab shows: "&&" is an "&", a single "&" only marks the access key.
    const auto shownText = [](const QString &label) {
        QString text;
        for (qsizetype i = 0; i < label.size(); ++i) {
            if (label[i] == u'&' && i + 1 < label.size())
                ++i;
            text += label[i];
        }
        return text;
    };
    QStringList files;
    for (int i = 1; i <= 9; ++i)
        files << writeFile(QStringLiteral("s%1.css").arg(i), "a {}\n");
    files << writeFile(QStringLiteral("a & b.css"), "b {}\n");
    start(files.first());
    for (const QString &file : files.mid(1)) {
        program->OpenOneStyleSheet(file);
        FrameFileCommands::of(program.get())->AddToRecentFiles(file);
    }
    settle();
    ASSERT_EQ(program->openDocuments().size(), 10);
    ASSERT_EQ(active()->GetFile(), files.last());

    auto *tabs = program->findChild<QMdiArea *>()->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabs, nullptr);
    const QString tab = tabs->tabText(tabs->currentIndex());
    EXPECT_EQ(shownText(tab), QStringLiteral("a & b.css"));
    EXPECT_TRUE(accessKeyOf(tab).isNull()) << qPrintable(tab);
    EXPECT_TRUE(program->windowTitle().startsWith(QStringLiteral("a & b.css"))) << qPrintable(program->windowTitle());
    // A change marks the tab, and the name stays as written.
    editorOf(active())->append(QStringLiteral("c {}\n"));
    settle();
    EXPECT_EQ(shownText(tabs->tabText(tabs->currentIndex())), QStringLiteral("a & b.css*"));

    struct List {
        const char *menu;
        QString lastItem; // the tenth item as shown
    };
    const QString lastRecent = QStringLiteral("10 ") + ReadablePath(files.first());
    for (const List &list : {List{"mnuWindow", QStringLiteral("10 a & b.css*")}, List{"pOpenStyleSheet", lastRecent}}) {
        SCOPED_TRACE(list.menu);
        QMenu *menu = program->dsMain()->menu(QString::fromLatin1(list.menu));
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        QStringList keys, items;
        for (QAction *action : menu->actions()) {
            const QString text = shownText(action->text());
            if (!text.isEmpty() && text.front().isDigit()) {
                keys << QString(accessKeyOf(action->text()));
                items << text;
            }
        }
        EXPECT_EQ(keys, QStringLiteral("1 2 3 4 5 6 7 8 9 0").split(u' '));
        ASSERT_EQ(items.size(), 10);
        EXPECT_EQ(items.last(), list.lastItem);
    }
    active()->SetIsDirty(false);
}

// ---- a sheet made from a page's formatting ------------------------------------------------------------------

TEST_F(PalettesAndCaptions, ASheetMadeFromAPageIsShownByEveryViewAtOnce)
{
    // The empty window of the start is in front: no rule, so the palette and the bar are off.
    start();
    ASSERT_NE(active(), nullptr);
    auto *properties = program->findChild<qnPropertiesEditor *>();
    ASSERT_NE(properties, nullptr);
    const auto fieldsEnabled = [&] {
        CategoryEditor *editor = nullptr;
        auto *form = properties->GetCurrentEditor(editor) ? dynamic_cast<QWidget *>(editor) : nullptr;
        if (!form)
            return false;
        for (const QLineEdit *field : form->findChildren<QLineEdit *>())
            if (field->isEnabled())
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tool("miFoBold")->isEnabled(); }, kWaitMs));
    ASSERT_FALSE(fieldsEnabled());

    const QString page = writeFile(QStringLiteral("page.html"),
                                   "<html><body><p class=intro align=center>x</p><h1>y</h1></body></html>");
    questions.openNames = {page};
    questions.htmlOptions = {3};
    trigger("miFOpen");
    qnStyleSheetWindow *made = active();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->GetFile().isEmpty());
    ASSERT_TRUE(made->GetText().startsWith(QStringLiteral("p.intro"))) << qPrintable(made->GetText());

    // No key typed: the statements, the properties palette, the bar and the support views show the new sheet.
    auto *statements =
        qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    ASSERT_NE(statements, nullptr);
    EXPECT_GE(made->styleSheet().statementCount(), 2);
    EXPECT_EQ(statements->nodeCount(), made->styleSheet().statementCount());
    EXPECT_TRUE(fieldsEnabled());
    EXPECT_TRUE(tool("miFoBold")->isEnabled());
    ASSERT_NE(supportWatcher(), nullptr);
    EXPECT_EQ(supportWatcher()->CurrentFeature(), qnStyleSheet::GetSelectorType(QStringLiteral("p.intro")));

    // Bold writes into the rule at the caret.
    tool("miFoBold")->trigger();
    settle();
    EXPECT_TRUE(made->GetText().contains(QStringLiteral("font-weight"))) << qPrintable(made->GetText());
}

} // namespace
