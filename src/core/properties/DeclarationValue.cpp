#include "properties/DeclarationValue.h"

#include <QHash>

#include "model/CssTokens.h"
#include "model/DeclarationBlock.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"


QString splitImportant(const QString &value, bool *important)
{
    const ValueReading reading = readDeclarationValue(value);
    if (important)
        *important = reading.isImportant();
    return reading.value.in(value).toString();
}

QString DeclarationItemValue(QStringView item)
{
    const qsizetype colon = item.indexOf(u':');
    if (colon < 0) {
        // No declaration: the text up to a top-level ";", as a value would end there.
        const DeclarationBlock reading = readDeclarationList(item);
        const qsizetype end = reading.stops.empty() || reading.stops.front().comment ? item.size()
                                                                                     : reading.stops.front().start;
        return TrimWhitespace(item.first(end));
    }
    const DeclarationBlock reading = readDeclarationList(item);
    for (const BlockDeclaration &declaration : reading.items) {
        if (declaration.colon < 0)
            continue;
        const CssRange range = declaration.valueWithMarker();
        QString text = item.sliced(range.start, range.length()).toString();
        // The marker as the value's readers expect it: after one blank, whatever comment stood between.
        if (declaration.isImportant() && declaration.value.length() > 0)
            text = item.sliced(declaration.value.start, declaration.value.length()).toString() + QLatin1Char(' ')
                   + item.sliced(declaration.important.start, declaration.important.length()).toString();
        return text;
    }
    return QString();
}

QString DeclarationItemName(QStringView item)
{
    for (const BlockDeclaration &declaration : readDeclarationList(item).items) {
        if (declaration.colon >= 0) {
            // A name written with escapes is the property CSS reads ("font-w\\eight" is font-weight).
            const QStringView name = item.sliced(declaration.name.start, declaration.name.length());
            return name.contains(u'\\') ? cssUnescape(name) : name.toString();
        }
    }
    return QString();
}

QString WithImportant(const QString &value, bool important)
{
    return important && !value.isEmpty() ? value + QStringLiteral(" !important") : value;
}

bool IsSafeDeclarationValue(QStringView value)
{
    // Read as the sheet's readers read it (CssTokens): a ";", "{" or "}" ends the declaration or the rule
    // wherever it is not inside a string, a comment or a url( token, so it may not stand even inside brackets.
    // An escape at the end (an odd run of backslashes) would escape whatever the declaration has next.
    qsizetype backslashes = 0;
    for (qsizetype i = value.size() - 1; i >= 0 && value[i] == u'\\'; --i)
        ++backslashes;
    if (backslashes % 2 == 1)
        return false;
    // A line break after the value turns a string still open at its end into a bad string.
    const QString probe = value.toString() + QLatin1Char('\n');
    int depth = 0;
    CssTokenizer tokens(probe);
    for (CssToken token = tokens.next(); !token.is(CssTokenType::End); token = tokens.next()) {
        switch (token.type) {
        case CssTokenType::Semicolon:
        case CssTokenType::OpenCurly:
        case CssTokenType::CloseCurly:
        case CssTokenType::BadString:
        case CssTokenType::BadUrl:
            return false;
        case CssTokenType::Comment:
            if (token.length() < 4 || !QStringView(probe).sliced(token.start, token.length()).endsWith(u"*/"))
                return false;
            break;
        case CssTokenType::Url:
            if (probe[token.end - 1] != u')')
                return false;
            break;
        case CssTokenType::Function:
        case CssTokenType::OpenParen:
        case CssTokenType::OpenSquare:
            ++depth;
            break;
        case CssTokenType::CloseParen:
        case CssTokenType::CloseSquare:
            if (--depth < 0)
                return false;
            break;
        case CssTokenType::String:
        case CssTokenType::Whitespace:
            break;
        default: {
            // An escaped ";", "{" or "}" in a name is one to a reader that does not know escapes: kept out.
            const QStringView text = QStringView(probe).sliced(token.start, token.length());
            for (const char16_t c : {u';', u'{', u'}'}) {
                if (text.contains(QString(QLatin1Char('\\')) + QChar(c)))
                    return false;
            }
            break;
        }
        }
    }
    return depth == 0;
}

QString CssUrl(const QString &address)
{
    return QStringLiteral("url(") + QuoteCssString(address) + QLatin1Char(')');
}

QString CssIdentifierPart(QStringView name, bool atStart)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
        // A digit cannot start a name, nor follow a leading "-".
        const bool leadingDigit = atStart && digit && (i == 0 || (i == 1 && name[0] == u'-'));
        if (u < 0x20 || u == 0x7F || leadingDigit)
            out += QStringLiteral("\\%1 ").arg(int(u), 0, 16);
        else if (letter || digit || u == u'-')
            out += c;
        else
            out += QLatin1Char('\\') + c;
    }
    return out;
}

QString CssIdentifier(const QString &name)
{
    // A lone "-" is no identifier either.
    if (name == QLatin1String("-"))
        return QStringLiteral("\\-");
    return CssIdentifierPart(name, true);
}

DeclarationList DeclarationsInEffect(const DeclarationList &list)
{
    QHash<QString, qsizetype> inEffect;
    QHash<QString, bool> marked;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &item = list[i];
        if (item.startsWith(QLatin1String("/*")))
            continue;
        const QString name = DeclarationItemName(item).toLower();
        if (name.isEmpty())
            continue;
        bool important = false;
        const QString value = splitImportant(DeclarationItemValue(item), &important);
        if (inEffect.contains(name) && isDroppedHack(value))
            continue;
        if (!inEffect.contains(name) || laterDeclarationWins(marked.value(name), important)) {
            inEffect.insert(name, i);
            marked.insert(name, important);
        }
    }
    DeclarationList kept;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString name = DeclarationItemName(list[i]).toLower();
        if (!name.isEmpty() && !list[i].startsWith(QLatin1String("/*")) && inEffect.value(name, -1) == i)
            kept << list[i];
    }
    return kept;
}
