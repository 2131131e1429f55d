/*
 * Checks how style sheets are linked to or embedded in HTML pages and read back from them. File
 * tests copy fixture pages into the scratch folder's site/pages and compare the results as text or
 * bytes; the sheet lives under site/css, so a relative link from a page climbs one folder. The
 * tests also cover the element templates and their one-pass filling, the PageUpdate result for
 * pages that cannot or need not change, keeping a page's encoding and line breaks, making and
 * resolving relative and file addresses, and recognising HTML text and files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

#include "core/shell/ShellTestSupport.h"
#include "shell/HtmlPages.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

namespace {
// Fixture pages live in html/ under the data folder named by QUENLITH_TEST_DATA.
QString fixture(const char *name)
{
    return QStringLiteral(QUENLITH_TEST_DATA "/html/") + QString::fromLatin1(name);
}
} // namespace

class HtmlPagesTest : public ShellTest {
protected:
    // A copy of a fixture page in the scratch folder, at pages/<name>.
    QString page(const char *name)
    {
        // Any earlier copy is removed first because QFile::copy does not overwrite an existing
        // file; the copy is then made writable by its owner whatever the fixture's own
        // permissions.
        const QString copy = path(QStringLiteral("site/pages/") + QString::fromLatin1(name));
        QDir().mkpath(GetParentPath(copy));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(fixture(name), copy)) << name;
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }
    // One folder beside the pages, so a link from a page reads ../css/s.css.
    QString sheet() { return path(QStringLiteral("site/css/s.css")); }
};

TEST(HtmlElements, TemplatesFilledOnceWithEscapedValues)
{
    // Without extra attributes the template leaves two spaces before the closing slash.
    EXPECT_EQ(MakeLinkElement(QStringLiteral("stylesheet"), QStringLiteral("css/s.css")),
              QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"css/s.css\"  />"));
    // Extra attributes follow in the order given, their values escaped for quotes, ampersands and
    // angle brackets; the ^ placeholders in the href and title stay because the template is filled
    // only once.
    EXPECT_EQ(MakeLinkElement(QStringLiteral("alternate stylesheet"), QStringLiteral("a^2b^0.css"),
                              {{QStringLiteral("title"), QStringLiteral("Say \"hi\" & <b>^1")},
                               {QStringLiteral("media"), QStringLiteral("screen, print")}}),
              QStringLiteral("<link rel=\"alternate stylesheet\" type=\"text/css\" href=\"a^2b^0.css\" "
                             "title=\"Say &quot;hi&quot; &amp; &lt;b&gt;^1\" media=\"screen, print\" />"));

    // With no media the attribute is left out, but the space before > stays.
    EXPECT_EQ(MakeStyleElement(QStringLiteral("p{}")), QStringLiteral("<style type=\"text/css\" >p{}</style>"));
    EXPECT_EQ(MakeStyleElement(QStringLiteral("p{}"), QStringLiteral("screen, print")),
              QStringLiteral("<style type=\"text/css\" media=\"screen, print\">p{}</style>"));
    // Each </style in the content, in any case, becomes <\/style so the sheet cannot end the
    // element early; the media value is escaped like any attribute.
    EXPECT_EQ(MakeStyleElement(QStringLiteral("a::after{content:\"^1 </style> </STYLE\"}"), QStringLiteral("\"><x")),
              QStringLiteral("<style type=\"text/css\" media=\"&quot;&gt;&lt;x\">"
                             "a::after{content:\"^1 <\\/style> <\\/STYLE\"}</style>"));
}

TEST(HtmlElements, FillTemplateIsOnePass)
{
    // Each placeholder is replaced by its value and the inserted text is not scanned again, so the
    // values come out as literal ^1, ^2, ^3 and ^0.
    EXPECT_EQ(FillTemplate(QStringLiteral("^0-^1-^2-^3"), {QStringLiteral("^1"), QStringLiteral("^2"),
                                                         QStringLiteral("^3"), QStringLiteral("^0")}),
              QStringLiteral("^1-^2-^3-^0"));
    // A ^ not followed by a digit stays, as does one at the end; in ^^0 the first ^ stays and ^0
    // is filled, while ^9 has no value.
    EXPECT_EQ(FillTemplate(QStringLiteral("^^0 ^x ^9 ^"), {QStringLiteral("a")}), QStringLiteral("^a ^x ^9 ^"));
    EXPECT_EQ(FillTemplate(QStringLiteral("^1"), {QStringLiteral("a")}), QStringLiteral("^1"))
        << "a placeholder without a value stays";
}

TEST_F(HtmlPagesTest, ALinkToAnotherSheetStaysAndTheSheetsOwnLinkIsReplaced)
{
    const QString p = page("with-link.html");
    // The page already links old.css; the new link goes just before </head> and the old link
    // stays.
    EXPECT_EQ(LinkStyleSheetToPage(p, sheet(), QStringLiteral("stylesheet")), PageUpdate::Written);
    QString expected = ReadTextFile(fixture("with-link.html"));
    expected.replace(QStringLiteral("</head>"),
                     QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/s.css\"  />  </head>"));
    EXPECT_EQ(ReadTextFile(p), expected);
    // The path reported is still old.css, whose link comes earlier in the page than the new one.
    EXPECT_EQ(GetLinkedStyleSheetPath(p), path(QStringLiteral("site/css/old.css")));

    // Linked again with another rel: the page links the sheet already, and its link is kept as it stands.
    EXPECT_EQ(LinkStyleSheetToPage(p, sheet(), QStringLiteral("alternate stylesheet"),
                                   {{QStringLiteral("title"), QStringLiteral("Alt")}}),
              PageUpdate::AlreadyLinked);
    EXPECT_EQ(ReadTextFile(p), expected);
}

TEST_F(HtmlPagesTest, OfTwoIdenticalElementsOnlyTheFirstIsReplaced)
{
    const QString links = page("two-links.html");
    // The path given is the one the fixture's live link already names.
    EXPECT_EQ(LinkStyleSheetToPage(links, path(QStringLiteral("site/pages/old.css")), QStringLiteral("stylesheet")),
              PageUpdate::AlreadyLinked);
    // The live link names the sheet already: the page stays as it is.
    EXPECT_EQ(ReadTextFile(links), ReadTextFile(fixture("two-links.html")));

    const QString styles = page("two-styles.html");
    // Only the first style element is refilled and its bare start tag kept; the one inside
    // template stays as it was.
    EXPECT_EQ(EmbedStyleSheetInPage(styles, QStringLiteral("i{}")), PageUpdate::Written);
    EXPECT_EQ(ReadTextFile(styles), QStringLiteral("<html><head><style>i{}</style></head>\n"
                                                   "<body><template><style>b{}</style></template></body></html>\n"));
}

TEST_F(HtmlPagesTest, WithoutAnElementTheNewOneGoesBeforeTheHeadEnd)
{
    const QString p = page("head-only.html");
    // The sheet sits beside the page, so the href is the bare file name.
    EXPECT_EQ(LinkStyleSheetToPage(p, path(QStringLiteral("site/pages/s.css")), QStringLiteral("stylesheet")),
              PageUpdate::Written);
    EXPECT_EQ(ReadTextFile(p), QStringLiteral("<html>\n<head><title>Nothing linked</title>"
                                              "<link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\"  />  </head>\n"
                                              "<body></body>\n</html>\n"));

    const QString q = page("head-only.html");
    // Embedding uses the same place, with the chosen medium written into the start tag.
    EXPECT_EQ(EmbedStyleSheetInPage(q, QStringLiteral("p{}"), QStringLiteral("print")), PageUpdate::Written);
    EXPECT_TRUE(ReadTextFile(q).contains(
        QStringLiteral("<style type=\"text/css\" media=\"print\">p{}</style>  </head>")));

    // Links to other sheets stay as they are: a link of its own is added.
    const QString other = page("other-links.html");
    EXPECT_EQ(LinkStyleSheetToPage(other, sheet(), QStringLiteral("stylesheet")), PageUpdate::Written);
    const QString text = ReadTextFile(other);
    // The fixture's three links stay and one is added.
    EXPECT_EQ(text.count(QStringLiteral("<link")), 4);
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"../css/s.css\"  />  </head>")));
}

TEST_F(HtmlPagesTest, PagesWithoutAPlaceAreLeftAlone)
{
    // A page with no end of head is NotAPage and an empty file is EmptyPage; neither linking nor
    // embedding writes to it.
    const struct {
        const char *name;
        PageUpdate expected;
    } cases[] = {
        {"no-head-end.html", PageUpdate::NotAPage}, // a fragment, without a page's markup
        {"empty.html", PageUpdate::EmptyPage},
    };
    for (const auto &c : cases) {
        const QString p = page(c.name);
        const QByteArray before = readFile(p);
        EXPECT_EQ(LinkStyleSheetToPage(p, sheet(), QStringLiteral("stylesheet")), c.expected) << c.name;
        EXPECT_EQ(EmbedStyleSheetInPage(p, QStringLiteral("p{}")), c.expected) << c.name;
        EXPECT_EQ(readFile(p), before) << c.name;
    }
    // A missing page counts as empty and is not created.
    EXPECT_EQ(LinkStyleSheetToPage(path(QStringLiteral("missing.html")), sheet(), QStringLiteral("stylesheet")),
              PageUpdate::EmptyPage);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing.html"))));
}

TEST_F(HtmlPagesTest, AReadOnlyPageIsNotChanged)
{
    const QString p = page("with-style.html");
    // Only the owner may read it, so the write is refused and the bytes stay the same.
    QFile::setPermissions(p, QFile::ReadOwner);
    const QByteArray before = readFile(p);
    EXPECT_EQ(EmbedStyleSheetInPage(p, QStringLiteral("p{}")), PageUpdate::ReadOnly);
    EXPECT_EQ(readFile(p), before);
}

TEST_F(HtmlPagesTest, EmbeddingReplacesTheStyleElementsContentWithTheSheetAsItStands)
{
    const QString p = page("with-style.html");
    // The sheet carries ^ placeholders and a closing style tag followed by a script, showing that
    // the content is not template-filled and cannot leave the element.
    const QString css = QStringLiteral("/* ^1 ^2 ^3 stay */\na::before { content: \"</style><script>x()</script>\" }\n");
    EXPECT_EQ(EmbedStyleSheetInPage(p, css), PageUpdate::Written);
    const QString text = ReadTextFile(p);
    EXPECT_EQ(text.count(QStringLiteral("</style"), Qt::CaseInsensitive), 1) << "the sheet cannot close the element";
    // The start tag stays as the page had it, its attributes but for the media, which no medium chosen takes
    // away; so does the end tag.
    EXPECT_TRUE(text.contains(QStringLiteral("<STYLE type=\"text/css\">/* ^1 ^2 ^3 stay */\n"
                                             "a::before { content: \"<\\/style><script>x()</script>\" }\n</STYLE>")));
    // Read back, the sheet is what was embedded (with the harmless escape).
    QString back = css;
    // The escape is the only difference that reading back shows.
    back.replace(QStringLiteral("</style"), QStringLiteral("<\\/style"));
    EXPECT_EQ(ExtractEmbeddedStyleSheet(text), back);
}

