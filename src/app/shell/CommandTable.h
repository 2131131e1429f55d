#pragma once

// The main frame's built-in tool set: every tool with its kind, caption, tooltip, shortcut and icon, and where
// the tools stand on the menus and the five toolbars. One table; the frame builds its command bars from it.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/DockStudio.h"

struct CommandTool {
    const char *name;
    ToolKind kind;
    const char *caption;      // "&" marks the access key
    const char *tooltip;      // nullptr: the caption without "&"
    const char *description;  // status bar text; nullptr: none
    const char *shortcut;     // QKeySequence text, nullptr: none
    const char *icon;         // icon key (a freedesktop icon name); nullptr: none
    const char *dropMenu;     // DropDown tools: the menu shown beside the button
};

// A menu: items are tool names, names of other menus (shown as submenus there), "-" for a separator,
// "*windows" for the list of open documents, or "*links:<group>" for one item per web link of that group
// (WebLinks(): the item's tool name is the link's key).
struct CommandMenu {
    const char *name;
    const char *caption;
    bool topLevel;
    std::vector<const char *> items;
};

// A toolbar: items are tool names or "-".
struct CommandBar {
    const char *name;
    const char *caption;
    std::vector<const char *> items;
};

const std::vector<CommandTool> &commandTools();
const std::vector<CommandMenu> &commandMenus();
const std::vector<CommandBar> &commandBars();

// The row of a tool, or nullptr.
const CommandTool *findCommandTool(const QString &name);
// The shown tooltip of a tool row: its tooltip, else its caption without access-key marks.
QString commandToolTip(const CommandTool &tool);

// The font lists the two combo tools start with.
QStringList presetFontFamilies();
QStringList presetFontSizes();
