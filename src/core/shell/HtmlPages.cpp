#include "shell/HtmlPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <optional>

#include "shell/HtmlTokens.h"
#include "shell/NativePaths.h"
#include "shell/PageEncoding.h"

#include "shell/StringTable.h"
#include "shell/TempFiles.h"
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

// What a change of a page needs to know of its markup, found in one pass without keeping its tokens.
struct PageMarks {
    qsizetype headEndTag = -1;      // the live "</head>"
    QList<HtmlToken> cutShort;      // tags before it that lack their ">"
    std::optional<HtmlToken> style; // the head's first style element
    std::optional<HtmlToken> anyStyle; // the first style element of a page without "</head>"
    QString base;                   // the first base element's address ("" for none)
    QList<HtmlToken> links;         // the live stylesheet links, in order
};

bool isStyleSheetLink(const HtmlToken &token)
{
    return token.isStartTag(QLatin1String("link")) && HasHtmlWord(token.value(QLatin1String("rel")), QLatin1String("stylesheet"));
}

// Where the page's own elements are. A template's content is inert, and the style elements of an SVG or MathML
// drawing style the drawing: neither holds the page's link, style element or base.
PageMarks markPage(QStringView page)
{
    PageMarks marks;
    int inert = 0;
    ForEachHtmlToken(page, [&](const HtmlToken &token) {
        const bool opensInert = token.isStartTag(QLatin1String("template")) || token.isStartTag(QLatin1String("svg"))
                                || token.isStartTag(QLatin1String("math"));
        if (opensInert && !token.selfClosing) {
            ++inert;
            return true;
        }
        if (token.isEndTag(QLatin1String("template")) || token.isEndTag(QLatin1String("svg"))
            || token.isEndTag(QLatin1String("math"))) {
            inert = qMax(0, inert - 1);
            return true;
        }
        if (token.cutShort && marks.headEndTag < 0)
            marks.cutShort << token;
        if (inert > 0)
            return true;
        if (token.isEndTag(QLatin1String("head")) && marks.headEndTag < 0)
            marks.headEndTag = token.start;
        else if (token.isStartTag(QLatin1String("style"))) {
            if (!marks.anyStyle)
                marks.anyStyle = token;
            if (marks.headEndTag < 0 && !marks.style)
                marks.style = token;
        } else if (token.isStartTag(QLatin1String("base")) && marks.base.isEmpty())
            marks.base = token.value(QLatin1String("href")).trimmed();
        else if (isStyleSheetLink(token))
            marks.links << token;
        return true;
    });
    // A page without "</head>" has no head to tell apart: its first style element is its own.
    if (marks.headEndTag < 0)
        marks.style = marks.anyStyle;
    return marks;
}

// Where new head content goes: at the live "</head>", or before a tag that would take it in.
qsizetype headEndOf(qsizetype headEndTag, const QList<HtmlToken> &cutShort)
{
    qsizetype at = headEndTag;
    for (bool moved = at >= 0; moved;) {
        moved = false;
        for (const HtmlToken &token : cutShort) {
            if (token.start < at && at < token.swallowedUntil) {
                at = token.start;
                moved = true;
            }
        }
    }
    return at;
}

// The change a page needs: `text` in place of [start, end). An empty change (start == end, no text) leaves the
// page as it is.
struct PageSplice {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
    bool changes() const { return start != end || !text.isEmpty(); }
};

void apply(QString &page, const PageSplice &splice)
{
    if (splice.changes())
        page.replace(splice.start, splice.end - splice.start, splice.text);
}

std::optional<PageSplice> beforeHeadEnd(const PageMarks &marks, const QString &element)
{
    const qsizetype at = headEndOf(marks.headEndTag, marks.cutShort);
    if (at < 0)
        return std::nullopt;
    return PageSplice{at, at, element};
}

