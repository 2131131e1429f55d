#include "LexedSheet.h"

#include "document/CssLineScanner.h"

std::vector<LexedToken> lexWholeText(const QString &text)
{
    std::vector<LexedToken> out;
    CssLineScanner scanner;
    int state = 0;
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != u'\n' && text[lineEnd] != u'\r')
            ++lineEnd;
        std::vector<CssLineToken> tokens;
        state = scanner.scanLine(QStringView(text).sliced(lineStart, lineEnd - lineStart), state, &tokens);
        for (const CssLineToken &t : tokens) {
            if (t.kind != CssEndOfLine)
                out.push_back({lineStart + t.column, lineStart + t.column + t.length, t.kind, t.kind == CssComment,
                               t.kind == CssBrace || t.kind == CssRulePunctuation});
        }
        if (lineEnd >= text.size())
            break;
        lineStart = lineEnd + (text[lineEnd] == u'\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == u'\n' ? 2 : 1);
    }
    return out;
}
