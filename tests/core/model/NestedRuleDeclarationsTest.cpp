// A rule's declarations are its own: the rules nested in its block (CSS nesting, an @media inside a rule, the
// margin boxes of @page) are passed over by the one scan every reader and writer of declarations shares.

#include <gtest/gtest.h>

#include "ModelTestText.h"
#include "core/shell/ShellTestSupport.h"   // readable texts in failure messages

#include "model/DeclarationBlock.h"
#include "model/StatementList.h"
#include "model/qnStyleSheet.h"
#include "properties/DeclarationList.h"
#include "properties/DeclarationValue.h"

using namespace modeltest;

// Each case marks its nested rules with "«" and "»"; the blanked text keeps its length and its line breaks.
TEST(NestedRuleRanges, WhatANestedRuleIs)
{
    const struct {
        const char *name, *marked;
    } cases[] = {
        {"two nested rules", ".nav { color: blue; «& a { color: red; }» «&:hover { color: green; }» }"},
        {"none", "p { color: red }"},
        {"a nested rule in a nested rule is one range", ".a { «& b { & c { x: y } }» z: w }"},
        {"an at-rule inside a rule", ".a { «@media print { x: y }» z: w }"},
        {"a comment before a nested rule stays", ".a { /* links { */ «& a { x: y }» }"},
        {"braces in strings and comments", ".a { content: \"{\"; /* } */ x: '}' }"},
        {"a string in a nested rule", ".a { «& b { content: \"}\" }» x: y }"},
        {"a \";\" in brackets ends no item", ".a { «b: url(x;y) & c { d: e }» }"},
        {"an escaped brace", ".a\\{ { «.b\\{c { x: y }» z: w }"},
        {"line breaks kept", ".a {\n  x: y;\n  «& b {\n    c: d;\n  }»\n}"},
        {"unclosed nested rule runs to the end", ".a { x: y; «& b { c: d»"},
        {"the rule's selector holds a brace in a string", "[title=\"{\"] { «& a { x: y }» }"},
        {"a rule after the block is not the block's", ".a { x: y } .b { & c { d: e } }"},
        {"a margin box of @page", "@page { margin: 1cm; «@top-center { content: \"x\" }» }"},
        {"braces in a custom property's value", ".a { --x: { y: z }; «& b { c: d }» /* { */ --y: [{]; }"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        QString marks;
        QString blanked;
        bool inside = false;
        for (const QChar ch : q(c.marked)) {
            if (ch == u'«' || ch == u'»') {
                inside = ch == u'«';
                continue;
            }
            text += ch;
            const bool kept = !inside || ch == u'\n';
            marks += kept ? ch : QChar(u'#');
            blanked += kept ? ch : QChar(u' ');
        }
        EXPECT_EQ(blankNestedRules(text).toStdString(), blanked.toStdString());
        QString found = text;
        for (const auto &[start, end] : nestedRuleRanges(text)) {
            for (qsizetype k = start; k < end; ++k) {
                if (found[k] != u'\n')
                    found[k] = u'#';
            }
        }
        EXPECT_EQ(found.toStdString(), marks.toStdString());
        // The reading that lists only the nested rules finds those of the whole reading of the block.
        std::vector<std::pair<qsizetype, qsizetype>> whole;
        for (const CssRange &range : readRuleBlock(text).nested)
            whole.emplace_back(range.start, range.end);
        EXPECT_EQ(nestedRuleRanges(text), whole);
    }
    // The block that opens at or after `from`, scanned up to `to`.
    const QString two = q("p { x: y } .a { z: w; & b { c: d } }");
    EXPECT_TRUE(nestedRuleRanges(two, 0).empty());
    const auto ranges = nestedRuleRanges(two, 11);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(two.mid(ranges[0].first, ranges[0].second - ranges[0].first), q("& b { c: d }"));
    EXPECT_TRUE(nestedRuleRanges(two, 11, 20).empty());
}

// Every reader of a rule's declarations lists only its own.
TEST(NestedRuleRanges, ReadersListOnlyTheRulesOwnDeclarations)
{
    const QString statement = q(".nav { color: blue; & a { color: red; } &:hover { color: green; }\n"
                                "  @media (min-width: 40em) { padding: 1em; & a { padding: 0 } }\n"
                                "  content: \"{ not a block\"; /* a comment { with a brace */ }");
    const QString block = qnStyleSheet::ExtractProperties(statement);
    EXPECT_EQ(qnStyleSheet::ExtractPropertiesAsCollection(statement),
              list({"color: blue", "content: \"{ not a block\"", "/* a comment { with a brace */"}));
    EXPECT_EQ(qnStyleSheet::GetStatementProperties(block),
              list({"color: blue;", "content: \"{ not a block\";", "/* a comment { with a brace */"}));
    const DeclarationList palette = BuildPaletteDeclarationList(block);
    EXPECT_EQ(DeclaredPropertyNames(palette), list({"color", "content"}));
    EXPECT_EQ(DeclarationsInEffect(palette).filter(QStringLiteral("color")), list({"color: blue"}));

    qnStyleSheet sheet;
    sheet.setStyleSheetText(statement);
    sheet.CacheStatements(statement);
    // The rule, then the rules and the block nested in it, then the rule nested in that block.
    ASSERT_EQ(sheet.statementCount(), 5);
    EXPECT_EQ(sheet.GetPropertiesFromNthStatementAsCollection(1).first(), q("color: blue"));
    // The declaration under the caret: the innermost rule's or block's own.
    EXPECT_EQ(sheet.getPropertyFromSelection(statement.indexOf(u"blue")), q("color: blue"));
    EXPECT_EQ(sheet.getPropertyFromSelection(statement.indexOf(u"red")), q("color: red"));
    EXPECT_EQ(sheet.getPropertyFromSelection(statement.indexOf(u"& a")), QString());
    EXPECT_EQ(sheet.getPropertyFromSelection(statement.indexOf(u"1em")), q("padding: 1em"));
    EXPECT_EQ(sheet.getPropertyFromSelection(statement.indexOf(u"padding: 0")), q("padding: 0"));
    EXPECT_EQ(sheet.getPropertyFromSelection(statement.indexOf(u"content") + 2), q("content: \"{ not a block\""));
}
