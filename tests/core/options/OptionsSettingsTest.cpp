#include "core/shell/ShellTestSupport.h"

#include "options/OptionsSettings.h"
#include "preview/BrowserSupport.h"
#include "shell/Preferences.h"
#include "shell/TokenStyles.h"

namespace {

const QString kTextEditing = QStringLiteral("TextEditing");
const QString kFormatting = QStringLiteral("Formatting");

class OptionsSettingsTest : public ShellTest
{
protected:
    void TearDown() override
    {
        setTokenStylesChangedHandler({});
        ShellTest::TearDown();
    }
    static QString stored(const QString &section, const char *key)
    {
        return GetSetting(section, QString::fromLatin1(key), QStringLiteral("(none)"));
    }
};

} // namespace

TEST_F(OptionsSettingsTest, SyntaxStylesLoadTheStoredOrDefaultStyleOfEveryKind)
{
    SaveSetting(kTextEditing, QStringLiteral(" 26"), QStringLiteral(" 16711680/ 65535/ 1/ 0"));
    SaveSetting(kTextEditing, QStringLiteral(" 21"), QStringLiteral(" 1/ 2"));  // not four items
    SaveSetting(kTextEditing, QStringLiteral(" 6"), QStringLiteral("x/y/ 1/z"));  // not numbers

    const SyntaxStyleOptions styles = LoadSyntaxStyleOptions();
    QStringList captions;
    for (const TokenKind &kind : TokenKinds())
        captions << QString::fromLatin1(kind.caption);
    EXPECT_EQ(captions, (QStringList{"Selectors", "Properties", "Unknown Properties", "Values", "Invalid Values",
                                     "{ and }", ": and ;", "Comments", "!important", "@media"}));

    const int important = tokenKindIndex(QStringLiteral("!important"));
    EXPECT_EQ(styles[important].textColor, 16711680);
    EXPECT_EQ(styles[important].backgroundColor, 65535);
    EXPECT_TRUE(styles[important].italic);
    EXPECT_FALSE(styles[important].bold);
    const int values = tokenKindIndex(QStringLiteral("Values"));
    EXPECT_EQ(styles[values].textColor, 13743222);
    EXPECT_TRUE(styles[values].bold);
    const int comments = tokenKindIndex(QStringLiteral("Comments"));
    EXPECT_EQ(styles[comments].textColor, 0);
    EXPECT_EQ(styles[comments].backgroundColor, 0);
    EXPECT_TRUE(styles[comments].italic);
    const int selectors = tokenKindIndex(QStringLiteral("Selectors"));
    EXPECT_EQ(styles[selectors].textColor, 11033472);
    EXPECT_EQ(styles[selectors].backgroundColor, -1);
    EXPECT_EQ(tokenKindIndex(QStringLiteral("selectors")), -1);
}

TEST_F(OptionsSettingsTest, ApplyingStoresAllTenStylesInTheSettingsOrderAndRecoloursAfterEach)
{
    QStringList keysWhenRecoloured;
    setTokenStylesChangedHandler([&] {
        // The key stored last is the one whose style is now there.
        for (const char *key : {" 24", " 19", " 20", " 21", " 27", " 23", " 17", " 6", " 25", " 26"}) {
            if (!keysWhenRecoloured.contains(QString::fromLatin1(key))
                && stored(kTextEditing, key) != QStringLiteral("(none)")) {
                keysWhenRecoloured << QString::fromLatin1(key);
                break;
            }
        }
    });
    SyntaxStyleOptions styles = LoadSyntaxStyleOptions();
    styles[tokenKindIndex(QStringLiteral("!important"))].bold = true;
    styles[tokenKindIndex(QStringLiteral("@media"))].textColor = 255;
    styles[tokenKindIndex(QStringLiteral("@media"))].italic = true;
    ApplySyntaxStyleOptions(styles);

    EXPECT_EQ(keysWhenRecoloured, (QStringList{" 24", " 19", " 20", " 21", " 27", " 23", " 17", " 6", " 25", " 26"}));
    // The program's own form: a leading blank before every number that is not negative.
    EXPECT_EQ(stored(kTextEditing, " 24"), QStringLiteral(" 11033472/-1/ 0/ 1"));
    EXPECT_EQ(stored(kTextEditing, " 20"), QStringLiteral(" 0/ 255/ 1/ 0"));
    EXPECT_EQ(stored(kTextEditing, " 26"), QStringLiteral(" 65280/-1/ 0/ 1"));
    EXPECT_EQ(stored(kTextEditing, " 25"), QStringLiteral(" 255/-1/ 1/ 1"));
    // And it reads back as it was applied.
    const SyntaxStyleOptions again = LoadSyntaxStyleOptions();
    for (int i = 0; i < kTokenKindCount; ++i) {
        EXPECT_EQ(again[i].textColor, styles[i].textColor) << i;
        EXPECT_EQ(again[i].backgroundColor, styles[i].backgroundColor) << i;
        EXPECT_EQ(again[i].italic, styles[i].italic) << i;
        EXPECT_EQ(again[i].bold, styles[i].bold) << i;
    }
}

