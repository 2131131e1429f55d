// The live preview's copies of a sheet, made on a thread of their own: a copy whose owner gave it up or went is
// never handed over and leaves nothing on disk.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "document/PreviewSheetCopies.h"
#include "shell/TempFiles.h"

namespace {
// The copies are made one after another and come back in that order: once a copy asked for later is back, every
// copy asked for before it has been dealt with.
bool allEarlierCopiesBack()
{
    PreviewSheetCopies later;
    bool back = false;
    later.request(QString(), QString(), [&back](const QString &copy) {
        back = true;
        DeleteOrQueueFile(copy);
    });
    return QTest::qWaitFor([&back] { return back; }, 120000);
}
} // namespace

TEST(PreviewSheetCopies, ACopyGivenUpOrWhoseOwnerWentIsNeverHandedOverNorLeftOnDisk)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString sheet = folder.filePath(QStringLiteral("s.css"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("p{}") == 3);
    file.close();

    enum class Then { Cancel, OwnerGoes, CancelThenAskAgain };
    const struct {
        const char *name;
        Then then;
        int handedOver;
    } cases[] = {
        {"given up", Then::Cancel, 0},
        {"its owner went", Then::OwnerGoes, 0},
        {"given up, then asked for again: only the new one", Then::CancelThenAskAgain, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto copies = std::make_unique<PreviewSheetCopies>();
        QStringList handedOver;
        const auto keep = [&handedOver](const QString &copy) { handedOver << copy; };
        copies->request(sheet, QStringLiteral("a { color: red }"), keep);
        EXPECT_TRUE(copies->pending());
        switch (c.then) {
        case Then::Cancel: copies->cancel(); break;
        case Then::OwnerGoes: copies.reset(); break;
        case Then::CancelThenAskAgain:
            copies->cancel();
            copies->request(sheet, QStringLiteral("b { color: blue }"), keep);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !copies || !copies->pending(); }, 120000));
        ASSERT_TRUE(allEarlierCopiesBack());
        ASSERT_EQ(handedOver.size(), c.handedOver);
        QStringList expected{QStringLiteral("s.css")};
        if (c.handedOver) {
            QFile copy(handedOver.first());
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), QByteArray("\xEF\xBB\xBF" "b { color: blue }"));
            expected.prepend(QFileInfo(handedOver.first()).fileName());
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), expected);
        for (const QString &copy : handedOver)
            DeleteOrQueueFile(copy);
    }
}
