#pragma once

// The `clip` value as the clip editor shows it: a type ("inherit", "auto" or "rectangle") and, for a
// rectangle, the four sides of `rect(top right bottom left)`.
//
// Reading: a trailing "!important" is split off first (the writer puts it back). "inherit" and "auto" are
// recognised in any case. Anything else is read as a rectangle when it holds a ")": the text between the
// first "(" and the first ")" is split at runs of whitespace and commas, so `rect(0,0,0,0)`,
// `rect(1px, 2px, 3px, 4px)` and `rect(1px 2px 3px 4px)` all give four sides. A side written "auto" is read
// as an empty side, since an empty side is written "auto"; a fifth side and later ones are passed over.
//
// Writing: "inherit" and "auto" stand alone; otherwise the four sides go into `rect(...)` in the order top,
// right, bottom, left, each empty side as "auto" (leaving it out would move the others onto the wrong side),
// separated by blanks or, when the value read used commas, by ", ". No side at all gives "", which removes
// the declaration.

#include <QString>
#include <QStringList>

inline constexpr char kClipInherit[] = "inherit";
inline constexpr char kClipAuto[] = "auto";
inline constexpr char kClipRectangle[] = "rectangle";

struct ClipSides {
    QString top;
    QString right;
    QString bottom;
    QString left;
    bool operator==(const ClipSides &) const = default;
};

struct ClipValue {
    // "inherit", "auto", "rectangle", or "" for a value that could not be read (nothing is loaded then).
    QString type;
    // The sides read, top first; a rectangle with fewer than four leaves the rest as they were.
    QStringList sides;
    bool commas = false;      // the sides were separated by commas
    bool important = false;   // the value ended in "!important"
    bool operator==(const ClipValue &) const = default;
};

ClipValue ReadClipValue(const QString &value);

// The value the editor writes for its type and sides (see above).
QString ClipValueText(const QString &type, const ClipSides &sides, bool commas);

// Which sides take input: none unless the type is a rectangle; then the top, and each further side in the
// order right, bottom, left once the side before it holds a value. A side that is not enabled here keeps the
// state it had (the chain only ever enables). The result is in the order top, right, bottom, left.
struct ClipEnabling {
    bool anyEnabled = false;   // false: every side is disabled
    bool enable[4] = {false, false, false, false};
};
ClipEnabling ClipSidesToEnable(const QString &type, const ClipSides &sides);
