#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "shell/PageEncoding.h"

// Publishing a style sheet into HTML pages (a link element or a style element) and reading it back. Elements are
// found by the page's markup as a browser reads it (shell/HtmlTokens.h): a link or "</head>" inside a comment, a
// "<style" inside a script's string and a ">" inside a quoted value are not what they seem to a text search.
//
// Every attribute value is HTML-escaped, the embedded CSS is written so that the page's parser reads it back as
// it was (StyleTextForm: in an HTML page a "</style" becomes "<\/style", in an XML page it is XML text),
// templates are filled in one pass, only the bytes of the one element found change, and what goes into a page
// takes the page's own line-break style. Pages keep their encoding as
// a browser finds it (shell/PageEncoding.h: byte-order mark, an XHTML page's XML declaration, the head's meta);
// a page that could not be written back whole is left alone.

struct HtmlToken;

// Where new head content goes in a page of these tokens: at the live "</head>" (one in a comment or a script's
// string is none). A tag before it that lacks its ">" would take in whatever stands up to the next ">", so the
// new content goes before that tag instead. -1 when the page has no "</head>".
qsizetype HeadEndOf(const QList<HtmlToken> &tokens);

// Further attributes of a link element, in order, e.g. {{"title", "Print"}, {"media", "print"}}.
using HtmlAttributes = QList<std::pair<QString, QString>>;

enum class PageUpdate {
    Written,         // the page was rewritten (or held already what was asked for)
    AlreadyLinked,   // the page links the style sheet already: left as it was, that link as it stands
    EmptyPage,       // the page is missing or empty: left alone
    NoPlaceFound,    // neither an element to replace nor "</head>": left alone
    ReadOnly,        // the page is read-only: left alone
    Unrepresentable, // the page's encoding cannot hold the new text: left alone
    Undecodable,     // the page's bytes do not fit its own encoding: left alone
    NotAPage,        // the file is no page (IsPageFile) that Link and Embed write into: left alone
    Failed           // the page could not be written: left as it was
};

// The link element (string-table entry 1140) and the style element (entry 1138), values escaped.
QString MakeLinkElement(const QString &rel, const QString &address, const HtmlAttributes &attributes = {});
QString MakeStyleElement(const QString &styleSheetText, const QString &media = QString());
// CSS made safe to stand inside a style element: every "</style" (any case) becomes "<\/style".
QString EscapeStyleEnd(QString css);

// How a page's style element holds a style sheet, by the parser that reads the page.
enum class StyleTextForm {
    // Read as HTML: the element's text is the sheet as it stands; "</style" is written "<\/style".
    Html,
    // Read as XML (an .xhtml or .xht page): the element's text is XML text, so "&", "<" and the ">" of "]]>"
    // are written as references, and a character the page's encoding lacks as a character reference.
    Xml,
    // Declared as XHTML (an XML declaration and the XHTML namespace) but named as an HTML page, which a browser
    // opening the file reads as HTML and an XML tool as XML: the sheet stands in a CDATA section whose marks are
    // inside CSS comments ("/*<![CDATA[*/" ... "/*]]>*/"), which both read as the sheet; a "]]>" of the sheet is
    // written "]]\>" and "</style" "<\/style", the same to CSS.
    HtmlAndXml
};
// The one decision: by the page's name (PageSyntaxOf), then by its declaration.
StyleTextForm StyleTextFormOf(const QString &pagePath, QStringView page);
// The sheet as the text of a style element in that form. `held` tells whether the page's encoding holds a
// character (none given: every one). std::nullopt, with the reason, when the form cannot hold the sheet (a
// control character XML allows nowhere).
std::optional<QString> StyleElementText(const QString &css, StyleTextForm form,
                                        const std::function<bool(char32_t)> &held = {}, QString *problem = nullptr);
// The sheet a style element's text holds, as the page's parser reads it: XML text with its references, CDATA
// sections and comments read as XML reads them; our own CDATA marks of a page read both ways taken off.
// std::nullopt when XML text is not complete there (a CDATA section, comment or element that runs past what an
// HTML reading takes for the element's end): no sheet can be read from it or written into it safely.
std::optional<QString> StyleSheetOfElementText(QStringView content, StyleTextForm form);

// Whether the address a link names (its href as a browser reads it, character references replaced) is the
// style sheet being linked; `base` is the page's base address ("" for none), which the address is taken from.
using LinkedAddressTest = std::function<bool(const QString &address, const QString &base)>;

