#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "shell/SettingsStore.h"

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini"))); }
    void TearDown() override { setSettingsFilePath(QString()); }
    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, ValuesRoundTripWhole)
{
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"TextEditing", " 24", " 255/-1/ 0/ 1"},
        {"TextEditing", "-1", "x"},
        {"Formatting", "PropertySeparator", "\r\n\t"},
        {"Formatting", "StatementSeparator", "\n\n"},
        {"Preview", "AllPreviewFiles", "/home/a b/x.html^^^/tmp/y;z.html"},
        {"Temp", "OpenMe", "/home/u/My Sheets/a=b, c.css"},
        {"Odd/Section", "key/with\\slashes", "%41 stays"},
        {"Settings", "Maximized", "True"},
    };
    for (const auto &c : cases)
        SaveSetting(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    for (const auto &c : cases)
        EXPECT_EQ(GetSetting(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("default")),
                  QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
    // " 24" and "24" are different keys.
    EXPECT_EQ(GetSetting(QStringLiteral("TextEditing"), QStringLiteral("24"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(SettingsStoreTest, EmptyIsNotMissing)
{
    EXPECT_EQ(GetSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QStringLiteral("d")),
              QStringLiteral("d"));
    SaveSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QStringLiteral("d")),
              QString());
}
