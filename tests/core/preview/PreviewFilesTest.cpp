#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include "core/shell/FileFaults.h"
#include "core/shell/ShellTestSupport.h"
#include "preview/PreviewFiles.h"
#include "shell/DataFolders.h"
#include "shell/HtmlPages.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

namespace {
class PreviewFilesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        sheet = writeFile(QStringLiteral("site/css/main.css"), "body { color: red }");
        page = writeFile(QStringLiteral("site/index.html"),
                         "<html><head><title>t</title><link rel=\"stylesheet\" href=\"css/main.css\"></head>"
                         "<body><img src=\"logo.png\"></body></html>");
        SavePreviewFile(page);
    }
    void TearDown() override
    {
        DeleteAllOwnTempFiles();
        ShellTest::TearDown();
    }
    // The files of a folder tree, by name relative to the scratch folder.
    QStringList filesIn(const QString &folder) const
    {
        QStringList names;
        QDir base(dir.path());
        const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &entry : entries)
            names << base.relativeFilePath(QDir(folder).filePath(entry));
        return names;
    }
    QString livePreview(const QString &text, QStringList *shown = nullptr)
    {
        const QString css = MakeTempStyleSheetCopy(sheet, text);
        return ShowLivePreview(css, [&](const QString &p) {
            if (shown)
                *shown << p;
            // What the palette is shown still exists while it is shown.
            EXPECT_TRUE(QFileInfo::exists(p));
        });
    }

    QString sheet;
    QString page;
};
} // namespace

TEST_F(PreviewFilesTest, ALivePreviewLinksTheSheetCopyIntoAPageCopyBesideThePage)
{
    QStringList shown;
    const QString copy = livePreview(QStringLiteral("body { background: #123456 }"), &shown);
    ASSERT_EQ(shown, QStringList{copy});
    EXPECT_EQ(GetParentPath(copy), path(QStringLiteral("site"))) << "relative addresses of the page still resolve";
    const QString css = GetLastPreviewCSSFile();
    EXPECT_EQ(GetParentPath(css), path(QStringLiteral("site/css"))) << "and so do those of the sheet";
    EXPECT_EQ(GetLastPreviewHTMLFile(), copy);
    EXPECT_EQ(GetLinkedStyleSheetPath(copy), css);
    EXPECT_TRUE(ReadTextFile(copy).contains(QUrl::fromLocalFile(css).toString(QUrl::FullyEncoded)));
    EXPECT_EQ(ReadTextFile(css), QStringLiteral("body { background: #123456 }"));
    EXPECT_EQ(ReadTextFile(page).contains(QStringLiteral("href=\"css/main.css\"")), true) << "the page is untouched";
}

TEST_F(PreviewFilesTest, AHundredLivePreviewsLeaveOnePairAndNoneAfterTheRun)
{
    const QStringList userFiles = {QStringLiteral("site/index.html")};
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(livePreview(QStringLiteral("p { margin: %1px }").arg(i)).isEmpty());
    EXPECT_EQ(filesIn(path(QStringLiteral("site"))).size(), 2);
    EXPECT_EQ(filesIn(path(QStringLiteral("site/css"))).size(), 2);
    EXPECT_EQ(GetOwnTempFiles().size(), 2);

    DeleteAllOwnTempFiles();
    EXPECT_EQ(filesIn(path(QStringLiteral("site"))), userFiles);
    EXPECT_EQ(filesIn(path(QStringLiteral("site/css"))), QStringList{QStringLiteral("site/css/main.css")});
    EXPECT_TRUE(GetOwnTempFiles().isEmpty());
}

