// The store of text that windows held unsaved when the system ended the program: what goes in comes back whole,
// anything that is not a whole record is set aside and said, never taken for text, and one start's texts are not
// offered by another start at the same time.

#include <gtest/gtest.h>

#include <QDir>

#include "core/shell/ShellTestSupport.h"
#include "shell/UnsavedTexts.h"

namespace {
class UnsavedTextsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        store = path(QStringLiteral("store"));
        previousStore = setUnsavedTextsFolder(store);
    }
    void TearDown() override
    {
        setUnsavedTextsFolder(previousStore);
        ShellTest::TearDown();
    }
    QStringList storeFiles() const { return QDir(store).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString store;
    QString previousStore;
};

UnsavedText sheet(const QString &path, const QString &text)
{
    UnsavedText unsaved;
    unsaved.path = path;
    unsaved.caption = path.isEmpty() ? QStringLiteral("style_sheet_2.css") : QFileInfo(path).fileName();
    unsaved.time = QDateTime(QDate(2026, 12, 13), QTime(15, 30, 1, 250), Qt::UTC);
    unsaved.text = text;
    return unsaved;
}
} // namespace

TEST_F(UnsavedTextsTest, WhatIsKeptComesBackWholeInTheOrderItWasKept)
{
    UnsavedText page = sheet(QStringLiteral("/site/\xE9t\xE9 %20/index.html"), QStringLiteral("p { color: red }"));
    page.kind = UnsavedTextKind::PageStyleElement;
    const QList<UnsavedText> kept = {
        sheet(QStringLiteral("/site/css/main.css"), u"a {}\r\n\n/* \u00e9\u4e2d\U0001F600 */\n\0x"_qs),
        sheet(QString(), QString()),
        page,
    };
    for (const UnsavedText &unsaved : kept) {
        QString cause;
        ASSERT_TRUE(KeepUnsavedText(unsaved, &cause)) << qPrintable(cause);
    }
    EXPECT_EQ(QFileInfo(store).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions())
        << "the store is private";

    KeptUnsavedTexts found;
    EXPECT_TRUE(found.messages().isEmpty()) << qPrintable(found.messages().join(u'\n'));
    ASSERT_EQ(found.texts().size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found.texts()[i].path, kept[i].path);
        EXPECT_EQ(found.texts()[i].kind, kept[i].kind);
        EXPECT_EQ(found.texts()[i].time, kept[i].time);
        EXPECT_EQ(found.texts()[i].caption, kept[i].caption);
        EXPECT_EQ(found.texts()[i].text, kept[i].text);
    }
}

TEST_F(UnsavedTextsTest, AStartOffersNothingAnotherStartHoldsAndRemovesOnlyWhatItIsTold)
{
    ASSERT_TRUE(KeepUnsavedText(sheet(QStringLiteral("/a.css"), QStringLiteral("a {}"))));
    ASSERT_TRUE(KeepUnsavedText(sheet(QStringLiteral("/b.css"), QStringLiteral("b {}"))));
    {
        KeptUnsavedTexts first;
        ASSERT_EQ(first.texts().size(), 2);
        EXPECT_TRUE(KeptUnsavedTexts().texts().isEmpty()) << "the first start holds them";
        first.remove(0);
    }
    // Let go without a word (Cancel): what was not removed is offered again.
    KeptUnsavedTexts again;
    ASSERT_EQ(again.texts().size(), 1);
    EXPECT_EQ(again.texts()[0].path, QStringLiteral("/b.css"));
    again.remove(0);
    EXPECT_EQ(storeFiles(), QStringList());
}

TEST_F(UnsavedTextsTest, AFileThatIsNoWholeRecordIsSetAsideAndSaid)
{
    ASSERT_TRUE(KeepUnsavedText(sheet(QStringLiteral("/site/main.css"), QStringLiteral("p { color: red }"))));
    const QString good = storeFiles().value(0);
    const QByteArray whole = readFile(QDir(store).filePath(good));
    ASSERT_FALSE(whole.isEmpty());
    const qsizetype textAt = whole.indexOf("p { color");

    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"cut short in the text", whole.left(whole.size() - 3)},
        {"cut short in the record", whole.left(textAt / 2)},
        {"empty", QByteArray()},
        {"text longer than recorded", whole + "x"},
        {"another program's file", QByteArray("hello\n") + whole},
        {"an unknown kind", QByteArray(whole).replace("\nsheet\n", "\nwindow\n")},
        {"a page without a file", QByteArray(whole).replace("%2Fsite%2Fmain.css\nsheet", "\npage")},
        {"a relative path", QByteArray(whole).replace("%2Fsite%2Fmain.css", "main.css")},
        {"no time", QByteArray(whole).replace("2026-12-13T15:30:01.250Z", "yesterday")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.bytes, whole);
        const QString damaged = writeFile(QStringLiteral("store/unsaved-1-2-3"), row.bytes);

        KeptUnsavedTexts found;
        ASSERT_EQ(found.texts().size(), 1) << "the whole record still comes back";
        EXPECT_EQ(found.texts()[0].text, QStringLiteral("p { color: red }"));
        ASSERT_EQ(found.messages().size(), 1);
        EXPECT_TRUE(found.messages()[0].contains(damaged)) << qPrintable(found.messages()[0]);
        const QString aside = QDir(store).filePath(QStringLiteral("damaged-1-2-3"));
        EXPECT_TRUE(found.messages()[0].contains(aside)) << qPrintable(found.messages()[0]);
        EXPECT_EQ(readFile(aside), row.bytes) << "kept as it was, for the user";
        EXPECT_FALSE(QFile::exists(damaged));
        QFile::remove(aside);
    }
    EXPECT_EQ(storeFiles(), QStringList{good});
}

TEST_F(UnsavedTextsTest, TheQuestionNamesEachTextAndWhatBecomesOfAFileThatIsGone)
{
    const QString there = writeFile(QStringLiteral("there.css"), "a {}");
    UnsavedText page = sheet(writeFile(QStringLiteral("index.html"), "<html></html>"), QStringLiteral("p {}"));
    page.kind = UnsavedTextKind::PageStyleElement;
    const QString question = UnsavedTextsQuestion(
        {sheet(there, QStringLiteral("b {}")), sheet(QString(), QStringLiteral("c {}")),
         sheet(path(QStringLiteral("gone.css")), QStringLiteral("d {}")), page});
    for (const QString &part :
         {QStringLiteral("Quenlith was ended while these had unsaved changes:"), QStringLiteral("\"%1\"").arg(there),
          QStringLiteral("style_sheet_2.css (never saved)"),
          QStringLiteral("\"%1\"\n        the file is gone: opens as \"gone.css (unsaved text)\"")
              .arg(path(QStringLiteral("gone.css"))),
          QStringLiteral("the style element of \"%1\"").arg(page.path), QStringLiteral("Open the unsaved text?"),
          QStringLiteral("No throws the unsaved text away. Cancel keeps it")})
        EXPECT_TRUE(question.contains(part)) << qPrintable(part) << "\nin\n" << qPrintable(question);
    EXPECT_EQ(question.count(QStringLiteral("is gone")), 1) << "only the missing file";
}
