// Properties that must hold for every sheet: the top-level statements give the text back, and every position
// maps to a statement whose start and length contain it. Each fixture is checked as stored and with its line
// breaks turned into CR LF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "model/qnStyleSheet.h"

namespace {

QStringList fixtureTexts()
{
    QStringList texts;
    const QDir dir(QStringLiteral(QUENLITH_TEST_DATA "/sheets"));
    for (const QString &name : dir.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return texts;
}

void checkSheet(const QString &text)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    const StatementList &list = sheet.statements();
    ASSERT_EQ(list.count(), sheet.CachedStatements().size());

    // The top-level items tile the text; the copies after a block are exactly its inner statements.
    QString joined;
    for (qsizetype i = 0; i < list.count(); ++i) {
        const StatementList::Item &item = list.item(i);
        EXPECT_GT(item.length, 0) << i;
        if (item.kind == StatementList::Kind::MediaCopy)
            continue;
        joined += sheet.CachedStatements().at(i);
        if (item.kind == StatementList::Kind::MediaBlock) {
            const QStringList inner = qnStyleSheet::GetAtMediaStatements(sheet.CachedStatements().at(i));
            EXPECT_EQ(sheet.CachedStatements().mid(i + 1, inner.size()), inner) << i;
        }
    }
    EXPECT_EQ(joined, text);

    for (qsizetype p = 0; p < text.size(); ++p) {
        const qsizetype number = sheet.GetStatementNumber(p);
        ASSERT_GE(number, 1) << p;
        qsizetype start = sheet.GetStatementStartChar(p);
        if (start == 0 && number == list.count() && p >= list.walkEnd())
            continue;   // on the closing brace of a block that ends the sheet: off the end, like the text's end
        if (number == 1) {
            EXPECT_EQ(start, 1) << p;
            start = 0;
        }
        const qsizetype length = sheet.CachedStatements().at(number - 1).size();
        EXPECT_LE(start, p) << "position " << p;
        EXPECT_LT(p, start + length) << "position " << p;
        // A top-level statement starts where it stands, unless the position lies on the closing brace (or its
        // whitespace) of the block just before it.
        const StatementList::Item &item = list.item(number - 1);
        if (item.kind == StatementList::Kind::Statement && number > 1) {
            EXPECT_EQ(sheet.GetNthStatementStartChar(number - 1), item.offset) << p;
            if (p >= item.offset) {
                EXPECT_EQ(start, item.offset) << p;
            } else {
                qsizetype before = number - 2;
                while (before > 0 && list.item(before).kind == StatementList::Kind::MediaCopy)
                    --before;
                EXPECT_EQ(list.item(before).kind, StatementList::Kind::MediaBlock) << p;
            }
        }
    }
    EXPECT_EQ(sheet.GetStatementNumber(text.size()), list.count());
    EXPECT_EQ(sheet.GetStatementStartChar(text.size()), 0);
}

} // namespace

TEST(StyleSheetFixtures, StatementsTileTextAndContainTheirPositions)
{
    const QStringList texts = fixtureTexts();
    ASSERT_GE(texts.size(), 4);
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        checkSheet(text);
        QString crlf = text;
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        checkSheet(crlf);
    }
}