TEST_F(PreviewFilesTest, BrowserPreviewsDeleteTheLivePairAndTheirOwnPreviousPair)
{
    const QString live = livePreview(QStringLiteral("a{}"));
    const QString liveCss = GetLastPreviewCSSFile();
    const QString first = MakeBrowserPreviewPage(MakeTempStyleSheetCopy(sheet, QStringLiteral("b{}")));
    EXPECT_FALSE(QFileInfo::exists(live));
    EXPECT_FALSE(QFileInfo::exists(liveCss));
    ASSERT_TRUE(QFileInfo::exists(first));
    const QString firstCss = GetLinkedStyleSheetPath(first);
    EXPECT_EQ(ReadTextFile(firstCss), QStringLiteral("b{}"));

    // A live preview now must not take the page a browser may still be loading.
    livePreview(QStringLiteral("c{}"));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(firstCss));

    const QString second = MakeBrowserPreviewPage(MakeTempStyleSheetCopy(sheet, QStringLiteral("d{}")));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(firstCss));
    EXPECT_TRUE(QFileInfo::exists(second));

    // Browsers of the same file name in other folders are other browsers: each keeps its own pair.
    const QString one = path(QStringLiteral("bin/firefox"));
    const QString two = path(QStringLiteral("bin2/firefox"));
    const QString forOne = MakeBrowserPreviewPage(MakeTempStyleSheetCopy(sheet, QStringLiteral("e{}")), one);
    const QString forTwo = MakeBrowserPreviewPage(MakeTempStyleSheetCopy(sheet, QStringLiteral("f{}")), two);
    for (const QString &kept : {second, forOne, GetLinkedStyleSheetPath(forOne), forTwo})
        EXPECT_TRUE(QFileInfo::exists(kept)) << qPrintable(kept);
    const QString againForOne = MakeBrowserPreviewPage(MakeTempStyleSheetCopy(sheet, QStringLiteral("g{}")), one);
    EXPECT_FALSE(QFileInfo::exists(forOne));
    EXPECT_TRUE(QFileInfo::exists(forTwo));
    EXPECT_TRUE(QFileInfo::exists(againForOne));
}

TEST_F(PreviewFilesTest, ThePageCopyKeepsTheLinksToOtherSheetsAndGivesUpOnlyItsOwn)
{
    const QByteArray original = "<html><head>\n"
                                "<link rel=\"stylesheet\" href=\"https://cdn.example.org/framework.css\">\n"
                                "<!-- <link rel=\"stylesheet\" href=\"css/main.css\"> -->\n"
                                "<link href=\"css/main.css\" rel=\"stylesheet\" media=\"screen\">\n"
                                "</head><body></body></html>";
    writeFile(QStringLiteral("site/index.html"), original);
    const auto linkTo = [](const QString &css) {
        return MakeLinkElement(QStringLiteral("stylesheet"), QUrl::fromLocalFile(css).toString(QUrl::FullyEncoded))
            .toUtf8();
    };

    const QString copy = livePreview(QStringLiteral("p{}"));
    // The page's own link gives way to a plain link to the copy, which applies on screen.
    QByteArray expected = original;
    expected.replace("<link href=\"css/main.css\" rel=\"stylesheet\" media=\"screen\">",
                     linkTo(GetLastPreviewCSSFile()));
    EXPECT_EQ(readFile(copy), expected);

    // The copy of an unsaved sheet has no link of its own in the page: it is added, and every link stays.
    const QString unsaved = ShowLivePreview(MakeTempStyleSheetCopy(QString(), QStringLiteral("p{}")), {});
    expected = original;
    expected.replace("</head>", linkTo(GetLastPreviewCSSFile()) + "  </head>");
    EXPECT_EQ(readFile(unsaved), expected);
}

TEST_F(PreviewFilesTest, ThePageCopyFindsTheSheetsLinkThroughThePagesBase)
{
    // The page lies a folder below the site and names the sheet from the site's top through its base.
    const QByteArray original = "<html><head><base href=\"../\"><link rel=\"stylesheet\" href=\"css/main.css\" "
                                "media=\"screen\"></head><body></body></html>";
    SavePreviewFile(writeFile(QStringLiteral("site/pages/p.html"), original));
    const QString copy = livePreview(QStringLiteral("p{}"));
    QByteArray expected = original;
    expected.replace("<link rel=\"stylesheet\" href=\"css/main.css\" media=\"screen\">",
                     MakeLinkElement(QStringLiteral("stylesheet"),
                                     QUrl::fromLocalFile(GetLastPreviewCSSFile()).toString(QUrl::FullyEncoded))
                         .toUtf8());
    EXPECT_EQ(readFile(copy), expected) << "one link, following the editor";
}

