#pragma once

// The margin and padding shorthands: how a `margin` or `padding` value spreads over the four sides, and what a
// change of one of the group's editors writes back.
//
// A trailing "!important" is split off before the values are counted, so it never counts as a value, and it is
// put back on whatever the group writes from then on. Values are split at whitespace outside (), "" and ''.

#include <QList>
#include <QString>
#include <QStringList>

#include "properties/DeclarationValue.h"

struct BoxShorthand {
    QStringList values;       // the values as written, "!important" left out
    bool important = false;   // the declaration ended in "!important"
    // A var() (env(), attr()) that may stand for one value or several, so which side each value gives cannot be
    // told by its place; "" when every value's side can.
    QString undecidedPart;
};

BoxShorthand ReadBoxShorthand(const QString &value);

// The four sides, in the order CSS writes them.
struct BoxSides {
    QString top;
    QString right;
    QString bottom;
    QString left;
    bool operator==(const BoxSides &) const = default;
};

// The CSS spreading of two to four values: the first is top and bottom, the second right and left, the third
// bottom, the fourth left; a fifth and later ones are passed over. One value is not spread (the group's "all"
// editor shows it); no values leave every side empty.
BoxSides SpreadBoxValues(const QStringList &values);

// The sides a shorthand gives whatever its var()s stand for (each one to four values, four values in all at
// most): a side given by the same value written in every such reading shows it; a side that may be given by a
// var() or by different values is empty. With no undecidedPart, SpreadBoxValues.
BoxSides KnownBoxSides(const BoxShorthand &shorthand);

// The writes for a change of one side in shorthand mode (group "margin" or "padding"). The value of the
// group's "all" editor stands for every side left empty (it is what the rule gives those sides). Then:
// - all four sides filled: the shorthand, top, right, bottom, left, with as few values as say the four sides
//   but no fewer than `valuesWritten` (how many the rule's shorthand held); the sides' longhands stay as they
//   are (a side field shows its longhand when the rule has one, so the shorthand agrees with it);
// - any side empty: a shorthand cannot say that, so it is removed and every side is written as its longhand
//   (an empty side removes its longhand), so nothing the editor shows moves to another side.
// " !important" goes after each value written when `important` is set.
QList<PropertyWrite> BoxSideChangeWrites(const QString &group, const BoxSides &sides, const QString &all,
                                         bool important, int valuesWritten = 4);

// The write for a change of the group's "all" editor: the one-value shorthand ("" removes it).
PropertyWrite BoxAllChangeWrite(const QString &group, const QString &value, bool important);
