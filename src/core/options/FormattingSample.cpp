#include "options/FormattingSample.h"

#include "model/TextUtils.h"

#include <vector>

namespace {

// The longest run of whitespace that ends just before `end`.
QString runBefore(QStringView text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0 && isWhitespaceCode(text[start - 1]))
        --start;
    return text.mid(start, end - start).toString();
}

// The longest run of whitespace that starts at `start`.
QString runFrom(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && isWhitespaceCode(text[end]))
        ++end;
    return text.mid(start, end - start).toString();
}

// The text's characters other than whitespace, and for each gap around them (before the first, between two,
// after the last) whether whitespace stands there.
struct Skeleton {
    QString characters;
    std::vector<bool> spacedGaps;
};

Skeleton skeletonOf(QStringView text)
{
    Skeleton s;
    bool spaced = false;
    for (QChar c : text) {
        if (isWhitespaceCode(c)) {
            spaced = true;
            continue;
        }
        s.spacedGaps.push_back(spaced);
        s.characters += c;
        spaced = false;
    }
    s.spacedGaps.push_back(spaced);
    return s;
}

} // namespace

QString BuildFormattingSample(const FormattingSeparators &separators)
{
    return QStringLiteral("body") + separators.selectorDeclaration + QLatin1Char('{') + separators.firstProperty
           + QStringLiteral("font-weight: bold;") + separators.property + QStringLiteral("text-decoration: underline;")
           + separators.lastProperty + QLatin1Char('}') + separators.statement;
}

std::optional<FormattingSeparators> ReadSeparatorsFromSample(QStringView text)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    if (open < 0 || semicolon < open || close < semicolon)
        return std::nullopt;
    if (runBefore(text, open).size() == open)
        return std::nullopt;
    FormattingSeparators s;
    s.selectorDeclaration = runBefore(text, open);
    s.firstProperty = runFrom(text, open + 1);
    s.property = runFrom(text, semicolon + 1);
    s.lastProperty = runBefore(text, close);
    s.statement = runFrom(text, close + 1);
    return s;
}

bool KeepsFormattingSample(QStringView loaded, QStringView edited)
{
    const Skeleton before = skeletonOf(loaded);
    const Skeleton after = skeletonOf(edited);
    if (before.characters != after.characters)
        return false;
    for (size_t gap = 0; gap < after.spacedGaps.size(); ++gap) {
        if (after.spacedGaps[gap] && !before.spacedGaps[gap])
            return false;
    }
    return true;
}

bool SampleKeyPasses(SampleKey key, QStringView text, qsizetype start, qsizetype end)
{
    if (start == end)
        return false;
    // At the start of a line the character before is the line break; at the end of one, the one after is.
    // Both are whitespace, as is every line break inside the text, so offsets into the whole text say the same.
    const bool whitespaceBefore = start <= 0 || start > text.size() || isWhitespaceCode(text[start - 1]);
    const bool whitespaceAfter = start < 0 || start >= text.size() || isWhitespaceCode(text[start]);
    switch (key) {
    case SampleKey::Enter:
    case SampleKey::Space:
    case SampleKey::Tab:
    case SampleKey::Backspace:
        return whitespaceBefore;
    case SampleKey::Delete:
        return whitespaceAfter;
    case SampleKey::Arrow:
        return true;
    case SampleKey::Other:
        return false;
    }
    return false;
}
