// The new style sheet wizard's generated sheet for its worked examples, the names it accepts, and the files it
// writes (or, on every failure, does not write).

#include "core/shell/ShellTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <unistd.h>

#include "shell/Preferences.h"
#include "shell/TextFiles.h"
#include "wizards/NewStyleSheet.h"

namespace {

const FormattingSeparators kDefaults;

const QString kSerif = QStringLiteral("font-family: Times, \"Times New Roman\", serif;");

QString headingRule(const char *level, const char *size)
{
    return QStringLiteral("%1 {font-size: %2;\n").arg(QLatin1String(level), QLatin1String(size)) + kSerif
           + QStringLiteral("\nfont-weight: bold;\ntext-align: left;}\n\n");
}

// The untouched wizard's sheet with the default separators.
QString defaultSheet()
{
    return QStringLiteral("body {") + kSerif
           + QStringLiteral("\nfont-size: 0.75em;\nline-height: 1.2em;\ntext-align: left;}\n\n"
                            "a:link {text-decoration: underline;}\n\n"
                            "a:hover {text-decoration: underline;}\n\n")
           + headingRule("h1", "1.4em") + headingRule("h2", "1.3em") + headingRule("h3", "1.2em")
           + headingRule("h4", "1.1em") + headingRule("h5", "1em");
}

// The rule of the sheet that begins with the selector (through its statement separator).
QString ruleOf(const QString &sheet, const QString &selector)
{
    const qsizetype start = sheet.indexOf(selector + QStringLiteral(" {"));
    if (start < 0)
        return QStringLiteral("(no rule)");
    const qsizetype end = sheet.indexOf(QStringLiteral("}\n\n"), start);
    return sheet.mid(start, end + 3 - start);
}

using Change = std::function<void(NewStyleSheetSettings &)>;

struct RuleCase {
    const char *what;
    Change change;
    const char *selector;
    QString expected;
};

void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.what; }

class GeneratedRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GeneratedRule, ReadsAsWorkedOut)
{
    NewStyleSheetSettings settings;
    GetParam().change(settings);
    const QString sheet = GetStyleSheet(settings, kDefaults);
    EXPECT_EQ(ruleOf(sheet, QLatin1String(GetParam().selector)), GetParam().expected);
}

const QString kBodyEnd = QStringLiteral("\nfont-size: 0.75em;\nline-height: 1.2em;\ntext-align: left;}\n\n");

