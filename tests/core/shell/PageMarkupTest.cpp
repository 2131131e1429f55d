// Linking and embedding into real-world pages: markup a text search misreads (quoted ">", comments, conditional
// comments, script strings, unclosed tags), links to other sheets, and pages in many encodings. Every page is
// compared byte for byte with the page expected.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/shell/FileFaults.h"
#include "core/shell/ShellTestSupport.h"
#include "publishing/PublishPages.h"
#include "shell/HtmlPages.h"
#include "shell/PageEncoding.h"

namespace {
// The link every case writes: the page is site/pages/p.html, the sheet site/css/s.css.
const QByteArray kLink = "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/s.css\"  />";

// Fixture for the page tests: every page sits at site/pages/p.html and every sheet at
// site/css/s.css, so the link written into a page is always ../css/s.css, as kLink spells out.
// page() writes its bytes over that same path each time, so each case replaces the page of the one
// before it. sheet() only names the path; only the last link test writes the sheet file itself.
class PageMarkupTest : public ShellTest {
protected:
    QString sheet() const { return path(QStringLiteral("site/css/s.css")); }
    QString pagePath() const { return path(QStringLiteral("site/pages/p.html")); }
    QString page(const QByteArray &bytes) { return writeFile(QStringLiteral("site/pages/p.html"), bytes); }
};

// Every "$LINK" in the copy becomes kLink. The argument is taken by value, so the case's own bytes
// stay untouched. An expected page with no "$LINK" comes back unchanged, which makes it mean "the
// page must stay byte for byte as it was".
QByteArray expand(QByteArray text)
{
    return text.replace("$LINK", kLink);
}
} // namespace

