#include "shell/HtmlPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "model/CssTokens.h"
#include "properties/CssStrings.h"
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
    std::optional<HtmlToken> style; // the head's first style element of CSS
    std::optional<HtmlToken> anyStyle; // the first style element of CSS of a page without "</head>"
    QString base;                   // the first base element's address ("" for none)
    QList<HtmlToken> links;         // the live stylesheet links, in order
    QString headPrefix;             // read as XML: the prefix the head's end tag is written with ("h" of </h:head>)
};

// Whether a style element holds CSS, as browsers apply it: its type is absent, empty or "text/css" in any ASCII
// case (no blanks, no parameters). A `type="text/less"` or a template's text is no sheet of the page's.
bool isCssStyleElement(const HtmlToken &token)
{
    if (!token.isStartTag(QLatin1String("style")))
        return false;
    const HtmlAttribute *type = token.attribute(QLatin1String("type"));
    if (!type)
        return true;
    const QString value = DecodeCharacterReferences(type->value);
    static const QLatin1String css("text/css");
    if (value.isEmpty())
        return true;
    if (value.size() != css.size())
        return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        char16_t c = value[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c += 32;
        if (c != char16_t(css[i].unicode()))
            return false;
    }
    return true;
}

bool isStyleSheetLink(const HtmlToken &token)
{
    return token.isStartTag(QLatin1String("link")) && HasHtmlWord(token.value(QLatin1String("rel")), QLatin1String("stylesheet"));
}

// Where the page's own elements are. A template's content is inert, and the style elements of an SVG or MathML
// drawing style the drawing: neither holds the page's link, style element or base.
PageMarks markPage(QStringView page, MarkupReading reading = MarkupReading::Html)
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
        if (token.isEndTag(QLatin1String("head")) && marks.headEndTag < 0) {
            marks.headEndTag = token.start;
            marks.headPrefix = token.prefix;
        } else if (isCssStyleElement(token)) {
            if (!marks.anyStyle)
                marks.anyStyle = token;
            if (marks.headEndTag < 0 && !marks.style)
                marks.style = token;
        } else if (token.isStartTag(QLatin1String("base")) && marks.base.isEmpty())
            marks.base = token.value(QLatin1String("href")).trimmed();
        else if (isStyleSheetLink(token))
            marks.links << token;
        return true;
    }, reading);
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

// A new element in a head written with a prefix ("<h:head>") takes that prefix, so that it is an XHTML element
// too, whatever the page's default namespace is.
QString withPrefix(QString element, const QString &prefix)
{
    if (prefix.isEmpty())
        return element;
    static const QRegularExpression tags(QStringLiteral("<(/?)(style|link)\\b"));
    return element.replace(tags, QStringLiteral("<\\1") + prefix + QStringLiteral(":\\2"));
}

std::optional<PageSplice> beforeHeadEnd(const PageMarks &marks, const QString &element)
{
    const qsizetype at = headEndOf(marks.headEndTag, marks.cutShort);
    if (at < 0)
        return std::nullopt;
    return PageSplice{at, at, withPrefix(element, marks.headPrefix)};
}

MarkupReading readingOf(StyleTextForm form)
{
    return form == StyleTextForm::Html ? MarkupReading::Html : MarkupReading::Xml;
}

// The attribute of a tag given another value; the value keeps its quotes, an unquoted one gets double quotes.
PageSplice attributeSplice(QStringView page, const HtmlToken &token, QLatin1String name, const QString &newValue)
{
    const HtmlAttribute *href = token.attribute(name);
    QString escaped = HtmlEscape(newValue);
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

PageSplice hrefSplice(QStringView page, const HtmlToken &token, const QString &newHref)
{
    return attributeSplice(page, token, QLatin1String("href"), newHref);
}

// The start tag of a link with its rel, title and media as chosen (a title or media not chosen goes, with the
// blanks before it); every other attribute, the address with its query and the quoting stay as written.
QString withChosenAttributes(QStringView page, const HtmlToken &token, const HtmlAttributes &chosen)
{
    QString tag = page.mid(token.start, token.end - token.start).toString();
    struct Edit {
        qsizetype at;
        qsizetype length;
        QString text;
    };
    QList<Edit> edits;
    qsizetype close = tag.size() - 1; // the ">", or the "/" of "/>"
    if (close > 0 && tag[close - 1] == u'/')
        --close;
    while (close > 0 && isBlank(tag[close - 1]))
        --close;
    for (const QLatin1String name : {QLatin1String("rel"), QLatin1String("title"), QLatin1String("media")}) {
        const HtmlAttribute *present = token.attribute(name);
        const auto wanted = std::find_if(chosen.begin(), chosen.end(), [&](const auto &a) { return a.first == name; });
        if (wanted == chosen.end()) {
            if (!present)
                continue;
            qsizetype from = present->nameStart - token.start;
            while (from > 0 && isBlank(tag[from - 1]))
                --from;
            const qsizetype to = (present->valueEnd >= 0 ? present->valueEnd : present->nameStart + present->name.size())
                                 - token.start;
            edits.append({from, to - from, QString()});
            continue;
        }
        QChar quote = u'"';
        if (present && present->valueStart >= 0 && page[present->valueStart] == u'\'')
            quote = u'\'';
        QString escaped = HtmlEscape(wanted->second);
        if (quote == u'\'')
            escaped.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(u'\'', QLatin1String("&#39;"));
        const QString value = quote + escaped + quote;
        if (present && present->valueStart >= 0) {
            if (present->value != wanted->second)
                edits.append({present->valueStart - token.start, present->valueEnd - present->valueStart, value});
        } else if (present) {
            edits.append({present->nameStart - token.start + present->name.size(), 0, QLatin1Char('=') + value});
        } else {
            edits.append({close, 0, QLatin1Char(' ') + QString(name) + QLatin1Char('=') + value});
        }
    }
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at > b.at; });
    for (const Edit &edit : edits)
        tag.replace(edit.at, edit.length, edit.text);
    return tag;
}

