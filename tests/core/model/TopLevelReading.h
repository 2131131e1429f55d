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
                r.block = atRule && closed && isBlockAtRule(text.sliced(first.start));
                return r;
            }
            k = opens(t) ? pastBlock(k) : k + 1;
        }
        r.end = n;
        return r;
    }

    // The statements inside the block whose "{" is token `open` and whose "}" is token `close`, in list order (a
    // block before its own), each [start, end) with the whitespace after it.
    void readInside(size_t open, size_t close, std::vector<std::pair<qsizetype, qsizetype>> &out) const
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
                    readInside(r.open, r.end - 1, out);
            }
            k = next;
        }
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