// Linking either keeps a live link to this sheet as it stands, replaces a broken link to it, or
// adds kLink before the real </head>. Markup that a plain text search would misread must not be
// taken for the link or for the head's end.
TEST_F(PageMarkupTest, LinkingChangesOnlyTheLiveLinkToThisSheetOrAddsOne)
{
    const struct {
        const char *name;
        const char *page;
        // A new link is followed by two spaces and then whatever stood there before. In the
        // unclosed-link case, the broken <link ...\n is replaced by the new link and the newline
        // before </head> is kept.
        const char *expected; // "$LINK" stands for the new link element; a link to this sheet stays as it is
    } cases[] = {
        {"a quoted \">\" is part of the value", //
         "<html><head><link rel=\"stylesheet\" title=\"a>b\" href=\"../css/s.css\"></head><body></body></html>",
         "<html><head><link rel=\"stylesheet\" title=\"a>b\" href=\"../css/s.css\"></head><body></body></html>"},
        {"an unclosed link to this sheet ends before </head>",
         "<html><head>\n<link rel=\"stylesheet\" href=\"../css/s.css\"\n</head>\n<body></body></html>",
         "<html><head>\n$LINK\n</head>\n<body></body></html>"},
        {"an unclosed link to another sheet is kept, the new one goes before it",
         "<html><head>\n<link rel=\"stylesheet\" href=\"other.css\"\n</head>\n<body></body></html>",
         "<html><head>\n$LINK  <link rel=\"stylesheet\" href=\"other.css\"\n</head>\n<body></body></html>"},
        {"a </head> inside a comment is not the head's end",
         "<html><head><!-- </head> --><title>t</title></head><body></body></html>",
         "<html><head><!-- </head> --><title>t</title>$LINK  </head><body></body></html>"},
        {"a commented-out link stays commented out",
         "<html><head>\r\n<!-- <link rel=\"stylesheet\" href=\"../css/s.css\"> -->\r\n</head></html>",
         "<html><head>\r\n<!-- <link rel=\"stylesheet\" href=\"../css/s.css\"> -->\r\n$LINK  </head></html>"},
        {"a conditional comment's link is for one browser only and stays",
         "<html><head><!--[if IE]><link rel=\"stylesheet\" href=\"../css/s.css\"><![endif]--></head></html>",
         "<html><head><!--[if IE]><link rel=\"stylesheet\" href=\"../css/s.css\"><![endif]-->$LINK  </head></html>"},
        {"a link other browsers see through <![if !IE]> is live",
         "<html><head><![if !IE]><link rel=\"stylesheet\" href=\"../css/s.css\"><![endif]></head></html>",
         "<html><head><![if !IE]><link rel=\"stylesheet\" href=\"../css/s.css\"><![endif]></head></html>"},
        {"href before rel, and a link to another sheet kept whole",
         "<html><head>\n<link href=\"../css/s.css\" rel=\"stylesheet\">\n"
         "<link rel=\"stylesheet\" href=\"other.css\" media=\"screen\">\n</head></html>",
         "<html><head>\n<link href=\"../css/s.css\" rel=\"stylesheet\">\n"
         "<link rel=\"stylesheet\" href=\"other.css\" media=\"screen\">\n</head></html>"},
        {"a link to another sheet only: the new link is added",
         "<html><head><link rel=\"stylesheet\" href=\"other.css\" media=\"screen\"></head></html>",
         "<html><head><link rel=\"stylesheet\" href=\"other.css\" media=\"screen\">$LINK  </head></html>"},
        {"markup inside a script's string is text",
         "<html><head><script>document.write('<link rel=\"stylesheet\" href=\"../css/s.css\">'); "
         "var end = \"</head>\";</script></head></html>",
         "<html><head><script>document.write('<link rel=\"stylesheet\" href=\"../css/s.css\">'); "
         "var end = \"</head>\";</script>$LINK  </head></html>"},
        {"any case, single quotes, other spellings of the same file",
         "<HTML><HEAD><LINK REL='StyleSheet' HREF='./../css/../css/s.css?v=2'></HEAD></HTML>",
         "<HTML><HEAD><LINK REL='StyleSheet' HREF='./../css/../css/s.css?v=2'></HEAD></HTML>"},
        {"a link that is no style sheet is not replaced",
         "<html><head><link rel=\"icon\" href=\"../css/s.css\"></head></html>",
         "<html><head><link rel=\"icon\" href=\"../css/s.css\">$LINK  </head></html>"},
    };
    // Each case writes its page afresh over the one file, then links twice and checks the bytes
    // after each run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(c.page);
        QString problem;
        // A page that links the sheet already is left as it is, and said to be.
        const PageUpdate linked =
            readFile(pagePath()) == expand(c.expected) ? PageUpdate::AlreadyLinked : PageUpdate::Written;
        // The result expected is derived from the case itself. When the expected bytes equal the
        // page as written (no "$LINK"), the page already links the sheet and must be reported
        // AlreadyLinked. Otherwise it must be Written. For example, the quoted ">" case has page
        // == expected, so it is AlreadyLinked. The unclosed-link case differs, so it is Written.
        EXPECT_EQ(LinkStyleSheetToPage(pagePath(), sheet(), QStringLiteral("stylesheet"), {}, &problem), linked)
            << problem.toStdString();
        // The comparison is byte for byte: line ends ("\r\n" in the commented-out case), letter
        // case and the two spaces after the new link all count.
        EXPECT_EQ(readFile(pagePath()), expand(c.expected));
        // Linked again, the page keeps the one link it has now.
        EXPECT_EQ(LinkStyleSheetToPage(pagePath(), sheet(), QStringLiteral("stylesheet")), PageUpdate::AlreadyLinked);
        // A second run, without asking for a problem text, must find the link the first run left
        // and change nothing.
        EXPECT_EQ(readFile(pagePath()), expand(c.expected));
    }

    // The only "</head>" is in a comment: nowhere to put the link, and nothing is reported linked.
    const QByteArray commented = "<html><!-- <head></head> --><body></body></html>";
    // Here the only <head></head> lies inside a comment, so the page has no live head at all.
    page(commented);
    QString problem;
    // With no place to put the link, the call reports NoPlaceFound rather than Written or
    // AlreadyLinked.
    EXPECT_EQ(LinkStyleSheetToPage(pagePath(), sheet(), QStringLiteral("stylesheet"), {}, &problem),
              PageUpdate::NoPlaceFound);
    // The page is left exactly as it was, and the problem text below must say why.
    EXPECT_EQ(readFile(pagePath()), commented);
    EXPECT_FALSE(problem.isEmpty());
}