TEST_F(PreviewFilesTest, TheCopysLinkAppliesOnScreenAndTheSheetsCopySaysItsEncoding)
{
    // However the page links the sheet, the copy's link shows it on screen: as a plain stylesheet, for every
    // medium, with no title that would make it one of a set of alternatives.
    const struct {
        const char *name;
        const char *file;
        QByteArray link;
    } cases[] = {
        {"an alternate sheet", "alt.html", "<link rel=\"alternate stylesheet\" title=\"Alt\" href=\"css/main.css\">"},
        {"for print only", "print.html", "<link rel=\"stylesheet\" media=\"print\" href=\"css/main.css\">"},
        {"with a title", "titled.html", "<link rel=stylesheet title=Main href=css/main.css>"},
        {"in XHTML", "x.xhtml", "<link rel=\"alternate stylesheet\" media=\"print\" href=\"css/main.css\"/>"},
        {"in XHTML with a prefix", "h.xhtml", "<h:link rel=\"stylesheet\" media=\"print\" href=\"css/main.css\"/>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool prefixed = c.link.startsWith("<h:");
        const QByteArray html = prefixed ? "h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"" : "html";
        const QByteArray head = prefixed ? "h:head" : "head";
        const QByteArray body = prefixed ? "<h:body></h:body></h:html>" : "<body></body></html>";
        const QByteArray original = "<" + html + "><" + head + ">" + c.link + "</" + head + ">" + body;
        SavePreviewFile(writeFile(QStringLiteral("site/") + QString::fromLatin1(c.file), original));
        const QString copy = livePreview(QStringLiteral("p{}"));
        QByteArray plain = MakeLinkElement(QStringLiteral("stylesheet"),
                                           QUrl::fromLocalFile(GetLastPreviewCSSFile()).toString(QUrl::FullyEncoded))
                               .toUtf8();
        if (prefixed)
            plain.replace("<link", "<h:link");
        QByteArray expected = original;
        expected.replace(c.link, plain);
        EXPECT_EQ(readFile(copy), expected);
    }

    // The sheet's copy opens with UTF-8's byte-order mark, plain ASCII too: a page in UTF-16 that links it would
    // otherwise have it read as UTF-16.
    for (const QString &text : {QStringLiteral("p{}"), QStringLiteral("q::after{content:\"\u2192\"}")}) {
        const QString css = MakeTempStyleSheetCopy(sheet, text);
        EXPECT_EQ(readFile(css), "\xEF\xBB\xBF" + text.toUtf8());
    }
}

TEST_F(PreviewFilesTest, AGonePreviewPageFallsBackToTheShippedPageCopiedOutsideTheDataFolder)
{
    QFile::remove(page);
    const QString copy = MakePreviewHTMLFile();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(GetLastPreviewHTMLFile(), copy);
    EXPECT_EQ(GetParentPath(copy), PrivateTempFolder()) << "the program's data folder is never written";
    EXPECT_TRUE(ReadTextFile(copy).contains(QStringLiteral("<h1>"))) << "the shipped sample page";
    EXPECT_TRUE(QDir(helpFilesFolder() + QStringLiteral("/Preview")).entryList({QStringLiteral("qnTemp*")}).isEmpty());
}

TEST_F(PreviewFilesTest, RulePreviewPages)
{
    const QString first = MakeRulePreviewPage(sheet, QStringLiteral("color: red; content: \"\u00e9\";"));
    EXPECT_EQ(GetParentPath(first), path(QStringLiteral("site/css")));
    EXPECT_EQ(GetLastCurrentRulePreviewFile(), first);
    EXPECT_TRUE(ReadTextFile(first).contains(QStringLiteral("p{color: red; content: \"\u00e9\";}")));

    // The next one replaces it; an unsaved sheet's page goes to the private folder.
    const QString second = MakeRulePreviewPage(QString(), QString());
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(GetParentPath(second), PrivateTempFolder());
    EXPECT_TRUE(ReadTextFile(second).startsWith(QStringLiteral("<html><head><meta charset=\"utf-8\"><style>p{}</style>")));

    // Declarations cannot end the style element and put markup into the page.
    const QString text = RulePreviewPageText(QStringLiteral("color: red}</style><script>alert(1)</script><style>"));
    EXPECT_EQ(text.count(QStringLiteral("</style>"), Qt::CaseInsensitive), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("<script>")) && text.indexOf(QStringLiteral("<script>")) > text.indexOf(QStringLiteral("</style>")));
}

TEST_F(PreviewFilesTest, OnlyTheProgramsOwnFilesGoAtTheEndOfTheRun)
{
    const QString lookalike = writeFile(QStringLiteral("site/qnTemp-abcdef.html"), "the user's");
    livePreview(QStringLiteral("a{}"));
    MakeBrowserPreviewPage(MakeTempStyleSheetCopy(sheet, QStringLiteral("b{}")));
    // A settings entry pointing at a user's file is no reason to delete it.
    SaveLastPreviewHTMLFile(page);
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("OwnTempFiles"),
                GetSetting(QStringLiteral("Preview"), QStringLiteral("OwnTempFiles")) + QStringLiteral("^^^") + sheet);
    DeleteAllOwnTempFiles();
    DeleteLastPreviewHTMLFile();
    EXPECT_EQ(filesIn(path(QStringLiteral("site"))),
              (QStringList{QStringLiteral("site/index.html"), QStringLiteral("site/qnTemp-abcdef.html")}));
    EXPECT_EQ(filesIn(path(QStringLiteral("site/css"))), QStringList{QStringLiteral("site/css/main.css")});
}

