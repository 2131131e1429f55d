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

// The boxes a value ticks: each keyword that occurs anywhere in the value, letter case ignored (a piece of
// a longer word counts, and "!important" or other text around it does not matter). Loading only ever ticks.
TextDecorationTicks TextDecorationTicksFor(const QString &value);

// The words of a value that tick no box, as written and in order: the line's style (dotted, wavy), its colour
// and any word the boxes do not know. They are kept beside the ticked keywords when the value is written.
QStringList TextDecorationKeptWords(const QString &value);

// The value of the ticked boxes followed by the kept words; "" when both are empty.
QString TextDecorationValueKeeping(const TextDecorationTicks &ticks, const QStringList &kept);
