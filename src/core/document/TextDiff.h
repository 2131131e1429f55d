#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A change as the text store reports it once made: where, how many characters went, how many came.
struct TextChange {
    qsizetype from = 0;
    qsizetype removed = 0;
    qsizetype added = 0;
};

// The changes that make `before` into `after`, in text order, each as an edit made after the ones before it
// (its `from` counts the characters the earlier ones put in and took out), so a place followed through them in
// turn lands where the same text stands in `after`. Lines that stand in both texts, in the same order, are kept
// (the fewest lines changed); inside a run of changed lines only the characters that differ are. A text changed
// at too many places to compare in reasonable time is one change from its first difference to its last.
// Nothing when the two are the same.
std::vector<TextChange> textChangesBetween(QStringView before, QStringView after);
