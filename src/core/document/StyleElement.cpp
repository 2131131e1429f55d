#include "document/StyleElement.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "shell/HtmlPages.h"
#include "shell/HtmlTokens.h"
#include "shell/PageEncoding.h"

bool isHtmlDocument(const QString &path, const QString &text)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // An XHTML page is a page by its name too, whatever comment or blank line it opens with.
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html") || PageSyntaxOf(path) == PageSyntax::Xhtml)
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

bool isHtmlFileOnDisk(const QString &path)
{
    if (!IsRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The openers stand at the start, after blanks and a byte-order mark.
    const QByteArray start = file.read(4096);
    // In the page's own encoding, as far as the markup goes: UTF-16 with or without its mark too.
    return !start.isEmpty() && isHtmlDocument(path, PageStartText(start));
}

StyleElementSpan findStyleElement(const QString &page)
{
    // As a browser reads the page: a "<style" in a comment, a script's string, a template or a drawing is not
    // the page's style element.
    StyleElementSpan span;
    if (const auto content = PageStyleSheetSpan(page)) {
        span.contentStart = content->first;
        span.contentEnd = content->second;
        span.start = page.lastIndexOf(QLatin1Char('<'), content->first - 1);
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

QString WindowStyleElement(const QString &css, LineEnding lineEnding)
{
    const QString lineBreak = LineBreakText(lineEnding);
    return QStringLiteral("<style type=\"text/css\">") + lineBreak + css + lineBreak + QStringLiteral("</style>")
           + lineBreak;
}

std::optional<QString> pageWithStyleSheet(const QString &page, const QString &styleSheet)
{
    // The page's style element takes the sheet as publishing writes it (its start tag kept; refused when it is
    // never closed, as whatever came after it would be swallowed); a new one has the window's own form.
    QString out = page;
    const LineEnding lineEnding =
        page.contains(QLatin1String("\r\n")) ? LineEnding::CRLF : LineEnding::LF;
    if (!PlaceStyleSheetAs(out, EscapeStyleEnd(styleSheet), [&](const QString &css) {
            return WindowStyleElement(css, lineEnding);
        }))
        return std::nullopt;
    return out;
}

QString pageStyleSheetText(const QString &path)
{
    return ReadPageStyleSheet(path);
}

PageUpdate saveStyleSheetIntoPage(const QString &path, const QString &styleSheet, QString *problem)
{
    return WriteStyleSheetIntoPage(
        path, styleSheet,
        [](const QString &elementText, LineEnding lineEnding) { return WindowStyleElement(elementText, lineEnding); },
        problem);
}
