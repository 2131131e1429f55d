/*
 * Tests CurrentStatementQueries, which reads the statement, selector and declaration around a
 * caret from a style sheet whose statements are cached, together with the free functions
 * rawDeclarationAt and declarationScanStart. A small Sheet helper caches the statements of a text
 * once, then builds one query object for each caret position. The tests check statement numbers
 * and start offsets, selector and declaration text, and clamping at and past the end of the text.
 * They also check that a declaration scan begun at a statement's start gives the same answer as a
 * scan over the whole text.
 */
#include <gtest/gtest.h>

#include "document/CurrentStatementQueries.h"
#include "model/StatementList.h"
#include "model/qnStyleSheet.h"

namespace {
// Keeps the text beside the sheet built from it, so every query gets the same pair that
// CacheStatements saw.
struct Sheet {
    // Statements are cached once, in the body, after both members exist; each at() call relies on
    // that cache.
    explicit Sheet(const QString &t) : text(t) { sheet.CacheStatements(text); }
    CurrentStatementQueries at(qsizetype caret) const { return CurrentStatementQueries(sheet, text, caret); }
    QString text;
    qnStyleSheet sheet;
};
} // namespace

TEST(CurrentStatementQueries, StatementAtTheCaret)
{
    // "\r\n" counts as two characters: "a {color: red}" is 14 long, so "b {}" starts at 16.
    // Position 5 falls inside "color".
    const Sheet s(QStringLiteral("a {color: red}\r\nb {}"));
    const auto inColor = s.at(5);
    EXPECT_EQ(inColor.GetCurrentStatementNumber(), 1);
    EXPECT_EQ(inColor.GetCurrentStatementStartChar(), 0);
    EXPECT_EQ(inColor.GetCurrentStatement(), QStringLiteral("a {color: red}"));
    EXPECT_EQ(inColor.GetCurrentPropertyName(), QStringLiteral("color"));
    EXPECT_EQ(inColor.GetCurrentPropertyNameFromText(), QStringLiteral("color"));
    EXPECT_EQ(inColor.GetCurrentPropertyValueFromText(), QStringLiteral("red"));
    EXPECT_FALSE(inColor.CursorInSelector());

    // Position 17 is the blank after "b", still in the selector, before the "{".
    const auto onB = s.at(17);
    EXPECT_EQ(onB.GetCurrentStatementNumber(), 2);
    EXPECT_EQ(onB.GetCurrentStatementStartChar(), 16);
    EXPECT_EQ(onB.GetCurrentStatement(), QStringLiteral("b {}"));
    EXPECT_TRUE(onB.CursorInSelector());
    // The selector is the caret's statement's at once, never one taken up before.
    EXPECT_EQ(s.at(5).GetCurrentSelector(), QStringLiteral("a"));
    EXPECT_EQ(onB.GetCurrentSelector(), QStringLiteral("b"));
    EXPECT_EQ(onB.GetCurrentSelectorType(), 5);

    // Past the end: the last statement.
    const auto end = s.at(s.text.size());
    EXPECT_EQ(end.GetCurrentStatementNumber(), 2);
    EXPECT_EQ(end.GetCurrentStatementStartChar(), 16);
}

TEST(CurrentStatementQueries, LeadingBlankLinesBelongToTheFirstStatement)
{
    // Offsets: the two "\n" are at 0 and 1, "p" at 2, and "q" at 7, so caret 3 lies just after
    // "p".
    const Sheet s(QStringLiteral("\n\np {}\nq {}"));
    const auto q = s.at(3);
    EXPECT_EQ(q.GetCurrentStatementStartChar(), 0);
    EXPECT_EQ(q.GetCurrentStatement(), QStringLiteral("\n\np {}"));
    EXPECT_EQ(q.GetCurrentSelector(), QStringLiteral("\n\np"));
    EXPECT_EQ(q.positionAfterCurrentStatement(), 7); // the start of "q {}"
}

