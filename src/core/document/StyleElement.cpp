#include "document/StyleElement.h"

#include <QFileInfo>

#include "shell/HtmlPages.h"
#include "shell/HtmlTokens.h"

bool isHtmlDocument(const QString &path, const QString &text)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return true;
    qsizetype i = 0;
    if (i < text.size() && text.at(i) == QChar(0xFEFF))
        ++i;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const QStringView rest = QStringView(text).mid(i, 16);
    static const char *const openers[] = {"<!doctype", "<html", "<?xml", "<head"};
    for (const char *opener : openers)
        if (rest.startsWith(QLatin1String(opener), Qt::CaseInsensitive))
            return true;
    return false;
}

StyleElementSpan findStyleElement(const QString &page)
{
    // As a browser reads the page: a "<style" in a comment or a script's string is no style element.
    StyleElementSpan span;
    for (const HtmlToken &token : TokenizeHtml(page)) {
        if (!token.isStartTag(QLatin1String("style")))
            continue;
        if (token.contentClosed && !token.cutShort) {
            span.start = token.start;
            span.contentStart = token.end;
            span.contentEnd = token.contentEnd;
        }
        break;
    }
    return span;
}

QString styleElementContent(const QString &page)
{
    const StyleElementSpan span = findStyleElement(page);
    if (!span.isValid())
        return QString();
    return page.mid(span.contentStart, span.contentEnd - span.contentStart);
}

std::optional<QString> pageWithStyleSheet(const QString &page, const QString &styleSheet)
{
    const QString content = EscapeStyleEnd(styleSheet);
    // As a browser reads the page: a "<style" or "</head>" in a comment or a script's string is no tag.
    const QList<HtmlToken> tokens = TokenizeHtml(page);
    for (const HtmlToken &token : tokens) {
        if (!token.isStartTag(QLatin1String("style")))
            continue;
        // An unclosed "<style" would swallow whatever we put after it.
        if (!token.contentClosed || token.cutShort)
            return std::nullopt;
        QString out = page;
        out.replace(token.end, token.contentEnd - token.end, content);
        return out;
    }
    const qsizetype headEnd = HeadEndOf(tokens);
    if (headEnd < 0)
        return std::nullopt;
    const QString lineBreak = page.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out = page;
    out.insert(headEnd, QStringLiteral("<style type=\"text/css\">") + lineBreak + content + lineBreak
                            + QStringLiteral("</style>") + lineBreak);
    return out;
}
