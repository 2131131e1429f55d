#pragma once

// The pure logic of the text-decoration editor: which of its five boxes a value ticks, and the value the
// ticked boxes give.

#include <QString>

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
