/*
 * Checks the help and web links: manual topics mapped to files in the help folder, the web link
 * list and opening a link by key, percent encoding, the request sent to the style sheet validation
 * service, and support warnings handed to a registered watcher. The fixture swaps the page opener
 * for one that records each target, so no browser opens and tests compare the list of opened
 * addresses.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include "core/shell/ShellTestSupport.h"
#include "shell/DataFolders.h"
#include "shell/HelpLinks.h"
#include "shell/SupportWatcher.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

class HelpLinksTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The recorder reports every page as opened; the previous opener is kept so TearDown can
        // restore it before the base fixture tears down.
        previous = setPageOpener([this](const QString &target) {
            opened << target;
            return true;
        });
    }
    void TearDown() override
    {
        setPageOpener(previous);
        ShellTest::TearDown();
    }
    PageOpener previous;
    QStringList opened;
};

TEST_F(HelpLinksTest, ManualTopicsAndTutorial)
{
    // The trailing slash lets each expected file name be appended directly.
    const QString manual = QDir(helpFilesFolder()).filePath(QStringLiteral("manual/"));
    // Topics compare case-sensitively, so Index opens real_index.html while index opens
    // index.html; an empty or unknown topic falls back to index.html.
    const struct {
        const char *topic, *file;
    } cases[] = {
        {"File", "file.html"},          {"HandCoding", "hand_coding.html"}, {"WorkSpace", "workspace.html"},
        {"Index", "real_index.html"},   {"index", "index.html"},            {"", "index.html"},
        {"Nonsense", "index.html"},     {"Properties", "properties.html"},
    };
    for (const auto &c : cases) {
        opened.clear();
        ShowManualTopic(QString::fromLatin1(c.topic));
        EXPECT_EQ(opened, QStringList{manual + QString::fromLatin1(c.file)}) << c.topic;
    }
    opened.clear();
    ShowTutorial();
    EXPECT_EQ(opened, QStringList{QDir(helpFilesFolder()).filePath(QStringLiteral("tutorial/index.html"))});
}

TEST_F(HelpLinksTest, WebLinks)
{
    QSet<QString> keys;
    int inGroups = 0;
    // Keys must be unique and captions non-empty; only grouped links must be valid https
    // addresses, and 24 of them are expected.
    for (const WebLink &link : WebLinks()) {
        EXPECT_FALSE(keys.contains(link.key)) << qPrintable(link.key);
        keys.insert(link.key);
        EXPECT_FALSE(link.caption.isEmpty());
        if (!link.group.isEmpty()) {
            ++inGroups;
            const QUrl url(link.address, QUrl::StrictMode);
            EXPECT_TRUE(url.isValid() && url.scheme() == QLatin1String("https")) << qPrintable(link.address);
        }
    }
    EXPECT_EQ(inGroups, 24);
    for (const char *fixed : {"Contact", "Courses", "Resources", "BetaBlog", "StandardsBlog", "QuenlithBlog",
                              "MailingList", "NewsGroup"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(fixed))) << fixed;
    // The maker's pages ship with the program.
    EXPECT_TRUE(WebLinkAddress(QStringLiteral("Contact")).startsWith(helpFilesFolder() + QLatin1Char('/')));

    OpenWebLink(QStringLiteral("miHResW3CCSS"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.w3.org/Style/CSS/")});
    opened.clear();
    OpenWebLink(QStringLiteral("contact")); // keys compare exactly
    OpenWebLink(QString());
    EXPECT_TRUE(opened.isEmpty()) << "an unknown key opens nothing";
}

// Only letters, digits and - . _ ~ pass through; every other byte, including each byte of a
// character's UTF-8 form, becomes %XX in upper-case hex.
TEST(UrlEncoding, EverythingOutsideTheUnreservedSet)
{
    const struct {
        const char *text, *encoded;
    } cases[] = {
        {"a{b:c;}", "a%7Bb%3Ac%3B%7D"},
        {"50%", "50%25"},
        {"a&b=c+d", "a%26b%3Dc%2Bd"},
        {"p\n{}", "p%0A%7B%7D"},
        {"\"x\" <y> #z /*w*/", "%22x%22%20%3Cy%3E%20%23z%20%2F%2Aw%2A%2F"},
        {"Az09-._~", "Az09-._~"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(URLEncode(QString::fromUtf8(c.text)), QString::fromLatin1(c.encoded)) << c.text;
}

TEST_F(HelpLinksTest, ValidationByGetAndByPostForLongSheets)
{
    // The sheet holds &text= so the test can show it is encoded and does not add a second text
    // item to the query.
    const QString sheet = QStringLiteral("p { content: \"a&text=b\" }\nq{}");
    // A short sheet goes as a GET address: the service address, a question mark, then the query
    // items.
    const QString target = PrepareValidationRequest(sheet);
    const QUrl url(target);
    ASSERT_TRUE(target.startsWith(ValidationServiceAddress() + QLatin1Char('?')));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), sheet);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("warning")), QStringLiteral("1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("profile")), QStringLiteral("css2"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("usermedium")), QStringLiteral("all"));
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("text")).size(), 1);

    // The sheet opens with a line break and holds a closing textarea tag, both of which the POST
    // page must carry through.
    QString longSheet = QStringLiteral("\n/* </textarea><script>alert(1)</script> */\n");
    // Lines are added until the GET address would pass kMaxValidationUrlLength, which switches the
    // request to a page.
    while (BuildValidationURL(longSheet).size() <= kMaxValidationUrlLength)
        longSheet += QStringLiteral("p { margin: 0 }\n");
    // For a long sheet the result is the path of a local page that posts the form.
    const QString pagePath = PrepareValidationRequest(longSheet);
    ASSERT_TRUE(FileExists(pagePath));
    EXPECT_EQ(GetParentPath(pagePath), PrivateTempFolder());
    EXPECT_TRUE(GetFilesToDelete().contains(pagePath)) << "the page goes at shutdown";
    const QString page = ReadTextFile(pagePath);
    EXPECT_TRUE(page.contains(QStringLiteral("method=\"post\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("action=\"") + ValidationServiceAddress() + QLatin1Char('"')));
    EXPECT_TRUE(page.contains(QStringLiteral("<textarea name=\"text\" hidden>\n\n/* &lt;/textarea&gt;")))
        << "the sheet cannot end the text area, and its own first line break survives";
    // Only the page's own closing tag remains; the sheet's is written with entities.
    EXPECT_EQ(page.count(QStringLiteral("</textarea>")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"profile\" value=\"css2\"")));
}

namespace {
// Records each feature code it is asked to warn about, in order.
struct RecordingWatcher : SupportWatcher {
    QList<int> codes;
    void SetUpWarnings(int featureCode) override { codes << featureCode; }
};
} // namespace

TEST(SupportWarnings, PassedOnOnlyWhileAWatcherIsLoaded)
{
    ShowSupportWarnings(5); // no watcher: nothing happens
    RecordingWatcher watcher;
    setSupportWatcher(&watcher);
    ShowSupportWarnings(5);
    ShowSupportWarnings(kNoFeature);
    ShowSupportWarnings(-1);
    setSupportWatcher(nullptr);
    ShowSupportWarnings(7);
    // kNoFeature is skipped while -1 is passed on, and nothing reaches the watcher before it is
    // set or after it is cleared, so only 5 and -1 are recorded.
    EXPECT_EQ(watcher.codes, (QList<int>{5, -1}));
}