// The link: an own link (one whose address, taken from the base, passes the test) is kept as it stands, only
// its href becoming `newHref` when one is given (or, with `OwnLink::Replaced`, the whole element becoming the new
// one); else the new element goes before "</head>".
std::optional<PageSplice> linkSplice(QStringView page, const std::function<QString(const QString &base)> &element,
                                     const LinkedAddressTest &isOwnLink, const QString &newHref,
                                     MarkupReading reading = MarkupReading::Html, OwnLink own = OwnLink::Kept,
                                     const std::optional<HtmlAttributes> &chosen = std::nullopt)
{
    const PageMarks marks = markPage(page, reading);
    if (isOwnLink) {
        for (const HtmlToken &token : marks.links) {
            if (!token.attribute(QLatin1String("href"))
                || !isOwnLink(token.value(QLatin1String("href")), marks.base))
                continue;
            if (own == OwnLink::Replaced)
                return PageSplice{token.start, token.end, withPrefix(element(marks.base), token.prefix)};
            // A link that lacks its ">" would take in what follows it: it is written anew, whole.
            if (token.cutShort) {
                qsizetype end = token.end;
                while (end > token.start && isBlank(page[end - 1]))
                    --end;
                return PageSplice{token.start, end, element(marks.base)};
            }
            // The rel, title and media the user chose take the place of the link's own.
            if (chosen) {
                const QString tag = withChosenAttributes(page, token, *chosen);
                if (tag == page.mid(token.start, token.end - token.start))
                    return PageSplice{token.start, token.start, QString()};
                return PageSplice{token.start, token.end, tag};
            }
            if (newHref.isEmpty() || token.value(QLatin1String("href")) == newHref)
                return PageSplice{token.start, token.start, QString()};
            return hrefSplice(page, token, newHref);
        }
    }
    return beforeHeadEnd(marks, element(marks.base) + QStringLiteral("  "));
}

// The style element: `elementText` (the sheet as the element's text in the page's form, given the element's
// present text: "" for none) becomes the content of the page's style element, its start tag kept; a page without
// one gets `newElement`. A media text replaces the element's media attribute; an empty one removes it; none keeps
// it as it stands.
std::optional<PageSplice> styleSplice(QStringView page,
                                      const std::function<std::optional<QString>(QStringView present)> &elementText,
                                      const std::optional<QString> &media,
                                      const std::function<QString(const QString &elementText)> &newElement,
                                      StyleTextForm form = StyleTextForm::Html)
{
    const PageMarks marks = markPage(page, readingOf(form));
    if (!marks.style) {
        const std::optional<QString> text = elementText(QStringView());
        if (!text)
            return std::nullopt;
        return beforeHeadEnd(marks, newElement(*text));
    }
    const HtmlToken &style = *marks.style;
    // To XML "<style/>" is an empty element, which gets its content and an end tag; to HTML it opens one.
    const bool emptyXmlElement = form != StyleTextForm::Html && style.selfClosing && !style.cutShort;
    // A style element that is never closed would take in whatever came after it; so would an XML one whose text
    // runs on past the end tag an HTML reading finds (inside a CDATA section or a comment).
    if (!emptyXmlElement
        && (!style.contentClosed || style.cutShort
            || !StyleSheetOfElementText(page.mid(style.end, style.contentEnd - style.end), form)))
        return std::nullopt;
    const QStringView present =
        emptyXmlElement ? QStringView() : page.mid(style.end, style.contentEnd - style.end);
    const std::optional<QString> text = elementText(present);
    if (!text)
        return std::nullopt;
    QString startTag = page.mid(style.start, style.end - style.start).toString();
    if (emptyXmlElement) {
        qsizetype slash = startTag.size() - 2;
        while (slash > 0 && isBlank(startTag[slash - 1]))
            --slash;
        startTag.truncate(slash);
        startTag += QLatin1Char('>');
    }
    const HtmlAttribute *current = style.attribute(QLatin1String("media"));
    if (media && media->isEmpty() && current) {
        // The attribute goes with the blanks before it.
        qsizetype from = current->nameStart - style.start;
        while (from > 0 && isBlank(startTag[from - 1]))
            --from;
        const qsizetype to = (current->valueEnd >= 0 ? current->valueEnd : current->nameStart + current->name.size())
                             - style.start;
        startTag.remove(from, to - from);
    } else if (media && !media->isEmpty()) {
        const QString value = QLatin1Char('"') + HtmlEscape(*media) + QLatin1Char('"');
        if (current && current->valueStart >= 0)
            startTag.replace(current->valueStart - style.start, current->valueEnd - current->valueStart, value);
        else if (current)
            startTag.insert(current->nameStart - style.start + current->name.size(), QLatin1Char('=') + value);
        else
            startTag.insert(startTag.size() - (style.selfClosing && !emptyXmlElement ? 2 : 1),
                            QStringLiteral(" media=") + value);
    }
    if (emptyXmlElement) {
        const QString endTag = style.prefix.isEmpty() ? QStringLiteral("</style>")
                                                      : QStringLiteral("</%1:style>").arg(style.prefix);
        return PageSplice{style.start, style.end, startTag + *text + endTag};
    }
    return PageSplice{style.start, style.contentEnd, startTag + *text};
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

// Markup with every character the page's encoding lacks as a numeric character reference.
QString withCharacterReferences(const QString &markup, const std::function<bool(char32_t)> &held)
{
    if (!held)
        return markup;
    QString out;
    out.reserve(markup.size());
    for (qsizetype i = 0; i < markup.size(); ++i) {
        char32_t c = markup[i].unicode();
        qsizetype length = 1;
        if (markup[i].isHighSurrogate() && i + 1 < markup.size() && markup[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(markup[i], markup[i + 1]);
            length = 2;
        }
        if (c < 0x80 || QChar::isSurrogate(c) || held(c))
            out += QStringView(markup).mid(i, length);
        else
            out += QStringLiteral("&#x%1;").arg(QString::number(uint(c), 16).toUpper());
        i += length - 1;
    }
    return out;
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

// The sheet inside the commented CDATA section a page read both as HTML and as XML holds it in (our own marks
// around the whole element's text, nothing in between that ends the section); nothing for other text.
std::optional<QStringView> insideOwnSection(QStringView content)
{
    if (!content.startsWith(kCdataOpen) || !content.endsWith(kCdataClose)
        || content.size() < kCdataOpen.size() + kCdataClose.size())
        return std::nullopt;
    const QStringView inner = content.mid(kCdataOpen.size(), content.size() - kCdataOpen.size() - kCdataClose.size());
    if (inner.contains(QLatin1String("]]>")))
        return std::nullopt;
    return inner;
}

// Where each character of XML content read as text came from: the construct (a character, a reference, a place
// in a CDATA section) that gave it, and the CDATA section it stands in (-1 for none).
struct XmlTextSource {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype section = -1;
};
struct XmlCdataSection {
    qsizetype first = 0;   // its first character of the text read
    qsizetype last = 0;    // just after its last one
    qsizetype start = 0;   // "<![CDATA[" in the content
    qsizetype end = 0;     // just after "]]>"
};
struct XmlTextSources {
    std::vector<XmlTextSource> characters;
    std::vector<XmlCdataSection> sections;
};

// The text of XML content as XML reads it: references replaced, CDATA sections as they stand, comments and
// processing instructions dropped; std::nullopt for an element inside it or markup that is never closed. With
// `sources`, where each character of the text came from.
std::optional<QString> readXmlText(QStringView content, XmlTextSources *sources = nullptr)
{
    QString out;
    out.reserve(content.size());
    const auto from = [&](qsizetype start, qsizetype end, qsizetype section = -1) {
        if (sources)
            while (qsizetype(sources->characters.size()) < out.size())
                sources->characters.push_back({start, end, section});
    };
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
            const qsizetype first = out.size();
            const qsizetype section = sources ? qsizetype(sources->sections.size()) : -1;
            for (qsizetype k = i + 9; k < end; ++k) {
                out += content[k];
                from(k, k + 1, section);
            }
            if (sources)
                sources->sections.push_back({first, out.size(), i, end + 3});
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
                from(i, i + 1);
                ++i;
                continue;
            }
            from(i, semicolon + 1);
            i = semicolon + 1;
        } else {
            out += content[i];
            from(i, i + 1);
            ++i;
        }
    }
    return out;
}

