#include "../shell/FrameFixture.h"

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/CommandDispatch.h"
#include "shell/ObjectLookup.h"

// The window inside the real frame: the frame makes it, activates it, closes it through the save question,
// and the real properties palette follows the caret.
class WindowInFrame : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        installStyleSheetWindows(*frame);
        frame->OpenPalettes();
        settle();
    }
    qnStyleSheetWindow *active() const { return dynamic_cast<qnStyleSheetWindow *>(frame->ActiveDocument()); }
};

TEST_F(WindowInFrame, FrameMakesStyleSheetWindows)
{
    frame->OpenNewStyleSheet(QString());
    ASSERT_NE(active(), nullptr);
    EXPECT_FALSE(active()->IsDirty());
    frame->OpenNewStyleSheet(QStringLiteral("p {color: red}\nq {}\n"));
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(window->GetText(), QStringLiteral("p {color: red}\nq {}\n"));
    EXPECT_EQ(GetWindowActivationList().tags().first(), window->Tag());
}

TEST_F(WindowInFrame, PropertiesPaletteFollowsTheCaret)
{
    frame->OpenNewStyleSheet(QStringLiteral("a {}\np {color: red}\nq {}\n"));
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    auto *palette = qobject_cast<qnPropertiesEditor *>(frame->FindEditor(QStringLiteral("qnPropertiesEditor")));
    ASSERT_NE(palette, nullptr);
    window->CacheStatements();
    SourceEditControl *control = window->CSSEditor()->TextEditor();
    control->setCaret(4, 1); // in "color"
    // The move is reported when the control paints, and the palettes follow once the selection delay runs out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window->CSSEditor()->LastCaretY == 1 && window->CSSEditor()->LastCaretX == 4
                   && !window->isTimerActive(WindowTimer::SelectionChangedDelay);
        },
        30000));
    EXPECT_EQ(window->LastSelectedStatement(), 2);
    EXPECT_EQ(window->GetCurrentPropertyName(), QStringLiteral("color"));
    EXPECT_TRUE(palette->isEnabled());
}

TEST_F(WindowInFrame, ClosingAnUnchangedWindowNeedsNoQuestion)
{
    frame->OpenNewStyleSheet(QString());
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    const QString tag = window->Tag();
    frame->dsMain()->closeDocument(window->DockStudioWindow());
    settle();
    EXPECT_FALSE(GetWindowActivationList().tags().contains(tag));
}
