#pragma once

// Where each statement of a sheet ends, read from the whole token list as a CSS parser reads a style sheet's
// rules. At the top level: a comment token, a "<!--" or "-->" token and a stray "}" where a statement begins are
// statements of their own (the program lists them); an at-rule (an at-keyword where a statement begins) ends at its
// ";" or with its block; any other statement ends with the block its first "{" opens; a "}" before any block ends
// the statement with it; a statement the text ends in runs to the end. Brackets ("(", "[", a function, "{") are
// blocks: nothing inside them ends anything, a stray closer of another kind inside counts for nothing, and one
// never closed runs to the end. Inside a block whose at-rule holds statements (@media, @scope, ...): a "}" where a
// statement begins is the block's own; ";", "<!--" and "-->" there are nothing; a comment is a statement; an
// at-rule ends at its ";", with its block, or before the block's "}"; anything else that meets a ";" or the block's
// "}" before a "{" is a declaration and no statement; otherwise it is a rule through its block. Each end is taken
// past the whitespace after it, as the statement list cuts its items.
//
// A reading of its own over the tokenizer's tokens, for the tests and the fuzz target to check the statement
// splitter against: the splitter reads characters and asks the tokenizer only where a string, a comment, an
// escape, an address or a bracket begins.
#include <QStringView>

#include <utility>
#include <vector>

#include "model/CssTokens.h"
#include "model/StatementList.h"

namespace TopLevelReadingDetail {

struct Reader {
    QStringView text;
    std::vector<CssToken> tokens;
    size_t n = 0;

    explicit Reader(QStringView t) : text(t), tokens(tokenizeCss(t)), n(tokens.size()) {}

    static bool opens(const CssToken &t) { return t.opensBracket(); }
    static CssTokenType closerOf(CssTokenType opener)
    {
        return opener == CssTokenType::OpenCurly    ? CssTokenType::CloseCurly
               : opener == CssTokenType::OpenSquare ? CssTokenType::CloseSquare
                                                    : CssTokenType::CloseParen;
    }
    // From the opener at k: the index just past its closer (n when never closed, `closed` then false).
    size_t pastBlock(size_t k, bool *closed = nullptr) const
    {
        if (closed)
            *closed = true;
        std::vector<CssTokenType> expected{closerOf(tokens[k].type)};
        for (++k; k < n; ++k) {
            if (opens(tokens[k]))
                expected.push_back(closerOf(tokens[k].type));
            else if (tokens[k].closesBracket() && tokens[k].type == expected.back()) {
                expected.pop_back();
                if (expected.empty())
                    return k + 1;
            }
        }
        if (closed)
            *closed = false;
        return n;
    }
    size_t skipBlank(size_t k) const
    {
        while (k < n && tokens[k].type == CssTokenType::Whitespace)
            ++k;
        return k;
    }
    qsizetype at(size_t k) const { return k < n ? tokens[k].start : text.size(); }

    // Reads one statement from k (no blank); answers the index just past it and whether it is a block whose
    // contents are statements (its "{" at `open`), or a declaration inside a block.
    struct Read {
        size_t end = 0;
        size_t open = 0;
        bool block = false;
        bool declaration = false;
    };
    Read readOne(size_t k, bool topLevel) const
    {
        Read r;
        const CssToken &first = tokens[k];
        if (first.type == CssTokenType::Comment || (topLevel && (first.type == CssTokenType::CDO
                                                                 || first.type == CssTokenType::CDC
                                                                 || first.type == CssTokenType::CloseCurly))) {
            r.end = k + 1;
            return r;
        }
        const bool atRule = first.type == CssTokenType::AtKeyword;
        while (k < n) {
            const CssToken &t = tokens[k];
            if (t.type == CssTokenType::CloseCurly) {
                r.end = topLevel ? k + 1 : k;
                r.declaration = !topLevel && !atRule;
                return r;
            }
            if (t.type == CssTokenType::Semicolon && (atRule || !topLevel)) {
                r.end = k + 1;
                r.declaration = !atRule;
                return r;
            }
            if (t.type == CssTokenType::OpenCurly) {
                bool closed = false;
                r.end = pastBlock(k, &closed);
                r.open = k;
                r.block = atRule && closed && holdsStatements(first, k, r.end - 1);
                return r;
            }
            k = opens(t) ? pastBlock(k) : k + 1;
        }
        r.end = n;
        return r;
    }

    // The name of an at-keyword: escapes undone, lower-cased, a vendor prefix left out ("@-webkit-keyframes" is
    // @keyframes).
    QString nameOf(const CssToken &keyword) const
    {
        QString name = cssUnescape(text.sliced(keyword.start + 1, keyword.length() - 1)).toLower();
        if (name.startsWith(u'-')) {
            qsizetype k = 1;
            while (k < name.size() && name[k] >= u'a' && name[k] <= u'z')
                ++k;
            if (k > 1 && k + 1 < name.size() && name[k] == u'-')
                name = name.sliced(k + 1);
        }
        return name;
    }

