/*
 * Checks how the main frame's placement is stored and restored. Stored texts are parsed as truth
 * values and numbers, a placement is read field by field until one fails, and saved values are
 * written back as plain numbers. Twips are converted to pixels at a given resolution, and a frame
 * is moved or shrunk to sit on an available screen.
 */
#include <gtest/gtest.h>

#include "core/shell/ShellTestSupport.h"
#include "shell/FramePlacement.h"

using FramePlacementTest = ShellTest;

TEST(FramePlacement, TruthValuesOfStoredTexts)
{
    struct Row {
        const char *text;
        bool ok;
        bool value;
    };
    // Words are trimmed and compared without case; a number is true when non-zero, so -1 and 2.5
    // are true and 0.0 false; anything else fails and yields false.
    const Row rows[] = {
        {"True", true, true},   {"true", true, true},  {"FALSE", true, false}, {" False ", true, false},
        {"0", true, false},     {"-1", true, true},    {"2.5", true, true},    {"0.0", true, false},
        {"", false, false},     {"yes", false, false}, {"Truee", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        // ok starts as the opposite of the expected flag, so the check below passes only if
        // TextToBoolean writes it.
        bool ok = !row.ok;
        EXPECT_EQ(TextToBoolean(QString::fromLatin1(row.text), &ok), row.value);
        EXPECT_EQ(ok, row.ok);
    }
}

TEST_F(FramePlacementTest, ReadingStopsAtTheFirstValueThatIsNoNumber)
{
    auto store = [](const char *key, const char *value) {
        SaveSetting(QStringLiteral("Settings"), QString::fromLatin1(key), QString::fromLatin1(value));
    };
    // The first read expects a first run: maximised, with no position taken.
    StoredFramePlacement placement = ReadFramePlacement();
    EXPECT_TRUE(placement.maximizedKnown);
    EXPECT_TRUE(placement.maximized) << "a first run opens maximised";
    EXPECT_FALSE(placement.left);

    // Once Maximized is a known false, each position falls back to its default: 1000 from the left
    // and top, 6500 wide and high.
    store("Maximized", "False");
    placement = ReadFramePlacement();
    EXPECT_EQ(placement.left, 1000.0);
    EXPECT_EQ(placement.top, 1000.0);
    EXPECT_EQ(placement.width, 6500.0);
    EXPECT_EQ(placement.height, 6500.0);

    // Left parses to 1500.5 and top keeps its default, but width fails, so neither width nor
    // height is taken.
    store("MainLeft", "1500.5");
    store("MainWidth", "abc");
    placement = ReadFramePlacement();
    EXPECT_EQ(placement.left, 1500.5);
    EXPECT_EQ(placement.top, 1000.0);
    EXPECT_FALSE(placement.width);
    EXPECT_FALSE(placement.height) << "a later value is not read after a bad one";

    store("Maximized", "perhaps");
    placement = ReadFramePlacement();
    EXPECT_FALSE(placement.maximizedKnown);
    EXPECT_FALSE(placement.maximized);
    EXPECT_FALSE(placement.left);
}

TEST_F(FramePlacementTest, SavedValuesArePlainNumbersThatReadBack)
{
    // Whole numbers are written without a decimal point, fractions as they are, and the truth
    // value as the word False.
    SaveFramePlacement(-1500, 450, 15360.5, 11520, false);
    auto stored = [](const char *key) { return GetSetting(QStringLiteral("Settings"), QString::fromLatin1(key)); };
    EXPECT_EQ(stored("MainLeft"), QStringLiteral("-1500"));
    EXPECT_EQ(stored("MainTop"), QStringLiteral("450"));
    EXPECT_EQ(stored("MainWidth"), QStringLiteral("15360.5"));
    EXPECT_EQ(stored("Maximized"), QStringLiteral("False"));
    const StoredFramePlacement placement = ReadFramePlacement();
    EXPECT_EQ(placement.left, -1500.0);
    EXPECT_EQ(placement.height, 11520.0);
}

TEST(FramePlacement, TwipsAndPixels)
{
    // 1440 twips make an inch, so at 96 dpi 1440 gives 96 pixels, 1000 gives 66.67 rounded to 67,
    // and -1500 gives -100.
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(1000, 96), 67);
    EXPECT_EQ(TwipsToPixels(-1500, 96), -100);
    EXPECT_EQ(TwipsToPixels(1440, 144), 144);
    EXPECT_EQ(PixelsToTwips(100, 96), 1500.0);
    EXPECT_EQ(TwipsToPixels(PixelsToTwips(1234, 120), 120), 1234);
}

TEST(FramePlacement, AFrameIsKeptOnAScreen)
{
    const QRect left(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 1000);
    struct Row {
        const char *name;
        QRect frame;
        QList<QRect> screens;
        QRect expected;
    };
    // Over an edge the frame moves without resizing: 1500 + 800 passes 1920, so x becomes 1120.
    // Across two screens it goes to the one holding more of it. On no screen it goes to the first,
    // at 1920 - 800 and 1050 - 600.
    const Row rows[] = {
        {"inside: unchanged", QRect(100, 100, 800, 600), {left, right}, QRect(100, 100, 800, 600)},
        {"on the second screen: unchanged", QRect(2000, 50, 800, 600), {left, right}, QRect(2000, 50, 800, 600)},
        {"over the right edge: moved back", QRect(1500, 100, 800, 600), {left}, QRect(1120, 100, 800, 600)},
        {"mostly on the right screen: kept there", QRect(1800, 100, 800, 600), {left, right},
         QRect(1920, 100, 800, 600)},
        {"a screen that is gone: onto the first", QRect(5000, 3000, 800, 600), {left, right},
         QRect(1120, 450, 800, 600)},
        {"above and left: moved in", QRect(-500, -300, 800, 600), {left}, QRect(0, 0, 800, 600)},
        {"larger than the screen: shrunk", QRect(0, 0, 4000, 3000), {right}, right},
        {"no screens: unchanged", QRect(-500, -300, 800, 600), {}, QRect(-500, -300, 800, 600)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeepOnScreen(row.frame, row.screens), row.expected);
    }
}
