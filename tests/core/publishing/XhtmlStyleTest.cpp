// Style sheets written into the style element of pages read as XML, and read back from it: Embed and the
// window's save leave a well-formed page whose style element XML reads as the sheet, whatever the sheet holds
// ("&" of nesting, "<" in a string, "]]>" in a comment, characters the page's encoding lacks), and the window
// opens the element's text as XML reads it. A page named as HTML but declared as XHTML is read right both ways.

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include "TestNames.h"
#include "core/publishing/XmlStyleText.h"
#include "core/shell/ShellTestSupport.h"
#include "document/StyleElement.h"
#include "publishing/PublishPages.h"
#include "shell/HtmlPages.h"

namespace {

struct XmlPageCase {
    const char *name;
    const char *file;
    const char *encoding;
    QString page; // "^S" stands for the style element, when it has one
    bool readAsHtmlToo; // declared as XHTML but named as an HTML page
};

const QString kXmlUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
const QString kXml88592 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n");
const QString kDoctype = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n");
const QString kHtml = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>\u0141\u00f3d\u017a</title>\n");
const QString kBody = QStringLiteral("</head><body><p>\u0105 &amp; ok</p></body></html>\n");
const QString kStyle = QStringLiteral("<style type=\"text/css\">p{color:green}</style>\n");
// After an empty element, a second one that must come through as it stands.
const QString kSecondStyle = QStringLiteral("<style type=\"text/css\">p{color:red}</style>");
const QString kPrefixed = QStringLiteral("<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:head>"
                                         "<h:title>\u0141\u00f3d\u017a</h:title>\n");
const QString kPrefixedBody = QStringLiteral("</h:head><h:body><h:p>\u0105 &amp; ok</h:p></h:body></h:html>\n");

class XhtmlStyleText : public ShellTest, public ::testing::WithParamInterface<XmlPageCase> {
protected:
    QByteArray encoded(const QString &text) const
    {
        QStringEncoder encoder(GetParam().encoding);
        EXPECT_TRUE(encoder.isValid());
        return encoder.encode(text);
    }
    QString writePage() const
    {
        return writeFile(QStringLiteral("pages/") + QString::fromLatin1(GetParam().file),
                         encoded(QString(GetParam().page).replace(QLatin1String("^S"), kStyle)));
    }
};

const XmlPageCase kPages[] = {
    {"UTF-8 XHTML with a style element", "u8.xhtml", "UTF-8", kXmlUtf8 + kDoctype + kHtml + QStringLiteral("^S") + kBody,
     false},
    {"UTF-8 XHTML without a style element", "bare.xhtml", "UTF-8", kXmlUtf8 + kHtml + kBody, false},
    {"ISO-8859-2 XHTML with a style element", "l2.xhtml", "ISO-8859-2",
     kXml88592 + kHtml + QStringLiteral("^S") + kBody, false},
    {"ISO-8859-2 .xht without a style element", "l2.xht", "ISO-8859-2", kXml88592 + kHtml + kBody, false},
    {"an empty XML style element", "empty.xhtml", "UTF-8",
     kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\" />") + kBody, false},
    {"an .html page declared as XHTML", "decl.html", "UTF-8", kXmlUtf8 + kHtml + QStringLiteral("^S") + kBody, true},
    {"an empty XML style element before a real one", "two.xhtml", "UTF-8",
     kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\"/>\n") + kSecondStyle + kBody, false},
    {"the same in an .html page declared as XHTML", "two.html", "UTF-8",
     kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\"/>\n") + kSecondStyle + kBody, true},
    {"an empty XML style element before a script's \"</style>\"", "script.xhtml", "UTF-8",
     kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\" media=\"screen\"/><script>//<![CDATA[\n"
                                       "var s = \"</style>\";\n//]]></script>\n") + kBody, false},
    {"XHTML with a prefix", "h.xhtml", "UTF-8",
     kXmlUtf8 + kPrefixed + QStringLiteral("<h:style type=\"text/css\">p{color:green}</h:style>") + kPrefixedBody, false},
    {"XHTML with a prefix, without a style element", "h-bare.xhtml", "UTF-8", kXmlUtf8 + kPrefixed + kPrefixedBody,
     false},
    {"a drawing's style element is not the page's", "svg.xhtml", "UTF-8",
     kXmlUtf8 + kHtml + QStringLiteral("<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:style>"
                                       "circle{fill:red}</svg:style></svg:svg>\n") + kBody, false},
};

