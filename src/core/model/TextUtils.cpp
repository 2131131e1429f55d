/*
 * Implements the text helpers declared in the header. The string-returning trims copy the results
 * of the view-returning ones, and every whitespace test goes through isWhitespaceCode. The 1-based
 * position scanners share the two anonymous-namespace templates, each passing its own character
 * test. SplitToCollection feeds SplitToKeyedCollection, and GetDeclarationValue cuts at the first
 * top-level ";" found by the CSS tokenizer. No call order is needed, and no state is shared beyond
 * each KeyedCollection's two members.
 */
#include "model/TextUtils.h"

#include "model/CssTokens.h"

#include <QFile>

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace {

// The five characters that IsTokenBreak, FindTokenStart and FindTokenEnd treat as ending a token.
bool isTokenBreakChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u':' || u == u',' || u == u';' || u == u'{' || u == u'}';
}

// Walks forward from a 1-based position to the first character meeting the test; length + 1 when none, and a
// position past the end comes back unchanged. Positions below 1 start at 1.
template <typename Test>
qsizetype scanForward(QStringView text, qsizetype position, Test test)
{
    const qsizetype length = text.size();
    if (position > length)
        return position;
    // text[p - 1] turns the 1-based position into an index. Example: SkipWhitespaceForward("a b",
    // 2) sees a blank at 2 and returns 3, the "b".
    for (qsizetype p = std::max<qsizetype>(position, 1); p <= length; ++p) {
        if (test(text[p - 1]))
            return p;
    }
    return length + 1;
}

// Walks back from a 1-based position (clamped to the text) to the last character meeting the test; 0 when none.
template <typename Test>
qsizetype scanBackward(QStringView text, qsizetype position, Test test)
{
    // Example: FindTokenStart("ab: ", 4) passes the blank at 4 and returns 3, the position of the
    // ":" itself rather than the one after it.
    for (qsizetype p = std::min(position, text.size()); p >= 1; --p) {
        if (test(text[p - 1]))
            return p;
    }
    return 0;
}

} // namespace

// ---- whitespace and words ----------------------------------------------------------------------------------

bool IsWhitespaceChar(QStringView text)
{
    // Only the first character is tested, so " x" counts as whitespace.
    return !text.isEmpty() && isWhitespaceCode(text.front());
}

bool IsAllWhitespace(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isWhitespaceCode);
}

QStringView stripLeadingWhitespaceView(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isWhitespaceCode(text[i]))
        ++i;
    // On an all-whitespace text i reaches the size and the view is empty.
    return text.mid(i);
}

QStringView stripTrailingWhitespaceView(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && isWhitespaceCode(text[n - 1]))
        --n;
    return text.first(n);
}

QStringView trimWhitespaceView(QStringView text)
{
    return stripLeadingWhitespaceView(stripTrailingWhitespaceView(text));
}

QString StripLeadingWhitespace(QStringView text)
{
    return stripLeadingWhitespaceView(text).toString();
}

QString StripTrailingWhitespace(QStringView text)
{
    return stripTrailingWhitespaceView(text).toString();
}

QString TrimWhitespace(QStringView text)
{
    return trimWhitespaceView(text).toString();
}

QString GetFirstWord(QStringView text)
{
    const QStringView stripped = stripLeadingWhitespaceView(text);
    // The distance from the start to the first whitespace is the word's length. Example: "  ab cd"
    // gives "ab"; an empty or all-whitespace text gives "".
    const auto end = std::find_if(stripped.begin(), stripped.end(), isWhitespaceCode);
    return stripped.first(end - stripped.begin()).toString();
}

QString ReplaceLineBreaksWithSpaces(const QString &text)
{
    QString result = text;
    // A lone CR or lone LF is left as it is; only the pair becomes one blank.
    result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return result;
}

bool IsChildOrSiblingCombinator(QStringView text)
{
    return text == u">" || text == u"+";
}

qsizetype SkipWhitespaceForward(QStringView text, qsizetype position)
{
    return scanForward(text, position, [](QChar c) { return !isWhitespaceCode(c); });
}

qsizetype SkipWhitespaceBackward(QStringView text, qsizetype position)
{
    // This is checked here because scanBackward would clamp a past-end position to the length
    // instead of returning it unchanged.
    if (position > text.size())
        return position;
    return scanBackward(text, position, [](QChar c) { return !isWhitespaceCode(c); });
}

// ---- splitting and joining ---------------------------------------------------------------------------------

QStringList SplitToCollection(const QString &text, const QString &delimiter)
{
    QStringList pieces;
    if (text.isEmpty())
        return pieces;
    if (delimiter.isEmpty())
        return {text};
    const qsizetype length = text.size();
    const qsizetype width = delimiter.size();
    qsizetype pieceStart = 0;   // 0-based here
    // Example: ",a,,b," with "," gives ",a", ",b" and "". The delimiters at 0 and 3 each sit at a
    // piece start and stay in their pieces.
    for (qsizetype p = 0; p + width <= length; ++p) {
        // A delimiter right at the piece start stays in the piece: no empty items inside the text.
        if (p > pieceStart && QStringView(text).sliced(p, width) == delimiter) {
            pieces.append(text.sliced(pieceStart, p - pieceStart));
            pieceStart = p + width;
        }
    }
    // When the text ends in a delimiter, pieceStart equals the length and this appends the empty
    // last item.
    pieces.append(text.sliced(std::min(pieceStart, length)));
    return pieces;
}

