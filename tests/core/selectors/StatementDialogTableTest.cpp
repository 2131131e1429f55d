#include <gtest/gtest.h>

#include <set>

#include "document/StatementCommands.h"
#include "model/SelectorType.h"
#include "selectors/IdentifierNames.h"
#include "selectors/NewStatementChoices.h"
#include "selectors/StatementDialogTable.h"
#include "shell/StringTable.h"

TEST(StatementDialogTable, EveryEditableKindHasOneDialogFoundByKindAndByType)
{
    std::set<int> types;
    for (const StatementDialogSpec &spec : statementDialogSpecs()) {
        EXPECT_TRUE(types.insert(spec.selectorType).second) << spec.name;
        EXPECT_EQ(statementDialogForType(spec.selectorType), &spec);
        EXPECT_EQ(statementDialogForKind(QLatin1StringView(spec.kind)), &spec);
        EXPECT_EQ(selectorTypeOfKind(QLatin1StringView(spec.kind)), spec.selectorType);
    }
    EXPECT_EQ(types.size(), 17u);
    // No dialog edits "none" or @page.
    EXPECT_EQ(statementDialogForType(SelectorType::None), nullptr);
    EXPECT_EQ(statementDialogForType(SelectorType::Page), nullptr);
    EXPECT_EQ(statementDialogForKind(QStringLiteral("child")), nullptr);
}

TEST(StatementDialogTable, RowsAsTheDialogsShowThem)
{
    struct Row {
        int type;
        const char *caption;
        int feature;
        int tabs;
        QString lastTab;
    };
    const Row rows[] = {
        {SelectorType::Descendant, "Descendent Selector Editor", 9, 8, QStringLiteral("Current")},
        {SelectorType::Child, "Child Selector Editor", 16, 8, QStringLiteral("Current")},
        {SelectorType::AdjacentSibling, "Adjacent Sibling Selector Editor", 17, 8, QStringLiteral("Current")},
        {SelectorType::Group, "Group Selector Editor", 10, 8, QStringLiteral("Current")},
        {SelectorType::Type, "Edit Type Selector", 5, 6, QStringLiteral("XHTML Basic")},
        {SelectorType::Class, "Class Selector Editor", 7, 7, QStringLiteral("Link")},
        {SelectorType::Dynamic, "Dynamic Selector Editor", 11, 7, QStringLiteral("Current")},
        {SelectorType::Link, "Edit Link Selector", 6, 0, QString()},
        {SelectorType::Comment, "Edit Comment", 999, 0, QString()},
        {SelectorType::Import, "@import Editor", 1, 0, QString()},
    };
    for (const Row &row : rows) {
        const StatementDialogSpec *spec = statementDialogForType(row.type);
        ASSERT_NE(spec, nullptr);
        EXPECT_STREQ(spec->caption, row.caption);
        EXPECT_EQ(spec->featureCode, row.feature) << spec->name;
        EXPECT_EQ(spec->pickerTabs.size(), row.tabs) << spec->name;
        EXPECT_EQ(spec->pickerTabs.value(row.tabs - 1), row.lastTab) << spec->name;
    }
    const QStringList dynamicTabs = statementDialogForType(SelectorType::Dynamic)->pickerTabs;
    EXPECT_FALSE(dynamicTabs.contains(QStringLiteral("Link")));
}

TEST(StatementDialogTable, PickerTabsReadTheirStringTableLists)
{
    EXPECT_EQ(pickerTabListId(QStringLiteral("Simple")), 1080);
    EXPECT_EQ(pickerTabListId(QStringLiteral("XHTML Basic")), 1085);
    EXPECT_EQ(pickerTabListId(QStringLiteral("Link")), 1086);
    EXPECT_EQ(pickerTabListId(QStringLiteral("Current")), 1087);
    EXPECT_EQ(pickerTabListId(QStringLiteral("simple")), 0);
    // Each list ends with one blank (one empty entry), but the link states.
    const std::pair<int, int> sizes[] = {{1080, 23}, {1081, 10}, {1082, 12}, {1083, 28}, {1084, 91}, {1085, 52}};
    for (const auto &[id, names] : sizes) {
        const QStringList entries = LoadResText(id).split(QLatin1Char(' '));
        EXPECT_EQ(entries.size(), names + 1) << id;
        EXPECT_TRUE(entries.last().isEmpty()) << id;
    }
    EXPECT_EQ(LoadResText(1086).split(QLatin1Char(' ')).size(), 4);
}

TEST(NewStatementChoices, NineteenEntriesWithTheirExplanationsAndFeatures)
{
    const QStringList &choices = newStatementChoices();
    ASSERT_EQ(choices.size(), 19);
    EXPECT_EQ(choices.first(), QStringLiteral("Type"));
    EXPECT_EQ(choices.last(), QStringLiteral("All Form"));
    for (const QString &choice : choices)
        EXPECT_FALSE(GetRuleKindExplanation(choice).isEmpty()) << choice.toStdString();
    const std::pair<const char *, int> features[] = {
        {"Type", 5},     {"Language", 12},       {"Child", 16},          {"Attribute", 18},
        {"All Form", -1}, {"All Link States", -1}, {"Comment", -1},       {"child", -1},
        {"", -1}};
    for (const auto &[choice, feature] : features)
        EXPECT_EQ(newStatementChoiceFeature(QString::fromLatin1(choice)), feature) << choice;
    for (qsizetype i = 14; i < 19; ++i)
        EXPECT_EQ(groupTemplateEntry(choices[i]), 1075 + i - 14);
}

