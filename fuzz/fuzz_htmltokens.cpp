// Feeds arbitrary text to the HTML tokenizer. Every run must end, and the tokens must stand in order inside the
// text without overlapping: each starts at a "<", ends after it starts, and raw text ends where its start tag
// said; a tag cut short ends at a "<" before the place a browser ends it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "shell/HtmlTokens.h"

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype last = 0;
    for (const HtmlToken &token : TokenizeHtml(text)) {
        check(token.start >= last && token.start < text.size() && text[token.start] == u'<');
        check(token.end > token.start && token.end <= text.size());
        if (token.cutShort)
            check(text[token.end] == u'<' && token.swallowedUntil > token.end);
        last = token.end;
        if (token.contentEnd >= 0) {
            check(token.contentEnd >= token.end && token.contentEnd <= text.size());
            last = token.contentEnd;
        }
        for (const HtmlAttribute &attribute : token.attributes)
            check(attribute.nameStart > token.start && attribute.valueEnd <= token.end);
    }
    return 0;
}
