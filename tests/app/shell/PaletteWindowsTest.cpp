// The palettes' own windows in the program as main() builds it: a palette floated and closed from its title
// bar leaves nothing behind when the program quits (now or on the next start, when the layout brings the
// floating window back), the docked columns come back wide enough to read, and the Window menu ticks exactly
// the palettes that are shown.

#include "ProgramFixture.h"


#include "platform/DockStudio.h"

namespace {

using namespace programtest;

const char *const kPalettes[] = {"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwCompatibility",
                                 "dwInfo",            "dwPreview",          "dwPreviewRule"};

const std::pair<const char *, const char *> kWindowMenuItems[] = {
    {"dwSelectorsEditor", "miWSelectorsEditor"},
    {"dwPropertiesEditor", "miWPropertiesEditor"},
    {"dwInfo", "miWInfoFloater"},
    {"dwCompatibility", "miWCompatibilityFloater"},
    {"dwBrowserSupport", "miWBrowserSupportFloater"},
};

class PaletteWindows : public ProgramFixture
{
protected:
    DockWindow *dock(const char *name) const { return program->dsMain()->dockWindow(QString::fromLatin1(name)); }

    // Ctrl+Q on the frame, as the user quits. True when every window of the program went with it: a window
    // left on the screen keeps the application's event loop, and so the process, running.
    bool quitWithCtrlQ()
    {
        QApplication::setActiveWindow(program.get());
        QTest::keyClick(program.get(), Qt::Key_Q, Qt::ControlModifier);
        settle();
        QStringList left;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                left << widget->windowTitle() + u'/' + widget->objectName();
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
        const bool ended = program->isHidden() && left.isEmpty();
        program.reset();
        settle();
        return ended;
    }

    QStringList wrongTicks() const
    {
        QStringList wrong;
        for (const auto &[name, tool] : kWindowMenuItems) {
            const bool shown = dock(name)->isVisible();
            if ((program->dsMain()->toolChecked(QString::fromLatin1(tool)) == 1) != shown)
                wrong << QString::fromLatin1(tool) + QLatin1String(shown ? " unticked" : " ticked");
        }
        return wrong;
    }
};

} // namespace

TEST_F(PaletteWindows, APaletteFloatedAndClosedLetsTheProgramQuitNowAndOnTheNextStart)
{
    for (const char *name : kPalettes) {
        SCOPED_TRACE(name);
        start();
        DockWindow *window = dock(name);
        ASSERT_NE(window, nullptr);
        window->show();
        window->setFloating(true); // a double click on its title
        settle();
        ASSERT_TRUE(window->isFloating());
        window->close(); // its close box
        settle();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(quitWithCtrlQ());

        // The layout brings the palette back floating; the program still quits whole.
        start();
        EXPECT_TRUE(quitWithCtrlQ());
    }
}

TEST_F(PaletteWindows, TheLeftColumnComesBackReadableAfterAPaletteFloated)
{
    start();
    const int standard = dock("dwInfo")->width();
    ASSERT_GT(standard, 100);
    DockWindow *compatibility = dock("dwCompatibility");
    compatibility->setFloating(true);
    settle();
    compatibility->setFloating(false);
    settle();
    ASSERT_TRUE(quitWithCtrlQ());

    start();
    for (const char *name : {"dwInfo", "dwCompatibility", "dwSelectorsEditor"}) {
        DockWindow *window = dock(name);
        if (window->isVisible() && !window->isFloating())
            EXPECT_GE(window->width(), standard * 3 / 4) << name;
    }
}

TEST_F(PaletteWindows, TheWindowMenuTicksThePalettesShown)
{
    start();
    EXPECT_EQ(wrongTicks(), QStringList());
    for (const auto &[name, tool] : kWindowMenuItems) {
        SCOPED_TRACE(name);
        dock(name)->close();
        settle();
        EXPECT_EQ(wrongTicks(), QStringList());
        trigger(tool); // the menu item shows it again
        EXPECT_TRUE(dock(name)->isVisible());
        EXPECT_EQ(wrongTicks(), QStringList());
    }
    trigger("miWHideAllPalettes");
    EXPECT_EQ(wrongTicks(), QStringList());
    trigger("miWShowAllPalettes");
    EXPECT_EQ(wrongTicks(), QStringList());

    // The next start, with its layout and the palettes that show themselves, ticks the same way.
    ASSERT_TRUE(quitWithCtrlQ());
    start();
    EXPECT_EQ(wrongTicks(), QStringList());
}
