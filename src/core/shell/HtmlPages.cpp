#include "shell/HtmlPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "shell/HtmlTokens.h"
#include "shell/PageEncoding.h"

#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

namespace {
// The HTML test reads at most this much of a file: its beginning, where "<html" stands, and its end, where
// "</html>" stands.
constexpr qint64 kHtmlTestHead = 1024 * 1024;
constexpr qint64 kHtmlTestTail = 64 * 1024;

qsizetype find(const QString &text, QLatin1String what, qsizetype from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool insertBeforeHead(QString &page, const QList<HtmlToken> &tokens, const QString &element)
{
    const qsizetype head = HeadEndOf(tokens);
    if (head < 0)
        return false;
    page.insert(head, element + QStringLiteral("  "));
    return true;
}

// The end of a tag's own bytes: a tag cut short ends before the blanks that lead to the tag it ran into.
qsizetype ownEnd(const QString &page, const HtmlToken &token)
{
    qsizetype end = token.end;
    if (token.cutShort)
        while (end > token.start && isBlank(page[end - 1]))
            --end;
    return end;
}

bool isStyleSheetLink(const HtmlToken &token)
{
    return token.isStartTag(QLatin1String("link")) && HasHtmlWord(token.value(QLatin1String("rel")), QLatin1String("stylesheet"));
}

// The first live style element's start tag; nullptr when the page has none.
const HtmlToken *firstStyleElement(const QList<HtmlToken> &tokens)
{
    for (const HtmlToken &token : tokens)
        if (token.isStartTag(QLatin1String("style")))
            return &token;
    return nullptr;
}

QString encodeAddress(const QString &address)
{
    static const QString unsafe = QStringLiteral(" %#?\"'()<>\\");
    QString out;
    for (const QChar c : address) {
        if (unsafe.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

PageUpdate leftAlone(PageUpdate why, QString *problem, const QString &words)
{
    if (problem)
        *problem = words;
    return why;
}

// Places what `place` puts into the page (in the page's line-break style) and writes the page back in its own
// encoding; every other byte of the page stays as it was.
template <class Place>
PageUpdate placeInPage(const QString &pagePath, QString *problem, Place place)
{
    QByteArray bytes;
    if (IsRegularFile(pagePath)) {
        QFile file(pagePath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    if (bytes.isEmpty())
        return leftAlone(PageUpdate::EmptyPage, problem, QStringLiteral("the page is empty"));
    PageText page;
    QString why;
    if (!DecodePage(bytes, &page, &why))
        return leftAlone(PageUpdate::Undecodable, problem, why);
    QString text = page.text;
    if (!place(text, page.lineEnding))
        return leftAlone(PageUpdate::NoPlaceFound, problem,
                         QStringLiteral("it is not an HTML page with a </head> (or it has a <style> that is never "
                                        "closed)"));
    if (IsReadOnlyFile(pagePath))
        return leftAlone(PageUpdate::ReadOnly, problem, QStringLiteral("the page is read-only"));
    const std::optional<QByteArray> changed = EncodePage(page, text, &why);
    if (!changed)
        return leftAlone(PageUpdate::Unrepresentable, problem, why);
    switch (WriteFileBytes(pagePath, *changed, &why)) {
    case WriteStatus::Written: return PageUpdate::Written;
    case WriteStatus::ReadOnly: return leftAlone(PageUpdate::ReadOnly, problem, QStringLiteral("the page is read-only"));
    case WriteStatus::Unrepresentable:
    case WriteStatus::Failed: break;
    }
    return leftAlone(PageUpdate::Failed, problem, QStringLiteral("the page could not be written because %1").arg(why));
}

// The page's text for reading: in its own encoding, else as the program reads any text file.
QString readPage(const QString &pagePath)
{
    QByteArray bytes;
    if (IsRegularFile(pagePath)) {
        QFile file(pagePath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    PageText page;
    return DecodePage(bytes, &page) ? page.text : DecodeText(bytes);
}
} // namespace

qsizetype HeadEndOf(const QList<HtmlToken> &tokens)
{
    qsizetype at = -1;
    for (const HtmlToken &token : tokens) {
        if (token.isEndTag(QLatin1String("head"))) {
            at = token.start;
            break;
        }
    }
    for (bool moved = at >= 0; moved;) {
        moved = false;
        for (const HtmlToken &token : tokens) {
            if (token.cutShort && token.start < at && at < token.swallowedUntil) {
                at = token.start;
                moved = true;
            }
        }
    }
    return at;
}

// "</style" in any case becomes "<\/style": the same text to CSS, but no end tag to the HTML parser.
QString EscapeStyleEnd(QString css)
{
    qsizetype at = 0;
    while ((at = css.indexOf(QLatin1String("</style"), at, Qt::CaseInsensitive)) >= 0) {
        css.insert(at + 1, QLatin1Char('\\'));
        at += 8;
    }
    return css;
}

QString MakeLinkElement(const QString &rel, const QString &address, const HtmlAttributes &attributes)
{
    QStringList further;
    for (const auto &[name, value] : attributes)
        further << name + QStringLiteral("=\"") + HtmlEscape(value) + QLatin1Char('"');
    return FillTemplate(LoadResText(1140), {HtmlEscape(rel), HtmlEscape(address), further.join(QLatin1Char(' '))});
}

QString MakeStyleElement(const QString &styleSheetText, const QString &media)
{
    const QString mediaAttribute =
        media.isEmpty() ? QString() : QStringLiteral("media=\"") + HtmlEscape(media) + QLatin1Char('"');
    return FillTemplate(LoadResText(1138), {EscapeStyleEnd(styleSheetText), mediaAttribute});
}

bool PlaceLinkElement(QString &page, const QString &element, const LinkedAddressTest &isOwnLink)
{
    const QList<HtmlToken> tokens = TokenizeHtml(page);
    if (isOwnLink) {
        for (const HtmlToken &token : tokens) {
            if (isStyleSheetLink(token) && token.attribute(QLatin1String("href"))
                && isOwnLink(HtmlUnescape(token.value(QLatin1String("href"))))) {
                page.replace(token.start, ownEnd(page, token) - token.start, element);
                return true;
            }
        }
    }
    return insertBeforeHead(page, tokens, element);
}

bool PlaceStyleSheet(QString &page, const QString &styleSheetText, const QString &media)
{
    const QList<HtmlToken> tokens = TokenizeHtml(page);
    const HtmlToken *style = firstStyleElement(tokens);
    if (!style)
        return insertBeforeHead(page, tokens, MakeStyleElement(styleSheetText, media));
    // A style element that is never closed would take in whatever came after it.
    if (!style->contentClosed || style->cutShort)
        return false;
    QString startTag = page.mid(style->start, style->end - style->start);
    if (!media.isEmpty()) {
        const QString value = QLatin1Char('"') + HtmlEscape(media) + QLatin1Char('"');
        const HtmlAttribute *current = style->attribute(QLatin1String("media"));
        if (current && current->valueStart >= 0)
            startTag.replace(current->valueStart - style->start, current->valueEnd - current->valueStart, value);
        else if (current)
            startTag.insert(current->nameStart - style->start + current->name.size(), QLatin1Char('=') + value);
        else
            startTag.insert(startTag.size() - (style->selfClosing ? 2 : 1), QStringLiteral(" media=") + value);
    }
    page.replace(style->start, style->contentEnd - style->start, startTag + EscapeStyleEnd(styleSheetText));
    return true;
}

bool AddressNamesFile(const QString &pagePath, const QString &address, const QString &filePath)
{
    if (address.trimmed().isEmpty() || filePath.isEmpty())
        return false;
    const QString named = ResolveRelativeURL(pagePath, address);
    const QFileInfo a(named), b(filePath);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(named) == QDir::cleanPath(filePath);
}

namespace {
PageUpdate linkInto(const QString &pagePath, const QString &styleSheetPath, const QString &element, QString *problem)
{
    return placeInPage(pagePath, problem, [&](QString &page, LineEnding) {
        return PlaceLinkElement(page, element, [&](const QString &address) {
            return AddressNamesFile(pagePath, address, styleSheetPath);
        });
    });
}
} // namespace

PageUpdate LinkStyleSheetToPage(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                const HtmlAttributes &attributes, QString *problem)
{
    const QString element = MakeLinkElement(rel, MakeRelativeURL(pagePath, styleSheetPath), attributes);
    return linkInto(pagePath, styleSheetPath, element, problem);
}

PageUpdate LinkStyleSheetToPageAbsolute(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                        const HtmlAttributes &attributes, QString *problem)
{
    const QString address = QUrl::fromLocalFile(styleSheetPath).toString(QUrl::FullyEncoded);
    return linkInto(pagePath, styleSheetPath, MakeLinkElement(rel, address, attributes), problem);
}

PageUpdate EmbedStyleSheetInPage(const QString &pagePath, const QString &styleSheetText, const QString &media,
                                 QString *problem)
{
    return placeInPage(pagePath, problem, [&](QString &page, LineEnding lineEnding) {
        return PlaceStyleSheet(page, ConvertLineBreaks(styleSheetText, lineEnding), media);
    });
}

QString MakeRelativeURL(const QString &pagePath, const QString &targetPath)
{
    const QString targetName = GetFileName(targetPath);
    const QString pageFolder = GetParentPath(pagePath) + QLatin1Char('/');
    const QString targetFolder = GetParentPath(targetPath) + QLatin1Char('/');
    if (pageFolder == targetFolder)
        return encodeAddress(targetName);

    qsizetype common = 0; // length of the shared leading folders, through their last "/"
    for (qsizetype i = 0; i < pageFolder.size() && i < targetFolder.size() && pageFolder[i] == targetFolder[i]; ++i)
        if (pageFolder[i] == QLatin1Char('/'))
            common = i + 1;
    if (common == 0)
        return targetPath;

    const qsizetype levelsUp = pageFolder.mid(common).count(QLatin1Char('/'));
    return QStringLiteral("../").repeated(levelsUp) + encodeAddress(targetFolder.mid(common) + targetName);
}

QString ResolveRelativeURL(const QString &pagePath, const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QString relative = address.trimmed();
    if (scheme.match(relative).hasMatch()) {
        const QUrl url(relative);
        return url.isLocalFile() ? url.toLocalFile() : address;
    }
    // The query and fragment name no file; a backslash is a slash in a web address.
    const qsizetype cut = relative.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        relative.truncate(cut);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    relative = QUrl::fromPercentEncoding(relative.toUtf8());
    if (relative.startsWith(QLatin1Char('/')))
        return relative;

    QString pageFolder = GetParentPath(pagePath);
    const QString name = GetFileName(relative);
    QString folder = GetParentPath(relative);
    // Each leading "../" takes one folder off the page's folder; a ".." further in stays in the path, where
    // it still names the right folder.
    while (folder.startsWith(QLatin1String("../"))) {
        folder.remove(0, 3);
        pageFolder = GetParentPath(pageFolder);
    }
    QString result = pageFolder + QLatin1Char('/');
    if (!folder.isEmpty())
        result += folder + QLatin1Char('/');
    return result + name;
}

QString GetLinkedStyleSheetPath(const QString &pagePath)
{
    const QString page = readPage(pagePath);
    for (const HtmlToken &token : TokenizeHtml(page)) {
        if (!isStyleSheetLink(token) || HasHtmlWord(token.value(QLatin1String("rel")), QLatin1String("alternate")))
            continue;
        const QString address = HtmlUnescape(token.value(QLatin1String("href")));
        if (!address.trimmed().isEmpty())
            return ResolveRelativeURL(pagePath, address);
    }
    return QString();
}

bool IsHTMLText(const QString &text)
{
    return find(text, QLatin1String("<html")) >= 0 && find(text, QLatin1String("</html>")) >= 0;
}

bool IsHTMLFile(const QString &path)
{
    if (!IsRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return false;
    const qint64 size = file.size();
    if (size <= kHtmlTestHead + kHtmlTestTail)
        return IsHTMLText(DecodeText(file.readAll()));
    QByteArray sample = file.read(kHtmlTestHead);
    sample += '\n'; // the two parts must not join into a false match
    if (!file.seek(size - kHtmlTestTail))
        return false;
    sample += file.read(kHtmlTestTail);
    return IsHTMLText(DecodeText(sample));
}

QString ExtractStyleElement(const QString &html)
{
    const QList<HtmlToken> tokens = TokenizeHtml(html);
    const HtmlToken *style = firstStyleElement(tokens);
    if (!style || !style->contentClosed)
        return QString();
    const qsizetype endTagClose = html.indexOf(QLatin1Char('>'), style->contentEnd);
    return endTagClose < 0 ? QString() : html.mid(style->start, endTagClose + 1 - style->start);
}

QString ExtractEmbeddedStyleSheet(const QString &text)
{
    if (!IsHTMLText(text))
        return text;
    const QList<HtmlToken> tokens = TokenizeHtml(text);
    const HtmlToken *style = firstStyleElement(tokens);
    if (!style || !style->contentClosed)
        return QString();
    return text.mid(style->end, style->contentEnd - style->end);
}