// The link: an own link (one whose address, taken from the base, passes the test) is kept as it stands, only
// its href becoming `newHref` when one is given; else the new element goes before "</head>".
std::optional<PageSplice> linkSplice(QStringView page, const std::function<QString(const QString &base)> &element,
                                     const LinkedAddressTest &isOwnLink, const QString &newHref)
{
    const PageMarks marks = markPage(page);
    if (isOwnLink) {
        for (const HtmlToken &token : marks.links) {
            if (!token.attribute(QLatin1String("href"))
                || !isOwnLink(token.value(QLatin1String("href")), marks.base))
                continue;
            // A link that lacks its ">" would take in what follows it: it is written anew, whole.
            if (token.cutShort) {
                qsizetype end = token.end;
                while (end > token.start && isBlank(page[end - 1]))
                    --end;
                return PageSplice{token.start, end, element(marks.base)};
            }
            const HtmlAttribute *href = token.attribute(QLatin1String("href"));
            if (newHref.isEmpty() || token.value(QLatin1String("href")) == newHref)
                return PageSplice{token.start, token.start, QString()};
            // The value keeps its quotes; an unquoted one gets double quotes.
            QString escaped = HtmlEscape(newHref);
            QChar quote = u'"';
            if (href->valueStart >= 0 && page[href->valueStart] == u'\'')
                quote = u'\'';
            escaped.replace(QString(quote), quote == u'"' ? QStringLiteral("&quot;") : QStringLiteral("&#39;"));
            const QString value = quote + escaped + quote;
            if (href->valueStart >= 0)
                return PageSplice{href->valueStart, href->valueEnd, value};
            const qsizetype afterName = href->nameStart + href->name.size();
            return PageSplice{afterName, afterName, QLatin1Char('=') + value};
        }
    }
    return beforeHeadEnd(marks, element(marks.base) + QStringLiteral("  "));
}

// The style element: `elementText` (the sheet as the element's text in the page's form) becomes the content of
// the page's style element, its start tag kept; a page without one gets `newElement`.
std::optional<PageSplice> styleSplice(QStringView page, const QString &elementText, const QString &media,
                                      const std::function<QString(const QString &elementText)> &newElement,
                                      StyleTextForm form = StyleTextForm::Html)
{
    const PageMarks marks = markPage(page);
    if (!marks.style)
        return beforeHeadEnd(marks, newElement(elementText));
    const HtmlToken &style = *marks.style;
    // To XML "<style/>" is an empty element, which gets its content and an end tag; to HTML it opens one.
    const bool emptyXmlElement = form == StyleTextForm::Xml && style.selfClosing && !style.cutShort;
    // A style element that is never closed would take in whatever came after it; so would an XML one whose text
    // runs on past the end tag an HTML reading finds (inside a CDATA section or a comment).
    if (!emptyXmlElement
        && (!style.contentClosed || style.cutShort
            || !StyleSheetOfElementText(page.mid(style.end, style.contentEnd - style.end), form)))
        return std::nullopt;
    QString startTag = page.mid(style.start, style.end - style.start).toString();
    if (emptyXmlElement) {
        qsizetype slash = startTag.size() - 2;
        while (slash > 0 && isBlank(startTag[slash - 1]))
            --slash;
        startTag.truncate(slash);
        startTag += QLatin1Char('>');
    }
    if (!media.isEmpty()) {
        const QString value = QLatin1Char('"') + HtmlEscape(media) + QLatin1Char('"');
        const HtmlAttribute *current = style.attribute(QLatin1String("media"));
        if (current && current->valueStart >= 0)
            startTag.replace(current->valueStart - style.start, current->valueEnd - current->valueStart, value);
        else if (current)
            startTag.insert(current->nameStart - style.start + current->name.size(), QLatin1Char('=') + value);
        else
            startTag.insert(startTag.size() - (style.selfClosing && !emptyXmlElement ? 2 : 1),
                            QStringLiteral(" media=") + value);
    }
    if (emptyXmlElement)
        return PageSplice{style.start, style.end, startTag + elementText + QStringLiteral("</style>")};
    return PageSplice{style.start, style.contentEnd, startTag + elementText};
}

// Whether the page's encoding holds a character; none for the encodings that hold every one.
std::function<bool(char32_t)> heldBy(const PageText &page)
{
    if (page.converter.isEmpty() && page.encoding != TextEncoding::Windows1252)
        return {};
    PageText encoding;
    encoding.encoding = page.encoding;
    encoding.converter = page.converter;
    encoding.encodingName = page.encodingName;
    return [encoding](char32_t c) {
        return c < 0x80 || EncodePage(encoding, QString::fromUcs4(&c, 1)).has_value();
    };
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

QString characterName(char32_t c)
{
    return QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper(), 4, QLatin1Char('0'));
}

