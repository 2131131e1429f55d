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
};

// Sheets that a raw write makes malformed XML, or that an escaping write could spoil.
const QString kSheets[] = {
    QStringLiteral(".n { &:hover { color: blue } }"),
    QStringLiteral("a::before{content:\"<\"}"),
    QStringLiteral("/* ]]> */\np { color: red }"),
    QStringLiteral("q::after{content:\"</style> & <![CDATA[\"}"),
    QStringLiteral("q{content:\"\u017e \u2192 \u20ac\"}"), // ž is ISO-8859-2's, the arrow and the euro are not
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
    const std::function<PageUpdate(const QString &, const QString &, QString *)> roads[] = {
        [](const QString &page, const QString &sheet, QString *problem) {
            return EmbedStyleSheetInPage(page, sheet, QString(), problem);
        },
        [](const QString &page, const QString &sheet, QString *problem) {
            return saveStyleSheetIntoPage(page, sheet, problem);
        },
    };
    for (const auto &road : roads) {
        for (const QString &written : kSheets) {
            SCOPED_TRACE(written.toStdString());
            // A new element of the window's own form sets the sheet apart by line breaks.
            const bool newWindowElement = &road == &roads[1] && !GetParam().page.contains(QLatin1String("<style"))
                                          && !GetParam().page.contains(QLatin1String("^S"));
            const QString sheet = newWindowElement ? QLatin1Char('\n') + written + QLatin1Char('\n') : written;
            const QString page = writePage();
            QString problem;
            ASSERT_EQ(road(page, written, &problem), PageUpdate::Written) << problem.toStdString();
            const QByteArray bytes = readFile(page);
            QString error;
            const QString byXml = xmlpage::styleText(bytes, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString() << "\n" << bytes.toStdString();
            if (c.readAsHtmlToo) {
                EXPECT_EQ(byXml, QStringLiteral("/**/") + bothWays(sheet) + QStringLiteral("/**/"));
                // The HTML reading of a browser opening the file: comments around the same CSS.
                const QString asHtml = ExtractEmbeddedStyleSheet(QString::fromUtf8(bytes));
                EXPECT_EQ(asHtml, QStringLiteral("/*<![CDATA[*/") + bothWays(sheet) + QStringLiteral("/*]]>*/"));
                EXPECT_EQ(pageStyleSheetText(page), bothWays(sheet));
            } else {
                EXPECT_EQ(byXml, sheet);
                // The window opens what XML reads.
                EXPECT_EQ(pageStyleSheetText(page), sheet);
            }
            // The rest of the page is as it was: its title in its own encoding.
            EXPECT_TRUE(bytes.contains(encoded(QStringLiteral("<title>\u0141\u00f3d\u017a</title>"))));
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
        {"a CDATA section holding the end tag: where the element ends is not plain", "cdata.xhtml",
         kXmlUtf8 + kHtml + QStringLiteral("<style><![CDATA[ q{content:\"</style>\"} ]]></style>") + kBody,
         QStringLiteral("p{}"), PageUpdate::NoPlaceFound, "never closed"},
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
