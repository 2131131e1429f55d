#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// The markup of an HTML page as a browser's tokenizer sees it, with the offset of every piece in the text, so
// that a page can be changed at exactly one element and nowhere else.
//
// It follows HTML's tokenization where a plain text search goes wrong: comments (conditional comments are
// comments too; "<![if !IE]>" is a bogus comment whose content is live), DOCTYPE and other bogus comments,
// quoted attribute values (which may hold ">" and "<"), and the raw text of script, style, title, textarea and
// the like, which holds no markup ("</head>" in a script's string is text). Script text follows the escape
// rules ("<!--" ... "<script>" ... "-->"). Text and character references are not tokenized.
//
// A page read as XML (an XHTML page) is tokenized as XML reads it: "<style/>" is an empty element, no element's
// text is raw (its end tag is the first one of its name outside comments and CDATA sections, which are tokens of
// their own), and a prefixed name is read by its namespace: "<h:style>" is a style element when "h" stands for
// the XHTML namespace, and any other prefixed name keeps its prefix (so "<svg:style>" is no style element).
//
// One difference: a start or end tag whose ">" is missing, so that its attributes run into the next "<"
// (`<link href=a.css` before `</head>`), ends at that "<" here and is marked cut short; the markup after it is
// read as markup. A browser takes it on to the next ">" (`swallowedUntil`): whatever is placed between the two
// would be swallowed too. A tag cut off by the end of the page is dropped, as in a browser.

struct HtmlAttribute {
    QString name;               // in lower case
    QString value;              // as written, quotes removed, character references not replaced (see below)
    qsizetype nameStart = -1;
    qsizetype valueStart = -1;  // the opening quote of a quoted value, else its first character; -1: no value
    qsizetype valueEnd = -1;    // just after the closing quote or the last character
};

struct HtmlToken {
    enum Kind { StartTag, EndTag, Comment };
    Kind kind = Comment;
    QString name;                       // tags only, in lower case
    QString prefix;                     // read as XML: the prefix the tag is written with ("h" of "<h:style>")
    QList<HtmlAttribute> attributes;    // a repeated attribute counts once (the first), as in a browser
    qsizetype start = 0;                // the "<"
    qsizetype end = 0;                  // just after the ">" (at the "<" it ran into when cut short)
    bool selfClosing = false;
    bool cutShort = false;
    qsizetype swallowedUntil = -1;      // cut short: where a browser ends it
    // A start tag of raw text (script, style, title...): its text runs from `end` to `contentEnd`, where the
    // end tag starts; `contentClosed` is false when no end tag comes and the text runs to the end of the page.
    qsizetype contentEnd = -1;
    bool contentClosed = false;

    bool isStartTag(QLatin1String tagName) const { return kind == StartTag && name == tagName; }
    bool isEndTag(QLatin1String tagName) const { return kind == EndTag && name == tagName; }
    const HtmlAttribute *attribute(QLatin1String attributeName) const;
    // The attribute's value as a browser reads it (character references replaced), "" when it is missing.
    QString value(QLatin1String attributeName) const;
};

enum class MarkupReading { Html, Xml };

// The tags and comments of the text, in order.
QList<HtmlToken> TokenizeHtml(QStringView page, MarkupReading reading = MarkupReading::Html);
// The same, one token at a time without keeping them (a page of many megabytes holds millions); the visitor
// answers false to stop there.
using HtmlTokenVisitor = std::function<bool(const HtmlToken &token)>;
void ForEachHtmlToken(QStringView page, const HtmlTokenVisitor &visit,
                      MarkupReading reading = MarkupReading::Html);

// An attribute value with its character references replaced ("s&#46;css" is "s.css"): numeric ones, and the
// named ones addresses and labels use.
QString DecodeCharacterReferences(const QString &value);

// Whether a blank-separated list (such as rel) holds the word, in any case.
bool HasHtmlWord(const QString &list, QLatin1String word);