    // The rules written inside the style rule whose "{" is token `open` (its block runs to its "}", or to the end
    // of the text), in list order (each before its own), each [its first token, just past its "}"): what stands
    // where a declaration may begin and meets a "{" before a ";" or the block's "}", a custom property's value
    // aside (`--x: {a}`). "<!--", "-->", ";" and comments there are nothing. A nested at-rule is an item when its
    // block may hold rules (@media, @supports, ...) or the program does not know it; the others (@font-face,
    // @keyframes) are part of the rule as written. The block of each item is read in the same way.
    void readNested(size_t open, std::vector<std::pair<qsizetype, qsizetype>> &out) const
    {
        size_t k = open + 1;
        while (k < n) {
            const CssTokenType type = tokens[k].type;
            if (type == CssTokenType::CloseCurly)
                return;   // the block's own
            if (tokens[k].isBlank() || type == CssTokenType::Semicolon || type == CssTokenType::CDO
                || type == CssTokenType::CDC) {
                ++k;
                continue;
            }
            const size_t first = k;
            const bool custom = type == CssTokenType::Ident && text.sliced(tokens[k].start).startsWith(u"--");
            bool colon = false;
            while (k < n) {
                const CssToken &t = tokens[k];
                if (t.type == CssTokenType::Semicolon) {
                    ++k;
                    break;
                }
                if (t.type == CssTokenType::CloseCurly)
                    break;
                if (t.type == CssTokenType::OpenCurly && !(custom && colon)) {
                    bool closed = false;
                    const size_t end = pastBlock(k, &closed);
                    out.emplace_back(tokens[first].start, closed ? tokens[end - 1].end : text.size());
                    const bool atRule = tokens[first].type == CssTokenType::AtKeyword;
                    if (atRule) {
                        const QString name = nameOf(tokens[first]);
                        if (isKnownAtRuleName(name) && !blockHoldsStyleRules(QStringLiteral("@") + name))
                            out.pop_back();
                        else
                            readNested(k, out);
                    } else {
                        readNested(k, out);
                    }
                    k = end;
                    break;
                }
                colon = colon || t.type == CssTokenType::Colon;
                k = opens(t) ? pastBlock(k) : k + 1;
            }
        }
    }

    // Whether the at-rule whose at-keyword is `keyword` has a block of statements ("{" at token `open`, "}" at
    // `close`): by its name for those the program knows; for any other, when the block holds a statement where
    // one may begin (a rule or an at-rule, not a declaration or a comment).
    bool holdsStatements(const CssToken &keyword, size_t open, size_t close) const
    {
        const QString bare = nameOf(keyword);
        if (isKnownAtRuleName(bare))
            return isBlockAtRule(QStringLiteral("@") + bare);
        for (size_t k = skipBlank(open + 1); k < close;) {
            const CssTokenType type = tokens[k].type;
            if (type == CssTokenType::Semicolon || type == CssTokenType::CDO || type == CssTokenType::CDC) {
                k = skipBlank(k + 1);
                continue;
            }
            const Read r = readOne(k, false);
            if (!r.declaration && type != CssTokenType::Comment)
                return true;
            k = skipBlank(r.end);
        }
        return false;
    }

    // The statements inside the block whose "{" is token `open` and whose "}" is token `close`, in list order (a
    // block before its own), each [start, end) with the whitespace after it.
    // With `nested`, the rules nested in the style rules among them are gathered there (readNested).
    void readInside(size_t open, size_t close, std::vector<std::pair<qsizetype, qsizetype>> &out,
                    std::vector<std::pair<qsizetype, qsizetype>> *nested = nullptr) const
    {
        size_t k = skipBlank(open + 1);
        while (k < close) {
            const CssTokenType type = tokens[k].type;
            if (type == CssTokenType::Semicolon || type == CssTokenType::CDO || type == CssTokenType::CDC) {
                k = skipBlank(k + 1);
                continue;
            }
            const Read r = readOne(k, false);
            const size_t next = skipBlank(r.end);
            if (!r.declaration) {
                out.emplace_back(tokens[k].start, at(next));
                if (r.block)
                    readInside(r.open, r.end - 1, out, nested);
                else if (nested && isStyleRule(k, r))
                    readNested(r.open, *nested);
            }
            k = next;
        }
    }

