#include "document/TextSearch.h"

#include "model/CssTokens.h"

namespace {

// What may stand inside a CSS name: a match next to one of these is part of a longer word.
bool continuesName(QChar c)
{
    return cssIsNameCode(c.unicode());
}

// One character further, never into the middle of a surrogate pair.
qsizetype stepAfter(const QString &text, qsizetype at)
{
    if (at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate())
        return at + 2;
    return at + 1;
}

// Whether every surrogate of the text stands in a pair (a lone one is not UTF-16 the engine may read unchecked).
bool isWellFormedUtf16(QStringView text)
{
    const char16_t *u = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if ((u[i] & 0xF800) != 0xD800)
            continue;
        if (u[i] >= 0xDC00 || i + 1 >= n || (u[i + 1] & 0xFC00) != 0xDC00)
            return false;
        ++i;
    }
    return true;
}

// The line-break convention put before every pattern: CR, LF and CR LF each end a line for ^, $ and ".".
const QString kLineBreakConvention = QStringLiteral("(*ANYCRLF)");

} // namespace

TextSearcher::TextSearcher(const TextSearchOptions &options) : m_options(options)
{
    const QString pattern = options.regularExpression ? options.text : QRegularExpression::escape(options.text);
    QRegularExpression::PatternOptions flags = QRegularExpression::MultilineOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    m_prefixLength = kLineBreakConvention.size();
    m_expression = QRegularExpression(kLineBreakConvention + pattern, flags);
}

bool TextSearcher::isValid() const
{
    return !m_options.text.isEmpty() && m_expression.isValid();
}

QString TextSearcher::problem() const
{
    if (m_options.text.isEmpty())
        return QStringLiteral("There is nothing to find.");
    if (m_expression.isValid())
        return {};
    const qsizetype at = std::max<qsizetype>(0, m_expression.patternErrorOffset() - m_prefixLength);
    return QStringLiteral("\"%1\" is not a valid regular expression: %2 at character %3.")
        .arg(m_options.text, m_expression.errorString())
        .arg(at + 1);
}

QRegularExpressionMatch TextSearcher::rawMatch(const QString &text, qsizetype from, bool anchored,
                                               bool wellFormed) const
{
    QRegularExpression::MatchOptions options = QRegularExpression::NoMatchOption;
    if (anchored)
        options |= QRegularExpression::AnchorAtOffsetMatchOption;
    if (wellFormed)
        options |= QRegularExpression::DontCheckSubjectStringMatchOption;
    return m_expression.match(text, from, QRegularExpression::NormalMatch, options);
}

bool TextSearcher::boundedAsWord(const QString &text, qsizetype start, qsizetype end) const
{
    if (!m_options.wholeWord || start >= end)
        return true;
    if (continuesName(text.at(start)) && start > 0 && continuesName(text.at(start - 1)))
        return false;
    if (continuesName(text.at(end - 1)) && end < text.size() && continuesName(text.at(end)))
        return false;
    return true;
}

TextMatch TextSearcher::next(const QString &text, qsizetype from) const
{
    return nextMatch(text, from, isWellFormedUtf16(text));
}

TextMatch TextSearcher::nextMatch(const QString &text, qsizetype from, bool wellFormed) const
{
    if (!isValid())
        return {};
    qsizetype position = std::max<qsizetype>(0, from);
    while (position <= text.size()) {
        const QRegularExpressionMatch m = rawMatch(text, position, false, wellFormed);
        if (!m.hasMatch())
            return {};
        const TextMatch match{m.capturedStart(), m.capturedEnd()};
        if (boundedAsWord(text, match.start, match.end))
            return match;
        if (match.start >= text.size())
            return {};
        position = stepAfter(text, match.start);
    }
    return {};
}

TextMatch TextSearcher::previous(const QString &text, qsizetype before) const
{
    if (!isValid())
        return {};
    before = std::clamp<qsizetype>(before, 0, text.size());
    // Searching backwards reads the text up to the caret, as if it ended there; the word test still looks at
    // the character after the cut.
    const QString head = text.left(before);
    const bool wellFormed = isWellFormedUtf16(head);
    TextMatch last;
    qsizetype position = 0;
    while (position <= head.size()) {
        const QRegularExpressionMatch m = rawMatch(head, position, false, wellFormed);
        if (!m.hasMatch())
            break;
        const TextMatch match{m.capturedStart(), m.capturedEnd()};
        if (boundedAsWord(text, match.start, match.end))
            last = match;
        if (match.start >= head.size())
            break;
        position = match.end > match.start ? match.end : stepAfter(head, match.start);
    }
    return last;
}