// A media attribute is found by name in any case, and its value is replaced, double-quoted and
// escaped. An attribute named data-media does not count, and a > inside a quoted value does not
// end the tag. A new media goes at the end, and an empty choice adds none.
TEST_F(HtmlPagesTest, ChosenMediaGoIntoTheKeptStartTag)
{
    const struct {
        const char *startTag;
        const char *media;
        const char *expected;
    } cases[] = {
        {"<style id=\"site\" media=\"screen\">", "print", "<style id=\"site\" media=\"print\">"},
        {"<style media='all' id=x>", "tv, \"tty\"", "<style media=\"tv, &quot;tty&quot;\" id=x>"},
        {"<style MEDIA=screen>", "print", "<style MEDIA=\"print\">"},
        {"<style data-media=\"x\">", "print", "<style data-media=\"x\" media=\"print\">"},
        {"<style title=\"a > b\">", "print", "<style title=\"a > b\" media=\"print\">"},
        {"<style id=\"site\">", "", "<style id=\"site\">"},
    };
    for (const auto &c : cases) {
        QString page = QStringLiteral("<html><head>%1old</style></head></html>").arg(QString::fromUtf8(c.startTag));
        EXPECT_TRUE(PlaceStyleSheet(page, QStringLiteral("p{}"), QString::fromUtf8(c.media))) << c.startTag;
        EXPECT_EQ(page, QStringLiteral("<html><head>%1p{}</style></head></html>").arg(QString::fromUtf8(c.expected)))
            << c.startTag;
    }
    // A style element that is never closed would swallow a new one: the page is left alone.
    QString unclosed = QStringLiteral("<html><head><style>p{}</head></html>");
    // PlaceStyleSheet reports false and leaves the string untouched.
    EXPECT_FALSE(PlaceStyleSheet(unclosed, QStringLiteral("i{}")));
    EXPECT_EQ(unclosed, QStringLiteral("<html><head><style>p{}</head></html>"));
}

