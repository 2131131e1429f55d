#include <gtest/gtest.h>

#include "properties/LengthValueParts.h"

TEST(LengthValueParts, TakingValuesApart)
{
    const struct {
        const char *value, *sign, *units, *number;
    } cases[] = {
        {"12.5px", "", "px", "12.5"},
        {"-3em", "-", "em", "3"},
        {"+2pt", "+", "pt", "2"},
        {"0", "", "", "0"},
        {"1.2", "", "", "1.2"},
        {"50%", "", "%", "50"},
        {"-10.5%", "-", "%", "10.5"},
        {"12px  ", "", "px", "12"},        // trailing blanks do not hide the unit
        {"12.5PX", "", "", "12.5PX"},      // units are case-sensitive
        {"auto", "", "", "auto"},
        {"x-large", "-", "", "large"},     // a hyphen anywhere reads as a sign
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        const QString v = QString::fromLatin1(c.value);
        EXPECT_EQ(GetPropertySign(v), QString::fromLatin1(c.sign)) << c.value;
        EXPECT_EQ(GetPropertyUnits(v), QString::fromLatin1(c.units)) << c.value;
        EXPECT_EQ(GetPropertyValue(v), QString::fromLatin1(c.number)) << c.value;
    }
}

TEST(LengthValueParts, NumericTest)
{
    for (const char *yes : {"12", "12.5", ".5", "0", "7."})
        EXPECT_TRUE(IsPlainNumber(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", "abc", ".", "1.2.3", "-3", "+2", " 12", "1e5", "12px"})
        EXPECT_FALSE(IsPlainNumber(QString::fromLatin1(no))) << no;
}

TEST(LengthValueParts, PuttingValuesTogether)
{
    const struct {
        const char *sign, *number, *unit;
        bool showSign;
        const char *value;
    } cases[] = {
        {"", "12.5", "px", false, "12.5px"},
        {"-", "3", "em", true, "-3em"},
        {"-", "3", "em", false, "3em"},     // a sign that is not offered is not written
        {"+", "2", "pt", true, "+2pt"},
        {"", "", "px", false, ""},          // a unit without a number is no value
        {"", "1.5", "number", false, "1.5"},
        {"-", "1", "number", true, "-1"},
        {"", "", "number", false, ""},
        {"", "1.2", "", false, "1.2"},      // no unit selected
        {"", "4", "auto", false, "auto"},   // a keyword stands alone
        {"", "4", "abc", false, "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComposeLengthValue(QString::fromLatin1(c.sign), QString::fromLatin1(c.number),
                                     QString::fromLatin1(c.unit), c.showSign),
                  QString::fromLatin1(c.value))
            << c.sign << c.number << c.unit;
}

TEST(LengthValueParts, StartingUnit)
{
    const QStringList lengths{"inherit", "auto", "em", "ex", "px", "pt", "in", "mm", "cm", "%"};
    EXPECT_EQ(StartingUnitIndex(lengths, "em"), 2);
    EXPECT_EQ(StartingUnitIndex(lengths, "cm"), 8);
    EXPECT_EQ(StartingUnitIndex(lengths, "pc"), 4);   // not listed: px
    const QStringList numbers{"inherit", "normal", "number", "em", "px"};
    EXPECT_EQ(StartingUnitIndex(numbers, "pc"), 2);   // "number" before "px"
    EXPECT_EQ(StartingUnitIndex({"em", "ex", "px"}, "em"), 0);
    EXPECT_EQ(StartingUnitIndex({"inherit", "auto"}, "em"), -1);
    EXPECT_EQ(StartingUnitIndex({}, "em"), -1);
}

TEST(LengthValueParts, TypedKeys)
{
    const struct {
        char16_t code;
        LengthKeyAction action;
    } cases[] = {
        {u'0', LengthKeyAction::Pass},  {u'.', LengthKeyAction::Pass},     {8, LengthKeyAction::Pass},
        {1, LengthKeyAction::SelectAll}, {3, LengthKeyAction::Copy},        {22, LengthKeyAction::Paste},
        {24, LengthKeyAction::Cut},     {u'-', LengthKeyAction::Pass},     {u'm', LengthKeyAction::Pass},
        {u'(', LengthKeyAction::Pass},  {u',', LengthKeyAction::Pass},     {u' ', LengthKeyAction::Pass},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyLengthKey(c.code), c.action) << int(c.code);
}

// The number box keeps whatever could still become a value, and only that: what no typing after it can make a
// declaration's value is refused, whatever is still open waits.
TEST(LengthValueParts, TheNumberBoxKeepsWhatCouldBecomeAValue)
{
    const struct {
        const char *text;
        LengthBoxState state;
    } cases[] = {
        {"", LengthBoxState::Acceptable},
        {"12.5", LengthBoxState::Acceptable},
        {"min(100%, 40rem)", LengthBoxState::Acceptable},
        {"var(--gap)", LengthBoxState::Acceptable},
        {"-3", LengthBoxState::Acceptable},
        {"min(100%", LengthBoxState::Intermediate},
        {"clamp(1rem, calc(2vw", LengthBoxState::Intermediate},
        {"\"a", LengthBoxState::Intermediate},
        {"10px;", LengthBoxState::Invalid},
        {"1} body {", LengthBoxState::Invalid},
        {"min(1px; 2px)", LengthBoxState::Invalid},
        {"\";\"", LengthBoxState::Acceptable},   // inside a string a ";" ends nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(JudgeLengthBoxText(QString::fromUtf8(c.text)), c.state) << c.text;
}

TEST(LengthValueParts, TypedTextIsWrittenAsTyped)
{
    const struct {
        const char *typed;
        const char *unit;
        const char *value;
    } cases[] = {
        {"min(100%, 40rem)", "em", "min(100%, 40rem)"},
        {" var(--w) ", "px", "var(--w)"},
        {"10px", "em", "10px"},
        {"-3", "px", "-3px"},
        {"+1.5", "%", "+1.5%"},
        {"-2", "number", "-2"},
        {"-2", "", "-2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedLengthBoxValue(QString::fromUtf8(c.typed), QString::fromUtf8(c.unit)), QString::fromUtf8(c.value))
            << c.typed;
    for (const char *unfinished : {"-", "+", ".", "-.", "1.", "-12."})
        EXPECT_TRUE(IsUnfinishedNumber(QString::fromLatin1(unfinished))) << unfinished;
    for (const char *finished : {"", "1", "-1", "1.5", ".5", "1px", "min("})
        EXPECT_FALSE(IsUnfinishedNumber(QString::fromLatin1(finished))) << finished;
}

TEST(LengthValueParts, WholeNumberPropertiesRefuseAPoint)
{
    EXPECT_FALSE(WholeNumberRefusal(QStringLiteral("z-index"), QStringLiteral("2.5")).isEmpty());
    EXPECT_FALSE(WholeNumberRefusal(QStringLiteral("orphans"), QStringLiteral("2.")).isEmpty());
    EXPECT_TRUE(WholeNumberRefusal(QStringLiteral("z-index"), QStringLiteral("25")).isEmpty());
    EXPECT_TRUE(WholeNumberRefusal(QStringLiteral("line-height"), QStringLiteral("2.5")).isEmpty());
}

TEST(LengthValueParts, ANumberStillBeingTypedIsNoValue)
{
    // Typing "1.25" passes through "1.", which would be written as "1.rem" and read back as a family.
    for (const char *number : {"", "0", "1", "12.5", ".5", "1234567.75", "min(100%, 40rem)", "var(--w)"})
        EXPECT_TRUE(IsCompleteLengthNumber(QString::fromLatin1(number))) << number;
    for (const char *number : {"1.", ".", "-", "+1.", "-.", "12345."})
        EXPECT_FALSE(IsCompleteLengthNumber(QString::fromLatin1(number))) << number;
}