// Sheets that a raw write makes malformed XML, or that an escaping write could spoil.
const QString kSheets[] = {
    QStringLiteral(".n { &:hover { color: blue } }"),
    QStringLiteral("a::before{content:\"<\"}"),
    QStringLiteral("/* ]]> */\np { color: red }"),
    QStringLiteral("q::after{content:\"</style> & <![CDATA[\"}"),
    QStringLiteral("q{content:\"\u017e \u2192 \u20ac\"}"), // ž is ISO-8859-2's, the arrow and the euro are not
};

// The two writers of a sheet into a page's style element: Embed (no medium chosen) and the window's save.
const std::function<PageUpdate(const QString &, const QString &, QString *)> kRoads[] = {
    [](const QString &page, const QString &sheet, QString *problem) {
        return EmbedStyleSheetInPage(page, sheet, QString(), problem);
    },
    [](const QString &page, const QString &sheet, QString *problem) { return saveStyleSheetIntoPage(page, sheet, problem); },
};

// What a page read both ways holds: the same CSS to a CSS parser, with nothing that ends the element or the
// CDATA section early.
QString bothWays(const QString &sheet)
{
    return QString(sheet)
        .replace(QLatin1String("]]>"), QLatin1String("]]\\>"))
        .replace(QLatin1String("</style"), QLatin1String("<\\/style"));
}

} // namespace

