// Rules and condition blocks written inside rules: each is an item of the statement model with its parent, the
// caret lookup gives the innermost, its declarations are its own (never those of the rules nested in it), the
// statement commands take the rule it is written in, and a new statement goes after that rule, or after a block
// that cannot hold one.
#include "DeclarationTestSupport.h"
#include "TestNames.h"

#include "document/StatementCommands.h"

namespace {

struct NestedCase {
    const char *description;
    const char *sheet;
    const char *caretBefore;     // the caret stands just before the first occurrence of this text
    const char *innermost;       // the selector of the statement at the caret
    const char *parents;         // the selectors of the items around it, innermost first, each ended by "|"
    const char *declarations;    // what the palette shows, each ended by "|"; "-" for no rule there
    const char *commandSelector; // the statement Remove, Duplicate and Edit take
    const char *placeSelector;   // the statement a new rule goes after
};

const NestedCase kNested[] = {
    {"nested amp rule", ".nav {\ncolor: blue;\n& a {\ncolor: red;\n}\n}\n", "red", "& a", ".nav|", "color: red;|",
     ".nav", ".nav"},
    {"own declaration before the nested rule", ".nav {\ncolor: blue;\n& a {\ncolor: red;\n}\n}\n", "blue", ".nav",
     "", "color: blue;|", ".nav", ".nav"},
    {"own declaration after the nested rule", ".nav {\n& a {\ncolor: red;\n}\ncolor: blue;\n}\n", "blue", ".nav", "",
     "color: blue;|", ".nav", ".nav"},
    // A position on a nested rule's "}" and the blanks after it is the nested rule's, as a block's is.
    {"just after the nested rule's brace", ".nav {\n& a { color: red; }\n  color: blue;\n}\n", "\n  color", "& a",
     ".nav|", "color: red;|", ".nav", ".nav"},
    {"on the declaration after the nested rule", ".nav {\n& a { color: red; }\n  color: blue;\n}\n", "color: b",
     ".nav", "", "color: blue;|", ".nav", ".nav"},
    {"after a rule in a scope block", "@scope (.a) { .c { top: 0 } }\n", " }\n", ".c", "@scope (.a)|", "top: 0|",
     ".c", ".c"},
    {"nested plain rule", ".list { margin: 0; li { padding: 0 } }\n", "padding", "li", ".list|", "padding: 0|",
     ".list", ".list"},
    {"nested media block", ".card {\n@media print {\nfont-weight: 600;\n}\n}\n", "600", "@media print", ".card|",
     "font-weight: 600;|", ".card", ".card"},
    {"layer inside a rule, formatted as published",
     ".fieldset-legend {\n  @layer daisyui.l1.l2.l3 {\n    margin-bottom: calc(0.25rem * -1);\n    display: flex;\n"
     "    font-weight: 600;\n    &:where(.x) {\n      color: red;\n    }\n  }\n}\n",
     "600", "@layer daisyui.l1.l2.l3", ".fieldset-legend|",
     "margin-bottom: calc(0.25rem * -1);|display: flex;|font-weight: 600;|", ".fieldset-legend", ".fieldset-legend"},
    {"rule nested in a layer inside a rule",
     ".fieldset-legend {\n  @layer daisyui.l1.l2.l3 {\n    font-weight: 600;\n    &:where(.x) {\n      color: red;\n"
     "    }\n  }\n}\n",
     "red", "&:where(.x)", "@layer daisyui.l1.l2.l3|.fieldset-legend|", "color: red;|", ".fieldset-legend",
     ".fieldset-legend"},
    {"supports inside a nested rule", ".a { & b { @supports (display: grid) { display: grid } } }\n", "grid }",
     "@supports (display: grid)", "& b|.a|", "display: grid|", ".a", ".a"},
    {"nested rule in a top-level media block",
     "@media (min-width: 40em) {\n  .a {\n    &:hover { color: red; }\n  }\n}\n", "red", "&:hover",
     ".a|@media (min-width: 40em)|", "color: red;|", ".a", ".a"},
    {"keyframe step", "@keyframes spin { from { opacity: 0 } to { opacity: 1 } }\n.b {}\n", "1 }", "to",
     "@keyframes spin|", "opacity: 1|", "to", "@keyframes spin"},
    {"keyframe step in a media block",
     "@media screen {\n  @keyframes spin { to { opacity: 1 } }\n  p {}\n}\n", "1 }", "to",
     "@keyframes spin|@media screen|", "opacity: 1|", "to", "@keyframes spin"},
    // (the palettes show nothing for @page)
    {"page margin box stays text of the page rule", "@page { margin: 0; @top-center { content: 'x' } }\n", "'x'",
     "@page", "", "-", "@page", "@page"},
    {"media block head", "@media print {\n  .nav { & a { x: y } }\n}\n", "print", "@media print", "", "-",
     "@media print", "@media print"},
};

class NestedStatements : public ::testing::TestWithParam<NestedCase> {};

QStringList cut(const char *items)
{
    return QString::fromUtf8(items).split(u'|', Qt::SkipEmptyParts);
}

QString selectorOf(const QString &statement)
{
    return TrimWhitespace(qnStyleSheet::ExtractSelector(statement));
}

TEST_P(NestedStatements, TheCaretLookupGivesTheInnermostWithItsParents)
{
    const NestedCase &c = GetParam();
    const QString text = QString::fromUtf8(c.sheet);
    const qsizetype caret = text.indexOf(QString::fromUtf8(c.caretBefore));
    ASSERT_GE(caret, 0);
    qnStyleSheet sheet;
    sheet.setStyleSheetText(text);
    sheet.CacheStatements(text);
    const StatementList &list = sheet.statements();
    const qsizetype number = sheet.GetStatementNumber(caret);
    ASSERT_GT(number, 0);
    EXPECT_EQ(selectorOf(sheet.getNthStatementAsText(number - 1)), QString::fromUtf8(c.innermost));
    QStringList parents;
    for (qsizetype k = list.item(number - 1).parent; k >= 0; k = list.item(k).parent)
        parents << selectorOf(sheet.getNthStatementAsText(k));
    EXPECT_EQ(parents, cut(c.parents));
    // The top-level statements still tile the text: nested items are added, none is cut out of its rule.
    QString topLevel;
    for (qsizetype k = 0; k < list.count(); ++k) {
        if (list.item(k).parent < 0)
            topLevel += list.text(k);
    }
    EXPECT_EQ(topLevel, text);

    const CurrentStatementQueries queries(sheet, text, caret);
    const std::optional<QString> block = queries.ruleDeclarations();
    if (QByteArray(c.declarations) == "-") {
        EXPECT_FALSE(block.has_value());
    } else {
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(qnStyleSheet::GetStatementProperties(*block), cut(c.declarations));
    }

    const CaretStatement statement = queries.caretStatement();
    EXPECT_EQ(selectorOf(statement.text), QString::fromUtf8(c.innermost));
    EXPECT_EQ(text.mid(statement.start, statement.text.size()), statement.text);
    const CaretStatement command = statement.commandStatement();
    EXPECT_EQ(selectorOf(command.text), QString::fromUtf8(c.commandSelector));
    EXPECT_EQ(text.mid(command.start, command.text.size()), command.text);
    const CaretStatement place = statement.placementStatement();
    EXPECT_EQ(selectorOf(place.text), QString::fromUtf8(c.placeSelector));
    EXPECT_EQ(text.mid(place.start, place.text.size()), place.text);
}

INSTANTIATE_TEST_SUITE_P(Table, NestedStatements, ::testing::ValuesIn(kNested),
                         [](const ::testing::TestParamInfo<NestedCase> &info) {
                             return caseTestName(info.param.description, info.index);
                         });

// After an edit inside a nested rule the list is the one a whole split gives, nested items and all.
TEST(NestedStatementEdits, ASplitAfterAnEditInANestedRuleIsTheWholeSplit)
{
    const QString before = QStringLiteral(".a { color: blue; & b { color: red; } }\n.c { & d { x: y } }\np {}\n");
    const struct {
        const char *find;
        const char *replace;
    } edits[] = {{"red", "green"}, {"& b {", "& b { & e {} "}, {"} }\n.c", "}\n.c"}, {"x: y", "x: y } z {"},
                 {"& d", "@media print"}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.find);
        QString after = before;
        after.replace(after.indexOf(QString::fromUtf8(e.find)), qstrlen(e.find), QString::fromUtf8(e.replace));
        const StatementList whole = StatementList::split(after);
        const StatementList resplit = StatementList::resplit(StatementList::split(before), after);
        EXPECT_EQ(resplit.toStringList(), whole.toStringList());
        EXPECT_TRUE(resplit == whole);
    }
}