TEST_F(PreviewFilesTest, EverySheetThePageLinksIsShownWithItsNestedRulesTakenOut)
{
    // The engine reads no nested rules: a sheet of the page's other than the edited one that holds them is linked
    // as a copy with them taken out, beside it (its own addresses resolve); one without them is linked as it is.
    const QString nav = writeFile(QStringLiteral("site/css/nav.css"), ".nav { & a { color: red } }\n");
    writeFile(QStringLiteral("site/css/plain.css"), "p { color: blue }\n");
    writeFile(QStringLiteral("site/index.html"),
              "<html><head><link rel=\"stylesheet\" href=\"css/nav.css?v=1\">"
              "<link rel='stylesheet' href='css/plain.css'><link rel=\"stylesheet\" href=\"css/main.css\">"
              "</head><body></body></html>");
    const auto navCopyOf = [](const QString &pageCopy) {
        const QString text = ReadTextFile(pageCopy);
        const qsizetype at = text.indexOf(QStringLiteral("href=\"")) + 6;
        return QUrl(text.mid(at, text.indexOf(QLatin1Char('"'), at) - at)).toLocalFile();
    };

    const QString first = livePreview(QStringLiteral("body { color: red }"));
    const QString navCopy = navCopyOf(first);
    EXPECT_TRUE(HasTempFileName(navCopy)) << navCopy.toStdString();
    EXPECT_EQ(GetParentPath(navCopy), path(QStringLiteral("site/css")));
    EXPECT_TRUE(ReadTextFile(navCopy).contains(QStringLiteral(":is(.nav) a { color: red }")));
    EXPECT_FALSE(ReadTextFile(navCopy).contains(QStringLiteral("& a")));
    EXPECT_TRUE(ReadTextFile(first).contains(QStringLiteral("href='css/plain.css'")));
    EXPECT_EQ(GetLinkedStyleSheetPath(first), navCopy);
    EXPECT_EQ(readFile(nav), ".nav { & a { color: red } }\n") << "the sheet itself is untouched";

    // Refreshed, the preview uses the same copy; once the sheet changes, a new one, and the old one goes.
    const QString second = livePreview(QStringLiteral("body { color: green }"));
    EXPECT_EQ(navCopyOf(second), navCopy);
    writeFile(QStringLiteral("site/css/nav.css"), ".nav { & b { color: red } }\n/* longer */\n");
    const QString third = livePreview(QStringLiteral("body { color: blue }"));
    const QString newCopy = navCopyOf(third);
    EXPECT_NE(newCopy, navCopy);
    EXPECT_FALSE(QFileInfo::exists(navCopy));
    EXPECT_TRUE(ReadTextFile(newCopy).contains(QStringLiteral(":is(.nav) b { color: red }")));

    DeleteAllOwnTempFiles();
    EXPECT_FALSE(QFileInfo::exists(newCopy));
}

// A linked sheet that imports a sheet with nested rules is copied too, its @import pointed at that sheet's copy;
// the copy is made again when the imported sheet changes, and imports that lead round in a circle end.
TEST_F(PreviewFilesTest, ASheetImportedByALinkedSheetIsShownWithItsNestedRulesTakenOut)
{
    const QString nav = writeFile(QStringLiteral("site/css/parts/nav.css"), ".nav { & a { color: red } }\n");
    writeFile(QStringLiteral("site/css/outer.css"),
              "@charset \"utf-8\";\n@import url('parts/nav.css') screen;\n@import \"outer.css\";\np { x: 1 }\n");
    writeFile(QStringLiteral("site/index.html"),
              "<html><head><link rel=\"stylesheet\" href=\"css/outer.css\"></head><body></body></html>");
    const auto linkedCopyOf = [](const QString &pageCopy) {
        const QString text = ReadTextFile(pageCopy);
        const qsizetype at = text.indexOf(QStringLiteral("href=\"")) + 6;
        return QUrl(text.mid(at, text.indexOf(QLatin1Char('"'), at) - at)).toLocalFile();
    };
    const auto importedBy = [](const QString &copy) {
        const QString text = ReadTextFile(copy);
        const qsizetype at = text.indexOf(QStringLiteral("url(\"")) + 5;
        return QUrl(text.mid(at, text.indexOf(QLatin1Char('"'), at) - at)).toLocalFile();
    };
    const QString outerCopy = linkedCopyOf(livePreview(QStringLiteral("body { color: red }")));
    ASSERT_TRUE(HasTempFileName(outerCopy)) << outerCopy.toStdString();
    const QString navCopy = importedBy(outerCopy);
    EXPECT_TRUE(HasTempFileName(navCopy)) << ReadTextFile(outerCopy).toStdString();
    EXPECT_EQ(GetParentPath(navCopy), GetParentPath(nav));
    EXPECT_TRUE(ReadTextFile(navCopy).contains(QStringLiteral(":is(.nav) a { color: red }")));
    // The rest of the rule, and the import of itself, as written.
    EXPECT_TRUE(ReadTextFile(outerCopy).contains(QStringLiteral("\") screen;\n@import \"outer.css\";\np { x: 1 }")))
        << ReadTextFile(outerCopy).toStdString();

    // The imported sheet changes: both copies are made again.
    writeFile(QStringLiteral("site/css/parts/nav.css"), ".nav { & b { color: red } } /* now b */\n");
    const QString again = linkedCopyOf(livePreview(QStringLiteral("body { color: red }")));
    EXPECT_NE(again, outerCopy);
    EXPECT_TRUE(ReadTextFile(importedBy(again)).contains(QStringLiteral(":is(.nav) b { color: red }")));
    EXPECT_FALSE(QFileInfo::exists(navCopy));
}