// The text of an element read with its CDATA sections' marks taken off, and where each of its characters stood.
struct SectionedText {
    QString text;
    XmlTextSources sources;
};

// A change of a text read from an element's present text, written back so that whatever stands for the part that
// did not change stays as written: characters, references and comments around the change, and a CDATA section
// the change falls in, which stays a section (the changed text written into it raw). `outside` writes changed
// text that stands outside every section, `inside` text that goes into one, each given the stretch [from, to) of
// the new sheet and the stretch [at, until) of the present text it replaces; std::nullopt from either gives up
// the keeping.
struct KeptWriters {
    using Writer = std::function<std::optional<QString>(qsizetype from, qsizetype to, qsizetype at, qsizetype until)>;
    Writer outside;
    Writer inside;
};
std::optional<QString> keptText(const QString &css, QStringView present, const SectionedText &old,
                                const KeptWriters &write)
{
    const QString &was = old.text;
    const XmlTextSources &sources = old.sources;
    const qsizetype oldSize = was.size(), newSize = css.size();
    qsizetype p = 0;
    while (p < oldSize && p < newSize && was[p] == css[p])
        ++p;
    qsizetype s = 0;
    while (s < oldSize - p && s < newSize - p && was[oldSize - 1 - s] == css[newSize - 1 - s])
        ++s;
    if (p > 0 && css[p - 1].isHighSurrogate())
        --p;
    qsizetype j = oldSize - s; // the first character of the unchanged end, in the old text
    if (j < oldSize && was[j].isLowSurrogate())
        ++j;
    // The change runs from the end of the last character kept at the beginning to the start of the first kept at
    // the end. Where it takes the first or the last characters, it runs from the first one's start or to the last
    // one's end: comments and section marks before and after the text stay (a whole other sheet goes into the
    // section the old one stood in, never before it with a stub of the section left after it). Text only added at
    // the end goes after everything; an empty text takes it into its first section, where it has one.
    const qsizetype firstSection = sources.sections.empty() ? present.size() : sources.sections.front().start + 9;
    const qsizetype keptEnd = oldSize - j;
    // Comments between the kept beginning and the change stay with the beginning.
    qsizetype a = p > 0 ? sources.characters[size_t(p - 1)].end
                        : oldSize > 0 ? sources.characters.front().start : firstSection;
    qsizetype b = present.size();
    if (j < oldSize)
        b = sources.characters[size_t(j)].start;
    else if (oldSize == 0)
        b = firstSection;
    else if (p < oldSize)
        b = sources.characters.back().end;
    if (p == j)
        a = b;
    // A place between a section's marks is inside it.
    const auto inSection = [&](qsizetype at) {
        for (const XmlCdataSection &section : sources.sections)
            if (section.start + 9 <= at && at <= section.end - 3)
                return true;
        return false;
    };
    const bool startsInside = inSection(a), endsInside = inSection(b);
    // A change that reaches into a section, or takes in a section's marks, is written into a section: the one it
    // reaches, or one of its own in place of those it takes. Only a change wholly outside every section is XML text.
    bool takesMarks = false;
    for (const XmlCdataSection &section : sources.sections)
        takesMarks = takesMarks || (a <= section.start && section.start < b) || (a < section.end && section.end <= b);
    const qsizetype to = newSize - keptEnd;
    const bool intoSection = startsInside || endsInside || (takesMarks && to > p);
    const std::optional<QString> changed = intoSection ? write.inside(p, to, a, b) : write.outside(p, to, a, b);
    if (!changed)
        return std::nullopt;
    QString out = present.left(a).toString();
    if (intoSection && !startsInside)
        out += QLatin1String("<![CDATA[");
    out += *changed;
    if (intoSection && !endsInside)
        out += QLatin1String("]]>");
    return out + present.mid(b).toString();
}