// Every inserter of a new statement places it after the rule a nested item is written in, and after a block that
// cannot hold a style rule.
struct PlacementCase {
    const char *description;
    const char *sheet;          // "|" marks the caret
    const char *newRule;        // New Class Selector
    const char *group;          // a group template "\nx {}"
    const char *generated;      // a wizard's rules "w {}"
};

const PlacementCase kPlacements[] = {
    {"keyframe step", "@keyframes spin { from { opacity: 0 } t|o { opacity: 1 } }\n.b {}\n",
     "@keyframes spin { from { opacity: 0 } to { opacity: 1 } }\n\n.note {}\n\n.b {}\n",
     "@keyframes spin { from { opacity: 0 } to { opacity: 1 } }\n\nx {}.b {}\n",
     "@keyframes spin { from { opacity: 0 } to { opacity: 1 } }\n\nw {}\n\n.b {}\n"},
    {"feature values block", "@font-feature-values Font { @styleset { ni|ce: 12 } }\n",
     "@font-feature-values Font { @styleset { nice: 12 } }\n\n.note {}\n",
     "@font-feature-values Font { @styleset { nice: 12 } }\n\nx {}\n", "@font-feature-values Font { @styleset { nice: 12 } }\n\nw {}\n"},
    {"nested rule", ".nav {\n  color: blue;\n  & a { co|lor: red; }\n}\np {}\n",
     ".nav {\n  color: blue;\n  & a { color: red; }\n}\n\n.note {}\n\np {}\n",
     ".nav {\n  color: blue;\n  & a { color: red; }\n}\n\nx {}p {}\n",
     ".nav {\n  color: blue;\n  & a { color: red; }\n}\n\nw {}\n\np {}\n"},
    {"nested media block head", ".card { @med|ia print { x: y } }\n",
     ".card { @media print { x: y } }\n\n.note {}\n", ".card { @media print { x: y } }\n\nx {}\n",
     ".card { @media print { x: y } }\n\nw {}\n"},
    {"rule in a media block", "@media print {\n  a { x|: y }\n}\n",
     "@media print {\n  a { x: y }\n\n  .note {}\n\n}\n", "@media print {\n  a { x: y }\n\nx {}}\n",
     "@media print {\n  a { x: y }\n\n  w {}\n\n}\n"},
};

class NewStatementPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(NewStatementPlacement, EveryInserterGoesAfterTheSameStatement)
{
    const PlacementCase &c = GetParam();
    const Marked m = marked(QString::fromUtf8(c.sheet));
    FormattingSeparators separators;
    separators.statement = QStringLiteral("\n\n");
    const CaretStatement statement = caretStatementIn(m.text, m.caret);
    EXPECT_EQ(newStatementEdit(m.text, statement, QStringLiteral(".note"), false, separators)->appliedTo(m.text),
              QString::fromUtf8(c.newRule));
    EXPECT_EQ(groupTemplateEdit(m.text, statement, QStringLiteral("\nx {}"), separators)->appliedTo(m.text),
              QString::fromUtf8(c.group));
    EXPECT_EQ(generatedRulesEdit(m.text, statement, QStringLiteral("w {}"), separators)->appliedTo(m.text),
              QString::fromUtf8(c.generated));
}

INSTANTIATE_TEST_SUITE_P(Table, NewStatementPlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<PlacementCase> &info) {
                             return caseTestName(info.param.description, info.index);
                         });

// Remove and Duplicate on a nested rule take the whole rule it is written in.
TEST(NestedStatementCommands, RemoveAndDuplicateTakeTheWholeRule)
{
    const Marked m = marked(QStringLiteral(".nav { color: blue; & a { co|lor: red; } }\np {}\n"));
    const CaretStatement command = caretStatementIn(m.text, m.caret).commandStatement();
    EXPECT_EQ(deleteStatementEdit(m.text, command).appliedTo(m.text), QStringLiteral("p {}\n"));
    FormattingSeparators separators;
    separators.statement = QStringLiteral("\n\n");
    const auto duplicate = duplicateStatementEdit(m.text, command, separators);
    ASSERT_TRUE(duplicate.has_value());
    EXPECT_EQ(duplicate->appliedTo(m.text), QStringLiteral(".nav { color: blue; & a { color: red; } }\n\n"
                                                           ".nav { color: blue; & a { color: red; } }\np {}\n"));
}

} // namespace