// Embedding replaces the text of the first style element that is live markup. Style tags inside
// script strings, escaped script parts and comments do not count. When no live element exists, a
// new one goes before the real </head>.
TEST_F(PageMarkupTest, EmbeddingFillsTheFirstLiveStyleElement)
{
    // The element embedding writes when the page has none. It is followed by two spaces, then the
    // real </head>.
    const QByteArray kNew = "<style type=\"text/css\" >p{}</style>  ";
    const struct {
        const char *name;
        QByteArray page;
        QByteArray expected;
    } cases[] = {
        {"a <style> inside a script's string is text",
         "<html><head><script>var s = \"<style>x</style>\";</script><style id=\"a\">old</style></head></html>",
         "<html><head><script>var s = \"<style>x</style>\";</script><style id=\"a\">p{}</style></head></html>"},
        {"a script's escaped <script> part does not end it",
         "<html><head><script><!-- document.write(\"<script></script><style>\") --></script>"
         "<style>old</style></head></html>",
         "<html><head><script><!-- document.write(\"<script></script><style>\") --></script>"
         "<style>p{}</style></head></html>"},
        {"a style element in a comment is not the page's",
         "<html><head><!-- <style>c</style> --><style>old</style></head></html>",
         "<html><head><!-- <style>c</style> --><style>p{}</style></head></html>"},
        {"a <style> in the title is text; a new element goes before the real </head>",
         "<html><head><title><style>t</style> </head></title><!-- </head> --></head></html>",
         "<html><head><title><style>t</style> </head></title><!-- </head> -->" + kNew + "</head></html>"},
        {"a quoted \">\" in the start tag stays in it",
         "<html><head><style title=\"a>b\">old</style></head></html>",
         "<html><head><style title=\"a>b\">p{}</style></head></html>"},
    };
    // Every case here must be written. What differs is which element or place receives "p{}".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(c.page);
        EXPECT_EQ(EmbedStyleSheetInPage(pagePath(), QStringLiteral("p{}")), PageUpdate::Written);
        // In the title case, the title's text is read as text, so its "<style>" and "</head>" are
        // left alone. The "</head>" in the comment is passed over too, and kNew lands before the
        // last, real </head>.
        EXPECT_EQ(readFile(pagePath()), c.expected);
    }
}

// The same reading works on text in memory, with no page file: the script's string and the comment
// are skipped, and the third style element is the live one.
TEST(HtmlTokens, ExtractionReadsTheLiveElement)
{
    const QString page = QStringLiteral("<html><script>x = '<style>no</style>'</script><!-- <style>no</style> -->"
                                        "<style media=\"a>b\">\nyes\n</style></html>");
    // The whole element comes back with its start tag intact. The ">" inside the quoted media
    // value does not end the tag.
    EXPECT_EQ(ExtractStyleElement(page), QStringLiteral("<style media=\"a>b\">\nyes\n</style>"));
    // Only the content between the tags comes back, with its leading and trailing newlines kept.
    EXPECT_EQ(ExtractEmbeddedStyleSheet(page), QStringLiteral("\nyes\n"));
}

namespace {
// Encodes text into the named encoding to build a UTF-16 page. A name QStringEncoder does not know
// fails the calling test through the EXPECT.
QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}
} // namespace

