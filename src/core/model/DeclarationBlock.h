#pragma once
// The one reading of a declaration block, made from the tokenizer. Every reader and writer of a rule's own
// declarations asks it: the palette's and the bar's lists, the model's two declaration lists, the writers that
// find and replace a declaration. Each declaration is known by its tokens: its name, its ":", its value, its
// "!important" marker and the comments around them, and whether a ";" or the block's "}" ends it. A rule nested
// in the block (`& a {...}`, `@media print {...}` inside a rule) is none of the block's declarations: the reading
// passes over it and lists where it stands.

#include "model/CssTokens.h"

#include <QString>

#include <vector>

struct BlockDeclaration {
    // A comment standing alone between declarations (whole is the comment); no name, colon or value then.
    bool comment = false;
    CssRange whole;              // the first token through the last that is no blank (its ";" not included)
    CssRange name;               // the tokens before the ":", blanks and comments around them left out
    qsizetype colon = -1;        // -1 for a piece without a ":"
    // The value's tokens: from the first to the last that is neither a blank nor a comment, the marker left out.
    // An empty value is an empty range just after the colon.
    CssRange value;
    CssRange important{-1, -1};  // "!" through "important" (blanks and comments between allowed); -1 for none
    std::vector<CssRange> comments;   // the comments of the declaration, wherever they stand in it
    qsizetype terminator = -1;   // the ";" or the block's "}" that ends it; -1 when the text ends first
    bool semicolon = false;      // ended by ";"

    bool terminated() const { return terminator >= 0; }
    bool isImportant() const { return important.start >= 0; }
    // Just after the ";" that ends it, or after its last token.
    qsizetype end() const { return semicolon ? terminator + 1 : whole.end; }
    // The value with its marker, as the editors read it: "red !important" of `red /* x */ !important /* y */`.
    CssRange valueWithMarker() const { return {value.start, isImportant() ? important.end : value.end}; }
};

// Where a piece of the block ends, for the readers that cut the block themselves: each ";" outside brackets,
// each "}" that ends the block, and each closed comment, in text order (none inside a nested rule).
struct BlockStop {
    qsizetype start = 0;   // the ";" or "}", or the comment's "/*"
    qsizetype end = 0;     // just after it
    bool comment = false;
};

struct DeclarationBlock {
    qsizetype open = -1;    // the "{"; -1 when the reading began inside the block
    qsizetype close = -1;   // the block's "}"; -1 when the text ends first (a rule still being typed)
    std::vector<BlockDeclaration> items;   // declarations and lone comments, in text order
    std::vector<CssRange> nested;          // the rules nested in the block, each through its own "}"
    std::vector<BlockStop> stops;

    // The declaration in effect for a property (names without regard to case): the last one, unless an earlier
    // one is marked "!important" and the later is not, or the later is a hack a browser drops (isDroppedHack).
    // Null when the block does not declare it.
    const BlockDeclaration *inEffect(QStringView text, QStringView name) const;
};

// The block of the rule that opens with the first "{" at or after `from` (outside strings, comments and the
// brackets of the rule's head), read to its "}" or to `to` (-1: the end of the text). No "{" gives an empty
// reading with `open` -1.
DeclarationBlock readRuleBlock(QStringView text, qsizetype from = 0, qsizetype to = -1);

// readRuleBlock(text, from, to).nested, without recording anything else of the block: for a reader that wants
// only where the rules nested in it stand (the statement list, over every rule of a sheet).
std::vector<CssRange> readNestedRules(QStringView text, qsizetype from = 0, qsizetype to = -1);

// The inside of a block read from `from`, as a list of declarations: a "}" there ends the piece before it
// like a ";" and the reading goes on after it, so a text with a stray "}" is read whole.
DeclarationBlock readDeclarationList(QStringView text, qsizetype from = 0, qsizetype to = -1);

// readDeclarationList of a whole text, kept for the next reader of the same text: the bar, the palette and the
// toggles all read the block at the caret after each change, and it is read once for them all.
DeclarationBlock readDeclarationListOnce(const QString &text);

// Whether a value is an old browser hack that every current browser drops: one ending in the escape "\9"
// (`font-weight: normal\9`), written for one old browser only. Of two declarations of a property, such a later one
// does not take the place of the earlier in effect.
bool isDroppedHack(QStringView value);

// One value as the editors read it (what follows a declaration's ":"): the value's tokens and the marker, with
// the comments around them left out.
struct ValueReading {
    CssRange value;
    CssRange important{-1, -1};
    bool isImportant() const { return important.start >= 0; }
};
ValueReading readDeclarationValue(QStringView value);

// The text with the nested rules of the reading turned into blanks (line breaks kept), so a reader that cuts the
// text at the reading's stops sees only the block's own declarations. The text itself when there are none.
QString withoutNestedRules(const QString &text, const DeclarationBlock &block);
