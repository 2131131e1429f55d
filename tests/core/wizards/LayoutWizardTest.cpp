#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/shell/ShellTestSupport.h"
#include "core/shell/FileFaults.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"
#include "wizards/LayoutWizard.h"

namespace {

const FormattingSeparators kDefault;
constexpr int kRed = RGBColor(255, 0, 0);
constexpr int kBlack = RGBColor(0, 0, 0);

struct CssCase {
    const char *name;
    std::function<void(LayoutSettings &)> choose;
    const char *css;   // with the default separators
};


class LayoutCssTest : public ::testing::TestWithParam<CssCase> {};

TEST_P(LayoutCssTest, GeneratesTheRules)
{
    LayoutSettings settings;
    GetParam().choose(settings);
    EXPECT_EQ(GetLayoutCSS(settings, kDefault).toStdString(), GetParam().css);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LayoutCssTest,
    ::testing::Values(
        CssCase{"StartValues", [](LayoutSettings &) {},
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#header {padding: 2%;\ntext-align: center}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nmargin-right: 20%;\nmargin-left: 20%}\n\n"
                "div#leftcolumn {padding: 2%;\nfloat: left;\ntext-align: right;\nwidth: 20%}\n\n"
                "div#rightcolumn {padding: 2%;\nfloat: right;\nwidth: 20%}"},
        CssCase{"OneColumnAlone",
                [](LayoutSettings &s) {
                    s.columns = LayoutColumns::One;
                    s.header = false;
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify}"},
        CssCase{"FooterBeforeMainWithColoursAndBorder",
                [](LayoutSettings &s) {
                    s.columns = LayoutColumns::One;
                    s.header = false;
                    s.footer = true;
                    s.footerBackgroundColour = kRed;
                    s.footerTextColour = RGBColor(0x99, 0, 0x99);
                    s.footerBorder = {QStringLiteral("dashed"), kRed, QStringLiteral("thin")};
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#footer {padding: 2%;\ntext-align: center;\nclear: both;\nbackground-color: #ff0000;\n"
                "color: #990099;\nborder-top: dashed #ff0000 thin}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify}"},
        CssCase{"HeaderMarginAndBorderWithoutStyleGivesNoBorder",
                [](LayoutSettings &s) {
                    s.columns = LayoutColumns::One;
                    s.headerMargin = QStringLiteral("10");
                    s.headerTextColour = kBlack;
                    s.headerBorder = {QString(), kRed, QStringLiteral("thick")};
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#header {padding: 2%;\ntext-align: center;\ncolor: #000000;\nmargin-bottom: 10px}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify}"},
        CssCase{"TypedWidthsGiveTwoBlanksInTheMargins",
                [](LayoutSettings &s) {
                    s.header = false;
                    s.left.width = QStringLiteral("15");
                    s.left.unit = QStringLiteral("%");
                    s.right.width = QStringLiteral("25");
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nmargin-right:  25px;\nmargin-left:  15%}\n\n"
                "div#leftcolumn {padding: 2%;\nfloat: left;\ntext-align: right;\nwidth: 15%}\n\n"
                "div#rightcolumn {padding: 2%;\nfloat: right;\nwidth: 25px}"},
        CssCase{"WidthsBeyondSixteenBitsOnBothSidesAlike",
                [](LayoutSettings &s) {
                    s.header = false;
                    s.left.width = QStringLiteral("40000");
                    s.right.width = QStringLiteral("0070000");
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nmargin-right:  70000px;\nmargin-left:  40000px}\n\n"
                "div#leftcolumn {padding: 2%;\nfloat: left;\ntext-align: right;\nwidth: 40000px}\n\n"
                "div#rightcolumn {padding: 2%;\nfloat: right;\nwidth: 0070000px}"},
        CssCase{"LeftAppliedToRightKeepsTheMainRightMargin",
                [](LayoutSettings &s) {
                    s.header = false;
                    s.columns = LayoutColumns::ContentLeft;
                    s.applyLeftToRight = true;
                    s.left = {kBlack, kRed, QStringLiteral("30"), QStringLiteral("px")};
                    s.right = {kRed, kBlack, QString(), QStringLiteral("em")};
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nmargin-right: 20%}\n\n"
                "div#rightcolumn {padding: 2%;\nfloat: right;\nbackground-color: #ff0000;\ncolor: #000000;\n"
                "width: 30px}"},
        CssCase{"MainBorderBothEdgesRightFirst",
                [](LayoutSettings &s) {
                    s.header = false;
                    s.columns = LayoutColumns::One;
                    s.mainMargin = QStringLiteral("10");
                    s.mainBorder = {QStringLiteral("solid"), kBlack, QStringLiteral("1px")};
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nmargin-bottom: 10px;\n"
                "border-right: solid #000000 1px;\nborder-left: solid #000000 1px}"},
        CssCase{"MainBorderJustTheRight",
                [](LayoutSettings &s) {
                    s.header = false;
                    s.columns = LayoutColumns::One;
                    s.mainBorder.style = QStringLiteral("solid");
                    s.mainBorderEdges = LayoutBorderEdges::Right;
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nborder-right: solid}"},
        CssCase{"MainBorderJustTheLeft",
                [](LayoutSettings &s) {
                    s.header = false;
                    s.columns = LayoutColumns::ContentRight;
                    s.mainBorder = {QStringLiteral("groove"), kButtonFaceColour, QStringLiteral("thick")};
                    s.mainBorderEdges = LayoutBorderEdges::Left;
                    s.left.width = QStringLiteral("12");
                    s.left.unit = QStringLiteral("em");
                },
                "body {margin: 0;\npadding: 0;\nfont-family: sans-serif;\nfont-size: .7em;\nline-height: 1.4em}\n\n"
                "div#maincontent {padding: 2%;\ntext-align: justify;\nmargin-left:  12em;\nborder-left: groove thick}\n\n"
                "div#leftcolumn {padding: 2%;\nfloat: left;\ntext-align: right;\nwidth: 12em}"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LayoutCssSeparatorsTest, UsesTheSeparatorsButNotTheSelectorOne)
{
    FormattingSeparators separators;
    separators.selectorDeclaration = QStringLiteral("\n");
    separators.firstProperty = QStringLiteral("\n  ");
    separators.property = QStringLiteral(" ");
    separators.lastProperty = QStringLiteral("\n");
    separators.statement = QStringLiteral("\n");
    LayoutSettings s;
    s.header = false;
    s.columns = LayoutColumns::One;
    EXPECT_EQ(GetLayoutCSS(s, separators),
              QStringLiteral("body {\n  margin: 0; padding: 0; font-family: sans-serif; font-size: .7em; "
                             "line-height: 1.4em\n}\ndiv#maincontent {\n  padding: 2%; text-align: justify\n}"));
}

TEST(LayoutNumberTextTest, ReadsTheLeadingNumberWithoutLimit)
{
    const std::pair<const char *, const char *> cases[] = {
        {"25", " 25"},          {"007", " 7"},      {"0", " 0"},   {"", " 0"},       {"abc", " 0"},
        {"12abc", " 12"},       {"  -3", "-3"},     {"2.50", " 2.5"}, {"-0", " 0"},
        {"32768", " 32768"},    {"123456789012345678901234567890", " 123456789012345678901234567890"},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(LayoutNumberText(QString::fromUtf8(typed)).toStdString(), expected) << typed;
}

TEST(LayoutHtmlTest, PartsByChoice)
{
    const QString header = LoadResText(2402), left = LoadResText(2403), right = LoadResText(2404),
                  main = LoadResText(2405), footer = LoadResText(2406);
    const QString sep = QStringLiteral("\n\n");
    struct Case {
        LayoutColumns columns;
        bool header, footer;
        QString html;
    } cases[] = {
        {LayoutColumns::Three, true, false, header + sep + left + sep + right + sep + main},
        {LayoutColumns::One, false, false, sep + main},
        {LayoutColumns::ContentLeft, false, true, sep + right + sep + main + sep + footer},
        {LayoutColumns::ContentRight, true, true, header + sep + left + sep + main + sep + footer},
    };
    for (const Case &c : cases) {
        LayoutSettings s;
        s.columns = c.columns;
        s.header = c.header;
        s.footer = c.footer;
        EXPECT_EQ(GetLayoutHTML(s, kDefault), c.html) << int(c.columns);
    }
    EXPECT_TRUE(main.startsWith(QStringLiteral("<div id=\"maincontent\"> <p>Lorem ipsum dolor sit amet, consetetur "
                                               "sadipscing elitr,")));
    EXPECT_EQ(main.count(QStringLiteral("<p>")), 6);
    EXPECT_TRUE(main.endsWith(QStringLiteral("</p> </div>")));
    LayoutSettings s;
    EXPECT_TRUE(GetLayoutPage(s, kDefault).startsWith(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + header));
}

TEST(LayoutNameTest, RefusesNamesThatLeaveTheFolder)
{
    for (const QString &bad : {QString(), QStringLiteral("."), QStringLiteral("a/b"), QStringLiteral("..\\x"),
                               QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a") + QChar(0),
                               // blanks alone, or around a name: a folder " " holding " .css"
                               QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral(" style")})
        EXPECT_FALSE(BadLayoutNameMessage(bad, QStringLiteral("style sheet name")).isEmpty()) << qPrintable(bad);
    for (const QString &good : {QStringLiteral("style"), QStringLiteral("my site"), QStringLiteral(".hidden")})
        EXPECT_TRUE(BadLayoutNameMessage(good, QStringLiteral("style sheet name")).isEmpty()) << qPrintable(good);
    // Empty once the extension is taken off: no name either.
    const QStringList pages{QStringLiteral(".html"), QStringLiteral(".htm")};
    for (const QString &bad : {QStringLiteral(".html"), QStringLiteral(".HTM"), QStringLiteral("..html")})
        EXPECT_FALSE(BadLayoutNameMessage(bad, QStringLiteral("HTML file name"), pages).isEmpty()) << qPrintable(bad);
    for (const QString &good : {QStringLiteral("a.html"), QStringLiteral(".x.htm"), QStringLiteral("html")})
        EXPECT_TRUE(BadLayoutNameMessage(good, QStringLiteral("HTML file name"), pages).isEmpty()) << qPrintable(good);
    EXPECT_FALSE(BadLayoutNameMessage(QStringLiteral(".Css"), QStringLiteral("style sheet name"), {QStringLiteral(".css")})
                     .isEmpty());
    // Finish is held back, and says why, until there is a folder.
    LayoutSettings s;
    EXPECT_FALSE(CanFinishLayout(s));
    EXPECT_TRUE(LayoutFinishHeldBecause(s).contains(QLatin1String("folder")));
    s.siteLocation = QStringLiteral("/tmp");
    EXPECT_TRUE(CanFinishLayout(s)) << qPrintable(LayoutFinishHeldBecause(s));
}

class LayoutFilesTest : public ShellTest {
protected:
    LayoutSettings settings()
    {
        LayoutSettings s;
        s.siteLocation = dir.path();
        return s;
    }
};

TEST_F(LayoutFilesTest, WritesTheLinkedPageAndSheetInANewFolder)
{
    const LayoutFiles files = WriteLayoutFiles(settings(), kDefault);
    ASSERT_TRUE(files.failure.isEmpty()) << qPrintable(files.failure);
    EXPECT_EQ(files.styleSheetPath, path(QStringLiteral("style/style.css")));
    EXPECT_EQ(files.pagePath, path(QStringLiteral("style/index.html")));
    EXPECT_EQ(QString::fromUtf8(readFile(files.styleSheetPath)), GetLayoutCSS(settings(), kDefault));
    const QString page = QString::fromUtf8(readFile(files.pagePath));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"style.css\""))) << qPrintable(page);
    EXPECT_TRUE(page.contains(LoadResText(2405)));
    EXPECT_EQ(GetPreviewFile(), files.pagePath);
    EXPECT_TRUE(GetAllPreviewFiles().contains(files.pagePath));
}

TEST_F(LayoutFilesTest, PageNameNamesThePage)
{
    LayoutSettings s = settings();
    s.pageName = QStringLiteral("home");
    s.styleSheetName = QStringLiteral("site");
    const LayoutFiles files = WriteLayoutFiles(s, kDefault);
    EXPECT_EQ(files.pagePath, path(QStringLiteral("site/home.html")));
    EXPECT_EQ(files.styleSheetPath, path(QStringLiteral("site/site.css")));
}

TEST_F(LayoutFilesTest, TypedExtensionsAreNotAddedTwice)
{
    struct Case { const char *sheet; const char *page; const char *sheetPath; const char *pagePath; };
    const Case cases[] = {
        {"mysheet.css", "home.html", "mysheet/mysheet.css", "mysheet/home.html"},
        {"upper.CSS", "page.HTM", "upper/upper.CSS", "upper/page.HTM"},
        {"plain", "start", "plain/plain.css", "plain/start.html"},
        {"dotted.name", "about.us", "dotted.name/dotted.name.css", "dotted.name/about.us.html"},
    };
    for (const Case &c : cases) {
        LayoutSettings s = settings();
        s.styleSheetName = QString::fromLatin1(c.sheet);
        s.pageName = QString::fromLatin1(c.page);
        const LayoutFiles files = WriteLayoutFiles(s, kDefault);
        ASSERT_TRUE(files.failure.isEmpty()) << qPrintable(files.failure);
        EXPECT_EQ(files.styleSheetPath, path(QString::fromLatin1(c.sheetPath)));
        EXPECT_EQ(files.pagePath, path(QString::fromLatin1(c.pagePath)));
        EXPECT_TRUE(QFileInfo(files.styleSheetPath).isFile());
        EXPECT_TRUE(readFile(files.pagePath).contains("href=\"" + QFileInfo(files.styleSheetPath).fileName().toUtf8()));
    }
}

TEST_F(LayoutFilesTest, AWriteThatFailsAfterTheFolderWasMadeTakesTheFolderAwayAndSaysWhy)
{
    LayoutFiles files;
    {
        // The folder is made, then the page does not fit: as a disk that fills up while the wizard writes.
        ASSERT_GT(GetLayoutPage(settings(), kDefault).toUtf8().size(), 1024);
        FileSizeLimit diskFull(1024);
        files = WriteLayoutFiles(settings(), kDefault);
    }
    EXPECT_TRUE(files.styleSheetPath.isEmpty());
    EXPECT_TRUE(files.pagePath.isEmpty());
    EXPECT_EQ(files.failure, ShownPath(path(QStringLiteral("style/index.html")))
                                 + QStringLiteral(" can't be written: the file is larger than this session allows."));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("style"))));
    EXPECT_TRUE(GetPreviewFile().isEmpty() || !GetPreviewFile().startsWith(path(QStringLiteral("style"))));

    // A name the file system refuses is reported with the system's own reason, not a guess.
    LayoutSettings s = settings();
    s.styleSheetName = QString(300, QLatin1Char('s'));
    files = WriteLayoutFiles(s, kDefault);
    EXPECT_TRUE(files.failure.endsWith(QStringLiteral(": file name too long."))) << qPrintable(files.failure);
}

TEST_F(LayoutFilesTest, FailuresNameTheCauseAndLeaveFilesAlone)
{
    writeFile(QStringLiteral("style/keep.txt"), "mine");
    LayoutFiles files = WriteLayoutFiles(settings(), kDefault);
    EXPECT_TRUE(files.styleSheetPath.isEmpty());
    EXPECT_TRUE(files.failure.contains(QStringLiteral("already a folder"))) << qPrintable(files.failure);
    EXPECT_EQ(QDir(path(QStringLiteral("style"))).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});

    LayoutSettings s = settings();
    s.styleSheetName.clear();
    files = WriteLayoutFiles(s, kDefault);
    EXPECT_TRUE(files.failure.contains(QStringLiteral("Type a style sheet name"))) << qPrintable(files.failure);

    s = settings();
    s.styleSheetName = QStringLiteral("../escape");
    files = WriteLayoutFiles(s, kDefault);
    EXPECT_FALSE(files.failure.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir.path() + QStringLiteral("/../escape")).absoluteFilePath()));

    s = settings();
    s.siteLocation = path(QStringLiteral("missing"));
    files = WriteLayoutFiles(s, kDefault);
    EXPECT_TRUE(files.failure.contains(QStringLiteral("can't be found"))) << qPrintable(files.failure);
}

TEST_F(LayoutFilesTest, ANameThatIsOnlyItsExtensionIsNoName)
{
    // ".css" would name the chosen folder itself, ".html" a hidden page.
    const struct { const char *sheet; const char *page; const char *said; } cases[] = {
        {".css", "index", "Type a style sheet name."},
        {".CSS", "index", "Type a style sheet name."},
        {"style", ".html", "Type a HTML file name."},
        {"style", ".HTM", "Type a HTML file name."},
    };
    for (const auto &c : cases) {
        LayoutSettings s = settings();
        s.styleSheetName = QString::fromLatin1(c.sheet);
        s.pageName = QString::fromLatin1(c.page);
        const LayoutFiles files = WriteLayoutFiles(s, kDefault);
        EXPECT_EQ(files.failure, QString::fromLatin1(c.said)) << c.sheet << " " << c.page;
        EXPECT_TRUE(files.styleSheetPath.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << c.sheet << " " << c.page;
    }
    // A name with more than the extension is a name.
    LayoutSettings s = settings();
    s.styleSheetName = QStringLiteral("x.css");
    s.pageName = QStringLiteral(".x.html");
    EXPECT_EQ(WriteLayoutFiles(s, kDefault).pagePath, path(QStringLiteral("x/.x.html")));
}

TEST_F(LayoutFilesTest, UnwritableLocationIsReportedAndLeavesNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    ::chmod(QFile::encodeName(locked).constData(), 0500);
    LayoutSettings s = settings();
    s.siteLocation = locked;
    const LayoutFiles files = WriteLayoutFiles(s, kDefault);
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    EXPECT_TRUE(files.styleSheetPath.isEmpty());
    EXPECT_TRUE(files.failure.contains(QStringLiteral("you may not write"))) << qPrintable(files.failure);
    EXPECT_TRUE(QDir(locked).isEmpty());
}

TEST(LayoutThumbnailBoxesTest, RectanglesByChoice)
{
    constexpr int kGreen = RGBColor(0, 255, 0), kBlue = RGBColor(0, 0, 255), kGrey = RGBColor(9, 9, 9);
    LayoutSettings start;
    EXPECT_EQ(LayoutThumbnailBoxes(start, 217, 259),
              (QList<ThumbnailBox>{{QRect(0, 0, 217, 20), kButtonFaceColour}, {QRect(0, 22, 28, 237), kButtonFaceColour},
                                   {QRect(30, 22, 157, 237), kButtonFaceColour}, {QRect(189, 22, 28, 237), kButtonFaceColour}}));

    LayoutSettings s;
    s.header = false;
    s.columns = LayoutColumns::One;
    s.mainBackgroundColour = kRed;
    EXPECT_EQ(LayoutThumbnailBoxes(s, 100, 80), (QList<ThumbnailBox>{{QRect(0, 0, 100, 80), kRed}}));

    s.footer = true;
    s.footerBackgroundColour = kGreen;
    s.columns = LayoutColumns::ContentLeft;
    s.right.backgroundColour = kBlue;
    s.left.backgroundColour = kGrey;
    EXPECT_EQ(LayoutThumbnailBoxes(s, 100, 80),
              (QList<ThumbnailBox>{{QRect(0, 62, 100, 18), kGreen}, {QRect(0, 0, 70, 60), kRed}, {QRect(72, 0, 28, 60), kBlue}}));
    s.applyLeftToRight = true;
    EXPECT_EQ(LayoutThumbnailBoxes(s, 100, 80).last().colour, kGrey);

    s.columns = LayoutColumns::ContentRight;
    EXPECT_EQ(LayoutThumbnailBoxes(s, 100, 80),
              (QList<ThumbnailBox>{{QRect(0, 62, 100, 18), kGreen}, {QRect(0, 0, 28, 60), kGrey}, {QRect(30, 0, 70, 60), kRed}}));

    EXPECT_TRUE(IsThumbnailShadowColour(kButtonFaceColour));
    EXPECT_TRUE(IsThumbnailShadowColour(RGBColor(15, 0, 0)));
    EXPECT_FALSE(IsThumbnailShadowColour(kBlack));
}

} // namespace
