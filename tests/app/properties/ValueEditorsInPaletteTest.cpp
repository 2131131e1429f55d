/*
 * Runs the same four value editors inside the real palette. SetUp registers ValueEditorsCategory
 * as category editor 0, loads the window's rule through the palette, and then clears the recorded
 * writes, so each test sees only the writes its own actions cause. editors() reaches the category
 * through GetCurrentEditor and gives null when no editor is current or the current one is of
 * another type.
 */
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "PaletteFixture.h"
#include "ValueEditorsCategory.h"

namespace {
// The real palette with the four value editors in the category editor it shows first.
struct ValueEditorsInPalette : PaletteFixture {
    void SetUp() override
    {
        PaletteFixture::SetUp();
        registerCategoryEditor(0, [](QWidget *parent) { return new ValueEditorsCategory(parent); });
        window->SetText(QStringLiteral("p { left: -2em; color: RGB(1,2,3); background-image: url(\"a b.gif\"); "
                                       "text-decoration: blink }"));
        // Editor 8 is shown before editor 0, so the palette switches to category 0 from another
        // category instead of starting on it.
        palette->ShowEditor(8);
        palette->ShowEditor(0);
        palette->SetProperties(window->block());
        // Anything written while the text was set and the rule loaded is dropped here.
        window->writes.clear();
    }
    ValueEditorsCategory *editors() const
    {
        CategoryEditor *editor = nullptr;
        return palette->GetCurrentEditor(editor) ? dynamic_cast<ValueEditorsCategory *>(editor) : nullptr;
    }
};
} // namespace

TEST_F(ValueEditorsInPalette, RuleLoadsIntoTheEditorsAndEditsAreWritten)
{
    ValueEditorsCategory *e = editors();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->length->GetValue(), "-2em");
    // The loaded RGB(1,2,3) reads back in lower case.
    EXPECT_EQ(e->colour->GetValue(), "rgb(1,2,3)");
    EXPECT_EQ(e->url->GetValue(), "url(\"a b.gif\")");   // its quotes are needed, so they stay
    EXPECT_EQ(e->decoration->GetValue(), "blink");
    EXPECT_TRUE(window->writes.isEmpty());

    e->length->Value()->setFocus();
    QTest::keyClicks(e->length->Value(), QStringLiteral("5"));
    ASSERT_FALSE(window->writes.isEmpty());
    // Typing "5" after the loaded -2 gives -25, and the unit em stays: -25em.
    EXPECT_EQ(window->writes.last(), qMakePair(QStringLiteral("left"), QStringLiteral("-25em")));
    // The shared flag that marks a property write in progress is down again once the write has
    // returned.
    EXPECT_FALSE(sharedEditorFlags().ChangingProperty());

    e->colour->RGBEditText()->clear();
    EXPECT_EQ(window->writes.last(), qMakePair(QStringLiteral("color"), QString()));   // removes the declaration

    QTest::mouseClick(e->decoration->TextDecorationNoneValue(), Qt::LeftButton);
    EXPECT_EQ(window->writes.last(), qMakePair(QStringLiteral("text-decoration"), QStringLiteral("none")));
}

TEST_F(ValueEditorsInPalette, PaletteClipboardReachesTheFocusedValueEditor)
{
    ValueEditorsCategory *e = editors();
    ASSERT_NE(e, nullptr);
    QApplication::setActiveWindow(frame.get());
    e->EditProperty(PropertyNameToNumber(QStringLiteral("background-image")));
    // Focus may land on the combo box or on its line edit, so either one passes.
    ASSERT_TRUE(e->url->URLField()->hasFocus() || e->url->URLField()->lineEdit()->hasFocus());
    e->url->URLField()->lineEdit()->selectAll();
    palette->Copy();
    // Copy takes the address as the line edit shows it, without url( ) or the quotes.
    EXPECT_EQ(QApplication::clipboard()->text(), "a b.gif");
}
