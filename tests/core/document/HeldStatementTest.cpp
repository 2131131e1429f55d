#include <gtest/gtest.h>

#include "document/HeldStatement.h"

namespace {

// A statement held at [10, ...) with the caret at 15 when the views took it up.
HeldStatement heldAt(qsizetype start = 10, qsizetype inside = 15)
{
    HeldStatement held;
    held.hold(start, inside);
    return held;
}

struct EditCase {
    const char *what;
    qsizetype from, removed, added;
    bool lost;
    qsizetype start, inside;
};

} // namespace

TEST(HeldStatement, FollowsEveryEditOfTheText)
{
    const EditCase cases[] = {
        {"typed before the statement", 2, 0, 3, false, 13, 18},
        {"removed before it", 0, 4, 0, false, 6, 11},
        {"put in where it begins: it moves on", 10, 0, 2, false, 12, 17},
        {"a longer value at the caret stays inside", 15, 0, 8, false, 10, 15},
        {"a value written over the caret", 13, 4, 9, false, 10, 13},
        {"typed after the caret", 20, 0, 5, false, 10, 15},
        {"removed after it", 16, 30, 0, false, 10, 15},
        {"its first character removed", 10, 1, 0, true, 10, 15},
        {"removed together with what stood before it", 5, 12, 0, true, 10, 15},
        {"the whole text replaced", 0, 100, 90, true, 10, 15},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.what);
        HeldStatement held = heldAt();
        held.followEdit(c.from, c.removed, c.added);
        EXPECT_EQ(held.isLost(), c.lost);
        if (!c.lost) {
            EXPECT_EQ(held.start(), c.start);
            EXPECT_EQ(held.inside(), c.inside);
            EXPECT_TRUE(held.isStatementStartingAt(c.start));
        }
        EXPECT_FALSE(held.isStatementStartingAt(c.start + 1));
    }
}

TEST(HeldStatement, AnUndoneWriteGivesTheSamePlacesBack)
{
    // A typed key takes the write of the key before back with Undo: the text goes back, and so do the places.
    HeldStatement held = heldAt(40, 58);
    held.followEdit(57, 2, 7);   // " 0" becomes " 12.5em"
    held.followEdit(57, 7, 2);   // undone
    EXPECT_FALSE(held.isLost());
    EXPECT_EQ(held.start(), 40);
    EXPECT_GE(held.inside(), 40);
    EXPECT_LE(held.inside(), 59);
}

TEST(HeldStatement, NothingIsHeldUntilTheViewsTakeAStatementUp)
{
    HeldStatement held;
    held.followEdit(0, 0, 5);
    EXPECT_FALSE(held.isHeld());
    EXPECT_FALSE(held.isLost());
    EXPECT_FALSE(held.isStatementStartingAt(0));
    held.hold(3, 4);
    held.followEdit(0, 5, 0);
    EXPECT_TRUE(held.isLost());
    held.hold(0, 2);   // taken up again: found
    EXPECT_TRUE(held.isStatementStartingAt(0));
}