// Text XML reads as it stands inside a CDATA section: every "]]>" split across two sections.
std::optional<QString> xmlSectionText(const QString &text, QString *problem)
{
    if (!xmlText(text, {}, problem))
        return std::nullopt;
    return QString(text).replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
}

// Why a character the page's encoding lacks cannot be written where it stands.
QString noEscapeInComment(char32_t c, const QString &encodingName)
{
    return QStringLiteral("a comment of the style sheet holds the character %1 (%2), which the page's encoding "
                          "(%3) lacks and which no escape can stand for in a comment")
        .arg(QString::fromUcs4(&c, 1), characterName(c), encodingName);
}

// The stretch [from, to) of the sheet with every character the page's encoding lacks as a CSS escape; refused,
// with the reason, when one stands in a comment.
std::optional<QString> escapedStretch(const QString &css, qsizetype from, qsizetype to,
                                      const std::function<bool(char32_t)> &held, QString *problem,
                                      const QString &encodingName = QString())
{
    char32_t inComment = 0;
    std::optional<QString> escaped = EscapeUnheldCharacters(css, from, to, held, &inComment);
    if (!escaped && problem)
        *problem = noEscapeInComment(inComment, encodingName);
    return escaped;
}

// XML text for the sheet that keeps, of the element's present text, whatever stands for the part of the sheet that
// did not change: its references as written ("&rarr;" of a page whose document type names it, "&#169;"), its
// comments and its CDATA sections. Only the stretch that changed is written anew: outside a section as XML text
// (a character the page's encoding lacks as a character reference), inside one as it stands (such a character as
// a CSS escape, as no reference is read there).
std::optional<QString> keptXmlText(const QString &css, QStringView present,
                                   const std::function<bool(char32_t)> &held, QString *problem)
{
    SectionedText old;
    const std::optional<QString> read = readXmlText(present, &old.sources);
    if (!read || present.isEmpty())
        return xmlText(css, held, problem);
    if (*read == css)
        return present.toString();
    old.text = *read;
    QString why;
    QString expected = css; // what XML is to read: the sheet, with the escapes written into a section
    const std::optional<QString> kept = keptText(
        css, present, old,
        {[&](qsizetype from, qsizetype to, qsizetype, qsizetype) { return xmlText(css.mid(from, to - from), held, &why); },
         [&](qsizetype from, qsizetype to, qsizetype, qsizetype) -> std::optional<QString> {
             const std::optional<QString> escaped = escapedStretch(css, from, to, held, &why);
             if (!escaped)
                 return std::nullopt;
             expected = css.left(from) + *escaped + css.mid(to);
             return xmlSectionText(*escaped, &why);
         }});
    // What XML reads must be the sheet; where keeping cannot give that (a character the encoding lacks in a
    // comment inside a section, which only a reference outside one can stand for), the sheet is written anew whole.
    if (kept) {
        const std::optional<QString> again = readXmlText(*kept);
        if (again && *again == expected)
            return kept;
    }
    return xmlText(css, held, problem);
}

// Where XML markup stands in content an HTML reading takes as text: comments, CDATA sections, processing
// instructions and references, each as [start, end).
std::vector<std::pair<qsizetype, qsizetype>> xmlMarkupSpans(QStringView content)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QStringView rest = content.mid(i);
        QLatin1String end;
        if (rest.startsWith(QLatin1String("<![CDATA[")))
            end = QLatin1String("]]>");
        else if (rest.startsWith(QLatin1String("<!--")))
            end = QLatin1String("-->");
        else if (rest.startsWith(QLatin1String("<?")))
            end = QLatin1String("?>");
        else if (content[i] == u'&')
            end = QLatin1String(";");
        else
            continue;
        const qsizetype at = content.indexOf(end, i + 1);
        const qsizetype stop = at < 0 ? content.size() : at + end.size();
        spans.emplace_back(i, stop);
        i = stop - 1;
    }
    return spans;
}

// The sheet of an element's text in a page read both as HTML and as XML, with the marks of each CDATA section
// written bare (not inside a CSS comment, as our own are) taken off: XML reads them as marks, and so does the
// window. std::nullopt for text without such a section, or with one never closed.
std::optional<SectionedText> readBareSections(QStringView content)
{
    SectionedText read;
    const qsizetype size = content.size();
    read.text.reserve(size);
    CssTokenizer tokens(content);
    qsizetype copied = 0; // the text up to here is in read.text
    const auto copyTo = [&](qsizetype end, qsizetype section) {
        for (; copied < end; ++copied) {
            read.text += content[copied];
            read.sources.characters.push_back({copied, copied + 1, section});
        }
    };
    for (CssToken token = tokens.next(); !token.is(CssTokenType::End); token = tokens.next()) {
        if (!token.isDelim(u'<') || !content.sliced(token.start).startsWith(QLatin1String("<![CDATA[")))
            continue;
        const qsizetype close = content.indexOf(QLatin1String("]]>"), token.start + 9);
        if (close < 0)
            return std::nullopt;
        copyTo(token.start, -1);
        const qsizetype first = read.text.size();
        copied = token.start + 9;
        copyTo(close, qsizetype(read.sources.sections.size()));
        read.sources.sections.push_back({first, read.text.size(), token.start, close + 3});
        copied = close + 3;
        tokens.setPosition(copied);
    }
    if (read.sources.sections.empty())
        return std::nullopt;
    copyTo(size, -1);
    return read;
}

