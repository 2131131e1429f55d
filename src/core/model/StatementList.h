#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "model/DeclarationBlock.h"

#include <vector>

// The statements of one style sheet text, kept as offsets into that text (which is held implicitly shared, so
// keeping it costs no copy while the caller's string lives on).
//
// Items in text order: every top-level statement runs from the end of the previous one through its terminator and
// all the whitespace after it (the first also carries the whitespace before it), so the top-level items tile the
// text. A block (@media, the at-rules whose block holds rules: @supports, @keyframes, @container, @layer,
// @document, @font-feature-values, @scope, @starting-style, and an at-rule the program does not know whose block
// holds a rule or an at-rule) is one item, followed at once by one item per inner
// statement ("copies": they repeat text inside the block); an inner block is followed by its own copies in the same
// way. A style rule that holds rules or condition blocks written inside it (CSS nesting: `& a {…}`, `@media print
// {…}` in a rule's block) is followed in the same way by one item per nested rule or block, each with its own
// nested items after it; the rule itself stays one item whose text holds them. Every item's place in the text is
// its own offset, so a position lookup finds the innermost item that holds the position.
class StatementList
{
public:
    enum class Kind : quint8 {
        Statement,    // a top-level statement
        MediaBlock,   // a top-level block (@media or another at-rule holding rules); `copies` items follow it
        MediaCopy,    // an inner statement of a block before it (itself a block when `block` is set)
        Nested,       // a style rule or condition block written inside a rule's block (CSS nesting)
    };

    struct Item {
        qsizetype offset = 0;      // where the item's text begins in the stored text
        qsizetype length = 0;
        // The item's place in the style sheet text: [start, end). The same as offset and length for a split
        // text; a list built from given items locates its copies inside their blocks.
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype header = 0;      // blocks: the header's length, through the "{" and the whitespace after it
        // Blocks, and rules that hold nested items: how many items follow that lie inside it (nested ones
        // included).
        qsizetype copies = 0;
        qsizetype parent = -1;     // copies and nested items: the index of the item that holds them; -1 at the top
        Kind kind = Kind::Statement;
        bool block = false;        // the item is followed by copies of its inner statements
        bool braceless = false;    // blocks: the item holds no "{"
        // Written inside a style rule: a nested rule, or a condition block (@media, @supports, @container,
        // @layer, @scope, @starting-style) whose own declarations apply to the rule around it under its
        // condition. Either way its block holds declarations of its own, and nested items of its own.
        bool nested = false;
        // Top-level items of a split: splitting from the item's first character on needs nothing of the text
        // before it (every such item of a split; none of a list built from given items).
        bool settled = false;

        bool operator==(const Item &) const = default;
    };

    // The result of mapping a position to a statement: a 1-based number (0 = none) and its start, which reads 1
    // for the first item. A position at or beyond the end of the text stands with the last character.
    struct Hit {
        qsizetype number = 0;
        qsizetype start = 0;
    };

    StatementList() = default;

    // Splits a whole style sheet text (see the .cpp for the rules).
    static StatementList split(const QString &text);
    // The split of `text`, which is the previous list's text with the characters [from, from + removed) replaced
    // by `added` characters: only the statements from a little before the edit up to where the split is back in
    // step with the previous one are split again; the rest are the previous ones, moved. Always the same list as
    // split(text). A previous list that was not split from a text gives split(text).
    static StatementList resplit(StatementList previous, const QString &text, qsizetype from, qsizetype removed,
                                 qsizetype added);
    // The same, with the edit found by comparing the previous text with `text` (one changed range).
    static StatementList resplit(StatementList previous, const QString &text);
    // A list from given item texts; an item that begins with a block at-rule (its first token, after blanks and
    // comments, an at-keyword such as "@media", any case) is taken as a block followed by as many copies as its
    // inner statements (never more than the items that follow).
    static StatementList fromItems(const QStringList &items);

    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const Item &item(qsizetype index) const { return m_items[size_t(index)]; }
    QStringView text(qsizetype index) const;   // 0-based; empty outside the list
    const QString &wholeText() const { return m_text; }
    // Made by split() or resplit() of its text (not from given items): every item stands at its place in it.
    bool isSplit() const { return m_split; }
    QStringList toStringList() const;

    Hit find(qsizetype position) const;
    qsizetype nthStart(qsizetype index) const;   // 0-based index; 0 outside the list
    // The first position that find() runs off the end for: the end of the style sheet text.
    qsizetype walkEnd() const { return m_end; }

    // Bytes this list holds beyond the text itself.
    qsizetype memoryBytes() const;

    // Same items of the same text.
    bool operator==(const StatementList &other) const
    {
        return m_text == other.m_text && m_items == other.m_items && m_end == other.m_end && m_split == other.m_split;
    }

private:
    struct Resync;
    // Splits the text from `from` on (where a statement, or the whitespace before one, begins), appending the
    // items to `out` (whose first item has the index `base` in the whole list). With `resync`, stops where the
    // split falls in step with the previous list and answers the index of the previous item found there; -1 after
    // splitting to the end.
    static qsizetype scan(const QString &text, qsizetype from, std::vector<Item> &out, qsizetype base,
                          const Resync *resync);
    static void addTopLevel(std::vector<Item> &items, qsizetype offset, qsizetype length, bool settled = false);
    static void addBlockCopies(const QString &text, std::vector<Item> &items, qsizetype base, qsizetype blockIndex);
    static void addNestedItems(const QString &text, std::vector<Item> &items, qsizetype base, qsizetype ruleIndex);

