#include "properties/DeclarationValue.h"

#include <QHash>

#include "model/CssTokens.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"

namespace {

// Calls visit(index, character, topLevel) for every character of the text, read as CSS tokens; topLevel is true
// for the first character of each token outside brackets and for blanks between tokens there, so nothing inside
// a string, a comment, an escape or a url( address is top level. An opening bracket is itself top level.
template <class Visit>
void scanCss(QStringView text, Visit visit)
{
    int depth = 0;
    CssTokenizer tokens(text);
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        const bool blank = token.type == CssTokenType::Whitespace;
        for (qsizetype i = token.start; i < token.end; ++i)
            visit(i, text[i], depth == 0 && (blank || i == token.start));
        if (token.type == CssTokenType::Function || token.type == CssTokenType::OpenParen)
            ++depth;
        else if (token.type == CssTokenType::CloseParen && depth > 0)
            --depth;
    }
}

const QString kImportant = QStringLiteral("important");

// Whether the last character of a token's text is escaped (an odd run of backslashes before it).
bool escapedLast(QStringView text)
{
    qsizetype run = 0;
    for (qsizetype k = text.size() - 2; k >= 0 && text[k] == u'\\'; --k)
        ++run;
    return run % 2 == 1;
}

} // namespace

QString splitImportant(const QString &value, bool *important)
{
    if (important)
        *important = false;
    const QStringView text = trimWhitespaceView(value);
    // The last "!" outside strings and brackets: a marker inside a quoted family name is part of the name.
    qsizetype bang = -1;
    scanCss(text, [&](qsizetype i, QChar c, bool topLevel) {
        if (topLevel && c == u'!')
            bang = i;
    });
    if (bang >= 0 && trimWhitespaceView(text.mid(bang + 1)).compare(kImportant, Qt::CaseInsensitive) == 0) {
        if (important)
            *important = true;
        return TrimWhitespace(text.left(bang));
    }
    return text.toString();
}

QString DeclarationItemValue(QStringView item)
{
    const qsizetype colon = item.indexOf(u':');
    const QStringView rest = colon >= 0 ? item.mid(colon + 1) : item;
    qsizetype end = rest.size();
    scanCss(rest, [&](qsizetype i, QChar c, bool topLevel) {
        if (topLevel && c == u';' && i < end)
            end = i;
    });
    return TrimWhitespace(rest.first(end));
}

QString WithImportant(const QString &value, bool important)
{
    return important && !value.isEmpty() ? value + QStringLiteral(" !important") : value;
}

QList<CssTokenSpan> cssTokenSpans(QStringView text)
{
    QList<CssTokenSpan> spans;
    qsizetype start = -1;
    scanCss(text, [&](qsizetype i, QChar c, bool topLevel) {
        if (topLevel && isWhitespaceCode(c)) {
            if (start >= 0)
                spans.append({start, i});
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    });
    if (start >= 0)
        spans.append({start, text.size()});
    return spans;
}

QStringList splitCssTokens(const QString &value)
{
    QStringList tokens;
    for (const CssTokenSpan &span : cssTokenSpans(value))
        tokens << value.mid(span.start, span.end - span.start);
    return tokens;
}

bool IsSafeDeclarationValue(QStringView value)
{
    // An escape at the end would escape whatever the declaration has next.
    qsizetype backslashes = 0;
    for (qsizetype i = value.size() - 1; i >= 0 && value[i] == u'\\'; --i)
        ++backslashes;
    if (backslashes % 2 == 1)
        return false;
    int depth = 0;
    CssTokenizer tokens(value);
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        const QStringView text = value.sliced(token.start, token.length());
        switch (token.type) {
        case CssTokenType::BadString:   // a string cannot hold a raw line break: it ends there, unclosed
        case CssTokenType::BadUrl:
        case CssTokenType::Semicolon:
        case CssTokenType::OpenCurly:
        case CssTokenType::CloseCurly:
            // Inside brackets too: the declaration would end there all the same.
            return false;
        case CssTokenType::String:
            if (text.size() < 2 || text.back() != text.front() || escapedLast(text))
                return false;   // never closed
            break;
        case CssTokenType::Comment:
            if (text.size() < 4 || !text.endsWith(u"*/"))
                return false;
            break;
        case CssTokenType::Url:
            if (!text.endsWith(u')') || escapedLast(text))
                return false;
            break;
        case CssTokenType::Function:
        case CssTokenType::OpenParen:
            ++depth;
            break;
        case CssTokenType::CloseParen:
            if (--depth < 0)
                return false;
            break;
        default:
            // An escaped ";", "{" or "}" is kept out too: an older reader of the sheet may take it for the real one.
            for (qsizetype k = 0; k + 1 < text.size(); ++k) {
                if (text[k] == u'\\') {
                    const QChar e = text[k + 1];
                    if (e == u';' || e == u'{' || e == u'}')
                        return false;
                    ++k;
                }
            }
            break;
        }
    }
    return depth == 0;
}

QString CssUrl(const QString &address)
{
    return QStringLiteral("url(") + QuoteCssString(address) + QLatin1Char(')');
}

QString CssIdentifier(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
        // A digit cannot start a name, nor follow a leading "-".
        const bool leadingDigit = digit && (i == 0 || (i == 1 && name[0] == u'-'));
        if (u < 0x20 || u == 0x7F || leadingDigit)
            out += QStringLiteral("\\%1 ").arg(int(u), 0, 16);
        else if (letter || digit || u == u'-')
            out += c;
        else
            out += QLatin1Char('\\') + c;
    }
    return out;
}

DeclarationList DeclarationsInEffect(const DeclarationList &list)
{
    QHash<QString, qsizetype> inEffect;
    QHash<QString, bool> marked;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &item = list[i];
        if (item.startsWith(QLatin1String("/*")))
            continue;
        const QString name = GetDeclarationName(item).toLower();
        if (name.isEmpty())
            continue;
        bool important = false;
        splitImportant(DeclarationItemValue(item), &important);
        if (!inEffect.contains(name) || laterDeclarationWins(marked.value(name), important)) {
            inEffect.insert(name, i);
            marked.insert(name, important);
        }
    }
    DeclarationList kept;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString name = GetDeclarationName(list[i]).toLower();
        if (!name.isEmpty() && !list[i].startsWith(QLatin1String("/*")) && inEffect.value(name, -1) == i)
            kept << list[i];
    }
    return kept;
}