bool KeyedCollection::add(const QString &item, const QString &key)
{
    // Only the key is lower-cased; the item is stored as given. The index records the item's list
    // position, so items keep insertion order.
    const QString folded = key.toLower();
    if (m_index.contains(folded))
        return false;
    m_index.insert(folded, m_items.size());
    m_items.append(item);
    return true;
}

bool KeyedCollection::containsKey(const QString &key) const
{
    return m_index.contains(key.toLower());
}

QString KeyedCollection::item(const QString &key) const
{
    const auto it = m_index.constFind(key.toLower());
    // An unknown key yields a null QString.
    return it == m_index.constEnd() ? QString() : m_items.at(*it);
}

KeyedCollection SplitToKeyedCollection(const QString &text, const QString &delimiter)
{
    KeyedCollection keyed;
    // Pieces differing only in case collide, and add keeps the first: "A,a" with "," holds just
    // "A".
    for (const QString &piece : SplitToCollection(text, delimiter))
        keyed.add(piece, piece);
    return keyed;
}

QString JoinCollection(const QStringList &collection, const QString &separator)
{
    return collection.join(separator);
}

void AppendCollection(QStringList &destination, const QStringList &source)
{
    if (&destination == &source) {   // appending a list to itself must not read what it is writing
        const QStringList copy = source;
        destination.append(copy);
        return;
    }
    destination.append(source);
}

void RemoveDuplicates(QStringList &collection)
{
    // Walking from the end keeps each item's last occurrence; reversing restores their order.
    QStringList survivors;
    QSet<QString> seen;
    for (qsizetype i = collection.size() - 1; i >= 0; --i) {
        if (!seen.contains(collection.at(i))) {
            seen.insert(collection.at(i));
            survivors.append(collection.at(i));
        }
    }
    // Example: [a, b, a, c] walked backwards collects c, a, b, skipping the a at index 0;
    // reversing gives [b, a, c].
    std::reverse(survivors.begin(), survivors.end());
    collection = survivors;
}

// ---- declarations, quotes, delimiters ----------------------------------------------------------------------

QString GetDeclarationName(QStringView declaration)
{
    // Only the first colon splits, so "a:b:c" has the name "a".
    const qsizetype colon = declaration.indexOf(u':');
    if (colon < 0)
        return QString();
    return TrimWhitespace(declaration.first(colon));
}

QString GetDeclarationValue(QStringView declaration)
{
    QStringView rest = declaration;
    // Up to the first ";" outside strings, comments, escapes, url() and brackets.
    for (const CssToken &token : topLevelTokens(rest)) {
        if (token.is(CssTokenType::Semicolon)) {
            // token.start is an offset into rest, so this keeps only the text before the
            // semicolon.
            rest = trimWhitespaceView(rest.first(token.start));
            break;
        }
    }
    // The colon is looked for only before the semicolon. Without one, the whole trimmed text is
    // the value: "red;" gives "red", and "color: red; x:y" gives "red".
    const qsizetype colon = rest.indexOf(u':');
    if (colon >= 0)
        rest = rest.mid(colon + 1);
    return TrimWhitespace(rest);
}

QString AddQuotes(const QString &text)
{
    // An empty text stays empty rather than becoming a pair of quotes.
    if (text.isEmpty())
        return text;
    QString result = text;
    if (!result.startsWith(u'"'))
        result.prepend(u'"');
    if (!text.endsWith(u'"'))
        result.append(u'"');
    return result;
}

QString RemoveQuotes(const QString &text)
{
    QString result = text;
    // Each end loses at most one quote, independently: "\"a" gives "a", and two quotes alone give
    // "".
    if (result.startsWith(u'"'))
        result.remove(0, 1);
    if (result.endsWith(u'"'))
        result.chop(1);
    return result;
}

bool IsRuleDelimiter(QStringView text)
{
    return text == u":" || text == u";" || text == u"{" || text == u"}";
}

// ---- scanners of the source editor -------------------------------------------------------------------------

bool IsTokenBreak(QStringView text)
{
    // Unlike IsWhitespaceChar, this tests the last character.
    return !text.isEmpty() && isTokenBreakChar(text.back());
}

qsizetype FindTokenStart(QStringView text, qsizetype position)
{
    return scanBackward(text, position, isTokenBreakChar);
}

qsizetype FindTokenEnd(QStringView text, qsizetype position)
{
    return scanForward(text, position, isTokenBreakChar);
}

qsizetype FindTokenBreakForward(QStringView text, qsizetype position)
{
    // Whitespace also ends the scan: in "a b:c" from position 1, this returns 2.
    return scanForward(text, position, [](QChar c) { return isWhitespaceCode(c) || isTokenBreakChar(c); });
}

// ---- process and folders -----------------------------------------------------------------------------------

QStringList GetCommandLineFiles(const QStringList &argumentsAfterProgram)
{
    QStringList files;
    bool optionsEnded = false;
    for (const QString &argument : argumentsAfterProgram) {
        // Only the first "--" ends the options; a later one is a file name, as is a lone "-".
        // Example: -v a -- -b -- gives a, -b, --.
        if (!optionsEnded && argument == QLatin1String("--"))
            optionsEnded = true;
        else if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            files << argument;
    }
    return files;
}

bool IsTemplateFolder(const QString &)
{
    // The path is ignored, and the answer is true for any folder.
    return true;
}