// The page's own elements are a browser's: a link or style element inside a template (inert content) or an
// SVG or MathML drawing (whose style styles the drawing) is none of the page's, and the page's style element is
// one of its head (any, in a page without "</head>") that holds CSS as browsers apply it: its type absent, empty
// or "text/css" (a `<style type="text/less">` or a template's text is passed over).
//
// The page text with its link to the sheet: the first live stylesheet link whose address passes `isOwnLink` is
// kept exactly as it stands (every attribute, its quoting, a query of its address), only its href becoming
// `newHref` when one is given and it is another; a link to any other sheet is never touched. A page without
// such a link gets the element before the live "</head>" and two blanks. Gives false and leaves `page` alone
// when there is no place for it.
// With `OwnLink::Replaced` that link gives way to the element whole (a preview's copy links the sheet plainly, so
// that it applies on screen). `pagePath` tells how the page is read (an XHTML page as XML).
enum class OwnLink { Kept, Replaced };
bool PlaceLinkElement(QString &page, const QString &element, const LinkedAddressTest &isOwnLink = {},
                      const QString &newHref = QString(), OwnLink own = OwnLink::Kept,
                      const QString &pagePath = QString());
// The page text with the address of each live stylesheet link that names a file on this computer replaced by
// what `newAddress` gives for that file ("" leaves the link as it is); every other byte as it stands.
QString WithLinkAddresses(const QString &page, const QString &pagePath,
                          const std::function<QString(const QString &file)> &newAddress);
// The page text with the style sheet as the content of its style element. That element's start tag is kept
// with its attributes (id, title...); a media text, when given, becomes its media attribute. A page without a
// style element gets a new one (MakeStyleElement) before the first "</head>" and two blanks. Gives false and
// leaves `page` alone when there is no place, or when a "<style" is never closed (whatever came after it would
// be swallowed).
bool PlaceStyleSheet(QString &page, const QString &styleSheetText, const QString &media = QString());
// The same with a new element of the caller's making (the CSS given is escaped already).
bool PlaceStyleSheetAs(QString &page, const QString &styleSheetText,
                       const std::function<QString(const QString &css)> &newElement);
// Where the content of the page's style element runs [first, second); std::nullopt when it has none that is
// complete. The page is read as its name and declaration say (an XHTML page as XML, where "<style/>" is an empty
// element: an empty span at its end).
std::optional<std::pair<qsizetype, qsizetype>> PageStyleSheetSpan(QStringView page,
                                                                  const QString &pagePath = QString());

// Link the style sheet into the page with an address relative to the page, or with a file URL. A page whose
// link already names this sheet (by any address) is left as it is, that link with every attribute it has
// (AlreadyLinked), unless the link takes the choice (ExistingLink). A character of a title the page's encoding
// lacks is written as a character reference. For anything but Written, `problem`
// gets why, in words that complete "the page was left alone: ..." ("the disk is full").
// Only a page is written (IsPageFile; NotAPage for any other file, whatever text it holds); a page reached through
// a link is the file at its end, and the address is made from the file's real place.
// How a link the page has already to the sheet is treated: left as it stands (a plain Link Page, Link Site or a
// wizard, which choose nothing of it), or given the rel, title and media chosen in the Link Wizard (a title or
// media not chosen goes), every other attribute and the address with its query kept.
enum class ExistingLink { Kept, TakesTheChoice };
PageUpdate LinkStyleSheetToPage(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                const HtmlAttributes &attributes = {}, QString *problem = nullptr,
                                ExistingLink existing = ExistingLink::Kept);
PageUpdate LinkStyleSheetToPageAbsolute(const QString &pagePath, const QString &styleSheetPath, const QString &rel,
                                        const HtmlAttributes &attributes = {}, QString *problem = nullptr);
// Write the style sheet text into the page's style element (a page only, as for linking), as PlaceStyleSheet
// says; its media attribute becomes
// `media`, and goes when that is "" (the sheet then applies to every medium). An XHTML page keeps the references,
// comments and CDATA sections of its element that stand for the part of the sheet that did not change; a change
// inside a CDATA section is written into it as it stands. A character the page's encoding lacks is written as a
// CSS escape ("\2192 ") in a string or a name (as a character reference where XML reads one); in a comment,
// where nothing can stand for it, the page is left alone (Unrepresentable) and `problem` says so.
PageUpdate EmbedStyleSheetInPage(const QString &pagePath, const QString &styleSheetText,
                                 const QString &media = QString(), QString *problem = nullptr);
