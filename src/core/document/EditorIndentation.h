#pragma once

#include <QString>

// How a sheet indents its lines, so Indent and Outdent add and take away what the sheet already uses: a sheet
// indented with two blanks gets two more, never a tab before its blanks.
struct IndentUnit {
    bool tabs = true; // a tab a level (also when nothing in the text is indented yet)
    int width = 0;    // blanks a level when not tabs
};

IndentUnit indentUnitOf(const QString &text);