INSTANTIATE_TEST_SUITE_P(
    Examples, GeneratedRule,
    ::testing::Values(
        RuleCase{"border colour and width without a style", [](auto &s) { s.borderColour = RGBColor(255, 0, 0); s.borderWidth = QStringLiteral("thick"); },
                 "body", QStringLiteral("body {") + kSerif + kBodyEnd},
        RuleCase{"a style alone", [](auto &s) { s.borderStyle = QStringLiteral("none"); },
                 "body", QStringLiteral("body {border-style: none;\n") + kSerif + kBodyEnd},
        RuleCase{"style, colour and width in that order after the lengths",
                 [](auto &s) {
                     s.borderWidth = QStringLiteral("1px"); s.borderColour = RGBColor(0, 0, 255);
                     s.borderStyle = QStringLiteral("dashed"); s.padding = QStringLiteral("4"); s.margin = QStringLiteral("1em");
                 },
                 "body",
                 QStringLiteral("body {margin: 1em;\npadding: 4px;\nborder-style: dashed;\nborder-color: #0000ff;\n"
                                "border-width: 1px;\n") + kSerif + kBodyEnd},
        RuleCase{"a typed unit is not doubled", [](auto &s) { s.margin = QStringLiteral("10px"); },
                 "body", QStringLiteral("body {margin: 10px;\n") + kSerif + kBodyEnd},
        RuleCase{"a bare number gets px", [](auto &s) { s.margin = QStringLiteral("10"); s.padding = QStringLiteral(" 0.5 "); },
                 "body", QStringLiteral("body {margin: 10px;\npadding: 0.5px;\n") + kSerif + kBodyEnd},
        RuleCase{"a blank field writes no margin", [](auto &s) { s.margin = QStringLiteral(" "); },
                 "body", QStringLiteral("body {") + kSerif + kBodyEnd},
        RuleCase{"accessible font size", [](auto &s) { s.accessibleFontSize = true; },
                 "body", QStringLiteral("body {") + kSerif + QStringLiteral("\nfont-size: 0.9em;\ntext-align: left;}\n\n")},
        RuleCase{"colours first, black written as such",
                 [](auto &s) { s.textColour = RGBColor(0, 0, 0); s.backgroundColour = RGBColor(0x12, 0x34, 0x56); },
                 "body", QStringLiteral("body {color: #000000;\nbackground-color: #123456;\n") + kSerif + kBodyEnd},
        RuleCase{"the button face's components are a chosen colour",
                 [](auto &s) { s.textColour = RGBColor(240, 240, 240); },
                 "body", QStringLiteral("body {color: #f0f0f0;\n") + kSerif + kBodyEnd},
        RuleCase{"sans-serif, justified",
                 [](auto &s) { s.fontItem = kSansSerifFont; s.pageAlignment = WizardAlignment::Justify; },
                 "body",
                 QStringLiteral("body {font-family: Verdana, Helvetica, Arial, sans-serif;\nfont-size: 0.75em;\n"
                                "line-height: 1.2em;\ntext-align: justify;}\n\n")},
        RuleCase{"no alignment", [](auto &s) { s.pageAlignment = WizardAlignment::None; },
                 "body", QStringLiteral("body {") + kSerif + QStringLiteral("\nfont-size: 0.75em;\nline-height: 1.2em;}\n\n")},
        RuleCase{"link colours, underlining off",
                 [](auto &s) { s.linkTextColour = RGBColor(255, 0, 0); s.linkBackgroundColour = RGBColor(0, 255, 0); s.linkUnderliningOff = true; },
                 "a:link", QStringLiteral("a:link {color: #ff0000;\nbackground-color: #00ff00;\ntext-decoration: none;}\n\n")},
        RuleCase{"hover keeps its own settings",
                 [](auto &s) { s.linkUnderliningOff = true; s.hoverTextColour = RGBColor(0, 0, 153); },
                 "a:hover", QStringLiteral("a:hover {color: #000099;\ntext-decoration: underline;}\n\n")},
        RuleCase{"italic on one level only",
                 [](auto &s) { s.headings[2].italic = true; },
                 "h3", QStringLiteral("h3 {font-size: 1.2em;\n") + kSerif + QStringLiteral("\nfont-weight: bold;\nfont-style: italic;\ntext-align: left;}\n\n")},
        RuleCase{"every heading control",
                 [](auto &s) {
                     auto &h = s.headings[0];
                     h.sizeItem = 0; h.fontItem = kSansSerifFont; h.bold = false; h.italic = true; h.underline = true;
                     h.alignment = WizardAlignment::Center; h.textColour = RGBColor(1, 2, 3); h.backgroundColour = RGBColor(255, 255, 255);
                 },
                 "h1",
                 QStringLiteral("h1 {font-size: 2em;\nfont-family: Verdana, Helvetica, Arial, sans-serif;\nfont-weight: normal;\n"
                                "font-style: italic;\ntext-decoration: underline;\ntext-align: center;\ncolor: #010203;\n"
                                "background-color: #ffffff;}\n\n")},
        RuleCase{"a heading without alignment", [](auto &s) { s.headings[4].alignment = WizardAlignment::None; s.headings[4].sizeItem = 1; },
                 "h5", QStringLiteral("h5 {font-size: 1.5em;\n") + kSerif + QStringLiteral("\nfont-weight: bold;}\n\n")}));

TEST(NewStyleSheet, TheUntouchedWizardWritesTheDefaultSheet)
{
    EXPECT_EQ(GetStyleSheet(NewStyleSheetSettings(), kDefaults), defaultSheet());
}

