#pragma once

#include <QString>

#include <optional>

// The text as a double-quoted CSS string: '"' and '\' escaped, control characters as hexadecimal escapes.
QString cssDoubleQuoted(const QString &text);
// Reads a CSS string opening at `from` (either quote kind) with its escapes resolved; `end` gets the index
// after the closing quote. Nothing when text[from] is no quote or the string is never closed.
std::optional<QString> readCssString(const QString &text, qsizetype from, qsizetype *end = nullptr);