// The window's save of a page's style sheet: as EmbedStyleSheetInPage with no media, a page without a style
// element getting `newElement` (given the sheet as the element's text for that page, in its line-break style).
PageUpdate WriteStyleSheetIntoPage(const QString &pagePath, const QString &styleSheetText,
                                   const std::function<QString(const QString &css, LineEnding)> &newElement,
                                   QString *problem = nullptr);
// The style sheet of the page's style element as the window opens it: read in the page's own encoding, and as
// the page's parser reads the element's text (StyleSheetOfElementText); "" when the page has none.
QString ReadPageStyleSheet(const QString &pagePath);
// The page's text read as the writers above read it (its own encoding); false, with the reason, when they
// would refuse it.
bool ReadPage(const QString &pagePath, PageText *page, QString *problem = nullptr);
// The page's text for reading it: as ReadPage reads it, else (bytes its encoding does not hold) as any text file.
QString ReadPageText(const QString &pagePath);

// Whether the address, found in the page, names the style sheet file (the same file by any path).
bool AddressNamesFile(const QString &pagePath, const QString &address, const QString &filePath,
                      const QString &base = QString());
// The file an address found in the page stands for, taken from the page's base address (see
// ResolveRelativeURL; a base that is a web address gives a web address).
QString ResolvePageAddress(const QString &pagePath, const QString &base, const QString &address);

// The address of the target relative to the page's folder, with "/" separators ("../css/s.css"). Every
// character beyond ASCII is written as its name's bytes percent-encoded (UTF-8: "ž" is "%C5%BE"), which every
// page's encoding holds and every browser resolves; so are blanks and characters that would end or change the
// address ("#", "?", "%", quotes, parentheses). A plain ASCII name stays as it is.
QString MakeRelativeURL(const QString &pagePath, const QString &targetPath);
// The file an address found in the page stands for: relative addresses are taken from the page's folder,
// file URLs and absolute paths stand for themselves; a web address comes back unchanged (no file has its name).
QString ResolveRelativeURL(const QString &pagePath, const QString &address);
// The path of the style sheet the page's first live stylesheet link names (taken from its base); "" when the
// page has none.
QString GetLinkedStyleSheetPath(const QString &pagePath);

// The text of a copy of the page (at `pagePath`) that stands at `copyPath`, in another folder: its relative
// addresses resolve from the page's own place as before, through a base element (the page's own base, when it
// names one, made absolute; else a new one right after the head's start tag, with the page's prefix in XHTML),
// and its in-page links ("#top") lead to places in the copy, not in the page's folder. Elements in comments,
// scripts and templates are none of the page's. An XHTML page without a head is left as it is.
QString PageTextForCopyElsewhere(const QString &page, const QString &pagePath, const QString &copyPath);

// The page's text with the sheet of each of its style elements of CSS (outside templates) as `newSheet` gives it,
// given the sheet as the page's parser reads it and the page's base address ("" for none); written back in the
// element's form. The rest of the page as it stands.
QString WithPageStyleSheets(const QString &page, const QString &pagePath,
                            const std::function<QString(const QString &css, const QString &base)> &newSheet);
// The page's text with `sources` added to each directive of its content security policies (meta elements) that
// allows 'self': for a copy of the page shown from elsewhere, where the page's own files are not 'self'.
QString WithSelfWidened(const QString &page, const QString &pagePath, const QString &sources);

// The extensions of the files the program takes for pages, in lower case: html, htm, xhtml, xht, shtml. Every
// dialog that chooses a page lists them, and the site walks take them.
const QStringList &PageExtensions();
// Their patterns, as a file dialog's filter lists them: "*.html; *.htm; *.xhtml; *.xht; *.shtml".
QString PageFilePatterns();

// True when the text holds both "<html" and "</html>" (any case, any order).
bool IsHTMLText(const QString &text);
// IsHTMLText of a regular file's text; a very large file is judged on its beginning and its end.
bool IsHTMLFile(const QString &path);
// Whether the file is a page the program may write a sheet into: a regular file (or a link to one) with a
// page's extension (.html, .htm, .xhtml, .xht, .shtml, any case) whose beginning holds a page's markup ("<html",
// "<head", "<body", with or without a prefix, or a doctype), and not one of the program's own preview copies.
bool IsPageFile(const QString &path);
// Why Link and Embed leave the file alone as no page, in words that complete "the page was left alone: ..."; ""
// for a page (IsPageFile).
QString NotAPageBecause(const QString &path);
// The page's first live style element, from "<style" through its end tag "</style>"; "" when there is none.
QString ExtractStyleElement(const QString &html);
// For an HTML text, the content of its first live style element; any other text unchanged.
QString ExtractEmbeddedStyleSheet(const QString &text);
