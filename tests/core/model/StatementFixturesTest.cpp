// Properties that must hold for every sheet: the top-level statements give the text back, the copies after a
// block are its inner statements and lie inside it, the rules and blocks nested in a rule follow it and lie inside
// it, and every position maps to the innermost statement that holds it (a nested rule holds the blanks after its
// "}"). Each fixture is checked as stored and with its line breaks turned into CR LF. The fixtures hold nested
// blocks, at-rules with and without blocks, minified icon-font rules with escaped content strings, braces and
// semicolons in strings, comments and url() addresses, and rules left open.
#include <gtest/gtest.h>

#include "FixtureSheets.h"

#include "model/qnStyleSheet.h"

namespace {

// A nested rule also holds the blanks after its "}" (the rule around it holds them in its text).
bool holds(const StatementList::Item &item, qsizetype p, const QString &text)
{
    qsizetype end = item.start + item.length;
    if (item.nested) {
        while (end < text.size() && text[end].isSpace())
            ++end;
    }
    return item.start <= p && p < end;
}

void checkSheet(const QString &text)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    const StatementList &list = sheet.statements();
    const QStringList &items = sheet.CachedStatements();
    ASSERT_EQ(list.count(), items.size());

    // The top-level items tile the text; each item's text stands at its own place; the copies after a block are
    // exactly its inner statements, inside it.
    QString joined;
    for (qsizetype i = 0; i < list.count(); ++i) {
        const StatementList::Item &item = list.item(i);
        EXPECT_GT(item.length, 0) << i;
        EXPECT_EQ(text.mid(item.start, item.length), items.at(i)) << i;
        EXPECT_EQ(sheet.GetNthStatementStartChar(i), item.start) << i;
        EXPECT_EQ(item.parent < 0,
                  item.kind != StatementList::Kind::MediaCopy && item.kind != StatementList::Kind::Nested)
            << i;
        EXPECT_EQ(item.nested, item.kind == StatementList::Kind::Nested) << i;
        if (item.parent < 0) {
            joined += items.at(i);
        } else {
            const StatementList::Item &block = list.item(item.parent);
            // Only a rule (or what is nested in one) holds nested items; a block holds its inner statements.
            EXPECT_EQ(block.block, !item.nested) << i;
            EXPECT_LE(block.start + block.header, item.start) << i;
            EXPECT_LE(item.start + item.length, block.start + block.length) << i;
            EXPECT_LE(i, item.parent + block.copies) << i;
        }
        if (item.block) {
            const QStringList inner = qnStyleSheet::GetAtMediaStatements(items.at(i));
            EXPECT_EQ(items.mid(i + 1, inner.size()), inner) << i;
            EXPECT_EQ(item.copies, inner.size()) << i;
        }
    }
    EXPECT_EQ(joined, text);

    // Every position belongs to the innermost statement that holds it.
    for (qsizetype p = 0; p < text.size(); ++p) {
        const qsizetype number = sheet.GetStatementNumber(p);
        ASSERT_GE(number, 1) << p;
        qsizetype start = sheet.GetStatementStartChar(p);
        if (number == 1) {
            EXPECT_EQ(start, 1) << p;
            start = 0;
        }
        const StatementList::Item &item = list.item(number - 1);
        EXPECT_EQ(start, item.start) << p;
        EXPECT_TRUE(holds(item, p, text)) << "position " << p;
        if (item.copies > 0) {
            for (qsizetype k = number; k < number + item.copies; ++k)
                EXPECT_FALSE(holds(list.item(k), p, text)) << "position " << p << " is in the inner statement " << k;
        }
    }
    // The end of the text stands with the last character: a sheet that ends with a block ends in the block.
    EXPECT_EQ(sheet.GetStatementNumber(text.size()), sheet.GetStatementNumber(text.size() - 1));
    EXPECT_EQ(sheet.GetStatementStartChar(text.size()), sheet.GetStatementStartChar(text.size() - 1));
}

} // namespace

TEST(StyleSheetFixtures, StatementsTileTextAndContainTheirPositions)
{
    const QStringList texts = fixtureSheets();
    ASSERT_GE(texts.size(), 6);
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        checkSheet(text);
        QString crlf = text;
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        checkSheet(crlf);
    }
}

TEST(StyleSheetFixtures, RealWorldConstructsSplitIntoTheirOwnStatements)
{
    QFile file(QStringLiteral(QUENLITH_TEST_DATA "/sheets/modern.css"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qnStyleSheet sheet;
    sheet.CacheStatements(QString::fromUtf8(file.readAll()));
    const QStringList selectors = sheet.GetAllSelectorsAsText();
    // Each icon rule, each block-less at-rule and each inner rule of the nested blocks is a statement.
    for (const char *selector : {".icon:before", ".icon-home:before", ".icon-user:before", ".icon-quote:before",
                                 ".icon-brace:before", "@charset \"UTF-8\";", "@layer reset, base, components;",
                                 ".note", "@supports (display: grid)", ".grid", ".wide",
                                 "@media print", "@layer inner", "p", "from", "to", "0%", "100%", ".card",
                                 ".firefox-only", "@styleset", "@font-face", "@page", ".after-all::after"})
        EXPECT_TRUE(selectors.contains(QString::fromUtf8(selector))) << selector;
    // Nothing is left over as a stray closing brace.
    for (const QString &statement : sheet.GetAllStatementsAsText())
        EXPECT_NE(statement, QStringLiteral("}"));
}
