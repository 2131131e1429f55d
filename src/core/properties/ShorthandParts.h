#pragma once

// What the editors of a shorthand share about the parts of its value: a part written as var(), env(), calc() or
// another function decided later stands for one of the shorthand's slots, and a CSS-wide keyword (inherit,
// initial, unset, revert) is the whole value.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The parts of a shorthand's value (its "!important" already split off): cut at top-level blanks and comments,
// with a top-level "," or "/" a part of its own (splitValueParts).
QStringList shorthandValueParts(const QString &value);

// Whether a part is one length as CSS today writes it: a number with a length unit (px, em, rem, ch, vw, vh,
// vmin, vmax, cm, mm, q, in, pt, pc, ex, lh ... any letter case), a percentage, or a zero.
bool isLengthPart(const QString &part);

// Gives each deferred part (a var(), env(), calc()... standing for a value) the slot it stands for. `slotOfPart`
// holds each part's slot (0..slotCount-1), or -1 for a part of no slot; `deferred` says which parts are
// deferred functions (their slot is -1 on entry). When the deferred parts are as many as the slots no other
// part fills, they take those slots in the slots' order, by their place among the parts; when other parts fill
// every slot they stay of no slot (extra words, kept as written). Answers whether every deferred part was told;
// when not, their slots stay -1 and an editor cannot tell what a change of one of those slots would replace.
bool placeDeferredParts(QList<int> &slotOfPart, const QList<bool> &deferred, int slotCount);

// The parts of a value with their slots: `classify` gives a part's slot (0..slotCount-1), -1 for none, or
// kKeptOutOfSlots for a deferred part that stands for no slot (a size after "/"); it is told whether the part is
// a deferred function. The deferred parts are then placed (placeDeferredParts); `undecided` holds the first one
// that could not be, and those stay at -1.
inline constexpr int kKeptOutOfSlots = -2;
struct PartPlacement {
    QStringList parts;
    QList<int> slotOf;
    QString undecided;
};
PartPlacement placeShorthandParts(const QString &value, int slotCount,
                                  const std::function<int(const QString &part, bool deferred)> &classify);

// The message an editor gives when it cannot tell which part a deferred function stands for, so it writes
// nothing: names the property and the function.
QString undecidedPartMessage(const QString &property, const QString &part);

// A shorthand's words (each with its `part` and `text`) written again with the words of `part` replaced by `text`
// where the first of them stood (nothing there when `text` is empty), or `text` added at the end when no word is
// of that part. `everyWordOfPart`: every word of the part goes (a position written as two words); otherwise only
// the first, and any later one stays as written.
template <typename Words, typename Part>
QString replacePartWords(const Words &words, Part part, const QString &text, bool everyWordOfPart)
{
    QStringList out;
    bool placed = false;
    for (const auto &word : words) {
        if (word.part != part || (placed && !everyWordOfPart)) {
            out << word.text;
        } else if (!placed) {
            placed = true;
            if (!text.isEmpty())
                out << text;
        }
    }
    if (!placed && !text.isEmpty())
        out << text;
    return out.join(QLatin1Char(' '));
}