TEST(NewStatementChoices, RuleSetsKeepTheirUnevenBlanks)
{
    EXPECT_TRUE(LoadResText(1075).startsWith(QStringLiteral("\n\na:link {} \n\n")));
    EXPECT_TRUE(LoadResText(1076).endsWith(QStringLiteral("h5{}\n\nh6{}")));
    EXPECT_TRUE(LoadResText(1077).endsWith(QStringLiteral("h6 {}\n\n")));
    EXPECT_TRUE(LoadResText(1079).endsWith(QStringLiteral("legend {}")));
}

TEST(IdentifierNames, ANameBeginsWithALetterAndHoldsLettersDigitsAndHyphens)
{
    const std::pair<const char *, bool> cases[] = {
        {"", true},     {"a", true},   {"Nav-2", true}, {"x9-y", true}, {"2", false},    {"-a", false},
        {"a_b", false}, {"a.b", false}, {"a b", false}, {"é", false},  {"a\tb", false}, {"ab-", true}};
    for (const auto &[text, ok] : cases)
        EXPECT_EQ(isIdentifierText(QString::fromUtf8(text)), ok) << text;
}

TEST(IdentifierNames, ClassNamesAndIdsTakeAnyCharacterAndAreWrittenEscaped)
{
    struct Case {
        const char *field;   // as typed or read
        bool possible;       // the field may hold it
        bool writable;       // OK may write it
        const char *written;
    };
    const Case cases[] = {
        {"nav-2", true, true, "nav-2"},
        {"sm\\:flex", true, true, "sm\\:flex"},          // an escape from the sheet stays as it is
        {"sm:flex", true, true, "sm\\:flex"},              // a typed colon is escaped
        {"w-1.5", true, true, "w-1\\.5"},
        {"2xl", true, true, "\\32 xl"},                     // a leading digit as a hexadecimal escape
        {"-2xy", true, true, "-\\32 xy"},
        {"\\32 xl", true, true, "\\32 xl"},               // the blank ends the escape and belongs to it
        {"_private", true, true, "_private"},
        {"caf\u00e9", true, true, "caf\u00e9"},
        {"-", true, true, "\\-"},
        {"sm\\", true, false, ""},                         // an escape being typed
        {"", true, false, ""},
        {"a b", false, false, ""},
        {"a\tb", false, false, ""},
        {"a\\\nb", false, false, ""},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromUtf8(c.field);
        EXPECT_EQ(isCssNameText(field), c.possible) << c.field;
        EXPECT_EQ(isWritableCssName(field), c.writable) << c.field;
        if (c.writable)
            EXPECT_EQ(cssNameFromField(field).toStdString(), c.written) << c.field;
    }
    // Where the name of a compound ends: at the next unescaped part.
    const std::pair<const char *, qsizetype> lengths[] = {
        {"nav-link.active", 8}, {"sm\\:flex:hover", 8}, {"a\\.b#c", 4}, {"x[title]", 1}, {"plain", 5},
        {"btn/* primary */", 3}, {"btn /* x */", 3}, {"\\31 0.x", 5}, {"a\\/b", 4}};
    for (const auto &[text, length] : lengths)
        EXPECT_EQ(cssNameLength(QString::fromUtf8(text)), length) << text;
}

TEST(StatementDialogTable, AtRulesAndKeyframeSelectorsHaveNoDialog)
{
    const std::pair<const char *, bool> heads[] = {
        {"@font-face", true},
        {"@keyframes spin", true},
        {"@-webkit-keyframes fadeIn", true},
        {"@supports (display: grid) and (not (display: inline-grid))", true},
        {"@charset \"UTF-8\";", true},
        {"@layer base, components;", true},
        {"@page :first", true},
        {"@container sidebar (min-width: 400px)", true},
        {"0%", true},
        {"from, 20%, to", true},
        {"FROM", true},
        {"33.3333%", true},
        {"@import url(a.css);", false},
        {"@MEDIA print", false},
        {"p", false},
        {"h1, h2", false},
        {"from-top", false},
        {"a[width=\"50%\"]", false},
        {"", false},
    };
    for (const auto &[head, none] : heads)
        EXPECT_EQ(isHeadWithoutDialog(QString::fromUtf8(head)), none) << head;
}

TEST(NewStatementKinds, EveryKindIsMadeByItsDialogOrByItsTemplate)
{
    std::set<std::string> tools;
    for (const NewStatementKind &kind : newStatementKinds()) {
        const QString text = kind.kindText();
        EXPECT_EQ(newStatementKind(text), &kind) << text.toStdString();
        // A kind nobody makes would leave its menu item and its palette item inert.
        EXPECT_NE(selectorTypeOfKind(text) != 0, groupTemplateEntry(text) != 0) << text.toStdString();
        for (const char *tool : {kind.menuTool, kind.menuAlias, kind.paletteTool}) {
            if (tool)
                EXPECT_TRUE(tools.insert(tool).second) << tool;
        }
    }
}