TEST_F(HtmlPagesTest, APageKeepsItsEncodingAndLineBreaks)
{
    const QString p = page("cp1252-crlf.html");
    // The curly quotes are written in the page's single-byte encoding, and each line feed of the
    // sheet becomes CR LF, as the page's own line ends are.
    EXPECT_EQ(EmbedStyleSheetInPage(p, QStringLiteral("p {\n  quotes: \"\u201C\" \"\u201D\";\n}")),
              PageUpdate::Written);
    const QByteArray bytes = readFile(p);
    EXPECT_TRUE(bytes.contains("<style type=\"text/css\" >p {\r\n  quotes: \"\x93\" \"\x94\";\r\n}</style>  </head>"));
    EXPECT_TRUE(bytes.contains("<title>Caf\xe9</title>"));
    // No doubled bare line feed appears, so no LF was written unconverted next to another.
    EXPECT_FALSE(bytes.contains("\n\n"));

    // A character the page's encoding cannot hold: in a string it goes in as a CSS escape, in a comment the page is
    // left alone and the caller is told.
    EXPECT_EQ(EmbedStyleSheetInPage(p, QStringLiteral("p::after { content: \"\u2192\" }")), PageUpdate::Written);
    // The arrow goes in as its hex code point followed by a space, which ends a CSS escape so the
    // next character is not read as part of it.
    EXPECT_TRUE(readFile(p).contains("p::after { content: \"\\2192 \" }"));
    const QByteArray before = readFile(p);
    // A CSS comment does not process escapes, so the result is Unrepresentable and the bytes stay
    // as they were.
    EXPECT_EQ(EmbedStyleSheetInPage(p, QStringLiteral("p { } /* \u2192 */")), PageUpdate::Unrepresentable);
    EXPECT_EQ(readFile(p), before);
}

