#include <gtest/gtest.h>

#include "properties/DeclaredProperties.h"

namespace {

TEST(DeclaredProperties, WritesSkipRemovalsOfAbsentProperties)
{
    DeclaredProperties declared;
    declared.read({"Position : fixed ! IMPORTANT", "top: 1px", "color: red !important", "color: blue",
                   "/* left: 2px !important */", ";\n  font-weight: bold /* was 400 */", ""});
    const struct {
        const char *name, *value;
        std::optional<PropertyWrite> made;
    } cases[] = {
        // The marker is the window's write to keep (changePropertyEdit): the value goes as the editor gives it.
        {"position", "relative", PropertyWrite{"position", "relative"}},
        {"position", "relative !important", PropertyWrite{"position", "relative !important"}},
        {"top", "2px", PropertyWrite{"top", "2px"}},
        {"color", "green", PropertyWrite{"color", "green"}},
        {"top", "", PropertyWrite{"top", ""}},
        {"left", "", std::nullopt},                          // in a comment only: not declared
        {"font-weight", "", PropertyWrite{"font-weight", ""}},   // after a comment: the item begins with ";"
        {"bottom", "", std::nullopt},
        {"bottom", "3px", PropertyWrite{"bottom", "3px"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(declared.prepare({c.name, c.value}), c.made) << c.name << ": " << c.value;

    declared.noteWritten({"bottom", "3px"});
    declared.noteWritten({"position", ""});
    EXPECT_TRUE(declared.declares("BOTTOM"));
    EXPECT_FALSE(declared.declares("position"));
    EXPECT_FALSE(declared.isImportant("position"));
    EXPECT_TRUE(declared.isImportant("color"));   // the marked one stays in effect over the later unmarked one
    EXPECT_EQ(declared.prepare({"position", "static"}), (PropertyWrite{"position", "static"}));
}

} // namespace
