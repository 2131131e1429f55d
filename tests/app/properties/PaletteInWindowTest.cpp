#include <QComboBox>
#include <QListWidget>

#include "PaletteFixture.h"
#include "document/qnStyleSheetWindow.h"

namespace {
// The palette driven by the program's own style sheet window: the caret moves in the source editor and the
// window refreshes the palette as it does after its selection-changed delay.
class PaletteInWindow : public PaletteFixture
{
protected:
    void installWindows() override { installStyleSheetWindows(*frame); }

    qnStyleSheetWindow *sheet() const { return dynamic_cast<qnStyleSheetWindow *>(document); }

    void moveCaretTo(const QString &token)
    {
        const qsizetype at = sheet()->GetText().indexOf(token);
        ASSERT_GE(at, 0);
        sheet()->CacheStatements();   // as the pause after typing would
        sheet()->SetSelection(at, at);
        sheet()->SelectionChangedEvent(at);
        settle();
    }
};
} // namespace

TEST_F(PaletteInWindow, CaretShowsTheEditorAndLoadsTheRuleWithoutWriting)
{
    ASSERT_NE(sheet(), nullptr);
    palette->SetAutoSelectEditors(true);
    palette->ShowEditor(8);
    ASSERT_EQ(loadedEditor()->objectName(), QStringLiteral("AdvancedPageLayoutEditor"));

    moveCaretTo(QStringLiteral("font-weight"));
    ASSERT_NE(loadedEditor(), nullptr);
    EXPECT_EQ(loadedEditor()->objectName(), QStringLiteral("TextStylePropertiesEditor"));
    EXPECT_EQ(loadedEditor()->keywordEditor(QStringLiteral("font-weight"))->GetValue(), QStringLiteral("bold"));
    EXPECT_EQ(palette->lastProperty(), 1002);
    EXPECT_EQ(palette->chooser()->currentList()->count(), 2);

    moveCaretTo(QStringLiteral("color"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { color: red; font-weight: bold }"));
}

TEST_F(PaletteInWindow, ChoosingAKeywordWritesTheDeclarationIntoTheSheet)
{
    ASSERT_NE(sheet(), nullptr);
    palette->SetAutoSelectEditors(true);
    moveCaretTo(QStringLiteral("font-weight"));
    ASSERT_NE(loadedEditor(), nullptr);
    QComboBox *list = loadedEditor()->keywordEditor(QStringLiteral("font-weight"))->KeywordValue();
    const int lighter = list->findText(QStringLiteral("lighter"));
    ASSERT_GT(lighter, 0);
    list->setCurrentIndex(lighter);
    emit list->activated(lighter);
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { color: red; font-weight: lighter }"));
    EXPECT_FALSE(sharedEditorFlags().ChangingProperty());
}
