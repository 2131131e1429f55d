#pragma once

#include <QString>

#include <optional>

// The line the caret goes to for what the user typed into the go-to-line box: 0-based, from 0 (numbers of 1 or
// less) up to lineCount (one past the last line: the end of the text). Nothing for an entry that is not a
// number or a line beyond that. Fractions round to the nearest line, a half to the even one.
std::optional<int> goToLineIndex(const QString &entry, int lineCount);
// What the user is told when goToLineIndex has no line for the entry: that it is not a number, or how many
// lines the sheet has.
QString goToLineProblem(const QString &entry, int lineCount);
