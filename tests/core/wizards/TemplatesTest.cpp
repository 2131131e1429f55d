/*
 * Tests how template site folders are listed, described, previewed and copied into a chosen
 * location, and checks the templates shipped with the program. The TemplateSites fixture builds a
 * fresh templates root in a temporary folder, holding one site, Ocean, plus an empty Sites folder;
 * each test then adds its own folders before calling the template functions. The copy tests pair
 * each TemplateCopy status with its message and paths. They also check that a refused or failed
 * copy leaves none of its own files behind, while anything that was already there stays. The last
 * test reads each shipped sheet twice: once as plain declarations for the value checker, and once
 * line by line through the scanner used for colouring.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/shell/FileFaults.h"

#include <vector>

#include "document/CssLineScanner.h"
#include "model/ValueChecker.h"
#include "shell/StringTable.h"
#include "shell/TextFiles.h"
#include "wizards/Templates.h"
#include "wizards/WizardRules.h"

namespace {

// Creates every missing parent folder first, because QFile::open does not create them. An ASSERT
// inside a void helper returns only from the helper, not from the calling test, though gtest still
// records the failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file fails an expectation
    // of content instead of stopping the test here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A templates folder of its own, with one site made of a page, a sheet and an image in a sub-folder.
class TemplateSites : public ::testing::Test
{
protected:
    // Ocean gets a page, a sheet whose first comment is "Ocean blue", and a file in images/, so
    // every copy must also make a sub-folder. The location is a separate, empty folder beside the
    // templates root.
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // folder that was never made.
        ASSERT_TRUE(m_folder.isValid());
        root = m_folder.filePath(QStringLiteral("Templates"));
        site = root + QStringLiteral("/Ocean");
        writeFile(site + QStringLiteral("/index.html"), "<html></html>");
        writeFile(site + QStringLiteral("/style.css"), "/* Ocean blue */\nbody { color: navy }\n");
        writeFile(site + QStringLiteral("/images/wave.png"), "PNG");
        location = m_folder.filePath(QStringLiteral("Sites"));
        QDir().mkpath(location);
    }

    QString root;
    QString site;
    QString location;
    // QTemporaryDir removes the folder with everything in it when the fixture is destroyed, so
    // each test starts from a fresh tree.
    QTemporaryDir m_folder;
};

} // namespace

TEST(TemplateDescription, IsTheCommentTheSheetBeginsWith)
{
    const struct {
        const char *text;
        const char *description;
    } cases[] = {
        {"\n\n/* Ocean blue */\nbody {}", "Ocean blue"},
        {"/*Ocean*/", "Ocean"},
        {"  \t/*\n  Two lines\n  of text\n*/ p {}", "Two lines\n  of text"},
        {"/**/", ""},
        {"body { color: red } /* late */", ""},
        {"/* never closed", ""},
        {"", ""},
        {"p {} /* a */ /* b */", ""},
        {"/* first */ /* second */", "first"},
    };
    // The raw case text is streamed on failure so the failing row can be found in the table.
    for (const auto &c : cases)
        EXPECT_EQ(LeadingCommentOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.description)) << c.text;
}

// GetFirstComment finds a sheet whose extension is in any case ("site.CSS") or one inside a
// sub-folder ("css/main.css"). A site with no sheet at all gets an empty description rather than
// being an error.
TEST_F(TemplateSites, DescriptionComesFromTheFirstStyleSheetInAnyCaseOrSubFolder)
{
    EXPECT_EQ(GetFirstComment(site), QStringLiteral("Ocean blue"));

    const QString upper = root + QStringLiteral("/Upper");
    writeFile(upper + QStringLiteral("/site.CSS"), "/* Shouting */");
    EXPECT_EQ(GetFirstComment(upper), QStringLiteral("Shouting"));

    const QString nested = root + QStringLiteral("/Nested");
    writeFile(nested + QStringLiteral("/index.html"), "<html></html>");
    writeFile(nested + QStringLiteral("/css/main.css"), "\n/* Deep */");
    EXPECT_EQ(GetFirstComment(nested), QStringLiteral("Deep"));

    const QString bare = root + QStringLiteral("/Bare");
    writeFile(bare + QStringLiteral("/index.html"), "<html></html>");
    EXPECT_EQ(GetFirstComment(bare), QString());

    QList<TemplateFolder> templates;
    // One entry per sub-folder of the root, in name order, with the folder's name and its
    // GetFirstComment text. Bare is still listed, with an empty description after the "|".
    ASSERT_TRUE(ListTemplateFolders(root, templates));
    QStringList rows;
    for (const TemplateFolder &t : templates)
        rows << t.name + QLatin1Char('|') + t.description;
    EXPECT_EQ(rows, QStringList({QStringLiteral("Bare|"), QStringLiteral("Nested|Deep"),
                                 QStringLiteral("Ocean|Ocean blue"), QStringLiteral("Upper|Shouting")}));
    // A root that does not exist returns false and empties the list, although it held four entries
    // from the call before.
    EXPECT_FALSE(ListTemplateFolders(root + QStringLiteral("/missing"), templates));
    EXPECT_TRUE(templates.isEmpty());
}

