#include "selectors/RuleHeadForms.h"

#include "document/StatementCommands.h"
#include "model/CssTokens.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"
#include "properties/URLValue.h"
#include "selectors/SelectorForms.h"

namespace {
// Pieces between commas, trimmed; empty ones left out. A comma inside brackets, a string or a comment separates
// nothing.
QStringList mediaList(const QString &text)
{
    QStringList media;
    for (const QString &medium : splitTopLevelText(text, u',')) {
        if (!medium.isEmpty())
            media << medium;
    }
    return media;
}
} // namespace

const QStringList &mediaTypeChoices()
{
    static const QStringList media{QStringLiteral("all"),      QStringLiteral("aural"),    QStringLiteral("braille"),
                                   QStringLiteral("embossed"), QStringLiteral("handheld"), QStringLiteral("print"),
                                   QStringLiteral("projection"), QStringLiteral("screen"), QStringLiteral("tty"),
                                   QStringLiteral("tv")};
    return media;
}

std::optional<ImportRuleParts> parseImportRule(const QString &text)
{
    // Read by tokens: a ";", ")" or quote inside the address's string, in an escape or in a comment ends nothing.
    CssTokenizer tokenizer(text);
    CssToken token = tokenizer.next();
    auto skipBlanks = [&] {
        while (token.isBlank())
            token = tokenizer.next();
    };
    auto tokenText = [&](const CssToken &t) { return QStringView(text).sliced(t.start, t.length()); };
    skipBlanks();
    if (!token.is(CssTokenType::AtKeyword) || tokenText(token).compare(QLatin1String("@import"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    token = tokenizer.next();
    skipBlanks();
    ImportRuleParts parts;
    std::optional<QString> quoted;
    auto closedString = [](const CssToken &t) { return t.is(CssTokenType::String) && !t.unclosed; };
    parts.urlStart = token.start;
    if (token.is(CssTokenType::Url)) {
        // url( address ): the address as written, the blanks inside the brackets left out.
        const QStringView whole = tokenText(token);
        parts.address = TrimWhitespace(whole.sliced(4, whole.size() - 5));
        parts.url = cssUnescape(parts.address);
    } else if (token.is(CssTokenType::Function) && tokenText(token).compare(QLatin1String("url("), Qt::CaseInsensitive) == 0) {
        token = tokenizer.next();
        skipBlanks();
        if (!closedString(token))
            return std::nullopt;
        quoted = UnquoteCssString(tokenText(token).toString());
        token = tokenizer.next();
        skipBlanks();
        if (!token.is(CssTokenType::CloseParen))
            return std::nullopt;
    } else if (closedString(token)) {
        quoted = UnquoteCssString(tokenText(token).toString());
    } else {
        return std::nullopt;
    }
    if (quoted) {
        parts.address = QuotedURLAddress(*quoted);
        parts.url = *quoted;
    }
    if (parts.address.isEmpty())
        return std::nullopt;
    const qsizetype addressEnd = token.end;
    parts.urlEnd = addressEnd;
    // After the address: a cascade layer, then a support condition, then the media, up to the first ";"
    // outside brackets. A layer or condition is no medium: it is kept apart, as written.
    const QStringView afterText = QStringView(text).sliced(addressEnd);
    const std::vector<CssToken> after = topLevelTokens(afterText);
    qsizetype semicolon = -1;
    qsizetype headEnd = addressEnd;
    bool layerRead = false;
    bool supportsRead = false;
    bool mediaBegun = false;
    for (const CssToken &t : after) {
        if (t.is(CssTokenType::Semicolon)) {
            semicolon = addressEnd + t.start;
            break;
        }
        if (mediaBegun || t.isBlank())
            continue;
        const QStringView word = afterText.sliced(t.start, t.length());
        auto named = [&](QLatin1StringView name) {
            return word.size() > name.size() && word.first(name.size()).compare(name, Qt::CaseInsensitive) == 0;
        };
        if (!layerRead && !supportsRead
            && ((t.is(CssTokenType::Ident) && word.compare(QLatin1String("layer"), Qt::CaseInsensitive) == 0)
                || (t.is(CssTokenType::Function) && named(QLatin1StringView("layer("))))) {
            layerRead = true;
        } else if (!supportsRead && t.is(CssTokenType::Function) && named(QLatin1StringView("supports("))) {
            supportsRead = true;
        } else {
            mediaBegun = true;
            continue;
        }
        parts.conditions += (parts.conditions.isEmpty() ? QString() : QStringLiteral(" ")) + word.toString();
        headEnd = addressEnd + t.end;
    }
    if (semicolon < 0)
        return std::nullopt;
    parts.writtenHead = text.left(headEnd);
    const QString media = text.mid(headEnd, semicolon - headEnd);
    const CssToken afterAddress = CssTokenizer(text, addressEnd).next();
    if (afterAddress.start < semicolon && !afterAddress.isBlank())
        return std::nullopt;   // "url(a)print" is no address followed by media
    parts.media = mediaList(media);
    parts.writtenEnd = text.mid(semicolon);
    // Whitespace and closed comments may follow the rule; nothing else.
    CssTokenizer rest(text, semicolon + 1);
    for (CssToken t = rest.next(); !t.is(CssTokenType::End); t = rest.next()) {
        const bool closedComment = t.is(CssTokenType::Comment) && t.length() >= 4 && tokenText(t).endsWith(QLatin1String("*/"));
        if (!t.is(CssTokenType::Whitespace) && !closedComment)
            return std::nullopt;
    }
    return parts;
}

QString composeImportRule(const QString &addressValue, const QStringList &media, const QString &conditions)
{
    if (addressValue.isEmpty())
        return QString();
    QString rule = QStringLiteral("@import ") + addressValue;
    if (!conditions.isEmpty())
        rule += QLatin1Char(' ') + conditions;
    if (!media.isEmpty())
        rule += QLatin1Char(' ') + media.join(QStringLiteral(", "));
    return rule + QLatin1Char(';');
}

QString withImportMedia(const ImportRuleParts &rule, const QStringList &media)
{
    QString text = rule.writtenHead;
    if (!media.isEmpty())
        text += QLatin1Char(' ') + media.join(QStringLiteral(", "));
    return text + rule.writtenEnd;
}

QStringList parseMediaHead(const QString &head)
{
    // From the "@media" keyword to the "{" that opens the block, as tokens (none inside a comment or a string).
    qsizetype from = -1;
    qsizetype to = head.size();
    CssTokenizer tokenizer(head);
    for (CssToken t = tokenizer.next(); !t.is(CssTokenType::End); t = tokenizer.next()) {
        if (from < 0 && t.is(CssTokenType::AtKeyword)
            && QStringView(head).sliced(t.start, t.length()).compare(QLatin1String("@media"), Qt::CaseInsensitive) == 0) {
            from = t.end;
        } else if (from >= 0 && t.is(CssTokenType::OpenCurly)) {
            to = t.start;
            break;
        }
    }
    return from < 0 ? QStringList() : mediaList(head.mid(from, to - from));
}

QString composeMediaHead(const QStringList &media)
{
    return media.isEmpty() ? QString() : QStringLiteral("@media ") + media.join(QStringLiteral(", "));
}

QString completeComment(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString comment = text;
    if (!comment.endsWith(QLatin1String("*/")))
        comment += QLatin1String("*/");
    if (!comment.startsWith(QLatin1String("/*")))
        comment.prepend(QLatin1String("/*"));
    if (comment.size() < 4)
        comment += QLatin1String("*/");   // "/*/" would open a comment and never close it
    return safeCommentText(comment);
}