TEST_F(OptionsSettingsTest, CodingOptionsRoundTripAndAnUnknownUnitShowsTheDefault)
{
    const CodingOptions fresh = LoadCodingOptions();
    EXPECT_TRUE(fresh.typeAhead);
    EXPECT_FALSE(fresh.useShorthands);
    EXPECT_EQ(fresh.preferredUnits, QStringLiteral("em"));

    ApplyCodingOptions({false, true, QStringLiteral("px")});
    EXPECT_EQ(stored(kTextEditing, "TypeAhead"), QStringLiteral("False"));
    EXPECT_EQ(stored(kTextEditing, "UseShorthands"), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("Editing"), "PreferredUnits"), QStringLiteral("px"));
    const CodingOptions loaded = LoadCodingOptions();
    EXPECT_FALSE(loaded.typeAhead);
    EXPECT_TRUE(loaded.useShorthands);

    EXPECT_EQ(LengthUnitChoices(), (QStringList{"%", "em", "px", "pt", "ex", "mm", "cm", "in"}));
    EXPECT_EQ(lengthUnitIndex(QStringLiteral("%")), 0);
    EXPECT_EQ(lengthUnitIndex(QStringLiteral("in")), 7);
    for (const char *unknown : {"", "PX", "px ", "rem"})
        EXPECT_EQ(lengthUnitIndex(QString::fromLatin1(unknown)), 1) << unknown;
}

TEST_F(OptionsSettingsTest, TargetsAreShownAndStoredInTheTreesOrder)
{
    EXPECT_EQ(TargetTreeNodes().size(), 14);
    // The defaults name "Mozilla 1.0", which has no node; applying what is shown drops it.
    QStringList ticked = LoadBrowserSupportOptions();
    EXPECT_EQ(ticked, TargetTreeNodes());
    ApplyBrowserSupportOptions(ticked);
    EXPECT_EQ(GetTargetBrowsers(), TargetTreeNodes());

    const struct {
        const char *stored;
        QStringList shown;
    } cases[] = {
        {"Opera 7/CSS1", {"CSS1", "Opera 7"}},
        {"Safari 1.2/Safari 1.2/Netscape 4", {"Netscape 4", "Safari 1.2"}},
        {"Mozilla 1.0/Lynx/CSS2", {"CSS2"}},
    };
    for (const auto &c : cases) {
        SaveSetting(QStringLiteral("BrowserSupport"), QStringLiteral("TheTargettedBrowsers"),
                    QString::fromLatin1(c.stored));
        EXPECT_EQ(LoadBrowserSupportOptions(), c.shown) << c.stored;
        ApplyBrowserSupportOptions(LoadBrowserSupportOptions());
        EXPECT_EQ(GetTargetBrowsers(), c.shown) << c.stored;
    }
    ApplyBrowserSupportOptions({QStringLiteral("Opera 5"), QStringLiteral("CSS2")});
    EXPECT_EQ(stored(QStringLiteral("BrowserSupport"), "TheTargettedBrowsers"), QStringLiteral("CSS2/Opera 5"));

    // No target at all is stored as such and then stands for every default.
    ApplyBrowserSupportOptions({});
    EXPECT_EQ(stored(QStringLiteral("BrowserSupport"), "TheTargettedBrowsers"), QString());
    EXPECT_EQ(LoadBrowserSupportOptions(), TargetTreeNodes());
}

TEST_F(OptionsSettingsTest, FormattingStoresTheRunsOfTheSampleAndNothingForABrokenOne)
{
    // Stored empty texts read as the defaults of the three separators that have one.
    for (const char *key : {"SelectorDeclarationSeparator", "PropertySeparator", "StatementSeparator"})
        SaveSetting(kFormatting, QString::fromLatin1(key), QString());
    const QString sample = LoadFormattingOptions();
    EXPECT_EQ(sample, QStringLiteral("body {font-weight: bold;\ntext-decoration: underline;}\n\n"));

    ASSERT_TRUE(ApplyFormattingOptions(sample));
    EXPECT_EQ(stored(kFormatting, "SelectorDeclarationSeparator"), QStringLiteral(" "));
    EXPECT_EQ(stored(kFormatting, "FirstPropertySeparator"), QString());
    EXPECT_EQ(stored(kFormatting, "PropertySeparator"), QStringLiteral("\n"));
    EXPECT_EQ(stored(kFormatting, "LastPropertySeparator"), QString());
    EXPECT_EQ(stored(kFormatting, "StatementSeparator"), QStringLiteral("\n\n"));

    // The blank before "{" and the line break after ";" deleted: stored empty, read back as their defaults.
    ASSERT_TRUE(ApplyFormattingOptions(QStringLiteral("body{font-weight: bold;text-decoration: underline;}\n\n\n")));
    EXPECT_EQ(stored(kFormatting, "SelectorDeclarationSeparator"), QString());
    EXPECT_EQ(stored(kFormatting, "PropertySeparator"), QString());
    EXPECT_EQ(GetSelectorDeclarationSeparator(), QStringLiteral(" "));
    EXPECT_EQ(GetPropertySeparator(), QStringLiteral("\n"));
    EXPECT_EQ(GetStatementSeparator(), QStringLiteral("\n\n\n"));

    ASSERT_TRUE(ApplyFormattingOptions(QStringLiteral("body\t{\n  font-weight: bold;\n  text-decoration: underline;\n}\n")));
    EXPECT_EQ(LoadFormattingOptions(),
              QStringLiteral("body\t{\n  font-weight: bold;\n  text-decoration: underline;\n}\n"));

    EXPECT_FALSE(ApplyFormattingOptions(QStringLiteral("body font-weight: bold; x}")));
    EXPECT_EQ(stored(kFormatting, "SelectorDeclarationSeparator"), QStringLiteral("\t"));
}