// "page.HTM" is not taken, so the page search matches a lower-case ".htm" only. Once
// "sub/index.html" exists it is returned with its full path, which shows the search goes into
// sub-folders.
TEST_F(TemplateSites, PreviewPageNeedsALowerCaseHtmInItsName)
{
    const QString shouting = root + QStringLiteral("/Shouting");
    writeFile(shouting + QStringLiteral("/page.HTM"), "<html></html>");
    EXPECT_EQ(TemplatePreviewPage(shouting), QString());
    writeFile(shouting + QStringLiteral("/sub/index.html"), "<html></html>");
    EXPECT_EQ(TemplatePreviewPage(shouting), shouting + QStringLiteral("/sub/index.html"));
    EXPECT_EQ(TemplatePreviewPage(site), site + QStringLiteral("/index.html"));
}

// Copying root/Ocean into the location makes location/Ocean. The result carries that folder and
// the paths of the copied sheet and preview page inside it. The binary file in images/ must come
// across byte for byte.
TEST_F(TemplateSites, CopyMakesTheSiteInANewFolderOfTheTemplatesName)
{
    const TemplateCopy copy = CopyTemplateSite(site, location);
    ASSERT_EQ(copy.status, TemplateCopy::Copied) << copy.message.toStdString();
    const QString made = location + QStringLiteral("/Ocean");
    EXPECT_EQ(copy.destination, made);
    EXPECT_EQ(copy.styleSheet, made + QStringLiteral("/style.css"));
    EXPECT_EQ(copy.previewPage, made + QStringLiteral("/index.html"));
    EXPECT_EQ(readFile(made + QStringLiteral("/style.css")), QByteArray("/* Ocean blue */\nbody { color: navy }\n"));
    EXPECT_EQ(readFile(made + QStringLiteral("/images/wave.png")), QByteArray("PNG"));
    // The template itself is left as it was.
    EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/style.css")));
}

// An empty folder of the site's name is not a clash: the copy fills it.
TEST_F(TemplateSites, AnExistingEmptyFolderOfTheNameTakesTheCopy)
{
    QDir().mkpath(location + QStringLiteral("/Ocean"));
    const TemplateCopy copy = CopyTemplateSite(site, location);
    EXPECT_EQ(copy.status, TemplateCopy::Copied) << copy.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(location + QStringLiteral("/Ocean/index.html")));
}

// The second copy meets the user's edited sheet. Deleting index.html first shows the clash is
// found before anything is written, since any copying would have brought index.html back.
TEST_F(TemplateSites, ASecondCopyIntoTheSamePlaceFailsAndTouchesNothing)
{
    ASSERT_EQ(CopyTemplateSite(site, location).status, TemplateCopy::Copied);
    const QString sheet = location + QStringLiteral("/Ocean/style.css");
    writeFile(sheet, "/* my own work */");
    QFile::remove(location + QStringLiteral("/Ocean/index.html"));

    const TemplateCopy again = CopyTemplateSite(site, location);
    EXPECT_EQ(again.status, TemplateCopy::AlreadyThere);
    // The message names the folder the user chose, where the site's folder is in the way.
    EXPECT_EQ(again.message, QStringLiteral("There is already a folder called Ocean in the chosen folder ") +
                                 ShownPath(location));
    // A refused copy reports no sheet path, so a caller cannot open the user's old sheet as if it
    // were new.
    EXPECT_EQ(again.styleSheet, QString());
    EXPECT_EQ(readFile(sheet), QByteArray("/* my own work */"));
    // Nothing was copied before the clash was found.
    EXPECT_FALSE(QFileInfo::exists(location + QStringLiteral("/Ocean/index.html")));
}