// Text for the sheet in a page that both an HTML and an XML parser read (an .html page declared as XHTML), keeping
// of the element's present text whatever stands for the part of the sheet that did not change: its references and
// comments as they stood (a browser opening the file reads them as text, and so does the window). Only the stretch
// that changed is written anew, and only where both parsers read it as the same text; else the whole sheet goes
// into a commented CDATA section, as a new element's does.
std::optional<QString> keptHtmlAndXmlText(const QString &css, QStringView present, QString *problem)
{
    const auto whole = [&] { return StyleElementText(css, StyleTextForm::HtmlAndXml, {}, problem); };
    if (present.isEmpty())
        return whole();
    // The sheet a browser reads: the text as it stands, or the inside of our own marks.
    const std::optional<QStringView> section = insideOwnSection(present);
    const bool marked = section.has_value();
    if (!marked) {
        if (const std::optional<SectionedText> old = readBareSections(present)) {
            if (old->text == css)
                return present.toString();
            // A change inside a section is written into it as it stands, a "]]>" of it as "]]\>" and "</style" as
            // "<\/style" (the same to CSS); one outside every section only where both parsers read it alike.
            QString expected = css;
            const std::optional<QString> kept = keptText(
                css, present, *old,
                {[&](qsizetype from, qsizetype to, qsizetype at, qsizetype until) -> std::optional<QString> {
                     const QString changed = css.mid(from, to - from);
                     if (changed.contains(u'&') || changed.contains(u'<') || changed.contains(QLatin1String("]]>")))
                         return std::nullopt;
                     for (const auto &[start, end] : xmlMarkupSpans(present))
                         if ((at < end && until > start) || (start < at && at < end))
                             return std::nullopt;
                     return changed;
                 },
                 [&](qsizetype from, qsizetype to, qsizetype, qsizetype) -> std::optional<QString> {
                     QString changed = EscapeStyleEnd(css.mid(from, to - from));
                     changed.replace(QLatin1String("]]>"), QLatin1String("]]\\>"));
                     if (!xmlText(changed, {}, nullptr))
                         return std::nullopt;
                     expected = css.left(from) + changed + css.mid(to);
                     return changed;
                 }});
            if (kept && readXmlText(*kept)) {
                const std::optional<SectionedText> again = readBareSections(*kept);
                if (again && again->text == expected
                    && kept->count(QLatin1String("</style"), Qt::CaseInsensitive)
                           == present.count(QLatin1String("</style"), Qt::CaseInsensitive))
                    return kept;
            }
            return whole();
        }
    }
    const QStringView inner = section.value_or(present);
    if (inner == css)
        return present.toString();
    const qsizetype oldSize = inner.size(), newSize = css.size();
    qsizetype p = 0;
    while (p < oldSize && p < newSize && inner[p] == css[p])
        ++p;
    qsizetype s = 0;
    while (s < oldSize - p && s < newSize - p && inner[oldSize - 1 - s] == css[newSize - 1 - s])
        ++s;
    if (p > 0 && css[p - 1].isHighSurrogate())
        --p;
    if (s > 0 && css[newSize - s].isLowSurrogate())
        --s;
    const QString changed = css.mid(p, newSize - s - p);
    const QString newInner = inner.left(p).toString() + changed + inner.right(s).toString();
    // Neither parser may read an end of the element, or XML an end of a section, that was not there before.
    const auto count = [](QStringView text, QLatin1String what, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        return text.count(what, cs);
    };
    if (count(newInner, QLatin1String("</style"), Qt::CaseInsensitive)
            != count(inner, QLatin1String("</style"), Qt::CaseInsensitive)
        || count(newInner, QLatin1String("]]>")) != count(inner, QLatin1String("]]>"))
        || !xmlText(changed, {}, nullptr))
        return whole();
    if (!marked) {
        // Outside a section XML reads "&" and "<" as markup: the change must hold neither and touch no markup
        // that stands there.
        if (changed.contains(u'&') || changed.contains(u'<') || !readXmlText(present))
            return whole();
        const qsizetype a = p, b = oldSize - s;
        for (const auto &[start, end] : xmlMarkupSpans(present)) {
            if ((a < end && b > start) || (start < a && a < end))
                return whole();
        }
    }
    return marked ? kCdataOpen + newInner + kCdataClose : newInner;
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
// Whether a writer takes only pages (IsPageFile): Link and Embed write into files chosen as pages, which a path
// typed into a chooser or a file found in a folder may not be; the window's save writes into the page it opened.
enum class PageTest { OnlyPages, AsOpened };

PageUpdate placeInPage(const QString &pagePath, QString *problem,
                       const std::function<std::optional<PageSplice>(const PageText &page, QString *why)> &place,
                       PageTest test = PageTest::AsOpened)
{
    const QByteArray bytes = readBytes(pagePath);
    if (bytes.isEmpty())
        return leftAlone(PageUpdate::EmptyPage, problem, QStringLiteral("the page is empty"));
    if (test == PageTest::OnlyPages) {
        if (const QString why = NotAPageBecause(pagePath); !why.isEmpty())
            return leftAlone(PageUpdate::NotAPage, problem, why);
    }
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
    ForEachHtmlToken(
        page,
        [&](const HtmlToken &token) {
            if (token.kind != HtmlToken::StartTag)
                return true;
            // Read as XML, a prefix that stands for the XHTML namespace is off the name already.
            xhtml = token.name == QLatin1String("html")
                    && (!token.prefix.isEmpty()
                        || token.value(QLatin1String("xmlns")).trimmed()
                               == QLatin1String("http://www.w3.org/1999/xhtml"));
            return false;
        },
        MarkupReading::Xml);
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
        if (const std::optional<QStringView> inner = insideOwnSection(content))
            return inner->toString();
        // Sections written bare: their marks are marks, as XML reads them.
        if (const std::optional<SectionedText> read = readBareSections(content))
            return read->text;
        return content.toString();
    }
    return content.toString();
}