TEST(CurrentStatementQueries, PositionAfterTheLastStatementIsClamped)
{
    const Sheet s(QStringLiteral("p {}\nq {}"));
    // In "p {}\nq {}" position 7 is q's "{"; no statement follows the last one, so the result is
    // the text size, 9.
    EXPECT_EQ(s.at(7).positionAfterCurrentStatement(), s.text.size());
    // An empty text has no statements: every query answers with zero or empty.
    const Sheet empty{QString()};
    EXPECT_EQ(empty.at(0).positionAfterCurrentStatement(), 0);
    EXPECT_EQ(empty.at(0).GetCurrentStatementNumber(), 0);
    EXPECT_EQ(empty.at(0).GetCurrentStatement(), QString());
    EXPECT_EQ(empty.at(0).GetCurrentSelectorType(), 0);
    EXPECT_TRUE(empty.at(0).GetCurrentStatementProperties().isEmpty());
}

TEST(CurrentStatementQueries, DeclarationScans)
{
    const Sheet s(QStringLiteral("a {color: red; font-size: 12px}"));
    // "red;" starts at 10, so afterRed is 14, just past the ";". The raw scan finds no declaration
    // there, but the name query names the next one.
    const qsizetype afterRed = s.text.indexOf(QLatin1String("red;")) + 4;
    EXPECT_EQ(s.at(afterRed).GetCurrentPropertyFromText(), QString());
    EXPECT_EQ(s.at(afterRed).GetCurrentPropertyName(), QStringLiteral("font-size"));
    // The ";" key looks one character back, into the declaration it closed.
    EXPECT_EQ(s.at(afterRed).GetCurrentPropertyValueFromChar(afterRed - 1), QStringLiteral("red"));

    // Caret 13 is the "d" of "red". The blank before the colon is dropped from the name.
    const Sheet spaced(QStringLiteral("a {color : red}"));
    EXPECT_EQ(spaced.at(13).GetCurrentPropertyNameFromText(), QStringLiteral("color"));
    EXPECT_EQ(spaced.at(13).GetCurrentPropertyValueFromText(), QStringLiteral("red"));

    // With no colon, the raw name keeps its leading blank and the value is empty.
    const Sheet raw(QStringLiteral("a { color"));
    EXPECT_EQ(raw.at(raw.text.size()).GetCurrentPropertyNameFromText(), QStringLiteral(" color"));
    EXPECT_EQ(raw.at(raw.text.size()).GetCurrentPropertyValueFromText(), QString());

    EXPECT_EQ(rawDeclarationAt(QStringLiteral("color: red"), 4), QString()); // nothing opens it
    EXPECT_EQ(rawDeclarationAt(QStringLiteral("a{b:c}"), 2), QStringLiteral("b:c"));
    // Position 0 lies before any "{", so nothing is open there.
    EXPECT_EQ(rawDeclarationAt(QStringLiteral("a{b:c}"), 0), QString());
}

