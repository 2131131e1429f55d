#pragma once

// Values made of two parts that an editor shows side by side (background-position, border-spacing), and the
// rule that decides whether a box's offsets apply.

#include <QString>

// A two-part value split at its first blank (the space character only) outside brackets and strings (a calc()
// stays whole): the first part, and everything after
// that blank as it stands (further blanks and words included); no blank gives the whole value as the first part
// and no second part.
struct PairParts {
    QString first;
    QString second;
    bool hasSecond = false;
    bool operator==(const PairParts &) const = default;
};
PairParts SplitPairValue(const QString &value);

// The two parts joined by one blank, trailing blanks removed (leading ones stay): an empty first part and a
// filled second part give a blank followed by the second part.
QString JoinPairValue(const QString &first, const QString &second);

// Whether the offsets (top, left, bottom, right) apply to a box placed with this `position` value: "relative",
// "fixed" or "absolute", compared exactly.
bool PositionUsesOffsets(const QString &position);
