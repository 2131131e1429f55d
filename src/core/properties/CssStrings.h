#pragma once

// CSS strings as the editors make and read them: a text the user typed becomes a valid double-quoted string,
// a string read from a style sheet gives back the text it stands for, and the strings of a value are found
// with their escapes respected.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The text as a double-quoted CSS string: '"' and '\' escaped with a backslash, control characters and ";", "{",
// "}" written as hexadecimal escapes (followed by a blank, which ends the escape). Without `escapeSemicolons`
// a ";" stays as it is (an address inside url(): the sheet's declaration readers pass over strings).
QString QuoteCssString(const QString &text, bool escapeSemicolons = true);

// The text a CSS string stands for: the outer quotes (double or single) taken off and the escapes undone
// (a backslash before a line break disappears, hexadecimal escapes become their character, any other escaped
// character stands for itself). The string ends where CSS ends it (CssTokens): at its closing quote, or before
// a line break that is not escaped; one left open runs to the end. A text that is no quoted string is unescaped
// as it stands.
QString UnquoteCssString(const QString &string);

// The quoted strings of a value, in order, each as written (quotes and escapes included), as CSS reads them
// (CssTokens): an escaped quote does not end a string, the other quote character is an ordinary character, and
// quotes inside comments and url( are no strings. A string still open at the end, or cut by a line break, is
// not found.
QStringList ScanCssStrings(const QString &text);

// A value written for a sheet whose encoding holds only the characters `held` answers for: every other character
// as a hexadecimal escape followed by a blank ("\\300C "), which CSS reads as that character in a string, a name
// or an address alike, so the sheet can still be saved in its encoding. Comments, where CSS reads no escape, stay
// as they are. No `held` means every character is held.
QString EscapeUnheldCharacters(const QString &value, const std::function<bool(char32_t)> &held);
// The same for the stretch [from, to) of a whole sheet, read as CSS in the sheet's own context (so a stretch that
// begins inside a comment is known to). A character `held` refuses inside a comment has no escape that stands
// for it: then std::nullopt, with that character in `inComment`.
std::optional<QString> EscapeUnheldCharacters(QStringView sheet, qsizetype from, qsizetype to,
                                              const std::function<bool(char32_t)> &held, char32_t *inComment);
