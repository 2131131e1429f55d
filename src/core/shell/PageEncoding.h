#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "shell/TextFiles.h"

// The encoding of an HTML page as a browser decides it, for changing a page without spoiling its other bytes.
//
// A byte-order mark decides first, and so does an XML declaration written in UTF-16 without one (its bytes
// "<\0?\0x\0" tell the byte order). An XHTML page (read by a browser's XML parser) is then read in the encoding
// its XML declaration names (`<?xml version="1.0" encoding="ISO-8859-2"?>`); any page then in the charset it
// declares in a meta element of its head (`<meta charset=...>` or the http-equiv Content-Type form; not inside a
// comment), and an HTML page that declares none there in its XML declaration's; a page that declares none at all
// is read as UTF-8 when its bytes are valid UTF-8, else as Windows-1252. A label means what it means to a browser
// (EncodingForLabel): ISO-8859-1 and US-ASCII are Windows-1252, gb2312 is GBK, UTF-16 read from bytes is UTF-8;
// any encoding but UTF-8 and Windows-1252 (Shift_JIS, KOI8-R, EUC-KR...) goes through the system's converters.
//
// A page is only taken when its bytes come back unchanged from reading and writing them again: a page that
// says UTF-8 and holds a byte that is not, or bytes its encoding does not define, is refused with the reason,
// so a change never passes its other bytes through a wrong encoding.

struct PageText {
    QString text;
    QString encodingName; // as the messages name it: "UTF-8", "Windows-1252", "Shift_JIS"...
    LineEnding lineEnding = LineEnding::LF;

    // How to write it back: one of ours, or a converter's name.
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray converter;
};

// Which parser a browser reads the page with: XHTML by the file's extension (.xhtml, .xht), else HTML.
enum class PageSyntax { Html, Xhtml };
PageSyntax PageSyntaxOf(const QString &path);

// The page's text; false, with the reason in words that complete "the page was left alone: ...", when its
// bytes cannot be read and written back whole.
bool DecodePage(const QByteArray &bytes, PageText *page, QString *problem = nullptr,
                PageSyntax syntax = PageSyntax::Html);
// The charset label the XML declaration the bytes begin with names ("" for none).
QString XmlDeclarationCharset(const QByteArray &bytes);
// The beginning of a page as text, for looking at its markup: read by its byte-order mark (UTF-16 too), else
// byte by byte, which keeps the ASCII of every encoding a page may declare.
QString PageStartText(const QByteArray &bytes);

// A page the program writes itself, saying that it is UTF-8: a meta element right after the head's start tag,
// where a browser looks first, unless the page declares a charset already (or has no head tag).
QString WithUtf8Declared(const QString &html);
// Its bytes for a browser to show: UTF-8 with that declaration, or with a byte-order mark where the page has no
// head to declare it in or declares another encoding.
QByteArray Utf8PageBytes(const QString &html);
// The bytes of a changed text in the page's encoding; std::nullopt, with the reason, when a character of it has
// no place in that encoding.
std::optional<QByteArray> EncodePage(const PageText &page, const QString &text, QString *problem = nullptr);

// The encoding a browser uses for a charset label (WHATWG labels); false for a label it does not know.
bool EncodingForLabel(const QString &label, TextEncoding *encoding, QByteArray *converter, QString *name);

// The charset a page declares, as written ("" for none): the first meta element of the head (before "</head>",
// "<body>" or the first element that only a body holds; not inside a comment or a template) whose label
// names an encoding a browser knows, however far into the page the head runs.
QString DeclaredCharset(const QByteArray &bytes);
