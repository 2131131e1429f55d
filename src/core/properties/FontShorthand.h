#pragma once

// The `font` shorthand: reading a value into its parts and writing parts back. Every editor that shows the
// parts of a `font` declaration (the text style editor, the text editor, the font category editor) reads and
// writes it here, so they all agree on what a value means.
//
// Reading: the value is read by the grammar of `font` as a whole (CssSyntaxData::partsOf): each component is the
// style (with its angle), the variant, the weight, the stretch, the size (keyword, relative or length), the line
// height or the family it fills in that reading, "normal" the first keyword slot left. A part that depends on
// what a var() stands for is none (undecidedPart names the var()). A value the grammar cannot read at all (a
// shorthand without a family) is read as before: before the size, each part goes to the first of size, weight,
// style and variant whose keyword list holds it as a whole word, a length being a size as well; once the size is
// read, an optional "/ line-height" follows, and everything after it, as written, is the family. A CSS-wide
// keyword is the whole value (wideKeyword). A trailing "!important" is split off first and kept as a flag, so a
// write can put it back.
//
// Writing one part of a `font` read from the sheet rewrites that part's components alone, the others and the
// blanks between them as written (RewriteFontPart); a part that would not read as that part there (a var() may
// hold it already) goes into its longhand after the shorthand instead.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>

#include "properties/DeclarationValue.h"

struct FontParts {
    QString style;
    QString variant;
    QString weight;
    QString stretch;
    QString size;
    QString lineHeight;
    QString family;
    // A system font keyword (caption, icon, menu, message-box, small-caption, status-bar) given alone.
    QString systemFont;
    // The value ended in "!important".
    bool important = false;
    // The value is a CSS-wide keyword (inherit, initial, unset, revert): it is every part, and a change of one
    // part replaces it.
    QString wideKeyword;
    // A var() whose part cannot be told: a change is placed in the shorthand only where it reads as that part
    // whatever the var() stands for.
    QString undecidedPart;
    // The value as read (its marker left off), when it was read from a `font` declaration, and whether the
    // grammar of `font` reads it: a change then rewrites its parts in it.
    QString value;
    bool readByGrammar = false;

    // The keyword parts before the size in the order the value writes them ('s' style, 'v' variant, 'w'
    // weight): a write keeps that order, so a change of one part leaves the others where they stand.
    QString keywordOrder;

    // The parts a valid shorthand needs: without both, a `font` declaration is dropped by browsers.
    bool canWriteShorthand() const { return !size.isEmpty() && !family.isEmpty(); }
    // The same parts, however the value ordered its keywords.
    bool operator==(const FontParts &other) const
    {
        const auto parts = [](const FontParts &p) {
            return std::tie(p.style, p.variant, p.weight, p.stretch, p.size, p.lineHeight, p.family, p.systemFont,
                            p.important, p.wideKeyword, p.undecidedPart);
        };
        return parts(*this) == parts(other);
    }
};

FontParts ReadFontShorthand(const QString &value);

// The `font` value (its marker left off) with the components of one part replaced by `text` ("" takes them
// out), the other components and the blanks between them as written; a part the value lacks goes where the
// grammar reads it as that part (a keyword before the size, a line height after it). The longhand names the
// part: font-style, font-variant, font-weight, font-stretch, font-size, line-height or font-family. Nothing when
// the value with the change does not read as `font` with the text in that part and every other part as it was,
// whatever the value's var()s stand for.
std::optional<QString> RewriteFontPart(const QString &value, const QString &longhand, const QString &text);

// The shorthand text of the parts: weight, style, variant (those in keywordOrder first, in that order), size (with "/" and the line height when there is
// one), family, joined by one blank; the system font alone when no other part is set; " !important" after it
// when flagged. No check of completeness: callers ask canWriteShorthand first.
QString WriteFontShorthand(const FontParts &parts);

// Whether the property name is one of the four font longhands that the shorthand carries and an editor shows
// (font-family, font-size, font-weight, font-style).
bool IsFontShorthandPart(const QString &propertyName);

// ---- what an editor writes when a part changes ----

// The writes for a change of one of the font parts (changedName, changedValue) in shorthand mode, given the
// parts as the editor now shows them and whether the rule holds a `font` declaration:
// - a `font` read from the rule (parts.value): the changed part rewritten in it (RewriteFontPart), the longhands
//   of the parts it carries and "font-family" removed; a change that cannot be placed in it (a var() may hold
//   the part) goes into the longhand after the shorthand, with its marker;
// - size and family present: the longhands of the set parts and "font-family" are removed, and `font` is
//   written from the parts ("font-variant" is removed only when the shorthand carries a variant, since no
//   control shows a variant longhand);
// - otherwise, when the rule holds `font`: the shorthand is replaced by the longhands of its set parts (line
//   height included), and the changed longhand is removed when it became empty, so nothing the user sees is
//   lost and no invalid shorthand is written;
// - otherwise (no `font`, or `font` holding a system font) just the changed longhand;
// - a `font` that is a CSS-wide keyword is replaced: removed, and the changed longhand written.
// - a CSS-wide keyword for one part (browsers drop a `font` holding one) is written as that longhand after the
//   rule's `font` (its marker too), which stays as it is; a part the editor shows with such a keyword stays a
//   longhand after the shorthand when the shorthand is written again;
// `fontDeclared` is updated to whether the rule holds `font` after the writes.
QList<PropertyWrite> fontPartChangeWrites(const FontParts &parts, const QString &changedName,
                                          const QString &changedValue, bool &fontDeclared);

// The writes for a change of the variant (parts.variant holds the new one) in shorthand mode, where the other
// parts come from the rule's `font` declaration only: `font` rewritten when it can carry the parts (size and
// family present), longhands in its place when it cannot, and the "font-variant" longhand when the rule holds
// no `font` or a system font. Longhands of the other parts stay as they are.
QList<PropertyWrite> fontVariantChangeWrites(const FontParts &parts, bool &fontDeclared);

// The writes for a change of the line height in shorthand mode: `font` with the new line height when the rule
// holds `font` and it can carry one (size and family present); else the "line-height" longhand, so the change
// is never lost.
QList<PropertyWrite> lineHeightChangeWrites(const FontParts &parts, bool fontDeclared);

// What a tool that edits one font longhand of a rule without a mode of its own (the "Basic Properties" bar)
// writes: when the rule's `font` sets the part (no declaration of the longhand in effect after it), the change
// goes into the shorthand as the palette's editors write it (fontPartChangeWrites); otherwise the longhand.
// `declarations` are the rule's declarations in effect, in order.
QList<PropertyWrite> fontLonghandWritesForRule(const QStringList &declarations, const QString &longhand,
                                               const QString &value);

// The font parts a rule's declarations give, the later declaration winning: its `font` read as above, a later
// longhand over the part. What the bar shows and toggles.
FontParts FontPartsOfRule(const QStringList &declarations);
