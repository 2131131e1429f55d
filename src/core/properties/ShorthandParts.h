#pragma once

// What the editors of a shorthand share about the parts of its value: a part written as var(), env(), calc() or
// another function decided later stands for one of the shorthand's slots, and a CSS-wide keyword (inherit,
// initial, unset, revert) is the whole value.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "model/CssValueSyntax.h"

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

// ---- a part rewritten by the grammar's reading of the whole value ----

// What a change of one part of a value read by the grammar (CssSyntaxData::partsOf with `roles`) makes of it:
// `edited` is the value written, with the new text at `text` (an empty range for a removal), and `removed` says
// which of the old components gave way to it. The change holds when the edited value reads as the property
// whatever its var()s stand for wherever the old value did, every component kept is the part it was, and the new
// text's components are the part `role` (or of no part: a "/" before a line height).
struct GrammarPartEdit {
    QString edited;
    CssRange text{-1, -1};
    std::vector<bool> removed;
};
bool keepsTheOtherParts(const QString &property, const QStringList &roles, const CssValueParts &before,
                        const GrammarPartEdit &edit, int role);

// The value with the components of part `role` replaced by `text` (the first of them takes the text, the rest
// go with the blanks before them; "" takes them all out), every other component and blank as written. A part
// the value lacks is put where the grammar reads it as that part: at the end, else before the last component,
// and so on towards the start. Nothing when the value has no reading, or when no place keeps the other parts
// (keepsTheOtherParts): then the part cannot be changed inside the value.
std::optional<QString> rewriteGrammarPart(const QString &property, const QString &value, const QStringList &roles,
                                          int role, const QString &text);
// The same with the value's reading already made. `asTyped`: the text is no value of the part (a colour still
// being typed): it takes the part's place, or the first place tried, without asking whether the value then reads.
std::optional<QString> rewriteGrammarPart(const QString &property, const QString &value, const QStringList &roles,
                                          const CssValueParts &before, int role, const QString &text,
                                          bool asTyped = false);

// The text of the components of part `role` as written, from the first of them to the last; "" without one.
QString grammarPartText(const QString &value, const CssValueParts &parts, int role);
// The first var() whose part cannot be told ("" without one).
QString undecidedGrammarPart(const QString &value, const CssValueParts &parts);
