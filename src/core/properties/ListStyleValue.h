#pragma once

// The `list-style` shorthand as the list panel shows it: which of type, position and image each part of a value
// gives, and the value with one part changed.
//
// A trailing "!important" is split off first. Each part goes to the image (an address, an image function), the
// position (inside, outside) or else the type (a keyword or a counter style's name; "none" too). A var(), calc()
// or env() stands for the part the others leave (several for as many such parts, in the order type, position,
// image); when that cannot be told the value is undecided. A CSS-wide keyword is the whole value.

#include <QList>
#include <QString>

enum class ListStylePart { Type, Position, Image, Other };

struct ListStyleWord {
    ListStylePart part;
    QString text;
    bool operator==(const ListStyleWord &) const = default;
};

struct ListStyleValue {
    QList<ListStyleWord> words;   // in the order written
    bool important = false;
    QString wideKeyword;
    QString undecidedPart;        // the first var() whose part cannot be told
    // The text of the part's word ("" without one).
    QString partText(ListStylePart part) const;
};

ListStyleValue ReadListStyle(const QString &value);

// The value (its "!important" left off) with the part's word replaced by the text, removed for "", or the text
// added at the end; every other word as written. A CSS-wide keyword gives way to the text. Call only for a value
// that is not undecided.
QString RewriteListStyle(const QString &value, ListStylePart part, const QString &text);