// Embedding writes the CSS in the encoding the page declares, or that its byte-order mark or bytes
// show. When a character cannot be written there, the page is left byte for byte as it was and the
// reason is given.
TEST_F(PageMarkupTest, EmbeddingWritesInThePagesOwnEncodingOrLeavesThePageAlone)
{
    // é, which Shift_JIS and KOI8-R cannot hold, and which several cases below must escape or
    // refuse.
    const QString cafe = QStringLiteral("p::after { content: \"Caf\u00e9\" }");
    const struct {
        const char *name;
        QByteArray page;
        QString css;
        QByteArray expected; // empty: the page is left alone
        // In the stray-byte case, "byte 45 (0xE9)" is traced as follows: the 44 bytes
        // "<html><head><meta charset=\"utf-8\"><title>Caf" precede 0xE9, so the count in the
        // reason starts from one. In the Shift_JIS case, é becomes the CSS escape "\E9 ", whose
        // trailing space ends the hex digits. Inside a CSS comment an escape is not read, so the
        // KOI8-R comment case is refused instead.
        const char *problem; // words the reason holds
    } cases[] = {
        {"Shift_JIS takes Japanese text",
         "<html><head><meta charset=\"Shift_JIS\"><title>\x83\x4A\x83\x74\x83\x46</title></head></html>",
         QStringLiteral("p::after { content: \"\u65e5\u672c\" }"),
         "<html><head><meta charset=\"Shift_JIS\"><title>\x83\x4A\x83\x74\x83\x46</title>"
         "<style type=\"text/css\" >p::after { content: \"\x93\xFA\x96\x7B\" }</style>  </head></html>",
         ""},
        {"Shift_JIS has no \u00e9: an escape says it",
         "<html><head><meta charset=\"Shift_JIS\"><title>\x83\x4A\x83\x74\x83\x46</title></head></html>", cafe,
         "<html><head><meta charset=\"Shift_JIS\"><title>\x83\x4A\x83\x74\x83\x46</title>"
         "<style type=\"text/css\" >p::after { content: \"Caf\\E9 \" }</style>  </head></html>",
         ""},
        {"KOI8-R through the http-equiv form",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">"
         "<title>\xEB\xC1\xC6\xC5</title></head></html>",
         QStringLiteral("p::after { content: \"\u0416\" }"),
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">"
         "<title>\xEB\xC1\xC6\xC5</title><style type=\"text/css\" >p::after { content: \"\xF6\" }</style>  "
         "</head></html>",
         ""},
        {"KOI8-R has no \u00e9 for a comment",
         "<html><head><meta charset=koi8-r><title>\xEB\xC1\xC6\xC5</title></head></html>",
         QStringLiteral("/* \u00e9 */"), "", "encoding (KOI8-R) lacks"},
        {"a page that says ISO-8859-1 is Windows-1252 even where its bytes look like UTF-8",
         "<html><head><meta charset=\"iso-8859-1\"><title>\xC3\xA9</title></head></html>", cafe,
         "<html><head><meta charset=\"iso-8859-1\"><title>\xC3\xA9</title>"
         "<style type=\"text/css\" >p::after { content: \"Caf\xE9\" }</style>  </head></html>",
         ""},
        {"a UTF-8 page with a stray byte",
         "<html><head><meta charset=\"utf-8\"><title>Caf\xE9 \xE2\x82\xAC</title></head></html>", cafe, "",
         "byte 45 (0xE9) is not valid UTF-8"},
        {"a charset named only in a comment does not count",
         "<html><head><!-- <meta charset=\"koi8-r\"> --><title>\xC3\xA9</title></head></html>", cafe,
         "<html><head><!-- <meta charset=\"koi8-r\"> --><title>\xC3\xA9</title>"
         "<style type=\"text/css\" >p::after { content: \"Caf\xC3\xA9\" }</style>  </head></html>",
         ""},
        {"UTF-16 with its byte-order mark",
         "\xFF\xFE" + encoded("UTF-16LE", QStringLiteral("<html><head></head></html>")), cafe,
         "\xFF\xFE"
             + encoded("UTF-16LE", QStringLiteral("<html><head><style type=\"text/css\" >%1</style>  </head></html>")
                                       .arg(cafe)),
         ""},
        {"a label no browser knows is passed over: the bytes decide",
         "<html><head><meta charset=\"x-no-such-thing\"></head></html>", cafe,
         "<html><head><meta charset=\"x-no-such-thing\"><style type=\"text/css\" >p::after { content: \"Caf\xC3\xA9\" }"
         "</style>  </head></html>",
         ""},
    };
    // Each case gets a file of its own, enc/0.html to enc/8.html, numbered by how many pages came
    // before it, so all nine can be run together afterwards.
    QStringList pages;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = writeFile(QStringLiteral("enc/%1.html").arg(pages.size()), c.page);
        pages << p;
        QString problem;
        // The problem text is asked for so the left-alone branch can check its words, and the
        // written branch can print it when the test fails.
        const PageUpdate update = EmbedStyleSheetInPage(p, c.css, QString(), &problem);
        // An empty expected marks a page that must not be changed: anything but Written, the same
        // bytes, and a reason holding the case's words.
        if (c.expected.isEmpty()) {
            EXPECT_NE(update, PageUpdate::Written);
            EXPECT_EQ(readFile(p), c.page) << "left alone, byte for byte";
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
        } else {
            EXPECT_EQ(update, PageUpdate::Written) << problem.toStdString();
            EXPECT_EQ(readFile(p), c.expected);
        }
    }

    // Over all of them at once, the account names each page left alone with its reason, and counts no other.
    for (qsizetype i = 0; i < pages.size(); ++i)
        writeFile(QStringLiteral("enc/%1.html").arg(i), cases[i].page);
    const PublishReport report = EmbedInPages(pages, QStringLiteral("/* \u00e9 */"));
    EXPECT_EQ(report.writtenCount(), 4);
    const QString summary = report.summary();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("The style sheet is now embedded in 4 of 9 pages.")));
    // The summary names a page, as its path followed by ": ", exactly when that page's outcome has
    // a problem. A written page is counted but not named.
    for (qsizetype i = 0; i < pages.size(); ++i)
        EXPECT_EQ(summary.contains(pages[i] + QStringLiteral(": ")), report.outcomes[i].problem.size() > 0) << i;
    EXPECT_TRUE(summary.contains(QStringLiteral("holds the character \u00e9 (U+00E9), which the page's encoding (KOI8-R) "
                                                "lacks")));
}

