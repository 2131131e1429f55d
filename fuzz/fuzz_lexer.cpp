// Feeds arbitrary lines and start states to the CSS line scanner. Every scan must end, every token but the
// last must cover at least one character, tokens must tile the line from column 0 without gaps, and the end
// state must hold only the lexer's bits (and the mark of a line that was read with the lines after it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QList>
#include <QString>

#include "document/CssLineScanner.h"

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes are the start state; the rest is split into lines at every line feed, each scanned
    // with the state the previous one ended in, as the editor does.
    const int startState = (int(data[0]) << 8) | data[1];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    LexVocabulary vocabulary;
    vocabulary.isPropertyName = [](const QString &name) { return name.size() % 2 == 0; };
    vocabulary.validPropertyValue = [](const QString &property, const QString &value) {
        return property.size() < value.size();
    };
    CssLineScanner scanner(vocabulary);
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    qsizetype current = 0;
    // The lines after the one scanned, as the editor lets the scanner read them.
    scanner.setFollowingText([&](int maxChars) {
        const qsizetype from = current + 1 < lines.size() ? lines[current + 1].data() - text.data() : text.size();
        return text.sliced(from).left(maxChars);
    });
    int state = startState;
    std::vector<CssLineToken> tokens;
    for (; current < lines.size(); ++current) {
        const QStringView line = lines[current];
        tokens.clear();
        state = scanner.scanLine(line, state, &tokens);
        // Only the lexer's bits, and the mark of a line read with the lines after it, which is not handed on.
        check((state & ~(CssLexStateMask | CssLookedAhead)) == 0);
        state &= CssLexStateMask;
        int column = 0;
        for (size_t i = 0; i < tokens.size(); ++i) {
            const CssLineToken &t = tokens[i];
            check(t.column == column);
            if (i + 1 < tokens.size())
                check(t.kind != CssEndOfLine && t.length >= 1);
            else
                check(t.kind == CssEndOfLine && t.length == 0 && t.column == int(line.size()));
            column += t.length;
        }
        check(tokens.size() <= size_t(line.size()) + 1);
    }
    return 0;
}
