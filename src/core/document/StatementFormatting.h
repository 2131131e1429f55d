#pragma once

#include <QString>

#include <optional>

#include "document/FormattingSeparators.h"

// Laying out statements with the user's formatting separators.

// One statement laid out: a rule gets the selector separator before its "{", the first-property separator
// after it, the property separator after every ";" of its block (not after a ";" inside a string or a
// comment) and the last-property separator before its "}"; the inside of each declaration stays as written.
// An @media statement gives its head up to and including its "{"; comments, @import and @page come back
// unchanged. Nothing for a rule with no selector before its "{" or with no "}".
std::optional<QString> formatStatement(const QString &statement, const FormattingSeparators &separators);

// The same, with a statement that cannot be laid out coming back unchanged.
QString FormatOneStatement(const QString &statement, const FormattingSeparators &separators);

// The whole text laid out afresh: every statement formatted and joined with the statement separator, each
// @media block as its head, its inner statements and a closing last-property separator and "}". Which items
// form a block comes from the statement list and the statement's own kind, so "@media" inside a comment or a
// value opens none, and a block whose inner statements do not account for all its text is kept as written.
// Nothing (leave the text as it is) when a rule cannot be laid out.
std::optional<QString> formatStyleSheetText(const QString &text, const FormattingSeparators &separators);
