#include <gtest/gtest.h>

#include "document/CurrentStatementQueries.h"
#include "model/qnStyleSheet.h"

namespace {
struct Sheet {
    explicit Sheet(const QString &t) : text(t) { sheet.CacheStatements(text); }
    CurrentStatementQueries at(qsizetype caret, qsizetype lastSelected = 0) const
    {
        return CurrentStatementQueries(sheet, text, caret, lastSelected);
    }
    QString text;
    qnStyleSheet sheet;
};
} // namespace

TEST(CurrentStatementQueries, StatementAtTheCaret)
{
    const Sheet s(QStringLiteral("a {color: red}\r\nb {}"));
    const auto inColor = s.at(5);
    EXPECT_EQ(inColor.GetCurrentStatementNumber(), 1);
    EXPECT_EQ(inColor.GetCurrentStatementStartChar(), 0);
    EXPECT_EQ(inColor.GetCurrentStatement(), QStringLiteral("a {color: red}"));
    EXPECT_EQ(inColor.GetCurrentPropertyName(), QStringLiteral("color"));
    EXPECT_EQ(inColor.GetCurrentPropertyNameFromText(), QStringLiteral("color"));
    EXPECT_EQ(inColor.GetCurrentPropertyValueFromText(), QStringLiteral("red"));
    EXPECT_FALSE(inColor.CursorInSelector());

    const auto onB = s.at(17);
    EXPECT_EQ(onB.GetCurrentStatementNumber(), 2);
    EXPECT_EQ(onB.GetCurrentStatementStartChar(), 16);
    EXPECT_EQ(onB.GetCurrentStatement(), QStringLiteral("b {}"));
    EXPECT_TRUE(onB.CursorInSelector());
    // The selector lags: before the palettes took up statement 2 it is still statement 1's.
    EXPECT_EQ(s.at(17, 1).GetCurrentSelector(), QStringLiteral("a"));
    EXPECT_EQ(s.at(17, 2).GetCurrentSelector(), QStringLiteral("b"));
    EXPECT_EQ(s.at(17, 2).GetCurrentSelectorType(), 5);
    EXPECT_EQ(s.at(17, 0).GetCurrentSelector(), QString());

    // Past the end: the last statement.
    const auto end = s.at(s.text.size());
    EXPECT_EQ(end.GetCurrentStatementNumber(), 2);
    EXPECT_EQ(end.GetCurrentStatementStartChar(), 16);
}

TEST(CurrentStatementQueries, LeadingBlankLinesBelongToTheFirstStatement)
{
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
    EXPECT_EQ(s.at(7).positionAfterCurrentStatement(), s.text.size());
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
    const qsizetype afterRed = s.text.indexOf(QLatin1String("red;")) + 4;
    EXPECT_EQ(s.at(afterRed).GetCurrentPropertyFromText(), QString());
    EXPECT_EQ(s.at(afterRed).GetCurrentPropertyName(), QStringLiteral("font-size"));
    // The ";" key looks one character back, into the declaration it closed.
    EXPECT_EQ(s.at(afterRed).GetCurrentPropertyValueFromChar(afterRed - 1), QStringLiteral("red"));

    const Sheet spaced(QStringLiteral("a {color : red}"));
    EXPECT_EQ(spaced.at(13).GetCurrentPropertyNameFromText(), QStringLiteral("color"));
    EXPECT_EQ(spaced.at(13).GetCurrentPropertyValueFromText(), QStringLiteral("red"));

    const Sheet raw(QStringLiteral("a { color"));
    EXPECT_EQ(raw.at(raw.text.size()).GetCurrentPropertyNameFromText(), QStringLiteral(" color"));
    EXPECT_EQ(raw.at(raw.text.size()).GetCurrentPropertyValueFromText(), QString());

    EXPECT_EQ(rawDeclarationAt(QStringLiteral("color: red"), 4), QString()); // nothing opens it
    EXPECT_EQ(rawDeclarationAt(QStringLiteral("a{b:c}"), 2), QStringLiteral("b:c"));
    EXPECT_EQ(rawDeclarationAt(QStringLiteral("a{b:c}"), 0), QString());
}

// The window reads only the text around the caret while the user types; every part that gives an answer must
// give the answer the whole text gives.
TEST(CurrentStatementQueries, DeclarationFromAPartOfTheTextAgreesWithTheWholeText)
{
    const QString texts[] = {
        QStringLiteral("a {color: red; margin: 0}\nb { x }"),
        QStringLiteral("color: red"),
        QStringLiteral("p{a:b;;c:d}"),
        QStringLiteral("{"),
        QString(),
    };
    for (const QString &text : texts) {
        const qsizetype n = text.size();
        for (qsizetype position = 0; position <= n + 1; ++position) {
            const QString whole = rawDeclarationAt(text, position);
            for (qsizetype a = 0; a <= n; ++a) {
                for (qsizetype b = a; b <= n; ++b) {
                    const std::optional<QString> part = rawDeclarationInPart(QStringView(text).sliced(a, b - a), a, n, position);
                    if (part)
                        EXPECT_EQ(*part, whole) << text.toStdString() << " at " << position << " in [" << a << "," << b << ")";
                }
            }
            // The whole text is a part that always answers.
            if (position <= n)
                EXPECT_EQ(rawDeclarationInPart(text, 0, n, position), std::optional<QString>(whole)) << position;
        }
    }
}

TEST(CurrentStatementQueries, SheetWideSelectors)
{
    const Sheet s(QStringLiteral("p.note {} #nav {} .note {} div p {}"));
    EXPECT_EQ(s.at(0).GetCurrentSelectors(),
              (QStringList{QStringLiteral("p.note"), QStringLiteral("#nav"), QStringLiteral(".note")}));
}