TEST(NewStyleSheet, TheSeparatorsShapeEveryRuleTheLastIncluded)
{
    FormattingSeparators separators;
    separators.selectorDeclaration = QStringLiteral("\n");
    separators.firstProperty = QStringLiteral("\n\t");
    separators.property = QStringLiteral("\n\t");
    separators.lastProperty = QStringLiteral("\n");
    separators.statement = QStringLiteral("\n");
    NewStyleSheetSettings settings;
    settings.linkTextColour = RGBColor(255, 0, 0);
    settings.linkUnderliningOff = true;
    const QString sheet = GetStyleSheet(settings, separators);
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("body\n{\n\t") + kSerif + QStringLiteral("\n\tfont-size: 0.75em;")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("a:link\n{\n\tcolor: #ff0000;\n\ttext-decoration: none;\n}\na:hover")));
    EXPECT_TRUE(sheet.endsWith(QStringLiteral("\n\ttext-align: left;\n}\n")));
}

TEST(WizardRules, BothLayoutsOfAGeneratedRule)
{
    const QStringList declarations{QStringLiteral("color: #ff0000"), QStringLiteral("text-decoration: none")};
    EXPECT_EQ(FormatWizardRule(QStringLiteral("a:link"), {declarations[0] + ';', declarations[1] + ';'}, kDefaults),
              QStringLiteral("a:link {color: #ff0000;\ntext-decoration: none;}\n\n"));
    const QString rule = FormatAddedRule(QStringLiteral("a:link"), declarations, kDefaults);
    EXPECT_EQ(rule, QStringLiteral("a:link {color: #ff0000;\ntext-decoration: none}"));
    EXPECT_EQ(JoinAddedRules({rule, rule}, kDefaults), rule + QStringLiteral("\n\n") + rule);
    EXPECT_EQ(ColourDeclaration(QStringLiteral("color"), kButtonFaceColour), QString());
    EXPECT_EQ(ColourDeclaration(QStringLiteral("color"), 0), QStringLiteral("color: #000000;"));
}

TEST(NewStyleSheet, ThePreviewPageHoldsTheSheetAndNoTypedEndTag)
{
    NewStyleSheetSettings settings;
    settings.margin = QStringLiteral("1</STYLE><script>alert(1)</script>");
    const QString page = GetPreviewPage(settings, kDefaults);
    // A margin that is no length is not written at all (the wizard paints the field and holds Finish back).
    EXPECT_TRUE(page.contains(QStringLiteral("<style type=\"text/css\">\nbody {font-family: "))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_EQ(page.count(QStringLiteral("</style>"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<h6>Heading 6</h6>")));
}

TEST(NewStyleSheet, NamesAndTheirFiles)
{
    EXPECT_EQ(StyleSheetFileName(QStringLiteral("styles")), QStringLiteral("styles.css"));
    EXPECT_EQ(StyleSheetFileName(QStringLiteral("styles.css")), QStringLiteral("styles.css"));
    EXPECT_EQ(StyleSheetFileName(QStringLiteral("styles.CSS")), QStringLiteral("styles.CSS"));
    EXPECT_EQ(StyleSheetFileName(QStringLiteral("  ")), QStringLiteral("  .css"));
    EXPECT_EQ(SiteFolderName(QStringLiteral("site.css")), QStringLiteral("site"));
    EXPECT_EQ(SiteFolderName(QStringLiteral("site")), QStringLiteral("site"));

    for (const QString &bad : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                               QStringLiteral(".."), QStringLiteral("x..y"), QStringLiteral("a") + QChar(0),
                               QStringLiteral(".css"), QStringLiteral("."), QString(),
                               // blanks alone name a folder and a file no one can tell from nothing
                               QStringLiteral(" "), QStringLiteral("  .css"), QStringLiteral(" styles")})
        EXPECT_FALSE(BadStyleSheetNameMessage(bad).isEmpty()) << qPrintable(bad);
    for (const QString &good : {QStringLiteral("styles"), QStringLiteral("my styles.css"), QStringLiteral("a.b")})
        EXPECT_EQ(BadStyleSheetNameMessage(good), QString()) << qPrintable(good);

    NewStyleSheetSettings settings;
    EXPECT_FALSE(CanFinish(settings));
    settings.siteLocation = QStringLiteral("/tmp");
    EXPECT_TRUE(CanFinish(settings));
    settings.styleSheetName.clear();
    EXPECT_FALSE(CanFinish(settings));
    // Held back, it says why: the folder first, then the name.
    EXPECT_TRUE(FinishHeldBecause(settings).contains(QLatin1String("name")));
    settings.siteLocation.clear();
    EXPECT_TRUE(FinishHeldBecause(settings).contains(QLatin1String("folder")));
}

// ---- files ------------------------------------------------------------------------------------

class NewStyleSheetFilesTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        site = path(QStringLiteral("sites"));
        QDir().mkpath(site);
        settings.siteLocation = site;
    }
    NewStyleSheetFiles write(bool replace = true)
    {
        ++asked;
        return WriteNewStyleSheet(settings, kDefaults, [this, replace](const QString &existing) {
            questions << existing;
            return replace;
        });
    }
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    NewStyleSheetSettings settings;
    QString site;
    QStringList questions;
    int asked = 0;
};

TEST_F(NewStyleSheetFilesTest, OneFileNamedOnceWithItsExtension)
{
    settings.styleSheetName = QStringLiteral("styles.css");
    const NewStyleSheetFiles files = write();
    EXPECT_EQ(files.failure, QString());
    EXPECT_EQ(files.styleSheetPath, QDir(site).filePath(QStringLiteral("styles.css")));
    EXPECT_EQ(files.pagePath, QString());
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("styles.css")});
    EXPECT_EQ(readFile(files.styleSheetPath), defaultSheet().toUtf8());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(NewStyleSheetFilesTest, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    const QString existing = writeFile(QStringLiteral("sites/styles.css"), "p {color: red}");
    NewStyleSheetFiles files = write(false);
    EXPECT_TRUE(files.declined);
    EXPECT_EQ(files.styleSheetPath, QString());
    EXPECT_EQ(files.failure, QString());
    EXPECT_EQ(questions, QStringList{existing});
    EXPECT_EQ(readFile(existing), QByteArray("p {color: red}"));
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("styles.css")});

    files = write(true);
    EXPECT_EQ(files.styleSheetPath, existing);
    EXPECT_EQ(readFile(existing), defaultSheet().toUtf8());
}