// Each cause gets its own status, and the message carries the path the user needs. A template
// folder that is gone gives NoTemplate, and a location that does not exist gives NoLocation.
TEST_F(TemplateSites, EachFailureIsToldByItsCause)
{
    const TemplateCopy noTemplate = CopyTemplateSite(root + QStringLiteral("/Gone"), location);
    EXPECT_EQ(noTemplate.status, TemplateCopy::NoTemplate);
    EXPECT_TRUE(noTemplate.message.contains(QStringLiteral("Gone"))) << noTemplate.message.toStdString();

    const QString nowhere = location + QStringLiteral("/not/here");
    const TemplateCopy noLocation = CopyTemplateSite(site, nowhere);
    EXPECT_EQ(noLocation.status, TemplateCopy::NoLocation);
    EXPECT_TRUE(noLocation.message.contains(nowhere)) << noLocation.message.toStdString();
    // The missing location is not created as a side effect of the failed copy.
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // A plain file where the site's folder would go is in the way, as an existing site is, and the message
    // says it is a file; so is a link that leads nowhere.
    writeFile(location + QStringLiteral("/Ocean"), "a file");
    const TemplateCopy fileThere = CopyTemplateSite(site, location);
    EXPECT_EQ(fileThere.status, TemplateCopy::AlreadyThere);
    EXPECT_EQ(fileThere.message, QStringLiteral("There is already a file called Ocean in the chosen folder ")
                                     + ShownPath(location) + QStringLiteral(", so the site's folder can't be made there"));
    EXPECT_EQ(readFile(location + QStringLiteral("/Ocean")), QByteArray("a file"));
    const QString linked = location + QStringLiteral("/linked");
    QDir().mkpath(linked);
    // The link's target does not exist, so a check that follows links (as QFileInfo::exists does)
    // would see nothing there. The copy must still count it as a file in the way.
    ASSERT_TRUE(QFile::link(linked + QStringLiteral("/nowhere"), linked + QStringLiteral("/Ocean")));
    EXPECT_TRUE(CopyTemplateSite(site, linked).message.startsWith(QStringLiteral("There is already a file called Ocean")));

    // A file where one of the site's sub-folders must go: the folder can't be made.
    const QString other = location + QStringLiteral("/other");
    // writeFile makes other/Ocean as a real folder and puts a plain file named images in it, right
    // where the template's sub-folder must be made. The message then carries MakeNewFolder's cause
    // for that path.
    writeFile(other + QStringLiteral("/Ocean/images"), "a file");
    const TemplateCopy notWritten = CopyTemplateSite(site, other);
    EXPECT_EQ(notWritten.status, TemplateCopy::NotWritten);
    EXPECT_EQ(notWritten.message, QStringLiteral("The new site can't be written to ") +
                                      ShownPath(other + QStringLiteral("/Ocean/images")) +
                                      QStringLiteral(": something of that name is already there"));
    EXPECT_EQ(readFile(other + QStringLiteral("/Ocean/images")), QByteArray("a file"));
    // The folder the copy had made for the site went again; the one that was there stays.
    EXPECT_EQ(QDir(other + QStringLiteral("/Ocean")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("images")});
}

// Each FileSizeLimit lives only inside its braces, so the limit is lifted before the checks and
// before the last copy runs.
TEST_F(TemplateSites, ACopyThatFailsHalfWayTakesAwayWhatItMadeSoTheUserCanTryAgain)
{
    // A big file after the small ones: it cannot be written while files may not grow past 1 KB, as on a disk
    // that fills up during the copy.
    writeFile(site + QStringLiteral("/images/zz-photo.jpg"), QByteArray(64 * 1024, 'x'));
    const QString made = location + QStringLiteral("/Ocean");
    TemplateCopy copy;
    {
        FileSizeLimit diskFull(1024);
        copy = CopyTemplateSite(site, location);
    }
    EXPECT_EQ(copy.status, TemplateCopy::NotWritten);
    EXPECT_TRUE(copy.message.contains(QStringLiteral("zz-photo.jpg"))) << copy.message.toStdString();
    // The rollback must remove the Ocean folder the copy itself created, not just the files inside
    // it.
    EXPECT_FALSE(QFileInfo::exists(made)) << "a half-made site was left behind";

    // A folder of the name that was there before keeps what it held; only the copy's own files go.
    QDir().mkpath(made);
    writeFile(made + QStringLiteral("/notes.txt"), "mine");
    {
        FileSizeLimit diskFull(1024);
        copy = CopyTemplateSite(site, location);
    }
    EXPECT_EQ(copy.status, TemplateCopy::NotWritten);
    EXPECT_EQ(QDir(made).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("notes.txt")});

    // With room again the same copy goes through.
    QFile::remove(made + QStringLiteral("/notes.txt"));
    copy = CopyTemplateSite(site, location);
    EXPECT_EQ(copy.status, TemplateCopy::Copied) << copy.message.toStdString();
    // The full 64 KB proves nothing truncated was left over from the failed attempts.
    EXPECT_EQ(readFile(made + QStringLiteral("/images/zz-photo.jpg")).size(), 64 * 1024);
}