// The ";", "{" and "}" that bound a declaration are the ones a browser reads: none inside a string, a comment,
// an escape, an unquoted url() or brackets. "|" marks the position.
TEST(CurrentStatementQueries, DeclarationAtAPositionEndsWhereABrowserEndsIt)
{
    const struct {
        const char *text;
        const char *declaration;
    } cases[] = {
        {"a { content: \"x;|y\"; color: red }", " content: \"x;y\""},
        {"a { content: \"x;y\"; col|or: red }", " color: red "},
        {"a { content: \"}\"; col|or: red }", " color: red "},
        {"a { content: '{'; col|or: red }", " color: red "},
        {"a { content: \"\\\";\"; col|or: red }", " color: red "},
        {"a { text-align: left; /* x } y; */ col|or: red }", " color: red "},
        {"a { /* x; | */ color: red }", " color: red "},
        {"a { color: /* ; */ r|ed }", " color: /* ; */ red "},
        {"a { content: \\;\\}; col|or: red }", " color: red "},
        {"a { background: url(data:image/gif;base64,R0}lG) re|peat-x; color: red }",
         " background: url(data:image/gif;base64,R0}lG) repeat-x"},
        {"a { background: url(\"a;b.png\") no-re|peat; color: red }", " background: url(\"a;b.png\") no-repeat"},
        {"a { --x: var(--y, ;) 1|px; color: red }", " --x: var(--y, ;) 1px"},
        {"a[title=\";}\"] { col|or: red }", " color: red "},
        // outside every block there is no declaration; a nested rule's "}" opens the next one
        {"a { color: red }\nb|ody { margin: 0 }", ""},
        {"@import \"a;b.css\";\np { col|or: red }", " color: red "},
        {"a { b { x: y } col|or: red }", " color: red "},
        {"a { b|:c }", " b:c "},
        {"a {|b:c}", "b:c"},
        {"a {b:c}|", "b:c"},
        {"a {b:c;|}", ""},
        {"a { content: \"un|closed; color: red }", " content: \"unclosed; color: red }"},
    };
    // Each row goes through both the free function and the sheet query, and both must give the
    // expected text.
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // Once the "|" is removed, position is the index of the character that followed it.
        const qsizetype position = text.indexOf(u'|');
        text.remove(position, 1);
        // Streaming c.text names the failing row in the test output.
        EXPECT_EQ(rawDeclarationAt(text, position).toStdString(), c.declaration) << c.text;
        const Sheet s(text);
        EXPECT_EQ(s.at(position).GetCurrentPropertyFromText().toStdString(), c.declaration) << c.text;
    }
}

// While the user types, the declaration is read from the start of the statement at the caret; every such start
// gives the answer the whole text gives.
TEST(CurrentStatementQueries, DeclarationFromItsStatementAgreesWithTheWholeText)
{
    const QString texts[] = {
        QStringLiteral("a {color: red; margin: 0}\nb { x }"),
        QStringLiteral("color: red"),
        QStringLiteral("p{a:b;;c:d}"),
        QStringLiteral("{"),
        QString(),
        QStringLiteral("@import url(a;b.css);\n/* } */ .s::after { content: \"}\"; color: red; }\n"
                       "@media print { p { a: b } q { c: \"{\" } }\n.k { /* ; */ x: y }"),
        QStringLiteral("a{b:c}\n\"d{e:f}\ng{h:i}"),
    };
    for (const QString &text : texts) {
        const Sheet s(text);
        qsizetype laterStarts = 0;
        // Runs one past text.size() so that out-of-range carets are compared too.
        for (qsizetype position = 0; position <= text.size() + 1; ++position) {
            const QString whole = rawDeclarationAt(text, position);
            EXPECT_EQ(s.at(position).GetCurrentPropertyFromText(), whole) << text.toStdString() << " at " << position;
            // A start above zero means the scan began at a later statement instead of at the
            // text's start.
            if (declarationScanStart(s.sheet.statements(), s.text, position) > 0)
                ++laterStarts;
        }
        // Only texts with two or more "}" can have a statement after the first, so only they must
        // show a later start.
        if (text.count(u'}') > 1)
            EXPECT_GT(laterStarts, 0) << text.toStdString();
    }
    // A list of another text (even an equal one) gives no start.
    const Sheet s(QStringLiteral("a{b:c}\nd{e:f}"));
    // The second argument is a new QString built from the same characters, equal in content to
    // s.text.
    EXPECT_EQ(declarationScanStart(s.sheet.statements(), QString(s.text.data(), s.text.size()), 10), 0);
    // In "a{b:c}\nd{e:f}", "d" is at 7 and position 10 is its ":", so the scan starts at the
    // second statement.
    EXPECT_EQ(declarationScanStart(s.sheet.statements(), s.text, 10), 7);
}

TEST(CurrentStatementQueries, SheetWideSelectors)
{
    const Sheet s(QStringLiteral("p.note {} #nav {} .note {} div p {}"));
    // Asked at caret 0, the list also holds selectors of later statements; "div p" is not among
    // the expected ones.
    EXPECT_EQ(s.at(0).GetCurrentSelectors(),
              (QStringList{QStringLiteral("p.note"), QStringLiteral("#nav"), QStringLiteral(".note")}));
}