bool PlaceLinkElement(QString &page, const QString &element, const LinkedAddressTest &isOwnLink,
                      const QString &newHref, OwnLink own, const QString &pagePath)
{
    const auto splice = linkSplice(page, [&](const QString &) { return element; }, isOwnLink, newHref,
                                   readingOf(StyleTextFormOf(pagePath, page)), own);
    if (splice)
        apply(page, *splice);
    return splice.has_value();
}

QString WithLinkAddresses(const QString &page, const QString &pagePath,
                          const std::function<QString(const QString &file)> &newAddress)
{
    const PageMarks marks = markPage(page, readingOf(StyleTextFormOf(pagePath, page)));
    QString out = page;
    // Last first, so that the places of the links before stay where they were found.
    for (auto token = marks.links.crbegin(); token != marks.links.crend(); ++token) {
        if (token->cutShort || !token->attribute(QLatin1String("href")))
            continue;
        const QString file = ResolvePageAddress(pagePath, marks.base, token->value(QLatin1String("href")));
        if (!QFileInfo(file).isFile())
            continue;
        const QString address = newAddress(file);
        if (!address.isEmpty())
            apply(out, hrefSplice(page, *token, address));
    }
    return out;
}

bool PlaceStyleSheet(QString &page, const QString &styleSheetText, const QString &media)
{
    const QString text = *StyleElementText(styleSheetText, StyleTextForm::Html);
    const auto splice = styleSplice(
        page, [&](QStringView) { return text; }, media.isEmpty() ? std::nullopt : std::optional<QString>(media),
        [&](const QString &css) { return styleElement(css, media) + QStringLiteral("  "); });
    if (splice)
        apply(page, *splice);
    return splice.has_value();
}

bool PlaceStyleSheetAs(QString &page, const QString &styleSheetText,
                       const std::function<QString(const QString &css)> &newElement)
{
    const auto splice = styleSplice(page, [&](QStringView) { return styleSheetText; }, std::nullopt, newElement);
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

// Where a page's addresses are read from: the page's real place. A page reached through a link to it (or
// through a linked folder) is the file at the end of the links, and its addresses resolve from there when it is
// opened as itself; the sheet is then named from its real place too, so that the two are seen alike.
std::pair<QString, QString> realPlaces(const QString &pagePath, const QString &styleSheetPath)
{
    const QString realPage = CanonicalPathOf(pagePath);
    if (realPage.isEmpty() || realPage == QDir::cleanPath(AbsolutePathAsGiven(pagePath)))
        return {pagePath, styleSheetPath};
    const QString realSheet = CanonicalPathOf(styleSheetPath);
    return {realPage, realSheet.isEmpty() ? styleSheetPath : realSheet};
}

PageUpdate linkInto(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                    const HtmlAttributes &attributes, bool absolute, ExistingLink existing, QString *problem)
{
    bool kept = false;
    std::optional<HtmlAttributes> chosen;
    if (existing == ExistingLink::TakesTheChoice)
        chosen = HtmlAttributes{{QStringLiteral("rel"), rel}} + attributes;
    // Named copies, not a structured binding: a lambda may not take one in every compiler this builds with.
    const auto places = realPlaces(pagePath, styleSheetPath);
    const auto &page = places.first;
    const auto &sheet = places.second;
    const PageUpdate update = placeInPage(pagePath, problem, [&](const PageText &text, QString *) {
        auto splice = linkSplice(
            text.text,
            [&](const QString &base) {
                return MakeLinkElement(rel, addressFor(page, base, sheet, absolute), attributes);
            },
            [&](const QString &address, const QString &base) {
                return AddressNamesFile(page, address, sheet, base);
            },
            QString(), readingOf(StyleTextFormOf(pagePath, text.text)), OwnLink::Kept, chosen);
        // Only a link the page has already is kept without a change.
        kept = splice && !splice->changes();
        // A character of a title the page's encoding lacks goes in as a character reference, which an attribute
        // reads as that character.
        if (splice && splice->changes())
            splice->text = withCharacterReferences(splice->text, heldBy(text));
        return splice;
    }, absolute ? PageTest::AsOpened : PageTest::OnlyPages);
    return update == PageUpdate::Written && kept ? PageUpdate::AlreadyLinked : update;
}
} // namespace

PageUpdate LinkStyleSheetToPage(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                const HtmlAttributes &attributes, QString *problem, ExistingLink existing)
{
    return linkInto(pagePath, styleSheetPath, rel, attributes, false, existing, problem);
}

PageUpdate LinkStyleSheetToPageAbsolute(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                        const HtmlAttributes &attributes, QString *problem)
{
    return linkInto(pagePath, styleSheetPath, rel, attributes, true, ExistingLink::Kept, problem);
}

