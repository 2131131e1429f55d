#pragma once

// Where each top-level statement of a sheet ends, read from the whole token list as a CSS parser reads a style
// sheet's rules: a comment token, a "<!--" or "-->" token and a stray "}" where a statement begins are statements
// of their own (the program lists them); an at-rule (an at-keyword where a statement begins) ends at its ";" or
// with its block; any other statement ends with the block its first "{" opens, braces counted over tokens; a "}"
// before any block ends the statement with it; a statement the text ends in runs to the end. Each end is taken
// past the whitespace after it, as the statement list cuts its items.
//
// A reading of its own over the tokenizer's tokens, for the tests and the fuzz target to check the statement
// splitter against: the splitter reads characters and asks the tokenizer only where a string, a comment, an
// escape or an address begins.
#include <QStringView>

#include <vector>

#include "model/CssTokens.h"

inline std::vector<qsizetype> topLevelStatementEnds(QStringView text)
{
    const std::vector<CssToken> tokens = tokenizeCss(text);
    const size_t n = tokens.size();
    std::vector<qsizetype> ends;
    size_t k = 0;
    auto skipBlank = [&] {
        while (k < n && tokens[k].type == CssTokenType::Whitespace)
            ++k;
    };
    skipBlank();
    while (k < n) {
        const CssToken &first = tokens[k];
        switch (first.type) {
        case CssTokenType::Comment:
        case CssTokenType::CDO:
        case CssTokenType::CDC:
        case CssTokenType::CloseCurly:
            ++k;
            break;
        default: {
            const bool atRule = first.type == CssTokenType::AtKeyword;
            while (k < n) {
                const CssToken &t = tokens[k++];
                if (t.type == CssTokenType::CloseCurly || (atRule && t.type == CssTokenType::Semicolon))
                    break;
                if (t.type == CssTokenType::OpenCurly) {
                    int depth = 1;
                    while (k < n && depth > 0) {
                        if (tokens[k].type == CssTokenType::OpenCurly)
                            ++depth;
                        else if (tokens[k].type == CssTokenType::CloseCurly)
                            --depth;
                        ++k;
                    }
                    break;
                }
            }
            break;
        }
        }
        skipBlank();
        ends.push_back(k < n ? tokens[k].start : text.size());
    }
    return ends;
}
