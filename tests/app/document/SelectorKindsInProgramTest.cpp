// A rule's kind in the program as main() builds it: what the support watcher and the info palette call the rule at
// the caret, which dialog Edit opens on it, and that OK in that dialog without a change writes nothing. The kind
// is read from the selector's top level, so a "+" in ":nth-child(2n+1)", a "," in ":is(h1, h2)", a ">" in an
// attribute's string or a brace in an escape does not decide it. And with the caret on a block of rules the
// disabled properties palette says why.

#include "SheetInProgram.h"
#include "TestNames.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "properties/KeywordEditor.h"
#include "properties/TextStyleEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/ObjectLookup.h"

namespace {

using namespace programtest;

using SelectorKindsInProgram = SheetInProgram;

struct KindCase {
    const char *sheet;    // "|" = the caret, in the selector
    const char *title;    // what the support watcher and the info palette call it
    const char *dialog;   // the dialog Edit opens
};

const KindCase kKinds[] = {
    {"tr:nth|-child(2n+1) {\n  color: red;\n}\n", "Type Selector", "qnTypeSelectorEditor"},
    {":is(h1, h2):ho|ver {\n  color: red;\n}\n", "Dynamic Selector", "qnDynamicSelectorEditor"},
    {":where(ul, ol) l|i {\n  margin: 0;\n}\n", "Descendant Selector", "qnDescendantSelectorEditor"},
    {":where(ul, o|l) {\n  margin: 0;\n}\n", "Type Selector", "qnTypeSelectorEditor"},
    {":where(nav l|i)::before {\n  content: \"\";\n}\n", "Generated Content Selector",
     "qnGeneratedContentSelectorEditor"},
    {"figure:has(> img) > fig|caption {\n  margin: 0;\n}\n", "Child Selector", "qnChildSelectorEditor"},
    {"li:nth-child(2n+1) + l|i {\n  margin: 0;\n}\n", "Adjacent Sibling Selector", "qnAdjacentSiblingSelectorEditor"},
    {"a[href*=\"x>y\"] |{\n  color: red;\n}\n", "Attribute Selector", "qnAttributeSelectorEditor"},
    {"[title=\"a b\"|] {\n  color: red;\n}\n", "Attribute Selector", "qnAttributeSelectorEditor"},
    {".u\\{x|\\} {\n  color: red;\n}\n", "Class Selector", "qnClassSelectorEditor"},
    {".a\\,|b {\n  color: red;\n}\n", "Class Selector", "qnClassSelectorEditor"},
    {"na|v /* menu, main */ {\n  color: red;\n}\n", "Type Selector", "qnTypeSelectorEditor"},
    {":not(.x) .|y {\n  color: red;\n}\n", "Descendant Selector", "qnDescendantSelectorEditor"},
    {"h1, |h2 {\n  color: red;\n}\n", "Group Selector", "qnGroupSelectorEditor"},
};

// One selector per test: each opens a sheet and a dialog, which takes a while under the sanitizers.
class EachSelectorKind : public SelectorKindsInProgram, public ::testing::WithParamInterface<KindCase>
{
};

// A case in a test's messages: its sheet.
void PrintTo(const KindCase &kind, std::ostream *out)
{
    *out << kind.sheet;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(SelectorKinds, EachSelectorKind, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return caseTestName(info.param.sheet, info.index); });

TEST_P(EachSelectorKind, TheViewsAndEditNameTheRuleByItsTopLevel)
{
    const KindCase &c = GetParam();
    const QString sheet = QString::fromUtf8(c.sheet);
    open(sheet, QStringLiteral("kind.css"));
    EXPECT_EQ(caption("dwBrowserSupport"), QStringLiteral("Support Watcher: %1").arg(QLatin1String(c.title)));
    EXPECT_EQ(caption("dwInfo"), QStringLiteral("Info: %1").arg(QLatin1String(c.title)));

    EXPECT_EQ(editAndPressOk(), QLatin1String(c.dialog));
    EXPECT_FALSE(window->IsDirty());
    EXPECT_EQ(savedText(), QString(sheet).remove(QLatin1Char('|')));
}

TEST_F(SelectorKindsInProgram, ThePaletteSaysWhyABlockTakesNoDeclarations)
{
    const QString sheet =
        QStringLiteral("@supports (dis|play: grid) {\n  .note {\n    font-style: italic;\n  }\n}\n");
    open(sheet, QStringLiteral("block.css"));
    qnPropertiesEditor *palette = propertiesPalette();
    ASSERT_NE(palette, nullptr);
    palette->ShowEditor(0);
    settle();
    CategoryEditor *editor = nullptr;
    ASSERT_TRUE(palette->GetCurrentEditor(editor));
    auto *textStyle = dynamic_cast<TextStylePropertiesEditor *>(editor->asWidget());
    ASSERT_NE(textStyle, nullptr);
    auto *fontStyle = dynamic_cast<KeywordEditor *>(textStyle->FontStyleEditor());
    ASSERT_NE(fontStyle, nullptr);
    const QPointer<QWidget> field = fontStyle->KeywordValue();
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(palette->note()->isVisible());
    EXPECT_EQ(palette->note()->text(),
              QStringLiteral("The caret is on a block of rules (@supports): it holds no declarations of its own. Put "
                             "the caret in a rule inside the block to see and change that rule's properties."));

    // Into the rule inside the block: the palette takes the rule, and the line goes.
    caretTo(QString(sheet).remove(QLatin1Char('|')).indexOf(QLatin1String("italic")));
    ASSERT_FALSE(field.isNull());   // the property at the caret keeps the Text Style editor up
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(palette->note()->isVisible());

    // Back on the head, then the sheet closes: nothing is left said about it.
    caretTo(3);
    ASSERT_TRUE(palette->note()->isVisible());
    window->SetIsDirty(false);
    trigger("miFCloseWindow");
    settle(200);
    ASSERT_TRUE(program->openDocuments().isEmpty());
    EXPECT_FALSE(palette->note()->isVisible());
}
