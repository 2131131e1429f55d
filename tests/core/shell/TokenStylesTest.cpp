#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "shell/SettingsStore.h"
#include "shell/TokenStyles.h"

class TokenStylesTest : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini"))); }
    void TearDown() override
    {
        setSettingsFilePath(QString());
        setTokenStylesChangedHandler({});
    }
    QTemporaryDir dir;
};

TEST_F(TokenStylesTest, DefaultTable)
{
    const struct {
        int type;
        QStringList style;
    } cases[] = {
        {24, {" 11033472", "-1", " 0", " 1"}}, {25, {" 11033472", "-1", " 0", " 1"}},
        {19, {" 10389861", "-1", " 0", " 0"}}, {20, {" 0", " 255", " 1", " 0"}},
        {21, {" 13743222", "-1", " 0", " 1"}}, {27, {" 0", " 255", " 1", " 0"}},
        {6, {" 12632256", "-1", " 0", " 1"}},  {23, {" 255", "-1", " 0", " 1"}},
        {26, {" 65280", "-1", " 0", " 1"}},    {28, {" 4227327", "-1", " 0", " 0"}},
        {2, {" 0", "-1", " 0", " 1"}},         {17, {" 0", "-1", " 0", " 1"}},
        {32, {" 0", "-1", " 0", " 1"}},        {0, {}},
        {1, {}},                               {-1, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetDefaultTokenStyle(c.type), c.style) << c.type;
        EXPECT_EQ(GetTokenStyle(c.type), c.style) << c.type;
    }
    EXPECT_EQ(tokenStyleKeys(), (QStringList{"textcolor", "backgroundcolor", "italic", "bold"}));
}

TEST_F(TokenStylesTest, StoredStylesAndBadStoredTexts)
{
    const struct {
        int type;
        const char *stored;
        QStringList expected;
    } cases[] = {
        {6, " 255/-1/ 0/ 1", {" 255", "-1", " 0", " 1"}},
        {24, " 1/ 2/ 3", {" 11033472", "-1", " 0", " 1"}},        // three items: the default
        {24, " 255//-1/ 0", {" 11033472", "-1", " 0", " 1"}},     // an empty item: three items, the default
        {24, " 1/ 2/ 3/ 4/ 5", {" 11033472", "-1", " 0", " 1"}},  // five items: the default
        {0, " 1/ 2/ 0/ 1", {" 1", " 2", " 0", " 1"}},              // a type without a default once stored
        {1, "x/y", {}},                                            // neither a good stored text nor a default
    };
    for (const auto &c : cases) {
        SaveSetting(QStringLiteral("TextEditing"), tokenStyleKey(c.type), QString::fromUtf8(c.stored));
        EXPECT_EQ(GetTokenStyle(c.type), c.expected) << c.type << " " << c.stored;
    }
    // The stored text itself is left alone.
    EXPECT_EQ(GetSetting(QStringLiteral("TextEditing"), QStringLiteral(" 24")), QStringLiteral(" 1/ 2/ 3/ 4/ 5"));
}

TEST_F(TokenStylesTest, SaveWritesTheKeyWithItsLeadingBlankAndRecolours)
{
    int recoloured = 0;
    setTokenStylesChangedHandler([&] { ++recoloured; });
    SaveTokenStyle(19, {" 255", "-1", " 1", " 0"});
    EXPECT_EQ(recoloured, 1);
    EXPECT_EQ(GetSetting(QStringLiteral("TextEditing"), QStringLiteral(" 19")), QStringLiteral(" 255/-1/ 1/ 0"));
    EXPECT_EQ(GetSetting(QStringLiteral("TextEditing"), QStringLiteral("19"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_EQ(GetTokenStyle(19), (QStringList{" 255", "-1", " 1", " 0"}));
}

TEST_F(TokenStylesTest, ReadingAsNumbers)
{
    TokenStyleValues v;
    EXPECT_FALSE(readTokenStyle({" 1", " 2", " 3"}, &v));
    ASSERT_TRUE(readTokenStyle({" 16711680", "-1", "x", " 1abc"}, &v));
    EXPECT_EQ(v.textColor, 16711680);
    EXPECT_EQ(v.backgroundColor, -1);
    EXPECT_FALSE(v.italic); // no leading number reads as 0
    EXPECT_TRUE(v.bold);    // the leading number counts
    ASSERT_TRUE(readTokenStyle({"99999999999", " 0", " 0", " 0"}, &v));
    EXPECT_GT(v.textColor, 0);
    EXPECT_EQ(makeTokenStyle({255, -1, true, false}), (QStringList{" 255", "-1", " 1", " 0"}));
}