namespace {
// Every writer of a sheet into a page's style element comes here: the sheet becomes the element's text as the
// page's parser reads it back.
PageUpdate writeStyleText(const QString &pagePath, const QString &styleSheetText, const std::optional<QString> &media,
                          const std::function<QString(const QString &elementText, LineEnding)> &newElement,
                          QString *problem, PageTest test)
{
    return placeInPage(pagePath, problem, [&](const PageText &page, QString *why) -> std::optional<PageSplice> {
        const StyleTextForm form = StyleTextFormOf(pagePath, page.text);
        const std::function<bool(char32_t)> held = heldBy(page);
        QString css = ConvertLineBreaks(styleSheetText, page.lineEnding);
        // A character the page's encoding lacks is written as CSS says it in a string or a name, as an escape;
        // an XML page says it as a reference where that is read (outside a CDATA section).
        if (form != StyleTextForm::Xml) {
            const std::optional<QString> escaped = escapedStretch(css, 0, css.size(), held, why, page.encodingName);
            if (!escaped)
                return std::nullopt;
            css = *escaped;
        }
        return styleSplice(
            page.text,
            [&](QStringView present) {
                // An XML page keeps what stands for the part of the sheet that did not change.
                if (form == StyleTextForm::Xml)
                    return keptXmlText(css, present, held, why);
                if (form == StyleTextForm::HtmlAndXml)
                    return keptHtmlAndXmlText(css, present, why);
                return StyleElementText(css, form, held, why);
            },
            media, [&](const QString &elementText) { return newElement(elementText, page.lineEnding); }, form);
    }, test);
}
} // namespace

PageUpdate EmbedStyleSheetInPage(const QString &pagePath, const QString &styleSheetText, const QString &media,
                                 QString *problem)
{
    // The element's media follow the choice made: none chosen, it applies to every medium.
    return writeStyleText(pagePath, styleSheetText, std::optional<QString>(media),
                          [&](const QString &elementText, LineEnding) {
                              return styleElement(elementText, media) + QStringLiteral("  ");
                          },
                          problem, PageTest::OnlyPages);
}

PageUpdate WriteStyleSheetIntoPage(const QString &pagePath, const QString &styleSheetText,
                                   const std::function<QString(const QString &css, LineEnding)> &newElement,
                                   QString *problem)
{
    return writeStyleText(pagePath, styleSheetText, std::nullopt, newElement, problem, PageTest::AsOpened);
}

QString ReadPageStyleSheet(const QString &pagePath)
{
    const QString page = ReadPageText(pagePath);
    const auto span = PageStyleSheetSpan(page, pagePath);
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
    const PageMarks marks = markPage(page, readingOf(StyleTextFormOf(pagePath, page)));
    for (const HtmlToken &token : marks.links) {
        if (HasHtmlWord(token.value(QLatin1String("rel")), QLatin1String("alternate")))
            continue;
        const QString address = token.value(QLatin1String("href"));
        if (!address.trimmed().isEmpty())
            return ResolvePageAddress(pagePath, marks.base, address);
    }
    return QString();
}

QString WithPageStyleSheets(const QString &page, const QString &pagePath,
                            const std::function<QString(const QString &css, const QString &base)> &newSheet)
{
    const StyleTextForm form = StyleTextFormOf(pagePath, page);
    QString base;
    QList<HtmlToken> styles;
    int inert = 0;
    ForEachHtmlToken(page, [&](const HtmlToken &token) {
        if (token.isStartTag(QLatin1String("template")) && !token.selfClosing)
            ++inert;
        else if (token.isEndTag(QLatin1String("template")))
            inert = qMax(0, inert - 1);
        else if (inert == 0 && token.isStartTag(QLatin1String("base")) && base.isEmpty())
            base = token.value(QLatin1String("href")).trimmed();
        else if (inert == 0 && isCssStyleElement(token) && token.contentClosed && !token.cutShort)
            styles << token;
        return true;
    }, readingOf(form));
    QString out = page;
    for (auto style = styles.crbegin(); style != styles.crend(); ++style) {
        const QStringView content = QStringView(page).mid(style->end, style->contentEnd - style->end);
        const std::optional<QString> css = StyleSheetOfElementText(content, form);
        if (!css)
            continue;
        const QString changed = newSheet(*css, base);
        if (changed == *css)
            continue;
        if (const std::optional<QString> text = StyleElementText(changed, form))
            apply(out, PageSplice{style->end, style->contentEnd, *text});
    }
    return out;
}

QString WithSelfWidened(const QString &page, const QString &pagePath, const QString &sources)
{
    QList<HtmlToken> policies;
    ForEachHtmlToken(page, [&](const HtmlToken &token) {
        if (token.isStartTag(QLatin1String("meta")) && token.attribute(QLatin1String("content"))
            && token.value(QLatin1String("http-equiv")).trimmed().compare(QLatin1String("content-security-policy"),
                                                                          Qt::CaseInsensitive) == 0)
            policies << token;
        return true;
    }, readingOf(StyleTextFormOf(pagePath, page)));
    QString out = page;
    static const QRegularExpression blanks(QStringLiteral("[ \t\n\r\f]+"));
    for (auto policy = policies.crbegin(); policy != policies.crend(); ++policy) {
        QStringList directives = policy->value(QLatin1String("content")).split(u';');
        bool widened = false;
        for (QString &directive : directives) {
            const QStringList words = directive.split(blanks, Qt::SkipEmptyParts);
            if (words.size() < 2 || !words.mid(1).contains(QLatin1String("'self'"), Qt::CaseInsensitive))
                continue;
            directive = words.join(QLatin1Char(' ')) + QLatin1Char(' ') + sources;
            widened = true;
        }
        if (widened)
            apply(out, attributeSplice(page, *policy, QLatin1String("content"), directives.join(QLatin1String("; "))));
    }
    return out;
}

