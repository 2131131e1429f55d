#pragma once

// The pure logic of the text-decoration editor: which of its five boxes a value ticks, and the value the
// ticked boxes give.

#include <QString>
#include <QStringList>

struct TextDecorationTicks {
    bool none = false;
    bool underline = false;
    bool overline = false;
    bool lineThrough = false;
    bool blink = false;

    bool operator==(const TextDecorationTicks &) const = default;
};

// "none" when that box is ticked, whatever the others show; else the ticked keywords in the fixed order
// underline, overline, line-through, blink, one blank between; "" for none ticked.
QString TextDecorationValue(const TextDecorationTicks &ticks);

// The boxes a value ticks: each keyword that occurs anywhere in a part of the value, letter case ignored (a
// piece of a longer word counts, and "!important" or other text around it does not matter); a var(), calc() or
// env() ticks nothing, whatever its name holds. Loading only ever ticks.
TextDecorationTicks TextDecorationTicksFor(const QString &value);

// The words of a value that tick no box, as written and in order: the line's style (dotted, wavy), its colour
// and any word the boxes do not know (var() included). They are kept beside the ticked keywords when the value
// is written.
QStringList TextDecorationKeptWords(const QString &value);

// The value of the ticked boxes followed by the kept words; "" when both are empty.
QString TextDecorationValueKeeping(const TextDecorationTicks &ticks, const QStringList &kept);

// A value as the editor reads it: the ticks and the kept words as above, and what the boxes stand in for.
struct TextDecorationReading {
    TextDecorationTicks ticks;
    QStringList kept;
    // A kept word that the ticked boxes replace: a CSS-wide keyword (the whole value), or a var(), calc() or
    // env() that stands for the line (the value gives a style and a colour besides it).
    QString replacedByTicks;
    // A var(), calc() or env() that may stand for the line, its style or its colour: a tick cannot be placed.
    QString undecidedPart;
};
TextDecorationReading ReadTextDecoration(const QString &value);
