#include "document/StyleElement.h"

#include <QFileInfo>

#include <algorithm>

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
    // As a browser reads the page: a "<style" or "</head>" in a comment or a script's string is no tag.
    const QList<HtmlToken> tokens = TokenizeHtml(page);
    QString out = page;
    const bool hasStyleElement = std::any_of(tokens.cbegin(), tokens.cend(), [](const HtmlToken &token) {
        return token.isStartTag(QLatin1String("style"));
    });
    // The first style element takes the sheet as publishing writes it (its start tag kept; refused when it is
    // never closed, as whatever came after it would be swallowed).
    if (hasStyleElement)
        return PlaceStyleSheet(out, styleSheet) ? std::optional<QString>(out) : std::nullopt;
    const qsizetype headEnd = HeadEndOf(tokens);
    if (headEnd < 0)
        return std::nullopt;
    const QString lineBreak = page.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    out.insert(headEnd, QStringLiteral("<style type=\"text/css\">") + lineBreak + EscapeStyleEnd(styleSheet)
                            + lineBreak + QStringLiteral("</style>") + lineBreak);
    return out;
}
