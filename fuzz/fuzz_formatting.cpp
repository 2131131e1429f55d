// Arbitrary text through the format command. Whatever the text, formatting may change only whitespace outside
// comments and strings: every other character stays, in order, so every brace stays in its block, and every
// comment and string keeps its text, blanks included. The first byte picks the separators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <vector>

#include <QString>

#include "document/StatementFormatting.h"
#include "model/TextUtils.h"

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The text without its whitespace outside comments, strings and addresses; each of those kept whole, marked.
QString signature(const QString &text)
{
    const std::vector<VerbatimSpan> spans = verbatimSpans(text);
    QString out;
    out.reserve(text.size() + 2 * qsizetype(spans.size()));
    size_t next = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (next < spans.size() && spans[next].start == i) {
            out += QChar(1);
            out += QStringView(text).sliced(i, spans[next].end - i);
            out += QChar(2);
            i = spans[next++].end;
            continue;
        }
        if (!isWhitespaceCode(text[i]))
            out += text[i];
        ++i;
    }
    return out;
}

FormattingSeparators separatorsFor(uint8_t choice)
{
    FormattingSeparators s;   // the defaults
    switch (choice % 3) {
    case 1:
        s.selectorDeclaration = QStringLiteral("\n");
        s.firstProperty = QStringLiteral("\n\t");
        s.property = QStringLiteral("\r\n\t");
        s.lastProperty = QStringLiteral("\n");
        s.statement = QStringLiteral("\r\n");
        break;
    case 2:
        s.property = QStringLiteral(" ");
        s.statement = QStringLiteral(" ");
        break;
    default:
        break;
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const FormattingSeparators separators = separatorsFor(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const auto formatted = formatStyleSheetText(text, separators);
    if (!formatted)
        return 0;
    check(signature(*formatted) == signature(text));
    // Formatting what is formatted keeps it too (or leaves it alone: the splitter may read the new layout as a
    // rule left open, as with "/**/*/{").
    if (const auto again = formatStyleSheetText(*formatted, separators))
        check(signature(*again) == signature(text));
    return 0;
}
