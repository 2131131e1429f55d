#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "preview/TextSizeSheets.h"
#include "shell/TextFiles.h"

namespace {

QString zoomed(const char *sheet, ZoomDirection direction)
{
    return ZoomTextSizeSheetText(QString::fromLatin1(sheet), direction);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(TextSizeSheets, StepsAlongTheScale)
{
    struct Case {
        const char *sheet;
        ZoomDirection direction;
        const char *result;  // "" for no change
    };
    const Case cases[] = {
        {"body { font-size: 1em; }", ZoomDirection::In, "body { font-size: 1.1em; }"},
        {"body { font-size: 1.1em; }", ZoomDirection::Out, "body { font-size: 1em; }"},
        {"body { font-size: .6em; }", ZoomDirection::Out, ""},
        {"body { font-size: 1.5em; }", ZoomDirection::In, ""},
        {"body { font-size: 14px; }", ZoomDirection::In, "body { font-size: 1em; }"},
        {"body { font-size: 14px; }", ZoomDirection::Out, "body { font-size: 1em; }"},
        // Without a blank, or with several, the value is still recognised and replaced whole.
        {"body{font-size:1.2em;}", ZoomDirection::In, "body{font-size: 1.3em;}"},
        {"body { font-size:   .9em  ; }", ZoomDirection::In, "body { font-size: 1em; }"},
        // No declaration to change.
        {"", ZoomDirection::In, ""},
        {"body { }", ZoomDirection::In, ""},
        {"a; b: 1em", ZoomDirection::In, ""},
        // A ";" before the first ":": the sheet does not open with the size, and nothing is written over it.
        {"x; font-size: 1em;", ZoomDirection::In, ""},
        {"x; font-size: 1em;", ZoomDirection::Out, ""},
        {"body { font-size: 1em }", ZoomDirection::In, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zoomed(c.sheet, c.direction), QString::fromLatin1(c.result)) << c.sheet;
    EXPECT_EQ(TextSizeOfSheet(QStringLiteral("body{font-size:  1.3em ;}")), u"1.3em");
}

TEST(TextSizeSheets, TheUserCopyChangesAndTheInstalledSheetStays)
{
    QTemporaryDir dir;
    const TextSizeSheet sheet{dir.filePath(QStringLiteral("installed/feature_info.css")),
                              dir.filePath(QStringLiteral("user/Info/feature_info.css"))};
    // Nothing installed and no copy: nothing to zoom.
    EXPECT_FALSE(sheet.zoom(ZoomDirection::In));

    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("installed"))));
    ASSERT_TRUE(TryWriteTextFile(sheet.installedPath, QStringLiteral("body { font-size: 1em; }\n")));
    const QByteArray installed = bytesOf(sheet.installedPath);
    EXPECT_FALSE(sheet.hasUserCopy());

    for (int step = 0; step < 5; ++step)
        EXPECT_TRUE(sheet.zoom(ZoomDirection::In)) << step;
    EXPECT_EQ(TextSizeOfSheet(sheet.text()), u"1.5em");
    const QByteArray atLargest = bytesOf(sheet.userPath);
    EXPECT_FALSE(sheet.zoom(ZoomDirection::In)) << "the end of the scale writes nothing";
    EXPECT_EQ(bytesOf(sheet.userPath), atLargest);
    EXPECT_TRUE(sheet.zoom(ZoomDirection::Out));
    EXPECT_EQ(sheet.text(), u"body { font-size: 1.4em; }\n");
    EXPECT_EQ(bytesOf(sheet.installedPath), installed);
}
