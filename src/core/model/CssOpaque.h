#pragma once

#include <QStringView>

// Where the string, comment, escaped name or unquoted url( that begins at `at` ends (one past it), as the
// tokenizer (model/CssTokens.h) reads it; `at` itself when none begins there. For the scanners that walk a text
// character by character: a character at or after `at` and before the answer is inside that token, so no brace,
// ";" or "," there ends anything. `at` must be a token boundary, or a backslash inside a name (the name is read
// from it); "url(" counts only where no name character stands before it.
qsizetype cssOpaqueEnd(QStringView text, qsizetype at);