TEST_F(NewStyleSheetFilesTest, ALinkInThePlaceOfTheSheetIsNamedWithItsTargetAndACircleIsRefused)
{
    // The link leads outside the chosen folder: the question names the file that would receive the sheet.
    const QString outside = writeFile(QStringLiteral("elsewhere/kept.css"), "p {color: red}");
    const QString link = QDir(site).filePath(QStringLiteral("styles.css"));
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_EQ(ReplaceStyleSheetQuestion(link),
              QStringLiteral("There is already a file called %1. It is a link to %2, which would receive the new "
                             "style sheet.\nDo you want to replace %2 with the new style sheet?")
                  .arg(link, outside));
    EXPECT_TRUE(write(false).declined);
    EXPECT_EQ(readFile(outside), QByteArray("p {color: red}"));
    EXPECT_EQ(write(true).styleSheetPath, link);
    EXPECT_EQ(readFile(outside), defaultSheet().toUtf8());
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A circle of links has no file to receive it: the write is refused with that cause, the links stay.
    ASSERT_TRUE(QFile::remove(link));
    const QString other = QDir(site).filePath(QStringLiteral("other.css"));
    ASSERT_TRUE(QFile::link(other, link));
    ASSERT_TRUE(QFile::link(link, other));
    const NewStyleSheetFiles files = write(true);
    EXPECT_EQ(files.styleSheetPath, QString());
    EXPECT_EQ(files.failure, QStringLiteral("The new style sheet can't be saved as %1 because its links lead round "
                                            "in a circle.").arg(ShownPath(link)));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(NewStyleSheetFilesTest, ASiteFolderWithTheSheetAndTheLinkedPreviewPage)
{
    settings.styleSheetName = QStringLiteral("mysite");
    settings.savePreviewDocument = true;
    settings.textColour = RGBColor(0, 0, 255);
    const QString defaultPage = ReadTextFile(GetDefaultPreviewFile());
    const NewStyleSheetFiles files = write();
    EXPECT_EQ(files.failure, QString());
    const QString folder = QDir(site).filePath(QStringLiteral("mysite"));
    EXPECT_EQ(files.styleSheetPath, QDir(folder).filePath(QStringLiteral("mysite.css")));
    EXPECT_EQ(readFile(files.styleSheetPath), GetStyleSheet(settings, kDefaults).toUtf8());
    if (defaultPage.isEmpty()) {
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("mysite.css")});
        EXPECT_EQ(files.pagePath, QString());
        return;
    }
    const QString page = QDir(folder).filePath(QStringLiteral("index.html"));
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("index.html"), QStringLiteral("mysite.css")}));
    EXPECT_EQ(files.pagePath, page);
    const QString written = ReadTextFile(page);
    EXPECT_TRUE(written.contains(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"mysite.css\"")))
        << qPrintable(written);
    EXPECT_EQ(GetPreviewFile(), page);
    EXPECT_TRUE(GetAllPreviewFiles().contains(page));
}