TEST_F(PreviewFilesTest, AFolderThatCannotBeMadeGivesWayToTheNextOfTheUsersOwn)
{
    // A file where the cache folder's private folder would be: the next folder is taken, the user's alone.
    const QString blocked = writeFile(QStringLiteral("cache/temp"), "not a folder");
    const QString next = path(QStringLiteral("data/temp"));
    EXPECT_EQ(FirstPrivateFolder({blocked, QStringLiteral("relative/temp"), next}), next);
    EXPECT_EQ(QFileInfo(next).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_EQ(readFile(blocked), "not a folder");
    EXPECT_EQ(FirstPrivateFolder({blocked}), QString());
}

// A preview whose files cannot be made says where each was tried and why: a folder that takes files (beside the
// sheet, on another disk) is not blamed for the full disk the user's home is on.
TEST_F(PreviewFilesTest, APreviewThatCannotBeMadeNamesEachFolderTriedAndWhy)
{
    // The full disk goes over a private folder of this test's own: the shared one is written by the tests that
    // run beside this one, which would find it full.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    const QString home = PrivateTempFolder();
    ASSERT_TRUE(home.startsWith(path(QStringLiteral("home/")))) << qPrintable(home);
    ASSERT_FALSE(home.isEmpty());
    SmallFileSystem homeDisk(home, 64);
    if (!homeDisk.mounted())
        GTEST_SKIP() << homeDisk.reason();
    SmallFileSystem sheetDisk(path(QStringLiteral("read-only site")), 64);
    ASSERT_TRUE(sheetDisk.mounted());
    const QString readOnlySheet = writeFile(QStringLiteral("read-only site/main.css"), "p { color: red }");
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(path(QStringLiteral("read-only site"))).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY, nullptr),
              0);
    ASSERT_EQ(PrivateTempFolder(), home);
    homeDisk.fill();
    // The shipped page, which is copied into the private folder.
    SavePreviewFile(QString());

    struct Case {
        const char *name;
        QString sheet;
        QStringList named;   // in the message, in the order tried
        QString notNamed;
    };
    const QString full = QStringLiteral("\"%1\" (the disk is full)").arg(home);
    const Case cases[] = {
        {"the sheet's folder writable", sheet, {full}, GetParentPath(sheet)},
        {"the sheet's folder read-only",
         readOnlySheet,
         {QStringLiteral("\"%1\" (the disk is mounted read-only)").arg(GetParentPath(readOnlySheet)), full},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString css = MakeTempStyleSheetCopy(c.sheet, QStringLiteral("p{}"));
        const QString shown = css.isEmpty() ? QString() : ShowLivePreview(css, {});
        ASSERT_TRUE(shown.isEmpty());
        const QString message = PreviewFilesProblem();
        EXPECT_TRUE(message.startsWith(QStringLiteral("No preview can be shown: Quenlith could not write its preview "
                                                      "files in ")))
            << qPrintable(message);
        qsizetype at = 0;
        for (const QString &place : c.named) {
            const qsizetype found = message.indexOf(place, at);
            EXPECT_GE(found, 0) << qPrintable(place) << " in " << qPrintable(message);
            at = qMax(at, found);
        }
        if (!c.notNamed.isEmpty())
            EXPECT_FALSE(message.contains(c.notNamed)) << qPrintable(message);
    }
}
