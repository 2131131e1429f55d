#include <gtest/gtest.h>

#include "properties/DisplayPanelRules.h"

namespace {

TEST(DisplayPanels, EachDisplayValueShowsItsPanelOrIsShownAsStored)
{
    const struct {
        const char *display;
        DisplayPanel panel;
        bool stored;
    } cases[] = {
        {"list-item", DisplayPanel::ListStyle, true},
        {"table", DisplayPanel::Table, true},
        {"inline-table", DisplayPanel::Table, true},
        {"table-cell", DisplayPanel::EmptyCells, true},
        {"table-caption", DisplayPanel::Caption, true},
        {"inline", DisplayPanel::None, true},   // shown as the rule has it, not replaced by the element's
        {"block", DisplayPanel::None, true},
        {"run-in", DisplayPanel::None, true},
        {"table-row", DisplayPanel::None, true},
        {"inherit", DisplayPanel::None, true},
        {"none", DisplayPanel::None, true},
        {"", DisplayPanel::None, false},        // no display in the rule: the element's default is shown
        {"Block", DisplayPanel::None, true},    // panels follow the keywords exactly
        {"TABLE", DisplayPanel::None, true},
        // Values the editor's list lacks are shown as the rule has them, never replaced by the element's.
        {"flex", DisplayPanel::None, true},
        {"grid", DisplayPanel::None, true},
        {"contents", DisplayPanel::None, true},
        {"gird", DisplayPanel::None, true},
    };
    for (const auto &c : cases) {
        const QString display = QString::fromUtf8(c.display);
        EXPECT_EQ(PanelForDisplay(display), c.panel) << c.display;
        EXPECT_EQ(DisplayShownAsStored(display, false), c.stored) << c.display;
        // A rule that declares display shows what it declares, an empty value included (`display: ;`).
        EXPECT_TRUE(DisplayShownAsStored(display, true)) << c.display;
    }
}

TEST(DisplayPanels, TheSelectorsElementGivesTheDefaultDisplay)
{
    const struct {
        const char *selector;
        const char *display;
    } cases[] = {
        {"p", "block"}, {"P", "block"},   {"blockquote", "block"}, {"li", "list-item"}, {"LI", "list-item"},
        {"table", "table"}, {"div.note", ""}, {"ul li", ""}, {"span", ""}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DefaultDisplayForSelector(QString::fromUtf8(c.selector)), QString::fromUtf8(c.display))
            << c.selector;
}

TEST(DisplayPanels, PropertiesAreShownOnTheirPanel)
{
    const struct {
        int property;
        DisplayPanel panel;
    } cases[] = {
        {1091, DisplayPanel::ListStyle}, {1093, DisplayPanel::ListStyle}, {1096, DisplayPanel::Table},
        {1098, DisplayPanel::Table},     {1099, DisplayPanel::Caption},   {1100, DisplayPanel::EmptyCells},
        {1094, DisplayPanel::None},      {1095, DisplayPanel::None},      {1090, DisplayPanel::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PanelForProperty(c.property), c.panel) << c.property;
}

} // namespace
