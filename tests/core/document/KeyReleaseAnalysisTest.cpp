#include <gtest/gtest.h>

#include <Qt>

#include "document/KeyReleaseAnalysis.h"

TEST(KeyReleaseAnalysis, KeysAreToldApartByTheirCharacter)
{
    const struct {
        int key;
        const char *text;
        ReleasedKey expected;
    } cases[] = {
        {Qt::Key_BraceRight, "}", ReleasedKey::CloseBracket},
        {Qt::Key_BracketRight, "]", ReleasedKey::CloseBracket},
        {Qt::Key_BraceRight, "", ReleasedKey::CloseBracket},
        {Qt::Key_Semicolon, ";", ReleasedKey::Separator},
        {Qt::Key_Colon, ":", ReleasedKey::Separator},
        {Qt::Key_Semicolon, "", ReleasedKey::Separator},
        // A layout where the key that types ";" reports another key code.
        {Qt::Key_Comma, ";", ReleasedKey::Separator},
        // ...and one where the "]" key code types a letter.
        {Qt::Key_BracketRight, "+", ReleasedKey::Other},
        {Qt::Key_Backspace, "\b", ReleasedKey::Backspace},
        {Qt::Key_A, "a", ReleasedKey::Other},
        {Qt::Key_Shift, "", ReleasedKey::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classifyReleasedKey(c.key, QString::fromUtf8(c.text)), c.expected) << c.text << " " << c.key;
}

TEST(KeyReleaseAnalysis, SelectionWithStructure)
{
    const struct {
        const char *selected;
        bool spans;
    } cases[] = {
        {"a {", true},
        {"x */", true},              // the end of a comment the selection begins in
        {"@media print", true},
        {"@MEDIA print", false},
        {"color: red;", false},
        {"", false},
        {"/* note */", true},
        {"/* open", true},
        {"} p", true},
        // A brace or comment mark inside a string, an escape or an unquoted url( is text, not structure.
        {"content: \"}\";", false},
        {"content: '{ /* x */ }'", false},
        {"content: \"@media\"", false},
        {".u\\{x\\}", false},
        {"url(data:a{b}c)", false},
        // A string the selection leaves open may be closed by its quote: its marks count.
        {"x\"; } p {", true},
        {"content: \"a", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(selectionSpansStatements(QString::fromUtf8(c.selected)), c.spans) << c.selected;
}

namespace {
// A stand-in for the value check: "red" and "blue" are colours, nothing else is valid.
bool colourOnly(const QString &name, const QString &value)
{
    return name == QLatin1String("color") && (value == QLatin1String("red") || value == QLatin1String("blue"));
}

KeyReleaseContext inRule(ReleasedKey key, const char *valueAtCaret, const char *valueBeforeCaret = "")
{
    KeyReleaseContext c;
    c.selectorType = 5;
    c.key = key;
    c.nameAtCaret = c.nameBeforeCaret = QStringLiteral("color");
    c.valueAtCaret = QString::fromUtf8(valueAtCaret);
    c.valueBeforeCaret = QString::fromUtf8(valueBeforeCaret);
    return c;
}
} // namespace

TEST(KeyReleaseAnalysis, DecisionsInOrder)
{
    const KeyReleaseDecision selectorsOnly{true, std::nullopt};
    const KeyReleaseDecision update{false, true};
    const KeyReleaseDecision cancel{false, false};
    const KeyReleaseDecision nothing{false, std::nullopt};

    // Outside rules only the statement list can change, whatever the key and value.
    for (int type : {0, 1, 2, 3, 4}) {
        KeyReleaseContext c = inRule(ReleasedKey::CloseBracket, "red");
        c.selectorType = type;
        EXPECT_EQ(analyseKeyRelease(c, colourOnly), selectorsOnly) << type;
    }
    KeyReleaseContext selector = inRule(ReleasedKey::Other, "");
    selector.cursorInSelector = true;
    EXPECT_EQ(analyseKeyRelease(selector, colourOnly), (KeyReleaseDecision{true, true}));

    KeyReleaseContext spanning = inRule(ReleasedKey::Other, "red");
    spanning.wholeStatementSelected = true;
    EXPECT_EQ(analyseKeyRelease(spanning, colourOnly), selectorsOnly);

    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::CloseBracket, "reed"), colourOnly), update);
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Backspace, ""), colourOnly), update);

    // ";" after an invalid value shows it; after a valid one the earlier key already scheduled the refresh.
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Separator, "", "reed"), colourOnly), update);
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Separator, "", "red"), colourOnly), nothing);
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Separator, "", ""), colourOnly), nothing);

    // Typing a value: valid schedules, invalid or empty cancels.
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Other, "red"), colourOnly), update);
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Other, "reed"), colourOnly), cancel);
    EXPECT_EQ(analyseKeyRelease(inRule(ReleasedKey::Other, ""), colourOnly), cancel);
}