// XML text for the sheet: "&", "<" and the ">" of "]]>" as references, and a character the page's encoding
// lacks as a character reference.
std::optional<QString> xmlText(const QString &css, const std::function<bool(char32_t)> &held, QString *problem)
{
    QString out;
    out.reserve(css.size() + css.size() / 16);
    for (qsizetype i = 0; i < css.size(); ++i) {
        char32_t c = css[i].unicode();
        qsizetype length = 1;
        if (css[i].isHighSurrogate() && i + 1 < css.size() && css[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(css[i], css[i + 1]);
            length = 2;
        } else if (css[i].isSurrogate())
            c = 0xFFFF; // a half of a pair is no character at all
        if (!isXmlChar(c)) {
            if (problem)
                *problem = QStringLiteral("the style sheet holds the character %1, which an XML page cannot hold")
                               .arg(characterName(c));
            return std::nullopt;
        }
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>' && i >= 2 && css[i - 1] == u']' && css[i - 2] == u']')
            out += QLatin1String("&gt;");
        else if (c >= 0x80 && held && !held(c))
            out += QStringLiteral("&#x%1;").arg(QString::number(uint(c), 16).toUpper());
        else
            out += QStringView(css).mid(i, length);
        i += length - 1;
    }
    return out;
}

const QLatin1String kCdataOpen("/*<![CDATA[*/");
const QLatin1String kCdataClose("/*]]>*/");

// The text of XML content as XML reads it: references replaced, CDATA sections as they stand, comments and
// processing instructions dropped; std::nullopt for an element inside it or markup that is never closed.
std::optional<QString> readXmlText(QStringView content)
{
    QString out;
    out.reserve(content.size());
    auto skipTo = [&](qsizetype &i, qsizetype from, QLatin1String end) {
        const qsizetype at = content.indexOf(end, from);
        if (at < 0)
            return false;
        i = at + end.size();
        return true;
    };
    for (qsizetype i = 0; i < content.size();) {
        const QStringView rest = content.mid(i);
        if (rest.startsWith(QLatin1String("<![CDATA["))) {
            const qsizetype end = content.indexOf(QLatin1String("]]>"), i + 9);
            if (end < 0)
                return std::nullopt;
            out += content.mid(i + 9, end - i - 9);
            i = end + 3;
        } else if (rest.startsWith(QLatin1String("<!--"))) {
            if (!skipTo(i, i + 4, QLatin1String("-->")))
                return std::nullopt;
        } else if (rest.startsWith(QLatin1String("<?"))) {
            if (!skipTo(i, i + 2, QLatin1String("?>")))
                return std::nullopt;
        } else if (content[i] == u'<') {
            return std::nullopt;
        } else if (content[i] == u'&') {
            const qsizetype semicolon = content.indexOf(u';', i);
            const QStringView name = semicolon < 0 ? QStringView() : content.mid(i + 1, semicolon - i - 1);
            static const std::pair<QLatin1String, QChar> predefined[] = {
                {QLatin1String("amp"), u'&'}, {QLatin1String("lt"), u'<'}, {QLatin1String("gt"), u'>'},
                {QLatin1String("quot"), u'"'}, {QLatin1String("apos"), u'\''}};
            bool read = false;
            for (const auto &[entity, character] : predefined) {
                if (name == entity) {
                    out += character;
                    read = true;
                }
            }
            if (!read && name.startsWith(u'#') && name.size() > 1) {
                bool ok = false;
                const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                        : name.mid(1).toUInt(&ok, 10);
                if (ok && isXmlChar(code)) {
                    const char32_t c = code;
                    out += QString::fromUcs4(&c, 1);
                    read = true;
                }
            }
            if (!read) {
                // An entity of a document type (or a stray "&"): left as written, which is what the page holds.
                out += u'&';
                ++i;
                continue;
            }
            i = semicolon + 1;
        } else {
            out += content[i];
            ++i;
        }
    }
    return out;
}

