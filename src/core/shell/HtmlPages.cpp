#include "shell/HtmlPages.h"

#include "document/StyleElement.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

namespace {
const QLatin1String kLinkToReplace("<link rel=\"stylesheet\"");
const QLatin1String kLinkToRead("<link rel=\"stylesheet");
const QLatin1String kStyleStart("<style");
// The element ends at the real end tag "</style", through its ">": an embedded sheet's "<\/style>" holds
// "/style>" but does not end the element.
const QLatin1String kStyleEnd("</style");
const QLatin1String kHeadEnd("</head>");

// The HTML test reads at most this much of a file: its beginning, where "<html" stands, and its end, where
// "</html>" stands.
constexpr qint64 kHtmlTestHead = 1024 * 1024;
constexpr qint64 kHtmlTestTail = 64 * 1024;

qsizetype find(const QString &text, QLatin1String what, qsizetype from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

// The first style element: its start, and the end of its end tag (-1 when there is no complete element).
qsizetype styleElementEnd(const QString &page, qsizetype *start)
{
    *start = find(page, kStyleStart);
    const qsizetype endTag = *start < 0 ? -1 : find(page, kStyleEnd, *start);
    const qsizetype close = endTag < 0 ? -1 : page.indexOf(QLatin1Char('>'), endTag);
    return close < 0 ? -1 : close + 1;
}

bool insertBeforeHead(QString &page, const QString &element)
{
    const qsizetype head = find(page, kHeadEnd);
    if (head < 0)
        return false;
    page.insert(head, element + QStringLiteral("  "));
    return true;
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

// Places what `place` puts into the page (in the page's line-break style) and writes the page back.
template <class Place>
PageUpdate placeInPage(const QString &pagePath, Place place)
{
    TextFileFormat format;
    QString page = ReadTextFile(pagePath, &format);
    if (page.isEmpty())
        return PageUpdate::EmptyPage;
    if (!place(page, format.lineEnding))
        return PageUpdate::NoPlaceFound;
    switch (WriteTextFile(pagePath, page, format.encoding)) {
    case WriteStatus::Written: return PageUpdate::Written;
    case WriteStatus::ReadOnly: return PageUpdate::ReadOnly;
    case WriteStatus::Unrepresentable: return PageUpdate::Unrepresentable;
    case WriteStatus::Failed: break;
    }
    return PageUpdate::Failed;
}
} // namespace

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

bool PlaceLinkElement(QString &page, const QString &element)
{
    const qsizetype start = find(page, kLinkToReplace);
    const qsizetype end = start < 0 ? -1 : page.indexOf(QLatin1Char('>'), start);
    if (end >= 0) {
        page.replace(start, end + 1 - start, element);
        return true;
    }
    return insertBeforeHead(page, element);
}

bool PlaceStyleSheet(QString &page, const QString &styleSheetText, const QString &media)
{
    const StyleElementSpan span = findStyleElement(page);
    if (!span.isValid()) {
        static const QRegularExpression unclosedStart(QStringLiteral("<style(?=[\\s>/])"),
                                                      QRegularExpression::CaseInsensitiveOption);
        if (page.contains(unclosedStart))
            return false;
        return insertBeforeHead(page, MakeStyleElement(styleSheetText, media));
    }
    QString startTag = page.mid(span.start, span.contentStart - span.start);
    if (!media.isEmpty()) {
        const QString value = QLatin1Char('"') + HtmlEscape(media) + QLatin1Char('"');
        static const QRegularExpression mediaAttribute(
            QStringLiteral("(\\smedia\\s*=\\s*)(\"[^\"]*\"|'[^']*'|[^\\s\"'>]+)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = mediaAttribute.match(startTag);
        if (m.hasMatch())
            startTag.replace(m.capturedStart(2), m.capturedLength(2), value);
        else
            startTag.insert(startTag.size() - 1, QStringLiteral(" media=") + value);
    }
    page.replace(span.start, span.contentEnd - span.start, startTag + EscapeStyleEnd(styleSheetText));
    return true;
}

PageUpdate LinkStyleSheetToPage(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                const HtmlAttributes &attributes)
{
    const QString element = MakeLinkElement(rel, MakeRelativeURL(pagePath, styleSheetPath), attributes);
    return placeInPage(pagePath, [&](QString &page, LineEnding) { return PlaceLinkElement(page, element); });
}

PageUpdate LinkStyleSheetToPageAbsolute(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                        const HtmlAttributes &attributes)
{
    const QString address = QUrl::fromLocalFile(styleSheetPath).toString(QUrl::FullyEncoded);
    const QString element = MakeLinkElement(rel, address, attributes);
    return placeInPage(pagePath, [&](QString &page, LineEnding) { return PlaceLinkElement(page, element); });
}

PageUpdate EmbedStyleSheetInPage(const QString &pagePath, const QString &styleSheetText, const QString &media)
{
    return placeInPage(pagePath, [&](QString &page, LineEnding lineEnding) {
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
    const QString page = ReadTextFile(pagePath);
    const qsizetype start = find(page, kLinkToRead);
    const qsizetype end = start < 0 ? -1 : page.indexOf(QLatin1Char('>'), start);
    if (end < 0)
        return QString();
    const QString element = page.mid(start, end + 1 - start);
    const qsizetype href = find(element, QLatin1String("href"));
    const qsizetype open = href < 0 ? -1 : element.indexOf(QLatin1Char('"'), href);
    const qsizetype close = open < 0 ? -1 : element.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return QString();
    const QString address = HtmlUnescape(element.mid(open + 1, close - open - 1));
    if (address.trimmed().isEmpty())
        return QString();
    return ResolveRelativeURL(pagePath, address);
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
    qsizetype start = 0;
    const qsizetype end = styleElementEnd(html, &start);
    return end < 0 ? QString() : html.mid(start, end - start);
}

QString ExtractEmbeddedStyleSheet(const QString &text)
{
    if (!IsHTMLText(text))
        return text;
    QString element = ExtractStyleElement(text);
    element.remove(0, element.indexOf(QLatin1Char('>')) + 1);
    const qsizetype lastTag = element.lastIndexOf(QLatin1Char('<'));
    return lastTag < 0 ? element : element.left(lastTag);
}
