#include <gtest/gtest.h>

#include "document/GoToLineEntry.h"

TEST(GoToLineEntry, EntryToLine)
{
    const struct {
        const char *entry;
        int lineCount;
        int expected; // -1: the caret does not move
    } cases[] = {
        {"3", 5, 2},    {" 3 ", 5, 2}, {"1", 5, 0},  {"0", 5, 0},     {"-7", 5, 0},
        {"6", 5, 5},    // one past the last line: the end of the text
        {"7", 5, -1},   {"abc", 5, -1}, {"", 5, -1}, {"3x", 5, -1},   {"nan", 5, -1},
        {"2.5", 5, 2},  // 1.5 rounds to the even 2
        {"3.5", 5, 2},  // 2.5 rounds to the even 2
        {"2.6", 5, 2},  {"1e9", 5, -1},
    };
    for (const auto &c : cases) {
        const auto line = goToLineIndex(QString::fromUtf8(c.entry), c.lineCount);
        EXPECT_EQ(line.value_or(-1), c.expected) << c.entry;
    }
}