// An address as a page holds it: every character outside printable ASCII as the percent-encoded bytes of the
// name (UTF-8, which any page's encoding holds and every browser resolves), and blanks and the characters that
// would end or change an address percent-encoded too.
QString encodeAddress(const QString &address)
{
    static const QString unsafe = QStringLiteral(" %#?\"'()<>\\");
    auto percent = [](QString &out, uchar byte) {
        out += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    };
    QString out;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address[i];
        if (c.unicode() >= 0x80) {
            // The character whole (a surrogate pair is one), as the bytes the name has on disk: a byte of a
            // name that is no UTF-8 stays that byte, which a browser reads back as it was.
            const qsizetype length = c.isHighSurrogate() && i + 1 < address.size() && address[i + 1].isLowSurrogate() ? 2 : 1;
            for (const char byte : NativeFromPath(address.mid(i, length)))
                percent(out, uchar(byte));
            i += length - 1;
        } else if (unsafe.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            percent(out, uchar(c.unicode()));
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

// How many bytes the start of the page's text takes in its encoding, for the encodings whose length the text
// tells; std::nullopt for the others.
std::optional<qsizetype> bytesOf(const PageText &page, QStringView text)
{
    if (!page.converter.isEmpty())
        return std::nullopt;
    switch (page.encoding) {
    case TextEncoding::Windows1252: return text.size();
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom: {
        qsizetype length = page.encoding == TextEncoding::Utf8WithBom ? 3 : 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80)
                length += 1;
            else if (c < 0x800)
                length += 2;
            else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                length += 4;
                ++i;
            } else
                length += 3;
        }
        return length;
    }
    default: return std::nullopt;
    }
}

// The page's bytes with the change: only the changed stretch is encoded, and the rest of the page is copied
// byte for byte in one pass; std::nullopt, with the reason, when the encoding cannot hold the new text. The
// page's text is let go as soon as the change's place in the bytes is known, so the page is held at most twice
// at a time (its bytes and its text, then its bytes and the new bytes).
std::optional<QByteArray> splicedBytes(const QByteArray &bytes, PageText &page, const PageSplice &splice,
                                       QString *problem)
{
    const QStringView text(page.text);
    const std::optional<qsizetype> start = bytesOf(page, text.left(splice.start));
    if (!start) {
        QString changed = std::move(page.text);
        apply(changed, splice);
        return EncodePage(page, changed, problem);
    }
    const qsizetype end = *start + *bytesOf(page, text.mid(splice.start, splice.end - splice.start))
                          - (page.encoding == TextEncoding::Utf8WithBom ? 3 : 0);
    page.text = QString();
    PageText piece = page;
    if (piece.encoding == TextEncoding::Utf8WithBom)
        piece.encoding = TextEncoding::Utf8; // the mark stays where it is, at the start
    const std::optional<QByteArray> inserted = EncodePage(piece, splice.text, problem);
    if (!inserted)
        return std::nullopt;
    QByteArray out;
    out.reserve(bytes.size() - (end - *start) + inserted->size());
    out.append(bytes.constData(), *start);
    out.append(*inserted);
    out.append(bytes.constData() + end, bytes.size() - end);
    return out;
}

QByteArray readBytes(const QString &pagePath)
{
    QByteArray bytes;
    ReadFileBytes(pagePath, &bytes);
    return bytes;
}

// Makes the change `place` finds (what it puts in takes the page's line-break style) and writes the page back
// in its own encoding; every other byte of the page stays as it was. A page that already holds what was asked
// for is not written at all.
PageUpdate placeInPage(const QString &pagePath, QString *problem,
                       const std::function<std::optional<PageSplice>(const PageText &page, QString *why)> &place)
{
    const QByteArray bytes = readBytes(pagePath);
    if (bytes.isEmpty())
        return leftAlone(PageUpdate::EmptyPage, problem, QStringLiteral("the page is empty"));
    PageText page;
    QString why;
    if (!DecodePage(bytes, &page, &why, PageSyntaxOf(pagePath)))
        return leftAlone(PageUpdate::Undecodable, problem, why);
    why.clear();
    const std::optional<PageSplice> splice = place(page, &why);
    if (!splice && !why.isEmpty())
        return leftAlone(PageUpdate::Unrepresentable, problem, why);
    if (!splice)
        return leftAlone(PageUpdate::NoPlaceFound, problem,
                         QStringLiteral("it is not an HTML page with a </head> (or it has a <style> that is never "
                                        "closed)"));
    if (!splice->changes())
        return PageUpdate::Written;
    if (IsReadOnlyFile(pagePath))
        return leftAlone(PageUpdate::ReadOnly, problem, QStringLiteral("the page is read-only"));
    const std::optional<QByteArray> changed = splicedBytes(bytes, page, *splice, &why);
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

} // namespace