TEST_F(TemplateSites, ASheetWithAnUpperCaseExtensionIsTheSheetToOpen)
{
    const QString upper = root + QStringLiteral("/Upper");
    writeFile(upper + QStringLiteral("/index.html"), "<html></html>");
    writeFile(upper + QStringLiteral("/site.CSS"), "/* Upper */\np {}\n");
    const TemplateCopy copy = CopyTemplateSite(upper, location);
    ASSERT_EQ(copy.status, TemplateCopy::Copied);
    // The sheet path keeps the template's own upper-case extension, so the file the caller opens
    // is the one actually copied.
    EXPECT_EQ(copy.styleSheet, location + QStringLiteral("/Upper/site.CSS"));
}

// ---- the shipped templates ------------------------------------------------------------------------

namespace {

QString shippedTemplates()
{
    // Resolved relative to the test data folder that QUENLITH_TEST_DATA names at build time.
    return QDir(QStringLiteral(QUENLITH_TEST_DATA)).absoluteFilePath(QStringLiteral("../../data/Help_Files/Templates"));
}

// One "property: value" pair, both trimmed of surrounding blanks.
struct Declaration {
    QString property;
    QString value;
};

// The declarations of a plain sheet (no strings holding ";" or braces, as the shipped sheets are written).
std::vector<Declaration> declarationsOf(QString text)
{
    // Comments go first, with a lazy match that crosses lines, so a "}" or ";" inside a comment
    // cannot split a rule. Splitting on "}" then gives one piece per rule, and the text after its
    // first "{" is split on ";". For example, "p { color: red; margin: 0 }" yields (color, red)
    // and (margin, 0).
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    std::vector<Declaration> result;
    for (const QString &rule : text.split(QLatin1Char('}'))) {
        const qsizetype open = rule.indexOf(QLatin1Char('{'));
        // The text after the last "}" has no "{" and holds no declarations.
        if (open < 0)
            continue;
        for (const QString &item : rule.mid(open + 1).split(QLatin1Char(';'))) {
            const qsizetype colon = item.indexOf(QLatin1Char(':'));
            // Requiring a colon past the first character drops the empty item after a final ";"
            // and any item with an empty property.
            if (colon > 0)
                result.push_back({item.left(colon).trimmed(), item.mid(colon + 1).trimmed()});
        }
    }
    return result;
}

} // namespace

TEST(ShippedTemplates, EachIsACompleteSiteWithADescribedSheetTheProgramFindsValid)
{
    QList<TemplateFolder> templates;
    ASSERT_TRUE(ListTemplateFolders(shippedTemplates(), templates));
    // At least six templates, each with a description, a preview page and a sheet, or later steps
    // would have nothing to check.
    EXPECT_GE(templates.size(), 6);
    for (const TemplateFolder &t : templates) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_FALSE(t.description.isEmpty());
        const QString page = TemplatePreviewPage(t.path);
        ASSERT_FALSE(page.isEmpty());
        const QString sheetName = TemplateStyleSheet(t.path);
        ASSERT_FALSE(sheetName.isEmpty());
        // The page uses the sheet beside it.
        EXPECT_TRUE(ReadTextFile(page).contains(QStringLiteral("href=\"") + GetFileName(sheetName) + QLatin1Char('"')));

        const QString sheet = ReadTextFile(sheetName);
        const std::vector<Declaration> declarations = declarationsOf(sheet);
        // More than 40 declarations proves the parse found real content, so the value checks below
        // cannot pass by finding nothing.
        EXPECT_GT(declarations.size(), 40u);
        for (const Declaration &d : declarations)
            EXPECT_TRUE(IsValidPropertyValue(d.property, d.value))
                << d.property.toStdString() << ": " << d.value.toStdString();

        // The colouring finds no unknown property and no bad value either.
        CssLineScanner scanner;
        // The state scanLine returns for one line is passed into the next, so text spanning lines
        // is read in context. It starts at 0 for the sheet's first line.
        int state = 0;
        const QStringList lines = sheet.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            std::vector<CssLineToken> tokens;
            state = scanner.scanLine(lines[i], state, &tokens);
            for (const CssLineToken &token : tokens)
                EXPECT_TRUE(token.kind != CssUnknownProperty && token.kind != CssInvalidValue &&
                            token.kind != CssHackChunk)
                    << "line " << i + 1 << ": " << lines[i].toStdString();
        }
    }
}
