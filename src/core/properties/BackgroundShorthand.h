#pragma once

// The `background` shorthand: which of the five background properties each word of a value belongs to, and
// what a change writes while the group is written as the shorthand.
//
// A trailing "!important" is split off first and kept as a flag. The value is split into its parts (CssTokens:
// `url("my file.gif")`, `url(data:a;b)` and `rgb(255, 0, 0)` stay whole, "/" and "," are parts of their own),
// and each word goes to the first property whose test it passes: a colour ("transparent" included), an address or "none", a word found
// in the repeat keywords, in the attachment keywords, a length or a word found in the position keywords. The
// keyword tests look for the word anywhere in the list (letter case ignored), so a fragment of a keyword passes
// too. The words after a "/" that would be a position are the size, kept as written. A word no test takes is
// kept as written and goes back into every shorthand written. A var(), calc() or env() stands for the part no
// other word gives (several of them for as many such parts, in the order colour, image, repeat, attachment,
// position); when that cannot be told the value is undecided. A CSS-wide keyword is the whole value: read as
// the colour, and a change of any part replaces it.

#include <QList>
#include <QString>
#include <QStringList>

#include "properties/DeclarationValue.h"
#include "properties/ValueLayers.h"

enum class BackgroundPart { Color, Image, Repeat, Attachment, Position, Unknown };

BackgroundPart ClassifyBackgroundWord(const QString &word);

struct BackgroundWord {
    BackgroundPart part;
    QString text;
    bool operator==(const BackgroundWord &) const = default;
};

struct BackgroundShorthand {
    QList<BackgroundWord> words;   // in the order written
    bool important = false;
    bool wideKeyword = false;
    // The first var(), calc() or env() whose part could not be told; "" when every part is known.
    QString undecidedPart;
    // The words no test takes, in order.
    QStringList unknownWords() const;
};

BackgroundShorthand ReadBackgroundShorthand(const QString &value);

// The five values as the editor shows them, and what the loaded shorthand held beside them.
struct BackgroundValues {
    QString color;
    QString image;
    QString repeat;
    QString attachment;
    QString position;
    QStringList unknownWords;
    bool important = false;
    // Longhands the rule marks "!important": they stay longhands, since in the shorthand the marker would
    // either be lost or spread to every other part.
    QStringList markedLonghands;
};

// A background of several layers (cut at its top-level commas): the editor shows and changes the last layer,
// the only one that may hold the colour, and keeps every other layer as written. `count` is 1 for a value of
// one layer (or none); `shown` is the shown layer's text as written (the whole value for one layer).
using BackgroundLayerView = ValueLayerView;
// `value` without its "!important".
inline BackgroundLayerView ShownBackgroundLayer(const QString &value)
{
    return ShownValueLayer(value);
}

// The value (its "!important" left off) with one part of the shown layer changed as RewriteBackgroundValue
// changes it, every other layer and the commas between kept byte for byte. A layer left with no word becomes
// "none" (a layer cannot be empty); a value of one layer is RewriteBackgroundValue's.
QString RewriteShownBackgroundLayer(const QString &value, BackgroundPart part, const QString &text);

// What the editor says of a value of several layers: which layer its fields show.
QString BackgroundLayerNote(int count);

// The names of the five longhands, in the order the shorthand is written.
const QStringList &BackgroundLonghands();

// The shorthand's value (its "!important" left off) with one part changed and every other word kept as
// written: the part's words give way to the text at the place of the first of them (the position's words
// together), the words go for "", and the text is added at the end when the value has no word of the part.
QString RewriteBackgroundValue(const QString &value, BackgroundPart part, const QString &text);

// The writes of a change in shorthand mode: every longhand whose value goes into the shorthand is removed,
// then `background` is written from the non-empty values in the order colour, image, repeat, attachment,
// position, followed by the kept unknown words and " !important" when flagged. With nothing to write the
// `background` declaration is removed. Longhands of empty values are left as they are; a marked longhand is
// written as itself (its marker is the writer's to keep).
QList<PropertyWrite> BackgroundShorthandWrites(const BackgroundValues &values);
