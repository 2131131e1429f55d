#pragma once

// The value forms CSS 2.1 gives each property, for the values the checker's own lenient tests turn away:
// negative background offsets, "none" for the maximum sizes, rect() with commas, counters, text shadows,
// widows and orphans and the like. A value is taken apart into CSS components (numbers with their units,
// keywords, strings, functions with their arguments, commas and slashes), so blanks inside rgb(), rect() or a
// string never split it, and any run of whitespace separates.

#include <QStringView>

// The grammar of one property, or null for a property without one.
using Css21Grammar = bool (*)(QStringView lowerValue);

// The grammar for a lower-case property name; null for a name CSS 2.1 does not define here, and for the
// properties whose own rules stand as they are (font-family, font, text-decoration, content, quotes).
Css21Grammar css21GrammarFor(QStringView lowerName);

// Past the closing quote of the CSS string opening at i, as the tokenizer reads it (CssTokens); -1 when it is not
// closed (at the end of the text, or cut by a line break).
qsizetype CssStringEnd(QStringView s, qsizetype i);
// Past the ")" that closes the "(" at i, as the tokenizer matches brackets (over nested brackets, strings,
// comments, escapes and url()); -1 when it is not closed.
qsizetype CssParenthesisEnd(QStringView s, qsizetype i);