    // A statement read from token k that is a style rule with a block (no at-rule, comment or marker).
    bool isStyleRule(size_t k, const Read &r) const
    {
        const CssTokenType type = tokens[k].type;
        return r.open >= k && tokens[r.open].type == CssTokenType::OpenCurly && type != CssTokenType::AtKeyword
               && type != CssTokenType::Comment && type != CssTokenType::CDO && type != CssTokenType::CDC
               && type != CssTokenType::CloseCurly;
    }
};

} // namespace TopLevelReadingDetail

inline std::vector<qsizetype> topLevelStatementEnds(QStringView text)
{
    const TopLevelReadingDetail::Reader reader(text);
    std::vector<qsizetype> ends;
    for (size_t k = reader.skipBlank(0); k < reader.n;) {
        k = reader.skipBlank(reader.readOne(k, true).end);
        ends.push_back(reader.at(k));
    }
    return ends;
}

// The statements inside the top-level blocks (those whose at-rule holds statements), each [start, end) with the
// whitespace after it, in list order; the rules nested in style rules are not among them.
inline std::vector<std::pair<qsizetype, qsizetype>> blockStatementRanges(QStringView text)
{
    const TopLevelReadingDetail::Reader reader(text);
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (size_t k = reader.skipBlank(0); k < reader.n;) {
        const TopLevelReadingDetail::Reader::Read r = reader.readOne(k, true);
        if (r.block)
            reader.readInside(r.open, r.end - 1, out);
        k = reader.skipBlank(r.end);
    }
    return out;
}

// The rules nested in style rules (CSS nesting), at the top level and in blocks alike, each [its first character,
// just past its "}") in list order.
inline std::vector<std::pair<qsizetype, qsizetype>> nestedItemRanges(QStringView text)
{
    const TopLevelReadingDetail::Reader reader(text);
    std::vector<std::pair<qsizetype, qsizetype>> inside;
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (size_t k = reader.skipBlank(0); k < reader.n;) {
        const TopLevelReadingDetail::Reader::Read r = reader.readOne(k, true);
        if (r.block)
            reader.readInside(r.open, r.end - 1, inside, &out);
        else if (reader.isStyleRule(k, r))
            reader.readNested(r.open, out);
        k = reader.skipBlank(r.end);
    }
    return out;
}

// The same read from the statement list: its items written in style rules.
inline std::vector<std::pair<qsizetype, qsizetype>> nestedItemRanges(const StatementList &list)
{
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (list.item(i).nested)
            out.emplace_back(list.item(i).start, list.item(i).end);
    }
    return out;
}

// The same read from the statement list: its items inside blocks that are no rules nested in style rules.
inline std::vector<std::pair<qsizetype, qsizetype>> blockStatementRanges(const StatementList &list)
{
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        const StatementList::Item &item = list.item(i);
        if (item.parent >= 0 && !item.nested)
            out.emplace_back(item.start, item.end);
    }
    return out;
}

// The pieces the generated sheets are made of, for the tests and the fuzz target that compare the split with the
// reading above: the pieces a character-by-character reading gets wrong (a comment's end next to a "*", "/*/",
// mentions of @import and @media in comments, strings and selectors, markup comment markers, escaped braces,
// braces in addresses and brackets, blocks left open, declarations and ";" directly in a block), braces in the
// brackets of an at-rule's head, at-rules the program does not know, and "-->" before a nested rule.
inline const std::vector<const char *> &sheetPieces()
{
    static const std::vector<const char *> pieces = {
        "a{b:c}", "p", " ", "\n", "*", "/", "/*x*/", "/*/", "*/", "/**/", "{", "}", ";", ":",
        "@media print{", "@supports (x:y){", "@import \"a;b\";", "@import url(x)", "@charset \"}\";", "@layer a;",
        "@font-face{src:url(a;b)}", "@keyframes k{from{a:b}}", "& b{c:d}", "\"}\"", "'{'", "\"/*\"", "\\}", "\\",
        "url(a;})", "url(", ")", "<!--", "-->", "--x:-->;", "a[href*=\"@media\"]", "/* @import */", "/* @media { */",
        "b{c:d /* } */}", "\"", "@", "@-webkit-keyframes x{", "u\\rl(}",
        // brackets, and what stands directly in a block: declarations, ";", the markup comment markers
        "(", ")", "[", "]", "var(--x,})", ":is(}", "layer(a;b)", "color:red;", "top:0", "@scope (.a){",
        "@font-feature-values F{", "@\\6d edia print{", "@layer a", "};",
        // braces in the brackets of an at-rule's head, at-rules the program does not know (with rules, with
        // declarations, escaped, nested), "-->" and "<!--" before a nested rule
        "@supports (--x:{}){", "(--e({a:1}))", "@supports ({", "@foo{", "@foo{a{b:c}}", "@foo x;", "@media\\ print{",
        "@bar{color:red}", "&:hover{d:e}", "--> &:hover{d:e}", "<!-- & b{}",
    };
    return pieces;
}
