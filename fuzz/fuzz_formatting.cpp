// Arbitrary text through the format command. Whatever the text, formatting may change only whitespace outside
// comments and strings: every other character stays, in order, so every brace stays in its block, and every
// comment and string keeps its text, blanks included. The first byte picks the separators.
#include <cstddef>
#include <cctype>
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

// A hex escape ends at the one blank that may follow it ("\31 "): a separator written right after a name
// ending in such an escape is taken into the name as that blank and means nothing more. Such a trailing blank is
// left out of the name's text.
QStringView withoutEscapeTerminator(QStringView span)
{
    qsizetype end = span.size();
    if (end >= 2 && span[end - 2] == u'\r' && span[end - 1] == u'\n')
        end -= 2;
    else if (end >= 1 && isWhitespaceCode(span[end - 1]))
        end -= 1;
    else
        return span;
    qsizetype hex = end;
    while (hex > 0 && end - hex < 6 && isxdigit(span[hex - 1].unicode() < 128 ? span[hex - 1].unicode() : 0))
        --hex;
    if (hex < end && hex > 0 && span[hex - 1] == u'\\' && !span.startsWith(u'"') && !span.startsWith(u'\''))
        return span.first(end);
    return span;
}

// A string cut by a line break keeps that break after it; a separator written right after a CR makes it a CR LF,
// which is the same one line break. The break is left out of the string's text.
QStringView withoutCutStringBreak(QStringView span)
{
    if (span.isEmpty() || (span.front() != u'"' && span.front() != u'\''))
        return span;
    while (!span.isEmpty() && (span.back() == u'\n' || span.back() == u'\r' || span.back() == u'\f'))
        span.chop(1);
    return span;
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
            out += withoutCutStringBreak(withoutEscapeTerminator(QStringView(text).sliced(i, spans[next].end - i)));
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
