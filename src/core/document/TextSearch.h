#pragma once

#include <QRegularExpression>
#include <QString>

#include <vector>

// The search of the find and replace boxes, over the text as a string. Matching is Qt's regular-expression
// engine (it backtracks without recursing once per character, so a long minified line cannot overflow the stack),
// and plain text is searched as an escaped expression, so the two modes find with the same rules:
// - a case-blind search folds every letter, not only ASCII ones (`café` finds `CAFÉ`);
// - a whole word is bounded by characters that cannot continue a CSS name: a hyphen, a digit, `_`, a letter or
//   any non-ASCII character continues it, so `color` is not a word of `background-color`;
// - `^`, `$` and `.` know every line-break style (LF, CRLF, CR), so a CRLF sheet searches like an LF one;
// - look-arounds see the whole text, also when a single Replace checks that the selection is a match.
struct TextSearchOptions {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};

struct TextMatch {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

class TextSearcher
{
public:
    explicit TextSearcher(const TextSearchOptions &options);

    // False for an expression that cannot be read; problem() then says why and where.
    bool isValid() const;
    QString problem() const;

    // The first match that begins at or after `from`.
    TextMatch next(const QString &text, qsizetype from) const;
    // The last match that ends at or before `before`.
    TextMatch previous(const QString &text, qsizetype before) const;
    // The last match that begins at or after `from` (searching backwards round the end of the text).
    TextMatch lastFrom(const QString &text, qsizetype from) const;
    // The match that begins exactly at `start`, when there is one.
    TextMatch matchAt(const QString &text, qsizetype start) const;

    // What a match is replaced by. For an expression, \0 to \9 stand for the match and its groups, \n, \r and
    // \r\n for a line break, \t for a tab and \\ for a backslash. Every line break comes out as `lineBreak`.
    QString replacementFor(const QString &text, const TextMatch &match, const QString &replacement,
                           const QString &lineBreak) const;

    // Every match replaced, read from the text as it stands (look-arounds never see a replacement). Only the
    // stretches that hold matches change: each goes from `from` to `to` in the old text and becomes `replaced`.
    // They come in the order of the text, apart from each other. Matches close together share a stretch, with
    // the text between them, so that tens of thousands of places are a few thousand changes of the text; matches
    // further apart are stretches of their own, so that the text between them is neither copied nor changed (nor
    // measured again by the editor, which lays a long line out again only around the places it changed).
    struct Stretch {
        qsizetype from = 0;
        qsizetype to = 0;
        QString replaced;
    };
    struct ReplaceAll {
        int count = 0;
        std::vector<Stretch> stretches;
        // The whole text with every stretch replaced.
        QString appliedTo(const QString &text) const;
    };
    // How far apart two matches may lie and still share a stretch, in characters.
    static constexpr qsizetype StretchJoinGap = 256;
    ReplaceAll replaceAll(const QString &text, const QString &replacement, const QString &lineBreak) const;

private:
    bool boundedAsWord(const QString &text, qsizetype start, qsizetype end) const;
    // The engine checks that the text is well-formed UTF-16 before every match unless told it is: on a big text
    // searched match after match that check, a pass over the whole text each time, is most of the work. Each
    // search therefore checks the text once itself (`wellFormed`) and tells the engine.
    QRegularExpressionMatch rawMatch(const QString &text, qsizetype from, bool anchored, bool wellFormed) const;
    TextMatch nextMatch(const QString &text, qsizetype from, bool wellFormed) const;
    QString replacementFor(const QString &text, const TextMatch &match, const QString &replacement,
                           const QString &lineBreak, bool wellFormed) const;

    TextSearchOptions m_options;
    QRegularExpression m_expression;
    // The characters put before the user's pattern (the line-break convention), taken off error positions.
    qsizetype m_prefixLength = 0;
};
