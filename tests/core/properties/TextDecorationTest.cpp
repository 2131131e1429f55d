#include <gtest/gtest.h>

#include "properties/TextDecoration.h"

TEST(TextDecoration, ValueOfTheTicks)
{
    const struct {
        TextDecorationTicks ticks;
        const char *value;
    } cases[] = {
        {{}, ""},
        {{false, true, false, false, false}, "underline"},
        {{false, true, true, false, false}, "underline overline"},
        {{false, false, false, true, true}, "line-through blink"},
        {{false, true, true, true, true}, "underline overline line-through blink"},
        {{true, true, false, false, true}, "none"},   // "none" overrides the rest
        {{true, false, false, false, false}, "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextDecorationValue(c.ticks), QString::fromLatin1(c.value)) << c.value;
}

TEST(TextDecoration, TicksOfAValue)
{
    const struct {
        const char *value;
        TextDecorationTicks ticks;
    } cases[] = {
        {"underline overline", {false, true, true, false, false}},
        {"blink underline", {false, true, false, false, true}},
        {"none underline", {true, true, false, false, false}},
        {"UNDERLINE !important", {false, true, false, false, false}},
        // keywords as CSS reads them: escapes undone, a longer word or a hack no line
        {"underl\\69 ne overline", {false, true, true, false, false}},
        {"nonesuch", {}},
        {"underline\\9", {}},
        {"line-through", {false, false, false, true, false}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextDecorationTicksFor(QString::fromLatin1(c.value)), c.ticks) << c.value;
    // Ticks go back out in the fixed order.
    EXPECT_EQ(TextDecorationValue(TextDecorationTicksFor("blink underline")), "underline blink");
}

TEST(TextDecoration, WordsNoBoxStandsForAreKeptAsWritten)
{
    const struct {
        const char *value;
        QStringList kept;
        TextDecorationTicks ticks;   // what the boxes show when the value is written back
        const char *written;
    } cases[] = {
        {"underline dotted", {"dotted"}, {false, true, true, false, false}, "underline overline dotted"},
        {"underline wavy #F00 !important", {"wavy", "#F00"}, {false, true, false, false, false}, "underline wavy #F00"},
        {"line-through rgb(1, 2, 3) 2px", {"rgb(1, 2, 3)", "2px"}, {}, "rgb(1, 2, 3) 2px"},
        // an escaped line is the line; a hacked value gives way to the boxes whole
        {"underl\\69 ne dotted", {"dotted"}, {false, true, true, false, false}, "underline overline dotted"},
        {"underline\\9", {}, {false, false, true, false, false}, "overline"},
        {"none", {}, {true, false, false, false, false}, "none"},
        {"", {}, {}, ""},
    };
    for (const auto &c : cases) {
        const QStringList kept = TextDecorationKeptWords(QString::fromLatin1(c.value));
        EXPECT_EQ(kept, c.kept) << c.value;
        EXPECT_EQ(TextDecorationValueKeeping(c.ticks, kept), QString::fromLatin1(c.written)) << c.value;
    }
}

TEST(TextDecoration, AVarOrAKeywordTheTicksReplaceOrCannotPlace)
{
    const struct {
        const char *value;
        const char *replaced;    // the word a tick replaces
        const char *undecided;   // a var() whose part cannot be told
    } cases[] = {
        {"var(--pico-text-decoration)", "", "var(--pico-text-decoration)"},
        {"underline var(--c)", "", "var(--c)"},
        {"var(--line) dotted red", "var(--line)", ""},
        {"var(--line) dotted red 2px", "var(--line)", ""},
        {"underline dotted var(--c)", "", ""},
        {"inherit", "inherit", ""},
        {"var(--underline-style)", "", "var(--underline-style)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const TextDecorationReading read = ReadTextDecoration(QString::fromUtf8(c.value));
        EXPECT_EQ(read.replacedByTicks, QString::fromUtf8(c.replaced));
        EXPECT_EQ(read.undecidedPart, QString::fromUtf8(c.undecided));
    }
    // A name that holds a keyword ticks nothing.
    EXPECT_EQ(TextDecorationTicksFor(QStringLiteral("var(--underline-style)")), TextDecorationTicks());
}
