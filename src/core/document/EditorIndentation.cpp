#include "document/EditorIndentation.h"

#include "model/CharSearch.h"

#include <algorithm>
#include <numeric>

IndentUnit indentUnitOf(const QString &text)
{
    // The first few thousand lines tell the sheet's habit; a huge sheet is not read whole for one command.
    constexpr int kLinesRead = 5000;
    int tabLines = 0;
    int blankLines = 0;
    int widths[9] = {};
    int lines = 0;
    qsizetype at = 0;
    const qsizetype size = text.size();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    while (at < size && lines < kLinesRead) {
        ++lines;
        const QChar first = text.at(at);
        if (first == u'\t') {
            ++tabLines;
        } else if (first == u' ') {
            qsizetype end = at;
            while (end < size && text.at(end) == u' ')
                ++end;
            // A line of blanks alone says nothing of how the sheet indents, nor the " * " line of a comment.
            if (end < size && text.at(end) != u'\n' && text.at(end) != u'\r' && text.at(end) != u'\t'
                && text.at(end) != u'*') {
                ++blankLines;
                ++widths[std::min<qsizetype>(end - at, 8)];
            }
        }
        // The rest of the line, which may be a whole minified sheet, is passed over at speed.
        at = CharSearch::findFirstOf<u'\n', u'\r'>(chars, at, size);
        if (at < size && text.at(at) == u'\r' && at + 1 < size && text.at(at + 1) == u'\n')
            ++at;
        ++at;
    }
    if (blankLines > tabLines) {
        // The step between levels: what every common width is a multiple of (2 for lines at 2, 4 and 6). A
        // width few lines have (a value continued under the one above) has no say.
        int step = 0;
        for (int width = 1; width <= 8; ++width) {
            if (widths[width] * 20 >= blankLines)
                step = std::gcd(step, width);
        }
        return {false, std::max(step, 1)};
    }
    return {true, 0};
}