TextMatch TextSearcher::lastFrom(const QString &text, qsizetype from) const
{
    TextMatch last;
    qsizetype position = std::max<qsizetype>(0, from);
    const bool wellFormed = isWellFormedUtf16(text);
    for (;;) {
        const TextMatch match = nextMatch(text, position, wellFormed);
        if (!match.found())
            break;
        last = match;
        if (match.start >= text.size())
            break;
        position = match.end > match.start ? match.end : stepAfter(text, match.start);
    }
    return last;
}

TextMatch TextSearcher::matchAt(const QString &text, qsizetype start) const
{
    if (!isValid() || start < 0 || start > text.size())
        return {};
    const QRegularExpressionMatch m = rawMatch(text, start, true, isWellFormedUtf16(text));
    if (!m.hasMatch() || !boundedAsWord(text, m.capturedStart(), m.capturedEnd()))
        return {};
    return {m.capturedStart(), m.capturedEnd()};
}

QString TextSearcher::replacementFor(const QString &text, const TextMatch &match, const QString &replacement,
                                     const QString &lineBreak) const
{
    return replacementFor(text, match, replacement, lineBreak, m_options.regularExpression && isWellFormedUtf16(text));
}

QString TextSearcher::replacementFor(const QString &text, const TextMatch &match, const QString &replacement,
                                     const QString &lineBreak, bool wellFormed) const
{
    QString out;
    out.reserve(replacement.size());
    QRegularExpressionMatch groups;
    if (m_options.regularExpression)
        groups = rawMatch(text, match.start, true, wellFormed);
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < replacement.size() && replacement.at(i + 1) == u'\n')
                ++i;
            out += lineBreak;
            continue;
        }
        if (!m_options.regularExpression || c != u'\\' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar e = replacement.at(++i);
        if (e.isDigit() && e.unicode() < 0x80) {
            out += groups.captured(e.unicode() - u'0');
        } else if (e == u'r' || e == u'n') {
            if (e == u'r' && i + 2 < replacement.size() && replacement.at(i + 1) == u'\\'
                && replacement.at(i + 2) == u'n')
                i += 2;
            out += lineBreak;
        } else if (e == u't') {
            out += u'\t';
        } else if (e == u'\\') {
            out += u'\\';
        } else {
            out += c;
            out += e;
        }
    }
    return out;
}

TextSearcher::ReplaceAll TextSearcher::replaceAll(const QString &text, const QString &replacement,
                                                  const QString &lineBreak) const
{
    ReplaceAll result;
    qsizetype position = 0;
    const bool wellFormed = isWellFormedUtf16(text);
    while (position <= text.size()) {
        const TextMatch match = nextMatch(text, position, wellFormed);
        if (!match.found())
            break;
        const QString with = replacementFor(text, match, replacement, lineBreak, wellFormed);
        ++result.count;
        position = match.end;
        if (!result.stretches.empty() && match.start - result.stretches.back().to <= StretchJoinGap) {
            Stretch &last = result.stretches.back();
            last.replaced += QStringView(text).sliced(last.to, match.start - last.to);
            last.replaced += with;
            last.to = match.end;
        } else {
            result.stretches.push_back({match.start, match.end, with});
        }
        if (match.end == match.start) {
            // An empty match: the character after it stays, and the search goes on behind it.
            if (position >= text.size())
                break;
            position = stepAfter(text, position);
        }
    }
    return result;
}

QString TextSearcher::ReplaceAll::appliedTo(const QString &text) const
{
    qsizetype size = text.size();
    for (const Stretch &s : stretches)
        size += s.replaced.size() - (s.to - s.from);
    QString out;
    out.reserve(size);
    qsizetype copied = 0;
    for (const Stretch &s : stretches) {
        out += QStringView(text).sliced(copied, s.from - copied);
        out += s.replaced;
        copied = s.to;
    }
    out += QStringView(text).sliced(copied);
    return out;
}