TEST_F(HtmlPagesTest, AbsoluteLinksAreProperFileUrls)
{
    const QString p = page("head-only.html");
    // The name holds a space, #, % and ?, each of which would change a file URL's meaning if
    // written raw.
    const QString odd = path(QStringLiteral("my sheets #1/50% done?.css"));
    EXPECT_EQ(LinkStyleSheetToPageAbsolute(p, odd, QStringLiteral("stylesheet")), PageUpdate::Written);
    const QString text = ReadTextFile(p);
    // 6 is the length of href=" so the address starts right after the opening quote.
    const qsizetype href = text.indexOf(QStringLiteral("href=\"")) + 6;
    const QString address = text.mid(href, text.indexOf(QLatin1Char('"'), href) - href);
    EXPECT_TRUE(address.startsWith(QStringLiteral("file:///")));
    EXPECT_FALSE(address.contains(QLatin1Char(' ')));
    EXPECT_FALSE(address.contains(QLatin1Char('#')));
    // Decoding the address with QUrl gives the original path, and the page reports the same path
    // as its linked sheet.
    EXPECT_EQ(QUrl(address).toLocalFile(), odd);
    EXPECT_EQ(GetLinkedStyleSheetPath(p), odd);
}

TEST(RelativeAddresses, MadeFromPaths)
{
    // The address climbs from the page's folder to the common ancestor and back down to the
    // target. Folder names compare case-sensitively, so /Site and /site share only the root.
    // Space, #, ?, parentheses and % are percent-encoded, and characters beyond ASCII are written
    // as their UTF-8 bytes, four of them for the emoji.
    const struct {
        const char *page, *target, *address;
    } cases[] = {
        {"/site/pages/a.html", "/site/css/s.css", "../css/s.css"},
        {"/site/a.html", "/site/css/s.css", "css/s.css"},
        {"/site/pages/a.html", "/site/s.css", "../s.css"},
        {"/site/a.html", "/site/s.css", "s.css"},
        {"/site2/a.html", "/site/s.css", "../site/s.css"},
        {"/Site/a.html", "/site/s.css", "../site/s.css"},
        {"/a/b/c/p.html", "/a/x/y/s.css", "../../x/y/s.css"},
        {"pages/a.html", "css/s.css", "css/s.css"},
        {"/site/a.html", "/site/my sheets/#1 (new)?.css", "my%20sheets/%231%20%28new%29%3F.css"},
        {"/site/a.html", "/site/caf\u00e9/100%.css", "caf%C3%A9/100%25.css"},
        {"/site/a.html", "/site/css/\u017e sheet#1.css", "css/%C5%BE%20sheet%231.css"},
        {"/site/a.html", "/site/\U0001F600.css", "%F0%9F%98%80.css"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeRelativeURL(QString::fromUtf8(c.page), QString::fromUtf8(c.target)), QString::fromUtf8(c.address))
            << c.page << " -> " << c.target;
}

TEST(RelativeAddresses, ResolvedFromThePagesFolder)
{
    const QString page = QStringLiteral("/site/pages/a.html");
    // Resolution starts from /site/pages: query and fragment are dropped, percent escapes decoded
    // and backslashes taken as slashes. Absolute paths and file URLs become local paths, other
    // schemes come back unchanged, and some .. segments stay in the result.
    const struct {
        const char *address, *path;
    } cases[] = {
        {"../css/s.css", "/site/css/s.css"},
        {"s.css", "/site/pages/s.css"},
        {"../s.css", "/site/pages/../s.css"},
        {"../../s.css", "/site/../s.css"},
        {"css/s.css?v=2#top", "/site/pages/css/s.css"},
        {"my%20sheets/%231.css", "/site/pages/my sheets/#1.css"},
        {"..\\css\\s.css", "/site/css/s.css"},
        {"a/../b/s.css", "/site/pages/a/../b/s.css"},
        {"/abs/s.css", "/abs/s.css"},
        {"file:///tmp/a%20b.css", "/tmp/a b.css"},
        {"https://example.org/s.css", "https://example.org/s.css"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResolveRelativeURL(page, QString::fromUtf8(c.address)), QString::fromUtf8(c.path)) << c.address;
}

TEST_F(HtmlPagesTest, MakeAndResolveMeetAgain)
{
    const char *targets[] = {"site/css/s.css", "site/pages/s.css", "other/deep/er/a b#c.css", "s.css"};
    const QString pagePath = path(QStringLiteral("site/pages/index.html"));
    for (const char *t : targets) {
        const QString target = path(QString::fromLatin1(t));
        const QString back = ResolveRelativeURL(pagePath, MakeRelativeURL(pagePath, target));
        // cleanPath removes any .. left by resolution before comparing, so the round trip is
        // checked by place, including a name with a space and #.
        EXPECT_EQ(QDir::cleanPath(back), target) << t;
    }
}

TEST_F(HtmlPagesTest, LinkedStyleSheetPaths)
{
    EXPECT_EQ(GetLinkedStyleSheetPath(page("with-link.html")), path(QStringLiteral("site/css/old.css")));
    // The href's escapes are undone to give the space and the ampersand.
    EXPECT_EQ(GetLinkedStyleSheetPath(page("escaped-href.html")), path(QStringLiteral("site/pages/my sheets/a&b.css")));
    EXPECT_EQ(GetLinkedStyleSheetPath(page("head-only.html")), QString());
    EXPECT_EQ(GetLinkedStyleSheetPath(page("empty.html")), QString());
    // The path reported for this page names no existing file.
    EXPECT_FALSE(FileExists(GetLinkedStyleSheetPath(page("other-links.html"))));
}

TEST(HtmlText, Recognised)
{
    // A page is recognised by a closing html tag in any case, wherever it stands; an opening tag
    // alone is not enough.
    EXPECT_TRUE(IsHTMLText(QStringLiteral("</HTML> then <html lang=en>")));
    EXPECT_FALSE(IsHTMLText(QStringLiteral("<html><body>fragment")));
    EXPECT_FALSE(IsHTMLText(QString()));

    // The whole first style element comes back with its tags as written; an unclosed one gives an
    // empty string.
    EXPECT_EQ(ExtractStyleElement(QStringLiteral("<html><Style media=x>a{}</STYLE></html>")),
              QStringLiteral("<Style media=x>a{}</STYLE>"));
    EXPECT_EQ(ExtractStyleElement(QStringLiteral("<html><style>a{}</html>")), QString());
    EXPECT_EQ(ExtractEmbeddedStyleSheet(QStringLiteral("<html><style>\na{}\n</style></html>")),
              QStringLiteral("\na{}\n"));
    EXPECT_EQ(ExtractEmbeddedStyleSheet(QStringLiteral("<html></html>")), QString());
    // Text with no html end is taken as a sheet and returned whole, style tags in its comment
    // included.
    EXPECT_EQ(ExtractEmbeddedStyleSheet(QStringLiteral("a{} /* <style>b{}</style> */")),
              QStringLiteral("a{} /* <style>b{}</style> */"));
}

TEST_F(HtmlPagesTest, HtmlFileTestReadsALimitedAmount)
{
    EXPECT_TRUE(IsHTMLFile(fixture("with-link.html")));
    EXPECT_FALSE(IsHTMLFile(fixture("no-head-end.html")));
    EXPECT_FALSE(IsHTMLFile(path(QStringLiteral("missing.html"))));
    // A folder is refused, as is a missing file.
    EXPECT_FALSE(IsHTMLFile(dir.path()));

    // The 3 MiB body puts the html end far from the start, so it is found only by also reading the
    // tail.
    QByteArray big = "<html><head></head><body>";
    big += QByteArray(3 * 1024 * 1024, 'x');
    big += "</body></html>\n";
    EXPECT_TRUE(IsHTMLFile(writeFile(QStringLiteral("big.html"), big))) << "judged on its beginning and end";

    const QString fifo = path(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(IsHTMLFile(fifo)) << "a pipe is not read (it would block)";
}