// The page sits on a small file system that is filled up before the run. Both embedding and
// linking must name the full disk as the cause, and the page must keep its bytes.
TEST_F(PageMarkupTest, AFullDiskIsNamedAsTheCauseAndThePageIsKept)
{
    SmallFileSystem disk(path(QStringLiteral("disk")), 64);
    // Where such a file system cannot be mounted here, the test is skipped with the reason, rather
    // than failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    const QByteArray original = "<html><head><style>old</style></head></html>";
    const QString p = disk.path(QStringLiteral("p.html"));
    {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    disk.fill();
    // "p { color: red }\n" is 17 characters, so 8000 copies make 136,000. The embedded page grows
    // far beyond what a full disk can take.
    const QString big = QStringLiteral("p { color: red }\n").repeated(8000);
    const PublishReport embedded = EmbedInPages({p}, big);
    // The sheet file is never made here; only the page write is expected to fail.
    const PublishReport linked = LinkIntoPages({p}, disk.path(QStringLiteral("s.css")), QStringLiteral("stylesheet"));
    for (const PublishReport &report : {embedded, linked}) {
        ASSERT_EQ(report.outcomes.size(), 1);
        EXPECT_FALSE(report.outcomes[0].written);
        // Both reports must give this very sentence, not a generic write failure.
        EXPECT_EQ(report.outcomes[0].problem, QStringLiteral("the page could not be written because the disk is full"));
    }
    EXPECT_EQ(readFile(p), original);
}

// Progress is reported with (done, total) before each page. Returning false stops the run, and the
// pages after it are counted as not reached.
TEST_F(PageMarkupTest, AStoppedRunSaysWhatWasNotTried)
{
    QStringList pages;
    for (int i = 0; i < 5; ++i)
        pages << writeFile(QStringLiteral("stop/%1.html").arg(i), "<html><head></head></html>");
    QList<qsizetype> told;
    const PublishReport report =
        LinkIntoPages(pages, sheet(), QStringLiteral("stylesheet"), {}, [&](qsizetype done, qsizetype total) {
            EXPECT_EQ(total, 5);
            told << done;
            // Called with done 0 and 1, this returns true and pages 0 and 1 are linked. At done 2
            // it returns false, so pages 2, 3 and 4 are not tried: 3 not reached.
            return done < 2;
        });
    EXPECT_EQ(told, (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(report.writtenCount(), 2);
    EXPECT_EQ(report.notReached, 3);
    EXPECT_FALSE(report.allDone());
    EXPECT_EQ(report.summary(), QStringLiteral("The style sheet is now linked into 2 of 5 pages.\n\n"
                                               "Stopped: the last 3 pages were not tried."));
    // The third page, before which the run stopped, is left byte for byte as it was.
    EXPECT_EQ(readFile(pages[2]), QByteArray("<html><head></head></html>"));
}

// A charset label maps to the encoding name a browser uses for it, and to the converter that
// writes it. For instance, gb2312 is read as GBK and written through GB18030, and "sjis" is
// Shift_JIS written through windows-31j. Spaces around a label are ignored. Labels such as utf-7,
// an empty one and hz-gb-2312 are unknown.
TEST(PageEncoding, ALabelMeansTheEncodingABrowserReadsForIt)
{
    const struct {
        const char *label;
        const char *name; // nullptr: no browser knows the label
        // An empty converter means no converter is named; the encoding itself must then be UTF-8
        // or Windows-1252.
        const char *converter;
    } cases[] = {
        {"gb2312", "GBK", "GB18030"},          {" GB_2312-80 ", "GBK", "GB18030"}, {"x-gbk", "GBK", "GB18030"},
        {"gb18030", "gb18030", "GB18030"},     {"ISO-8859-1", "Windows-1252", ""}, {"us-ascii", "Windows-1252", ""},
        {"latin5", "windows-1254", "windows-1254"}, {"tis-620", "windows-874", "windows-874"},
        {"KOI8-R", "KOI8-R", "KOI8-R"},        {"koi8-ru", "KOI8-U", "KOI8-U"},    {"sjis", "Shift_JIS", "windows-31j"},
        {"ks_c_5601-1987", "EUC-KR", "windows-949"}, {"big5-hkscs", "Big5", "Big5-HKSCS"},
        {"utf-16", "UTF-8", ""},               {"UTF8", "UTF-8", ""},              {"iso-8859-8-i", "ISO-8859-8-I", "ISO-8859-8"},
        {"utf-7", nullptr, nullptr},           {"", nullptr, nullptr},             {"hz-gb-2312", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Start values that no known label maps to here, so a lookup that left them unset would
        // show in the checks below.
        TextEncoding encoding = TextEncoding::Utf16LE;
        QByteArray converter = "unset";
        QString name;
        const bool known = EncodingForLabel(QString::fromLatin1(c.label), &encoding, &converter, &name);
        // A label counts as known exactly when the table gives a name; for unknown labels nothing
        // else is checked.
        ASSERT_EQ(known, c.name != nullptr);
        if (!known)
            continue;
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(converter, QByteArray(c.converter));
        // With no converter, ISO-8859-1 and us-ascii must come back as Windows-1252, and utf-16
        // and UTF8 as UTF-8.
        if (converter.isEmpty())
            EXPECT_EQ(encoding, name == QLatin1String("UTF-8") ? TextEncoding::Utf8 : TextEncoding::Windows1252);
    }
}

// The charset is looked for through the whole head, however far in. A meta tag after the head has
// ended does not count, and an unknown label gives way to the next meta that names a known one.
TEST_F(PageMarkupTest, TheCharsetIsFoundAnywhereInTheHeadAndReadAsABrowserReadsIt)
{
    // A comment of 1,510 bytes (1,500 "L" plus its markers) placed before the meta, so the charset
    // is declared far from the page's start.
    const QByteArray licence = "<!-- " + QByteArray(1500, 'L') + " -->\n";
    // é and €: windows-1251 holds € (as 0x88) but not é. The first case therefore expects "\E9 "
    // followed by the original space, then 0x88.
    const QString sheet = QStringLiteral("p{content:\"\u00e9 \u20ac\"}");
    const struct {
        const char *name;
        QByteArray page;
        QString css;
        QByteArray expected; // empty: the page is left alone
        const char *problem; // words the reason holds
    } cases[] = {
        {"windows-1251 declared after a long comment",
         "<html><head>" + licence + "<meta charset=\"windows-1251\"><title>\xCF\xF0\xE8</title></head></html>", sheet,
         "<html><head>" + licence + "<meta charset=\"windows-1251\"><title>\xCF\xF0\xE8</title>"
         "<style type=\"text/css\" >p{content:\"\\E9  \x88\"}</style>  </head></html>",
         ""},
        {"windows-1251 declared after a long comment takes Cyrillic",
         "<html><head>" + licence + "<meta charset=\"windows-1251\"><title>\xCF\xF0\xE8</title></head></html>",
         QStringLiteral("p{content:\"\u0416\"}"),
         "<html><head>" + licence + "<meta charset=\"windows-1251\"><title>\xCF\xF0\xE8</title>"
         "<style type=\"text/css\" >p{content:\"\xC6\"}</style>  </head></html>",
         ""},
        {"UTF-8 declared after a long comment, with one stray byte",
         "<html><head>" + licence + "<meta charset=\"utf-8\"><title>t</title></head><body>\xFF</body></html>", sheet,
         "", "is not valid UTF-8"},
        {"a meta after the head has ended is not the page's",
         "<html><head><title>\xC3\xA9</title></head><body><meta charset=\"koi8-r\"></body></html>", sheet,
         "<html><head><title>\xC3\xA9</title><style type=\"text/css\" >p{content:\"\xC3\xA9 \xE2\x82\xAC\"}</style>  "
         "</head><body><meta charset=\"koi8-r\"></body></html>",
         ""},
        {"a label no browser knows is passed over for the next",
         "<html><head><meta charset=\"no-such\"><meta charset=\"koi8-r\"><title>\xEB</title></head></html>",
         QStringLiteral("p{content:\"\u0416\"}"),
         "<html><head><meta charset=\"no-such\"><meta charset=\"koi8-r\"><title>\xEB</title>"
         "<style type=\"text/css\" >p{content:\"\xF6\"}</style>  </head></html>",
         ""},
        {"gb2312 is read as GBK: a GBK-only character stays",
         "<html><head><meta charset=\"gb2312\"><title>\x81\x40</title></head></html>",
         QStringLiteral("p{content:\"\u4e2d\"}"),
         "<html><head><meta charset=\"gb2312\"><title>\x81\x40</title>"
         "<style type=\"text/css\" >p{content:\"\xD6\xD0\"}</style>  </head></html>",
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(c.page);
        QString problem;
        // Each case embeds into the same page path, so each one replaces the page of the case
        // before it.
        const PageUpdate update = EmbedStyleSheetInPage(pagePath(), c.css, QString(), &problem);
        // An empty expected means the page is kept byte for byte and the reason holds the case's
        // words, such as the stray 0xFF in the body of a UTF-8 page.
        if (c.expected.isEmpty()) {
            EXPECT_NE(update, PageUpdate::Written);
            EXPECT_EQ(readFile(pagePath()), c.page);
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        } else {
            EXPECT_EQ(update, PageUpdate::Written) << problem.toStdString();
            EXPECT_EQ(readFile(pagePath()), c.expected);
        }
    }
}

// Only a style element of the head itself counts, and only when its type is CSS. Styles inside
// SVG, MathML, a template or the body are passed over, and so is a type such as text/less or one
// with parameters.
TEST_F(PageMarkupTest, ThePagesStyleElementIsOneOfItsHead)
{
    // The element written when the head has no CSS style of its own. It goes before the real
    // </head>.
    const QByteArray kNew = "<style type=\"text/css\" >p{}</style>  ";
    const struct {
        const char *name;
        QByteArray page;
        QByteArray expected;
    } cases[] = {
        {"an SVG's style styles the drawing: the head gets one",
         "<html><head><title>t</title></head><body><svg><style>.a{fill:red}</style></svg></body></html>",
         "<html><head><title>t</title>" + kNew + "</head><body><svg><style>.a{fill:red}</style></svg></body></html>"},
        {"a template's style is inert: the real one is written",
         "<html><head><template><style>t{}</style></template><style id=\"s\">old</style></head></html>",
         "<html><head><template><style>t{}</style></template><style id=\"s\">p{}</style></head></html>"},
        {"a MathML style and a body style after the head: the head gets its own",
         "<html><head></head><body><math><style>m{}</style></math><style>b{}</style></body></html>",
         "<html><head>" + kNew + "</head><body><math><style>m{}</style></math><style>b{}</style></body></html>"},
        {"a self-closed svg holds nothing",
         "<html><head><svg/><style>old</style></head></html>", "<html><head><svg/><style>p{}</style></head></html>"},
        // A style element applies as CSS only with no type, an empty one or "text/css" (any ASCII case).
        {"LESS source is no sheet: the real one after it is written",
         "<html><head><style type=\"text/less\">@c: red; .x { color: @c; }</style><style>old</style></head></html>",
         "<html><head><style type=\"text/less\">@c: red; .x { color: @c; }</style><style>p{}</style></head></html>"},
        {"a template's text alone: the head gets a sheet of its own",
         "<html><head><style type=\"text/x-template\"><b>{{x}}</b></style></head></html>",
         "<html><head><style type=\"text/x-template\"><b>{{x}}</b></style>" + kNew + "</head></html>"},
        {"a type with parameters is none of CSS",
         "<html><head><style type=\"text/css; charset=utf-8\">x{}</style></head></html>",
         "<html><head><style type=\"text/css; charset=utf-8\">x{}</style>" + kNew + "</head></html>"},
        {"an empty type and \"TEXT/CSS\" are CSS",
         "<html><head><style type=\"\">old</style><style type=\"TEXT/CSS\">two</style></head></html>",
         "<html><head><style type=\"\">p{}</style><style type=\"TEXT/CSS\">two</style></head></html>"},
        {"a type written with a character reference",
         "<html><head><style type=\"text&#47;less\">@c: red;</style><style type=\"text&#47;css\">old</style></head></html>",
         "<html><head><style type=\"text&#47;less\">@c: red;</style><style type=\"text&#47;css\">p{}</style></head></html>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(c.page);
        // The window opens what Embed writes into.
        const QString shown = ReadPageStyleSheet(pagePath());
        EXPECT_EQ(EmbedStyleSheetInPage(pagePath(), QStringLiteral("p{}")), PageUpdate::Written);
        EXPECT_EQ(readFile(pagePath()), c.expected);
        // A page whose live head style holds "old" must show exactly "old". A page with no such
        // element must show nothing, because it had no CSS of its own.
        EXPECT_EQ(shown.isEmpty(), !c.page.contains("old")) << shown.toStdString();
        if (!shown.isEmpty())
            EXPECT_EQ(shown, QStringLiteral("old"));
    }
    // A style inside an SVG in the body is no sheet of the page, so nothing is extracted.
    EXPECT_EQ(ExtractEmbeddedStyleSheet(QStringLiteral("<html><body><svg><style>a{}</style></svg></body></html>")),
              QString());
}

// A link that already reaches this sheet is kept, whatever its attributes, case, quoting, query,
// character references or base address. A base address is also used to spell the address of a new
// link.
TEST_F(PageMarkupTest, APagesOwnLinkIsKeptAsItStands)
{
    const struct {
        const char *name;
        QByteArray page;
        QByteArray expected; // "$LINK" stands for the new link element
    } cases[] = {
        {"id, media, crossorigin, a data attribute and a query",
         "<html><head><link id=\"theme\" rel=\"stylesheet\" href=\"../css/s.css?v=3\" media=\"print\" crossorigin "
         "data-x></head></html>",
         "<html><head><link id=\"theme\" rel=\"stylesheet\" href=\"../css/s.css?v=3\" media=\"print\" crossorigin "
         "data-x></head></html>"},
        {"capitals and unquoted values",
         "<html><head><LINK REL=stylesheet HREF=../css/s.css MEDIA=print></head></html>",
         "<html><head><LINK REL=stylesheet HREF=../css/s.css MEDIA=print></head></html>"},
        {"an alternate sheet with its title",
         "<html><head><link rel=\"alternate stylesheet\" title=\"Dark\" href=\"../css/s.css\"></head></html>",
         "<html><head><link rel=\"alternate stylesheet\" title=\"Dark\" href=\"../css/s.css\"></head></html>"},
        {"a screen link and a print link to the sheet",
         "<html><head><link rel=\"stylesheet\" href=\"../css/s.css\" media=\"screen\">\n"
         "<link rel=\"stylesheet\" href=\"../css/s.css\" media=\"print\"></head></html>",
         "<html><head><link rel=\"stylesheet\" href=\"../css/s.css\" media=\"screen\">\n"
         "<link rel=\"stylesheet\" href=\"../css/s.css\" media=\"print\"></head></html>"},
        {"an address with a character reference",
         "<html><head><link rel=\"stylesheet\" href=\"../css/s&#46;css\"></head></html>",
         "<html><head><link rel=\"stylesheet\" href=\"../css/s&#46;css\"></head></html>"},
        {"an address taken from the base",
         "<html><head><base href=\"../\"><link rel=\"stylesheet\" href=\"css/s.css\"></head></html>",
         "<html><head><base href=\"../\"><link rel=\"stylesheet\" href=\"css/s.css\"></head></html>"},
        {"a new link's address is taken from the base too",
         "<html><head><base href=\"../\"><title>t</title></head></html>",
         "<html><head><base href=\"../\"><title>t</title><link rel=\"stylesheet\" type=\"text/css\" "
         "href=\"css/s.css\"  />  </head></html>"},
        {"a template's link is no link of the page",
         "<html><head><template><link rel=\"stylesheet\" href=\"../css/s.css\"></template></head></html>",
         "<html><head><template><link rel=\"stylesheet\" href=\"../css/s.css\"></template>$LINK  </head></html>"},
    };
    // The sheet file exists here, so its canonical path can be compared with the one the page
    // links; an address to a file that does not exist has no canonical path.
    writeFile(QStringLiteral("site/css/s.css"), "p{}");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(c.page);
        QString problem;
        // A page that links the sheet already is left as it is, and said to be.
        const PageUpdate linked =
            readFile(pagePath()) == expand(c.expected) ? PageUpdate::AlreadyLinked : PageUpdate::Written;
        // The outcome expected is derived as in the first link test: pages equal to their expected
        // bytes must be AlreadyLinked, and the template case must be Written.
        EXPECT_EQ(LinkStyleSheetToPage(pagePath(), sheet(), QStringLiteral("stylesheet"), {}, &problem), linked)
            << problem.toStdString();
        // After linking, the sheet the page links is found again by the same reading. The
        // alternate-sheet case is left out, because such a sheet is not the one the page uses.
        EXPECT_EQ(readFile(pagePath()), expand(c.expected));
        // Edit Linked finds the sheet the page links, by the same reading (an alternate sheet is not the one).
        if (!c.page.contains("alternate"))
            EXPECT_EQ(QFileInfo(GetLinkedStyleSheetPath(pagePath())).canonicalFilePath(),
                  QFileInfo(sheet()).canonicalFilePath());
    }
}