    QString m_text;
    std::vector<Item> m_items;
    qsizetype m_end = 0;
    bool m_split = false;   // made by split() or resplit(): the items tile m_text
};

// One inner statement of a block, as found by scanBlock: offsets into the block's text.
struct BlockPiece {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype parent = -1;   // the inner block (index among the pieces) that holds it; -1 for the block scanned
    qsizetype header = 0;    // inner blocks: the header's length, through the "{" and the whitespace after it
    qsizetype inner = 0;     // inner blocks and rules with nested pieces: how many of the following pieces lie inside it
    bool block = false;
    bool nested = false;     // written inside a style rule (see StatementList::Item::nested)
};

// The inner statements of one block text, in text order: each inner rule and each comment between them with its
// trailing whitespace, an at-rule without a block through its ";", and an inner block as one piece followed by
// its own inner statements; a style rule that holds nested rules or condition blocks is followed by them. A block's own closing brace gives none. Also reports, through `header`, where the
// first inner statement may begin (after the first "{" and its whitespace).
std::vector<BlockPiece> scanBlock(QStringView block, qsizetype *header = nullptr);

// Whether a statement (leading whitespace allowed) is an at-rule whose block holds statements: @media, @supports,
// @keyframes, @container, @layer, @document, @font-feature-values, @scope, @starting-style, with or without a
// vendor prefix; and an at-rule this program does not know whose closed block holds a rule or an at-rule (it is
// split as @media is; one whose block holds declarations alone is a statement of its own).
bool isBlockAtRule(QStringView statement);

// The name of the at-rule a statement (leading whitespace allowed) begins with, as CSS reads it: escapes undone
// (`@\6d edia` is @media, `@media\ print` is "media print"), lower-cased, without a vendor prefix; "" for none.
QString atRuleName(QStringView statement);

// Whether the program knows the at-rule of that name (as atRuleName gives it): @import, @media, @page,
// @font-face, @charset, @namespace, @property, @counter-style and the at-rules whose blocks hold statements.
bool isKnownAtRuleName(QStringView name);

// Whether a statement begins with an at-rule the program does not know (`@foo`, `@media\ print`). Such a
// statement takes no declaration a palette or the bar writes.
bool isUnknownAtRule(QStringView statement);

// The rules nested in a rule's block (CSS nesting, and the margin boxes of @page): [start, end) of each, in text
// order, each from the first character of its selector through the "}" that matches its "{" (to `to` when it is
// not closed). The rule's block is the one opened by the first "{" at or after `from`, and runs to its own "}"
// (or to `to`, -1 for the end of the text). An item of the block is a nested rule when a "{" comes before any ";"
// or "}" that would end it as a declaration; braces and ";" inside strings and comments count for nothing, and a
// comment between items belongs to no nested rule. Every reader and writer of a rule's own declarations passes
// over these ranges.
std::vector<std::pair<qsizetype, qsizetype>> nestedRuleRanges(QStringView text, qsizetype from = 0, qsizetype to = -1);

// The text with every rule nested in the rule block that opens at or after `from` turned into blanks (line breaks
// kept), so the rule's own declarations stand alone at their own offsets. The text itself (no copy) when the
// block holds no nested rule.
QString blankNestedRules(const QString &text, qsizetype from = 0, qsizetype to = -1);

// The items written inside the style rule that spans [from, to) of `text` (its first "{" opens its block), in text
// order, each followed by its own: the nested style rules and the nested condition blocks (an at-rule whose block
// holds statements: @media, @supports, @container, @layer, @scope, @starting-style, ...), each from its first
// character through its "}" (the whitespace after it is the enclosing rule's). `parent` is -1 for those written directly in the rule,
// else the index (among the pieces) of the one they are written in; `inner` counts the pieces inside each. Nothing
// for a rule that is an at-rule (the margin boxes of @page are no rules of their own).
std::vector<BlockPiece> nestedPieces(QStringView text, qsizetype from, qsizetype to);

// Whether a statement is a block at-rule whose block holds declarations of its own beside its rules (@scope: they
// apply to the scoping root), which the palettes, the bar and the writers read and write as a rule's.
bool blockHoldsDeclarations(QStringView statement);

// Whether a statement is an at-rule whose block may hold style rules (@media, @supports, @layer, ...), as opposed
// to one that holds statements of its own kind only (@keyframes steps, @font-feature-values) or to any other.
bool blockHoldsStyleRules(QStringView statement);

// The "{" that opens a statement's block: the first one outside strings, comments, escapes and brackets (a
// bracket of an at-rule's head holds its braces: `@supports (--x:{})`); -1 when none.
qsizetype blockOpeningBrace(QStringView statement);