TEST_P(XhtmlStyleText, EmbedAndTheWindowsSaveLeaveXmlThatReadsAsTheSheet)
{
    const XmlPageCase &c = GetParam();
    for (const auto &road : kRoads) {
        for (const QString &written : kSheets) {
            SCOPED_TRACE(written.toStdString());
            // A new element of the window's own form sets the sheet apart by line breaks.
            QString before;
            xmlpage::styleText(encoded(QString(c.page).replace(QLatin1String("^S"), kStyle)), &before);
            const bool newWindowElement = &road == &kRoads[1] && before == QLatin1String("no style element");
            const QString sheet = newWindowElement ? QLatin1Char('\n') + written + QLatin1Char('\n') : written;
            const QString page = writePage();
            QString problem;
            ASSERT_EQ(road(page, written, &problem), PageUpdate::Written) << problem.toStdString();
            const QByteArray bytes = readFile(page);
            QString error;
            const QString byXml = xmlpage::styleText(bytes, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString() << "\n" << bytes.toStdString();
            if (c.readAsHtmlToo) {
                // The HTML reading of a browser opening the file: the sheet as it stands where both parsers read
                // it alike, else comments around the same CSS in a commented CDATA section.
                const QString asHtml = ExtractEmbeddedStyleSheet(QString::fromUtf8(bytes));
                const bool marked = asHtml.startsWith(QLatin1String("/*<![CDATA[*/"));
                if (sheet.contains(u'&') || sheet.contains(u'<') || sheet.contains(QLatin1String("]]>")))
                    EXPECT_TRUE(marked) << asHtml.toStdString();
                EXPECT_EQ(byXml, marked ? QStringLiteral("/**/") + bothWays(sheet) + QStringLiteral("/**/") : sheet);
                EXPECT_EQ(asHtml, marked ? QStringLiteral("/*<![CDATA[*/") + bothWays(sheet) + QStringLiteral("/*]]>*/")
                                         : sheet);
                EXPECT_EQ(pageStyleSheetText(page), bothWays(sheet));
            } else {
                EXPECT_EQ(byXml, sheet);
                // The window opens what XML reads.
                EXPECT_EQ(pageStyleSheetText(page), sheet);
            }
            // The rest of the page is as it was: its title in its own encoding, a second style element, a script,
            // a drawing's style element.
            EXPECT_TRUE(bytes.contains(encoded(QStringLiteral("title>\u0141\u00f3d\u017a</"))));
            for (const QString &kept : {kSecondStyle, QStringLiteral("var s = \"</style>\";"),
                                        QStringLiteral("<svg:style>circle{fill:red}</svg:style>")})
                if (c.page.contains(kept))
                    EXPECT_TRUE(bytes.contains(kept.toUtf8())) << bytes.toStdString();
            // Written again, the page stays as it is.
            ASSERT_EQ(road(page, pageStyleSheetText(page), &problem), PageUpdate::Written);
            EXPECT_EQ(readFile(page), bytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, XhtmlStyleText, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<XmlPageCase> &info) {
                             return caseTestName(info.param.name, info.index);
                         });

TEST(XhtmlStyleElement, ItsTextIsReadAsXmlReadsIt)
{
    const struct {
        const char *name;
        QString content;
        QString sheet;
    } cases[] = {
        {"references", QStringLiteral("p &amp; a &gt; b{content:\"&lt;&#x17E;&#382;&quot;&apos;\"}"),
         QStringLiteral("p & a > b{content:\"<\u017e\u017e\"'\"}")},
        {"a CDATA section as it stands", QStringLiteral("<![CDATA[a<b &amp; c]]>&amp;"), QStringLiteral("a<b &amp; c&")},
        {"the commented CDATA of old pages", QStringLiteral("/*<![CDATA[*/ p{} /*]]>*/"), QStringLiteral("/**/ p{} /**/")},
        {"an XML comment is no text", QStringLiteral("<!-- p{color:red} -->i{}"), QStringLiteral("i{}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = kXmlUtf8 + kHtml + QStringLiteral("<style>") + c.content + QStringLiteral("</style>") + kBody;
        QString error;
        EXPECT_EQ(xmlpage::styleText(page.toUtf8(), &error), c.sheet) << "the XML parser agrees";
        EXPECT_EQ(StyleSheetOfElementText(c.content, StyleTextForm::Xml), c.sheet);
    }
}

class XhtmlRefusals : public ShellTest {};

TEST_F(XhtmlRefusals, APageThatWouldNotBeXmlAfterwardsIsLeftAlone)
{
    const struct {
        const char *name;
        const char *file;
        QString page;
        QString sheet;
        PageUpdate update;
        const char *why;
    } cases[] = {
        {"a form feed, which XML allows nowhere", "ff.xhtml", kXmlUtf8 + kHtml + kStyle + kBody,
         QStringLiteral("p{}\f"), PageUpdate::Unrepresentable, "U+000C"},
        {"the same in a page read both ways", "ff.html", kXmlUtf8 + kHtml + kStyle + kBody, QStringLiteral("p{}\f"),
         PageUpdate::Unrepresentable, "U+000C"},
        {"a style element that is never closed", "open.xhtml",
         kXmlUtf8 + kHtml + QStringLiteral("<style>p{color:green}") + kBody, QStringLiteral("p{}"),
         PageUpdate::NoPlaceFound, "never closed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = writeFile(QString::fromLatin1(c.file), c.page.toUtf8());
        QString problem;
        EXPECT_EQ(EmbedStyleSheetInPage(page, c.sheet, QString(), &problem), c.update);
        EXPECT_TRUE(problem.contains(QLatin1String(c.why))) << problem.toStdString();
        EXPECT_EQ(readFile(page), c.page.toUtf8());
        // Embed names it as a page left alone, not as one the sheet is in.
        const PublishReport report = EmbedInPages({page}, c.sheet);
        EXPECT_EQ(report.writtenCount(), 0);
        EXPECT_TRUE(report.summary().startsWith(QStringLiteral("The style sheet is now embedded in 0 of 1 page.")));
        EXPECT_EQ(readFile(page), c.page.toUtf8());
    }
}

class XhtmlKeeps : public ShellTest {};

TEST_F(XhtmlKeeps, ReferencesCommentsAndSectionsTheUserDidNotChangeStayAsWritten)
{
    // An XHTML 1.0 page, whose document type names "&rarr;": XML without that type reads it as it stands, so the
    // window shows it so, and it must go back as it came, not as "&amp;rarr;".
    const QString content = QStringLiteral(
        "a::after{content: \"&lt;&amp;&#169;&rarr;\"}\n<!-- licence: keep me -->\n"
        "<![CDATA[ q{content:\"</style>\"} ]]>\np{color:red}\n");
    const QString shown = QStringLiteral(
        "a::after{content: \"<&\u00a9&rarr;\"}\n\n q{content:\"</style>\"} \np{color:red}\n");
    const struct {
        const char *name;
        QString from;
        QString to;
        QString written; // the element's new text
    } cases[] = {
        {"a declaration added to the last rule", QStringLiteral("p{color:red}"),
         QStringLiteral("p{color:red;font-weight:bold}"),
         QString(content).replace(QLatin1String("p{color:red}"), QLatin1String("p{color:red;font-weight:bold}"))},
        {"the first rule's selector changed", QStringLiteral("a::after"), QStringLiteral("b::after"),
         QString(content).replace(QLatin1String("a::after"), QLatin1String("b::after"))},
        {"a rule added at the end, with characters XML escapes", QStringLiteral("p{color:red}\n"),
         QStringLiteral("p{color:red}\ni>b{content:\"&\"}"),
         QString(content).replace(QLatin1String("p{color:red}\n"), QLatin1String("p{color:red}\ni>b{content:\"&amp;\"}"))},
        {"a change inside the CDATA section stays in the section", QStringLiteral("q{content"),
         QStringLiteral("Q{content"),
         QString(content).replace(QLatin1String("<![CDATA[ q{content"), QLatin1String("<![CDATA[ Q{content"))},
        {"the referenced characters changed are written anew", QStringLiteral("<&\u00a9&rarr;"), QStringLiteral("<"),
         QString(content).replace(QLatin1String("&lt;&amp;&#169;&rarr;"), QLatin1String("&lt;"))},
    };
    const QString before = kXmlUtf8 + kDoctype + kHtml + QStringLiteral("<style type=\"text/css\">%1</style>") + kBody;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &road : kRoads) {
            const QString page = writeFile(QStringLiteral("xhtml10.xhtml"), before.arg(content).toUtf8());
            ASSERT_EQ(pageStyleSheetText(page), shown);
            QString problem;
            ASSERT_EQ(road(page, QString(shown).replace(c.from, c.to), &problem), PageUpdate::Written)
                << problem.toStdString();
            EXPECT_EQ(QString::fromUtf8(readFile(page)), before.arg(c.written));
            EXPECT_EQ(pageStyleSheetText(page), QString(shown).replace(c.from, c.to));
        }
    }
}

TEST_F(XhtmlKeeps, AnHtmlPageDeclaredAsXhtmlKeepsWhatDidNotChange)
{
    // Read both ways: a browser opening the file reads the element as HTML, its text as it stands, and so does the
    // window; what the user did not change goes back as it stood, references and comments included. A change that
    // XML would read otherwise than HTML (an "&" or a "<") puts the whole sheet into a commented CDATA section.
    const QString content = QStringLiteral(
        "a::after{content: \"&lt;&amp;&#169;&rarr;\"}\n<!-- licence: keep me -->\np{color:red}\n");
    const QString marked = QStringLiteral("/*<![CDATA[*/a>b{color:red}\n/*]]>*/");
    const struct {
        const char *name;
        QString present;
        QString from;
        QString to;
        QString written; // the element's new text
    } cases[] = {
        {"a declaration added to the last rule", content, QStringLiteral("p{color:red}"),
         QStringLiteral("p{color:red;font-weight:bold}"),
         QString(content).replace(QLatin1String("p{color:red}"), QLatin1String("p{color:red;font-weight:bold}"))},
        {"the first rule's selector changed", content, QStringLiteral("a::after"), QStringLiteral("b > i::after"),
         QString(content).replace(QLatin1String("a::after"), QLatin1String("b > i::after"))},
        {"a change inside a reference", content, QStringLiteral("&rarr;"), QStringLiteral("&larr;"),
         QStringLiteral("/*<![CDATA[*/") + QString(content).replace(QLatin1String("&rarr;"), QLatin1String("&larr;"))
             + QStringLiteral("/*]]>*/")},
        {"a change XML would read otherwise", content, QStringLiteral("color:red"), QStringLiteral("content:\"&\""),
         QStringLiteral("/*<![CDATA[*/") + QString(content).replace(QLatin1String("color:red"), QLatin1String("content:\"&\""))
             + QStringLiteral("/*]]>*/")},
        {"a change inside the commented section of an earlier save", marked, QStringLiteral("color:red"),
         QStringLiteral("content:\"&\""), QStringLiteral("/*<![CDATA[*/a>b{content:\"&\"}\n/*]]>*/")},
    };
    const QString before = kXmlUtf8 + kDoctype + kHtml + QStringLiteral("<style type=\"text/css\">%1</style>") + kBody;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &road : kRoads) {
            const QString page = writeFile(QStringLiteral("xhtml10.html"), before.arg(c.present).toUtf8());
            const QString shown = pageStyleSheetText(page);
            ASSERT_TRUE(shown.contains(c.from));
            QString problem;
            ASSERT_EQ(road(page, QString(shown).replace(c.from, c.to), &problem), PageUpdate::Written)
                << problem.toStdString();
            EXPECT_EQ(QString::fromUtf8(readFile(page)), before.arg(c.written));
            EXPECT_EQ(pageStyleSheetText(page), QString(shown).replace(c.from, c.to));
        }
    }
}

TEST_F(XhtmlKeeps, EmbedsMediaFollowTheChoiceAndTheWindowsSaveKeepsThem)
{
    const struct {
        const char *file;
        QString page;
    } pages[] = {
        {"print.html", QStringLiteral("<html><head><style type=\"text/css\" media=\"print\">p{}</style></head></html>")},
        {"print.xhtml", kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\" media='print' />") + kBody},
        {"print-decl.html", kXmlUtf8 + kHtml + QStringLiteral("<style media=print type=\"text/css\">p{}</style>") + kBody},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.file);
        const QString page = writeFile(QString::fromLatin1(p.file), p.page.toUtf8());
        // No medium chosen: the sheet applies to every one.
        ASSERT_EQ(EmbedStyleSheetInPage(page, QStringLiteral("i{}"), QString()), PageUpdate::Written);
        QByteArray bytes = readFile(page);
        EXPECT_FALSE(bytes.contains("media")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("<style type=\"text/css\"")) << bytes.toStdString();
        ASSERT_EQ(EmbedStyleSheetInPage(page, QStringLiteral("i{}"), QStringLiteral("screen, tv")), PageUpdate::Written);
        bytes = readFile(page);
        EXPECT_TRUE(bytes.contains("media=\"screen, tv\"")) << bytes.toStdString();
        QString error;
        if (p.page.startsWith(kXmlUtf8))
            xmlpage::styleText(bytes, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // The window's save writes the sheet and leaves the element's media as they stand.
        QString problem;
        ASSERT_EQ(saveStyleSheetIntoPage(page, QStringLiteral("b{}"), &problem), PageUpdate::Written);
        EXPECT_TRUE(readFile(page).contains("media=\"screen, tv\""));
    }
}

TEST_F(XhtmlKeeps, AChangeInsideACdataSectionIsWrittenIntoTheSection)
{
    // A page of the style element's CDATA section: a change in it stays in it, its text as it stands (a "]]>" split
    // as XML needs it), and every byte the user did not touch stays; a change outside it is XML text.
    const QString section = QStringLiteral("<![CDATA[\np > a { color: red; content: \"&<\"; }\n.q { color: blue; }\n]]>");
    const QString shown = QStringLiteral("\np > a { color: red; content: \"&<\"; }\n.q { color: blue; }\n");
    const struct {
        const char *name;
        const char *file;
        QString from;
        QString to;
        QString written; // the element's new text
    } cases[] = {
        {"a declaration added to a rule in the section", "cd4.xht", QStringLiteral(".q { color: blue; }"),
         QStringLiteral(".q { color: blue; font-weight: bold; }"),
         QString(section).replace(QLatin1String("color: blue; }"), QLatin1String("color: blue; font-weight: bold; }"))},
        {"a \"]]>\" typed into the section", "cd4.xhtml", QStringLiteral("\"&<\""), QStringLiteral("\"]]>&\""),
         QString(section).replace(QLatin1String("\"&<\""), QLatin1String("\"]]]]><![CDATA[>&\""))},
        {"a rule added after the section", "cd4.xht", QStringLiteral("blue; }\n"), QStringLiteral("blue; }\ni>b{}"),
         section + QStringLiteral("i>b{}")},
        {"a rule added at its start goes into it", "cd4.xht", QStringLiteral("\np > a"),
         QStringLiteral("i<b{}\np > a"), QString(section).replace(QLatin1String("<![CDATA["), QLatin1String("<![CDATA[i<b{}"))},
        {"an .html page declared as XHTML, its section's marks written bare", "cd4.html",
         QStringLiteral(".q { color: blue; }"), QStringLiteral(".q { color: blue; font-weight: bold; }"),
         QString(section).replace(QLatin1String("color: blue; }"), QLatin1String("color: blue; font-weight: bold; }"))},
        {"the same with an end of the element typed in", "cd4.html", QStringLiteral("\"&<\""),
         QStringLiteral("\"</style>]]>\""),
         QString(section).replace(QLatin1String("\"&<\""), QLatin1String("\"<\\/style>]]\\>\""))},
        // Embed writes a whole other sheet: it goes into the section, whatever it shares with the old one.
        {"another sheet that ends as the old one did", "cd4.xhtml", shown, QStringLiteral("i > b { color: blue; }\n"),
         QStringLiteral("<![CDATA[i > b { color: blue; }\n]]>")},
        {"another sheet that shares nothing with it", "cd4.xht", shown, QStringLiteral("i > b { color: green; }"),
         QStringLiteral("<![CDATA[i > b { color: green; }]]>")},
        {"another sheet into the bare section of an .html page declared as XHTML", "cd4.html", shown,
         QStringLiteral("i { x: y; }\n"), QStringLiteral("<![CDATA[i { x: y; }\n]]>")},
    };
    const QString before = kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\">%1</style>") + kBody;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &road : kRoads) {
            const QString page = writeFile(QString::fromLatin1(c.file), before.arg(section).toUtf8());
            // The window shows the section's text, its marks read as marks.
            ASSERT_EQ(pageStyleSheetText(page), shown);
            const QString changed = QString(shown).replace(c.from, c.to);
            QString problem;
            ASSERT_EQ(road(page, changed, &problem), PageUpdate::Written) << problem.toStdString();
            const QByteArray bytes = readFile(page);
            EXPECT_EQ(QString::fromUtf8(bytes), before.arg(c.written));
            QString error;
            const QString byXml = xmlpage::styleText(bytes, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            if (QString::fromLatin1(c.file).endsWith(QLatin1String(".html"))) {
                // Both readings give the same CSS: what the sheet says, with the element's end and the section's
                // end written as CSS escapes them.
                const QString bothWays = QString(changed)
                                             .replace(QLatin1String("</style"), QLatin1String("<\\/style"))
                                             .replace(QLatin1String("]]>"), QLatin1String("]]\\>"));
                EXPECT_EQ(byXml, bothWays);
                EXPECT_EQ(pageStyleSheetText(page), bothWays);
            } else {
                EXPECT_EQ(byXml, changed);
                EXPECT_EQ(pageStyleSheetText(page), changed);
            }
        }
    }
}

