// Feeds arbitrary text to the CSS tokenizer and the readers built on it. Every character belongs to exactly one
// token, in order; a token read from any token boundary is the token read from the start; the verbatim tokens
// found by jumping ahead are those of the full reading; a matched bracket is a bracket of the closing kind after
// its opener; the pieces of a top-level split and of a value lie in the text, in order, without overlapping; a
// selector reading that succeeds gives selectors inside the text; and every call ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkRanges(const std::vector<CssRange> &ranges, qsizetype size)
{
    qsizetype previous = 0;
    for (const CssRange &range : ranges) {
        check(range.start >= previous && range.end >= range.start && range.end <= size);
        previous = range.end;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::vector<CssToken> tokens = tokenizeCss(text);
    qsizetype at = 0;
    for (const CssToken &token : tokens) {
        check(token.start == at && token.end > token.start && token.end <= text.size());
        at = token.end;
    }
    check(at == text.size());

    // Reading may begin at any token boundary and gives the same tokens from there.
    if (!tokens.empty()) {
        const size_t middle = tokens.size() / 2;
        const std::vector<CssToken> tail = tokenizeCss(text, tokens[middle].start);
        check(tail.size() == tokens.size() - middle);
        for (size_t k = 0; k < tail.size(); ++k)
            check(tail[k].start == tokens[middle + k].start && tail[k].end == tokens[middle + k].end
                  && tail[k].type == tokens[middle + k].type);
    }

    // The tokens that hold verbatim text, found by jumping ahead, are those picked out of every token.
    {
        std::vector<CssToken> picked;
        for (const CssToken &token : tokens) {
            if (token.type == CssTokenType::String || token.type == CssTokenType::BadString
                || token.type == CssTokenType::Comment || token.type == CssTokenType::Url
                || token.type == CssTokenType::BadUrl
                || QStringView(text).sliced(token.start, token.length()).contains(u'\\'))
                picked.push_back(token);
        }
        const std::vector<CssToken> verbatim = cssVerbatimTokens(text);
        check(verbatim.size() == picked.size());
        for (size_t k = 0; k < verbatim.size(); ++k)
            check(verbatim[k].start == picked[k].start && verbatim[k].end == picked[k].end
                  && verbatim[k].type == picked[k].type);
    }

    for (const CssToken &token : tokens) {
        if (!token.opensBracket())
            continue;
        const qsizetype close = matchingBracket(text, token.end - 1);
        if (close >= 0) {
            check(close >= token.end && close < text.size());
            const QChar closer = text[close];
            check(token.type == CssTokenType::OpenCurly   ? closer == u'}'
                  : token.type == CssTokenType::OpenSquare ? closer == u']'
                                                           : closer == u')');
        }
    }

    checkRanges(splitTopLevel(text, u','), text.size());
    checkRanges(splitTopLevel(text, u';'), text.size());
    checkRanges(splitValueParts(text), text.size());

    for (bool relative : {false, true}) {
        const SelectorReading reading = readSelectorList(text, relative);
        check(reading.ok() || reading.errorAt >= 0);
        for (const ComplexSelector &selector : reading.selectors) {
            check(selector.range.start >= 0 && selector.range.end <= text.size());
            check(selector.combinators.size() == qsizetype(selector.compounds.size()));
        }
    }
    return 0;
}