qsizetype HeadEndOf(const QList<HtmlToken> &tokens)
{
    qsizetype at = -1;
    QList<HtmlToken> cutShort;
    for (const HtmlToken &token : tokens) {
        if (token.isEndTag(QLatin1String("head"))) {
            at = token.start;
            break;
        }
        if (token.cutShort)
            cutShort << token;
    }
    return headEndOf(at, cutShort);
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

namespace {
// The style element of entry 1138 around text ready to stand in it.
QString styleElement(const QString &elementText, const QString &media)
{
    const QString mediaAttribute =
        media.isEmpty() ? QString() : QStringLiteral("media=\"") + HtmlEscape(media) + QLatin1Char('"');
    return FillTemplate(LoadResText(1138), {elementText, mediaAttribute});
}
} // namespace

QString MakeStyleElement(const QString &styleSheetText, const QString &media)
{
    return styleElement(*StyleElementText(styleSheetText, StyleTextForm::Html), media);
}

StyleTextForm StyleTextFormOf(const QString &pagePath, QStringView page)
{
    if (PageSyntaxOf(pagePath) == PageSyntax::Xhtml)
        return StyleTextForm::Xml;
    if (page.startsWith(QChar(0xFEFF)))
        page = page.mid(1);
    // The XML declaration stands first; the html element names the XHTML namespace.
    if (!page.startsWith(QLatin1String("<?xml")) || page.size() < 6 || !isBlank(page[5]))
        return StyleTextForm::Html;
    bool xhtml = false;
    ForEachHtmlToken(page, [&](const HtmlToken &token) {
        if (token.kind != HtmlToken::StartTag)
            return true;
        xhtml = token.name == QLatin1String("html")
                && token.value(QLatin1String("xmlns")).trimmed() == QLatin1String("http://www.w3.org/1999/xhtml");
        return false;
    });
    return xhtml ? StyleTextForm::HtmlAndXml : StyleTextForm::Html;
}

std::optional<QString> StyleElementText(const QString &css, StyleTextForm form,
                                        const std::function<bool(char32_t)> &held, QString *problem)
{
    switch (form) {
    case StyleTextForm::Html: return EscapeStyleEnd(css);
    case StyleTextForm::Xml: return xmlText(css, held, problem);
    case StyleTextForm::HtmlAndXml: {
        // Both parsers must read it: no character XML refuses, no "]]>" to end the section early.
        QString bare = EscapeStyleEnd(css);
        bare.replace(QLatin1String("]]>"), QLatin1String("]]\\>"));
        if (!xmlText(bare, {}, problem))
            return std::nullopt;
        return kCdataOpen + bare + kCdataClose;
    }
    }
    return EscapeStyleEnd(css);
}

std::optional<QString> StyleSheetOfElementText(QStringView content, StyleTextForm form)
{
    switch (form) {
    case StyleTextForm::Html: return content.toString();
    case StyleTextForm::Xml: return readXmlText(content);
    case StyleTextForm::HtmlAndXml:
        // A browser opening the file reads it as HTML: the text as it stands, without our own marks.
        if (content.startsWith(kCdataOpen) && content.endsWith(kCdataClose)
            && content.size() >= kCdataOpen.size() + kCdataClose.size()) {
            const QStringView inner = content.mid(kCdataOpen.size(), content.size() - kCdataOpen.size() - kCdataClose.size());
            if (!inner.contains(QLatin1String("]]>")))
                return inner.toString();
        }
        return content.toString();
    }
    return content.toString();
}

bool PlaceLinkElement(QString &page, const QString &element, const LinkedAddressTest &isOwnLink,
                      const QString &newHref)
{
    const auto splice = linkSplice(page, [&](const QString &) { return element; }, isOwnLink, newHref);
    if (splice)
        apply(page, *splice);
    return splice.has_value();
}

bool PlaceStyleSheet(QString &page, const QString &styleSheetText, const QString &media)
{
    const auto splice = styleSplice(page, *StyleElementText(styleSheetText, StyleTextForm::Html), media,
                                    [&](const QString &css) {
        return styleElement(css, media) + QStringLiteral("  ");
    });
    if (splice)
        apply(page, *splice);
    return splice.has_value();
}

bool PlaceStyleSheetAs(QString &page, const QString &styleSheetText,
                       const std::function<QString(const QString &css)> &newElement)
{
    const auto splice = styleSplice(page, styleSheetText, QString(), newElement);
    if (splice)
        apply(page, *splice);
    return splice.has_value();
}

bool AddressNamesFile(const QString &pagePath, const QString &address, const QString &filePath, const QString &base)
{
    if (address.trimmed().isEmpty() || filePath.isEmpty())
        return false;
    const QString named = ResolvePageAddress(pagePath, base, address);
    const QString a = CanonicalPathOf(named), b = CanonicalPathOf(filePath);
    if (!a.isEmpty() && !b.isEmpty())
        return a == b;
    return QDir::cleanPath(named) == QDir::cleanPath(filePath);
}

namespace {
// A new link's address is taken from the page's base, as a browser takes it: relative to the base's folder
// when that is a folder on this computer, else the sheet's file URL.
QString addressFor(const QString &pagePath, const QString &base, const QString &styleSheetPath, bool absolute)
{
    const QString fileUrl = FileUrlFromPath(styleSheetPath).toString(QUrl::FullyEncoded);
    if (absolute)
        return fileUrl;
    if (base.isEmpty())
        return MakeRelativeURL(pagePath, styleSheetPath);
    const QUrl from = QUrl::fromLocalFile(pagePath).resolved(QUrl(base));
    if (!from.isLocalFile())
        return fileUrl;
    // A base that names a folder ends in "/": the address is relative to that folder.
    return MakeRelativeURL(from.toLocalFile(), styleSheetPath);
}

PageUpdate linkInto(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                    const HtmlAttributes &attributes, bool absolute, QString *problem)
{
    bool kept = false;
    const PageUpdate update = placeInPage(pagePath, problem, [&](const PageText &page, QString *) {
        auto splice = linkSplice(
            page.text,
            [&](const QString &base) {
                return MakeLinkElement(rel, addressFor(pagePath, base, styleSheetPath, absolute), attributes);
            },
            [&](const QString &address, const QString &base) {
                return AddressNamesFile(pagePath, address, styleSheetPath, base);
            },
            QString());
        // Only a link the page has already is kept without a change.
        kept = splice && !splice->changes();
        return splice;
    });
    return update == PageUpdate::Written && kept ? PageUpdate::AlreadyLinked : update;
}
} // namespace

PageUpdate LinkStyleSheetToPage(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                const HtmlAttributes &attributes, QString *problem)
{
    return linkInto(pagePath, styleSheetPath, rel, attributes, false, problem);
}

PageUpdate LinkStyleSheetToPageAbsolute(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                        const HtmlAttributes &attributes, QString *problem)
{
    return linkInto(pagePath, styleSheetPath, rel, attributes, true, problem);
}

namespace {
// Every writer of a sheet into a page's style element comes here: the sheet becomes the element's text as the
// page's parser reads it back.
PageUpdate writeStyleText(const QString &pagePath, const QString &styleSheetText, const QString &media,
                          const std::function<QString(const QString &elementText, LineEnding)> &newElement,
                          QString *problem)
{
    return placeInPage(pagePath, problem, [&](const PageText &page, QString *why) -> std::optional<PageSplice> {
        const StyleTextForm form = StyleTextFormOf(pagePath, page.text);
        const std::optional<QString> text =
            StyleElementText(ConvertLineBreaks(styleSheetText, page.lineEnding), form, heldBy(page), why);
        if (!text)
            return std::nullopt;
        return styleSplice(
            page.text, *text, media, [&](const QString &elementText) { return newElement(elementText, page.lineEnding); },
            form);
    });
}
} // namespace

PageUpdate EmbedStyleSheetInPage(const QString &pagePath, const QString &styleSheetText, const QString &media,
                                 QString *problem)
{
    return writeStyleText(pagePath, styleSheetText, media, [&](const QString &elementText, LineEnding) {
        return styleElement(elementText, media) + QStringLiteral("  ");
    }, problem);
}

PageUpdate WriteStyleSheetIntoPage(const QString &pagePath, const QString &styleSheetText,
                                   const std::function<QString(const QString &css, LineEnding)> &newElement,
                                   QString *problem)
{
    return writeStyleText(pagePath, styleSheetText, QString(), newElement, problem);
}

QString ReadPageStyleSheet(const QString &pagePath)
{
    const QString page = ReadPageText(pagePath);
    const auto span = PageStyleSheetSpan(page);
    if (!span)
        return QString();
    const QStringView content = QStringView(page).mid(span->first, span->second - span->first);
    // Text that XML cannot read as the element's (it runs on past the end an HTML reading finds) is shown as it
    // stands; the save then refuses to write into it.
    return StyleSheetOfElementText(content, StyleTextFormOf(pagePath, page)).value_or(content.toString());
}

bool ReadPage(const QString &pagePath, PageText *page, QString *problem)
{
    const QByteArray bytes = readBytes(pagePath);
    return DecodePage(bytes, page, problem, PageSyntaxOf(pagePath));
}

QString ReadPageText(const QString &pagePath)
{
    const QByteArray bytes = readBytes(pagePath);
    PageText page;
    return DecodePage(bytes, &page, nullptr, PageSyntaxOf(pagePath)) ? page.text : DecodeText(bytes);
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
        return url.isLocalFile() ? PathFromFileUrl(url) : address;
    }
    // The query and fragment name no file; a backslash is a slash in a web address.
    const qsizetype cut = relative.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        relative.truncate(cut);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    relative = PathFromNative(QByteArray::fromPercentEncoding(relative.toUtf8()));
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

QString ResolvePageAddress(const QString &pagePath, const QString &base, const QString &address)
{
    if (base.isEmpty())
        return ResolveRelativeURL(pagePath, address);
    const QUrl from = QUrl::fromLocalFile(pagePath).resolved(QUrl(base));
    if (!from.isLocalFile())
        return from.resolved(QUrl(address.trimmed())).toString(); // a web address: no file has its name
    // The base's folder takes the place of the page's: a base naming a folder ends in "/".
    return ResolveRelativeURL(from.toLocalFile(), address);
}

QString GetLinkedStyleSheetPath(const QString &pagePath)
{
    const QString page = ReadPageText(pagePath);
    const PageMarks marks = markPage(page);
    for (const HtmlToken &token : marks.links) {
        if (HasHtmlWord(token.value(QLatin1String("rel")), QLatin1String("alternate")))
            continue;
        const QString address = token.value(QLatin1String("href"));
        if (!address.trimmed().isEmpty())
            return ResolvePageAddress(pagePath, marks.base, address);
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
    QFile file;
    if (!OpenFileForReading(path, &file) || file.isSequential())
        return false;
    const qint64 size = file.size();
    if (size <= kHtmlTestHead + kHtmlTestTail)
        return IsHTMLText(PageStartText(file.readAll()));
    const QByteArray head = file.read(kHtmlTestHead);
    if (!file.seek(size - kHtmlTestTail))
        return false;
    // The end is read in the encoding the beginning's byte-order mark names.
    QByteArray tail = file.read(kHtmlTestTail);
    for (const QByteArray &mark : {QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")}) {
        if (head.startsWith(mark)) {
            tail.prepend(mark);
            break;
        }
    }
    // The two parts must not join into a false match.
    return IsHTMLText(PageStartText(head) + QLatin1Char('\n') + PageStartText(tail));
}

bool IsPageFile(const QString &path)
{
    static const QStringList extensions = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml"),
                                           QStringLiteral("xht"), QStringLiteral("shtml")};
    if (!extensions.contains(GetExtensionName(path).toLower()) || !IsRegularFile(path) || HasTempFileName(path))
        return false;
    QFile file;
    if (!OpenFileForReading(path, &file) || file.isSequential())
        return false;
    // A page in UTF-16 holds its markup in two bytes a character: it is looked for in the text.
    const QString start = PageStartText(file.read(kHtmlTestHead));
    for (const char *markup : {"<html", "<head", "<body", "<!doctype"})
        if (start.contains(QLatin1String(markup), Qt::CaseInsensitive))
            return true;
    return false;
}

QString ExtractStyleElement(const QString &html)
{
    const std::optional<HtmlToken> style = markPage(html).style;
    if (!style || !style->contentClosed)
        return QString();
    const qsizetype endTagClose = html.indexOf(QLatin1Char('>'), style->contentEnd);
    return endTagClose < 0 ? QString() : html.mid(style->start, endTagClose + 1 - style->start);
}

QString ExtractEmbeddedStyleSheet(const QString &text)
{
    if (!IsHTMLText(text))
        return text;
    const std::optional<HtmlToken> style = markPage(text).style;
    if (!style || !style->contentClosed)
        return QString();
    return text.mid(style->end, style->contentEnd - style->end);
}

std::optional<std::pair<qsizetype, qsizetype>> PageStyleSheetSpan(QStringView page)
{
    const std::optional<HtmlToken> style = markPage(page).style;
    if (!style || !style->contentClosed || style->cutShort)
        return std::nullopt;
    return std::make_pair(style->end, style->contentEnd);
}
