#include "selectors/RuleHeadForms.h"

#include "document/StatementCommands.h"
#include "model/CssTokens.h"
#include "model/TextUtils.h"
#include "properties/URLValue.h"
#include "selectors/SelectorForms.h"

namespace {
bool isBlankAt(const QString &text, qsizetype i)
{
    return i < text.size() && IsWhitespaceChar(QStringView(text).sliced(i, 1));
}

qsizetype skipBlanks(const QString &text, qsizetype i)
{
    while (isBlankAt(text, i))
        ++i;
    return i;
}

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
    qsizetype i = skipBlanks(text, 0);
    if (!QStringView(text).sliced(i).startsWith(QLatin1String("@import"), Qt::CaseInsensitive))
        return std::nullopt;
    i += 7;
    const qsizetype afterKeyword = i;
    i = skipBlanks(text, i);
    ImportRuleParts parts;
    std::optional<QString> quoted;
    if (QStringView(text).sliced(i).startsWith(QLatin1String("url("), Qt::CaseInsensitive)) {
        i = skipBlanks(text, i + 4);
        if (i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
            qsizetype end = 0;
            quoted = readCssStringAt(text, i, &end);
            if (!quoted)
                return std::nullopt;
            i = skipBlanks(text, end);
            if (i >= text.size() || text[i] != QLatin1Char(')'))
                return std::nullopt;
        } else {
            const qsizetype close = text.indexOf(QLatin1Char(')'), i);
            if (close < 0)
                return std::nullopt;
            parts.address = TrimWhitespace(QStringView(text).sliced(i, close - i));
            i = close;
        }
        ++i;
    } else if (i > afterKeyword || (i < text.size() && text[i] != QLatin1Char(';'))) {
        qsizetype end = 0;
        quoted = readCssStringAt(text, i, &end);
        if (!quoted)
            return std::nullopt;
        i = end;
    }
    if (quoted)
        parts.address = QuotedURLAddress(*quoted);
    if (parts.address.isEmpty())
        return std::nullopt;
    parts.writtenHead = text.left(i);
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
    if (semicolon < 0)
        return std::nullopt;
    const QString media = text.mid(i, semicolon - i);
    if (!TrimWhitespace(media).isEmpty() && !isBlankAt(text, i))
        return std::nullopt;   // "url(a)print" is no address followed by media
    parts.media = mediaList(media);
    parts.writtenEnd = text.mid(semicolon);
    // Whitespace and comments may follow the rule; nothing else.
    QString rest = TrimWhitespace(QStringView(text).sliced(semicolon + 1));
    while (rest.startsWith(QLatin1String("/*"))) {
        const qsizetype close = rest.indexOf(QLatin1String("*/"), 2);
        if (close < 0)
            return std::nullopt;
        rest = TrimWhitespace(QStringView(rest).sliced(close + 2));
    }
    if (!rest.isEmpty())
        return std::nullopt;
    return parts;
}

QString composeImportRule(const QString &addressValue, const QStringList &media)
{
    if (addressValue.isEmpty())
        return QString();
    QString rule = QStringLiteral("@import ") + addressValue;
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
    const qsizetype at = head.indexOf(QLatin1String("@media"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    qsizetype end = head.indexOf(QLatin1Char('{'), at);
    if (end < 0)
        end = head.size();
    return mediaList(head.mid(at + 6, end - at - 6));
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
