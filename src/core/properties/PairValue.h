#pragma once

// Values made of two parts that an editor shows side by side (background-position, border-spacing), and the
// rule that decides whether a box's offsets apply.

#include <QString>

// A two-part value split at its first blank (the space character only) outside brackets and strings (a calc()
// stays whole): the first part, and everything after
// that blank as it stands (further blanks and words included); no blank gives the whole value as the first part
// and no second part. A value of three or four parts that begins with a keyword is two keywords each with its
// offset or not (`right 10px top`): the first part is the first keyword with its offset, the second the rest.
struct PairParts {
    QString first;
    QString second;
    bool hasSecond = false;
    bool operator==(const PairParts &) const = default;
};
PairParts SplitPairValue(const QString &value);

// The two parts joined by one blank, trailing blanks removed (leading ones stay): an empty first part and a
// filled second part give a blank followed by the second part, or `emptyFirst` and the second part when one is
// given (a lone part would stand for both, or for the other one).
QString JoinPairValue(const QString &first, const QString &second, const QString &emptyFirst = QString());

// What an emptied first part of a property's pair is written as while the second part stays, so the second
// keeps its meaning: "center" for background-position (what a lone vertical keyword already implies), "0"
// (the initial spacing) for border-spacing.
QString EmptyPairFirstPart(const QString &property);

// Whether the offsets (top, left, bottom, right) apply to a box placed with this `position` value: "relative",
// "fixed" or "absolute", compared exactly.
bool PositionUsesOffsets(const QString &position);

// What a pair editor writes for its two parts, as the property's grammar reads it. A pair CSS takes as it stands
// is written as joined (JoinPairValue), as is one holding a var(), which only a browser can judge. Otherwise each
// part keeps the axis it places, told by the grammar (`right` the horizontal, `top` the vertical); an offset, an
// emptied part or `center` places the axis the other part leaves; and the pair is written in a form that says
// that: an offset gets the keyword of the edge it is measured from (`right 10px top 50%`, `top 5px left 20px`),
// an emptied part beside a keyword with its offset is written `center` (`right 10px center`; alone, `right 10px`
// would be read as two axes). A bad pair without a keyword (two offsets) is written as joined, and its field shows
// it as bad. Refused, with `refusal` saying why and nothing written: a unit chosen without its number, two parts
// placing the same axis (`right 10px left`), a part beside a keyword that places no axis (`inherit top`).
struct PairWrite {
    QString value;
    QString refusal;
};
PairWrite PairValueToWrite(const QString &property, const QString &first, const QString &second);