TEST_F(NewStyleSheetFilesTest, FailuresWriteNothingAndSayWhy)
{
    // A site folder that is there already.
    QDir(site).mkdir(QStringLiteral("taken"));
    settings.styleSheetName = QStringLiteral("taken");
    settings.savePreviewDocument = true;
    NewStyleSheetFiles files = write();
    EXPECT_EQ(files.failure, QStringLiteral("There is already a folder called taken in the chosen folder ") + ShownPath(site));
    EXPECT_EQ(files.styleSheetPath, QString());
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("taken")});
    EXPECT_TRUE(entries(QDir(site).filePath(QStringLiteral("taken"))).isEmpty());

    // Names that would reach outside the folder.
    for (const QString &name : {QStringLiteral("../escaped"), QStringLiteral("sub/x"), QStringLiteral("..")}) {
        for (bool siteFolder : {false, true}) {
            settings.styleSheetName = name;
            settings.savePreviewDocument = siteFolder;
            files = write();
            EXPECT_TRUE(files.failure.contains(QStringLiteral("can't be used"))) << qPrintable(files.failure);
            EXPECT_EQ(files.styleSheetPath, QString());
        }
    }
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("taken")});
    EXPECT_TRUE(entries(path(QString())).filter(QStringLiteral("escaped")).isEmpty());

    // A sheet whose file name the file system refuses (too long), after its site folder was made: the folder
    // goes again.
    settings.styleSheetName = QString(253, QLatin1Char('x'));
    files = write();
    // The cause is the one the write returned, not a guess from the folder's state.
    EXPECT_TRUE(files.failure.startsWith(QStringLiteral("The new style sheet can't be saved as "))) << qPrintable(files.failure);
    EXPECT_TRUE(files.failure.endsWith(QStringLiteral(" because file name too long."))) << qPrintable(files.failure);
    EXPECT_EQ(files.styleSheetPath, QString());
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("taken")});
    settings.savePreviewDocument = false;
    files = write();
    EXPECT_TRUE(files.failure.endsWith(QStringLiteral(" because file name too long."))) << qPrintable(files.failure);
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("taken")});
    // A name too long even for the site's folder says so too.
    settings.styleSheetName = QString(300, QLatin1Char('x'));
    settings.savePreviewDocument = true;
    files = write();
    EXPECT_TRUE(files.failure.endsWith(QStringLiteral(" because file name too long."))) << qPrintable(files.failure);

    // A location that has gone.
    settings.styleSheetName = QStringLiteral("styles");
    settings.siteLocation = path(QStringLiteral("gone"));
    files = write();
    EXPECT_TRUE(files.failure.contains(QStringLiteral("can't be found")));
}

TEST_F(NewStyleSheetFilesTest, AReadOnlyFolderOrFileIsReportedAndLeftAlone)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the administrator";
    const QString existing = writeFile(QStringLiteral("sites/styles.css"), "p {color: red}");
    QFile::setPermissions(existing, QFile::ReadOwner);
    NewStyleSheetFiles files = write(true);
    EXPECT_TRUE(files.failure.contains(QStringLiteral("read only"))) << qPrintable(files.failure);
    EXPECT_EQ(readFile(existing), QByteArray("p {color: red}"));
    QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(existing);

    QFile::setPermissions(site, QFile::ReadOwner | QFile::ExeOwner);
    for (bool siteFolder : {false, true}) {
        settings.savePreviewDocument = siteFolder;
        files = write();
        EXPECT_TRUE(files.failure.contains(QStringLiteral("you may not write"))) << qPrintable(files.failure);
        EXPECT_EQ(files.styleSheetPath, QString());
    }
    QFile::setPermissions(site, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(entries(site).isEmpty());
}

} // namespace