QString PageTextForCopyElsewhere(const QString &page, const QString &pagePath, const QString &copyPath)
{
    const bool xml = StyleTextFormOf(pagePath, page) != StyleTextForm::Html;
    std::optional<HtmlToken> base, head, html, doctype;
    QList<HtmlToken> inPage;
    int inert = 0;
    bool first = true;
    ForEachHtmlToken(page, [&](const HtmlToken &token) {
        if (first && token.kind == HtmlToken::Comment
            && page.mid(token.start, 9).compare(QLatin1String("<!doctype"), Qt::CaseInsensitive) == 0)
            doctype = token;
        first = false;
        if (token.isStartTag(QLatin1String("template")) && !token.selfClosing) {
            ++inert;
            return true;
        }
        if (token.isEndTag(QLatin1String("template"))) {
            inert = qMax(0, inert - 1);
            return true;
        }
        if (inert > 0 || token.kind != HtmlToken::StartTag || token.cutShort)
            return true;
        if (token.name == QLatin1String("base") && token.attribute(QLatin1String("href")) && !base)
            base = token;
        else if (token.name == QLatin1String("head") && !head)
            head = token;
        else if (token.name == QLatin1String("html") && !html)
            html = token;
        else if ((token.name == QLatin1String("a") || token.name == QLatin1String("area"))
                 && token.value(QLatin1String("href")).trimmed().startsWith(u'#'))
            inPage << token;
        return true;
    }, xml ? MarkupReading::Xml : MarkupReading::Html);

    const QUrl pageUrl = FileUrlFromPath(pagePath);
    QString out = page;
    if (base) {
        // The page's own base, the first that names an address, sets the copy's: where it is relative, it is
        // taken from the page's place.
        const QString href = base->value(QLatin1String("href")).trimmed();
        const QUrl address(href);
        if (address.isRelative())
            apply(out, hrefSplice(page, *base, pageUrl.resolved(address).toString(QUrl::FullyEncoded)));
        return out;
    }
    qsizetype at = head ? head->end : -1;
    if (at < 0 && !xml)
        at = html ? html->end : doctype ? doctype->end : 0;
    // Outside the root element (or before the XML declaration) it would make an XHTML page no XML at all.
    if (at < 0)
        return page;
    // Well-formed for the XML parser of an XHTML page too: closed, an "&" of the address written as one, and
    // with the prefix its head is written with.
    const QString folder = FileUrlFromPath(GetParentPath(pagePath) + QLatin1Char('/')).toString(QUrl::FullyEncoded);
    const QString prefix = head && !head->prefix.isEmpty() ? head->prefix + QLatin1Char(':') : QString();
    const QString element = QLatin1Char('<') + prefix + QStringLiteral("base href=\"") + HtmlEscape(folder)
                            + (xml ? QStringLiteral("\"/>") : QStringLiteral("\">"));
    // The in-page links go to the copy's own places: taken from the base, "#top" would lead to the page's folder.
    const QString copyUrl = FileUrlFromPath(copyPath).toString(QUrl::FullyEncoded);
    for (auto link = inPage.crbegin(); link != inPage.crend(); ++link)
        if (link->start > at)
            apply(out, hrefSplice(page, *link, copyUrl + link->value(QLatin1String("href")).trimmed()));
    out.insert(at, element);
    for (auto link = inPage.crbegin(); link != inPage.crend(); ++link)
        if (link->start < at)
            apply(out, hrefSplice(page, *link, copyUrl + link->value(QLatin1String("href")).trimmed()));
    return out;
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

const QStringList &PageExtensions()
{
    static const QStringList extensions = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml"),
                                           QStringLiteral("xht"), QStringLiteral("shtml")};
    return extensions;
}

QString PageFilePatterns()
{
    QStringList patterns;
    for (const QString &extension : PageExtensions())
        patterns << QStringLiteral("*.") + extension;
    return patterns.join(QStringLiteral("; "));
}

QString NotAPageBecause(const QString &path)
{
    if (HasTempFileName(path))
        return QStringLiteral("it is a copy Quenlith makes of a page to preview it, not the page itself");
    if (IsPageFile(path))
        return QString();
    return QStringLiteral("it is not an HTML page (a page is a file named %1 that begins with a page's markup)")
        .arg(PageFilePatterns().replace(QLatin1String("; "), QLatin1String(", ")));
}

bool IsPageFile(const QString &path)
{
    if (!PageExtensions().contains(GetExtensionName(path).toLower()) || !IsRegularFile(path) || HasTempFileName(path))
        return false;
    QFile file;
    if (!OpenFileForReading(path, &file) || file.isSequential())
        return false;
    // A page in UTF-16 holds its markup in two bytes a character: it is looked for in the text. An XHTML page may
    // write its elements with a prefix ("<h:html").
    static const QRegularExpression markup(QStringLiteral("<([A-Za-z_][A-Za-z0-9_.-]*:)?(html|head|body)\\b|<!doctype"),
                                           QRegularExpression::CaseInsensitiveOption);
    return markup.match(PageStartText(file.read(kHtmlTestHead))).hasMatch();
}

QString ExtractStyleElement(const QString &html)
{
    const std::optional<HtmlToken> style = markPage(html, readingOf(StyleTextFormOf(QString(), html))).style;
    if (style && style->selfClosing && !style->cutShort && style->contentEnd < 0)
        return html.mid(style->start, style->end - style->start); // an empty XML element
    if (!style || !style->contentClosed)
        return QString();
    const qsizetype endTagClose = html.indexOf(QLatin1Char('>'), style->contentEnd);
    return endTagClose < 0 ? QString() : html.mid(style->start, endTagClose + 1 - style->start);
}

QString ExtractEmbeddedStyleSheet(const QString &text)
{
    if (!IsHTMLText(text))
        return text;
    const std::optional<HtmlToken> style = markPage(text, readingOf(StyleTextFormOf(QString(), text))).style;
    if (!style || !style->contentClosed)
        return QString();
    return text.mid(style->end, style->contentEnd - style->end);
}

std::optional<std::pair<qsizetype, qsizetype>> PageStyleSheetSpan(QStringView page, const QString &pagePath)
{
    const std::optional<HtmlToken> style = markPage(page, readingOf(StyleTextFormOf(pagePath, page))).style;
    // An empty XML element ("<style/>") holds an empty sheet where its content would begin.
    if (style && style->selfClosing && !style->cutShort && style->contentEnd < 0)
        return std::make_pair(style->end, style->end);
    if (!style || !style->contentClosed || style->cutShort)
        return std::nullopt;
    return std::make_pair(style->end, style->contentEnd);
}