TEST_F(XhtmlKeeps, AnotherSheetTakesTheSectionsPlaceAndWhatStandsAroundItStays)
{
    const QString before = kXmlUtf8 + kHtml + QStringLiteral("<style type=\"text/css\">%1</style>") + kBody;
    const struct {
        const char *name;
        QString element; // its text before
        QString written; // after Embed of "i > b{}"
    } cases[] = {
        {"an empty section", QStringLiteral("<![CDATA[]]>"), QStringLiteral("<![CDATA[i > b{}]]>")},
        {"comments around the section, and a line break the new sheet lacks",
         QStringLiteral("<!-- a -->\n<![CDATA[p{}]]><!-- b -->"), QStringLiteral("<!-- a --><![CDATA[i > b{}]]><!-- b -->")},
        {"the usual layout, blanks around the section", QStringLiteral("\n<![CDATA[\np { color: red }\n]]>\n"),
         QStringLiteral("<![CDATA[i > b{}]]>")},
        {"a sheet in two sections", QStringLiteral("<![CDATA[p{}]]><![CDATA[q{}]]>"),
         QStringLiteral("<![CDATA[i > b{}]]>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = writeFile(QStringLiteral("s.xhtml"), before.arg(c.element).toUtf8());
        QString problem;
        ASSERT_EQ(EmbedStyleSheetInPage(page, QStringLiteral("i > b{}"), QString(), &problem), PageUpdate::Written)
            << problem.toStdString();
        const QByteArray bytes = readFile(page);
        EXPECT_EQ(QString::fromUtf8(bytes), before.arg(c.written));
        QString error;
        EXPECT_EQ(xmlpage::styleText(bytes, &error), QStringLiteral("i > b{}"));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST_F(XhtmlKeeps, ACharacterTheEncodingLacksInASectionIsACssEscape)
{
    // No character reference is read inside a CDATA section: there the character is said as CSS says it, and
    // the section stays; the page keeps its encoding.
    const QString xml1251 = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n");
    const QString before = xml1251 + kHtml + QStringLiteral("<style type=\"text/css\"><![CDATA[.e{}\n]]></style>") + kBody;
    QStringEncoder encoder("windows-1251");
    const QString page = writeFile(QStringLiteral("cp.xhtml"), encoder.encode(QString(before)
                                                                   .replace(QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u041f"))
                                                                   .replace(QChar(0x0105), QChar(0x041f))));
    QString problem;
    ASSERT_EQ(EmbedStyleSheetInPage(page, QStringLiteral(".e::after { content: \"\u2192 \u041f\"; }\n"), QString(), &problem),
              PageUpdate::Written)
        << problem.toStdString();
    const QByteArray bytes = readFile(page);
    EXPECT_TRUE(bytes.contains("<![CDATA[.e::after { content: \"\\2192  \xcf\"; }\n]]>")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<title>\xcf</title>"));
    // The XML parser here knows no windows-1251: it reads the same text in UTF-8.
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(bytes);
    QString error;
    EXPECT_EQ(xmlpage::styleText(QString(text).replace(xml1251, kXmlUtf8).toUtf8(), &error),
              QStringLiteral(".e::after { content: \"\\2192  \u041f\"; }\n"));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}
