#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "document/FormattingSeparators.h"

// Laying out statements with the user's formatting separators. Only whitespace outside comments, strings and
// url() addresses is ever changed or added: the text of those stays exactly as written, and so does every other
// non-blank character.

// One statement laid out: a rule gets the selector separator before its "{", the first-property separator
// after it, the property separator after every ";" of its block and the last-property separator before its
// "}"; the inside of each declaration stays as written. An @media statement gives its head up to and including
// its "{"; comments, @import and @page come back unchanged. Nothing for a rule with no selector before its "{"
// or with no "}".
std::optional<QString> formatStatement(const QString &statement, const FormattingSeparators &separators);

// The same, with a statement that cannot be laid out coming back unchanged.
QString FormatOneStatement(const QString &statement, const FormattingSeparators &separators);

// The whole text laid out afresh: every statement formatted and joined with the statement separator, each block
// (@media, @supports, @keyframes and the other at-rules that hold rules, nested ones too) as its head, its inner
// statements and a closing last-property separator and "}". Which items form a block comes from the statement
// list and the statement's own kind, so "@media" inside a comment or a value opens none, and a block whose inner
// statements do not account for all its text is kept as written. Where two statements meet inside a comment or
// a string (the splitter cuts at braces it cannot tell from text), the text between them stays as it was.
// Nothing (leave the text as it is) when a rule cannot be laid out.
std::optional<QString> formatStyleSheetText(const QString &text, const FormattingSeparators &separators);
// The same, a text longer than `pieceCharacters` laid out in pieces of about that size side by side.
inline constexpr qsizetype kFormattedPieceCharacters = 512 * 1024;
std::optional<QString> formatStyleSheetText(const QString &text, const FormattingSeparators &separators,
                                            qsizetype pieceCharacters);

// Where a place of `before` is in `after`, the same text formatted: formatting changes the blanks between tokens
// and a rule's last ";" only, so it is as many other characters into the text. A place right after a character
// stays right after it; any other place goes just before the next character (a caret at the start of a line stays
// on the line of what follows it, never on a blank line formatting added).
qsizetype formattedPosition(QStringView before, qsizetype position, QStringView after);

// The stretches of a text whose characters formatting never touches, in text order: comments, quoted strings
// (one left open ends at its line break, which it keeps), unquoted url() addresses and backslash escapes.
struct VerbatimSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};
std::vector<VerbatimSpan> verbatimSpans(QStringView text);
