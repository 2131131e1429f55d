// Checks the shipped browser-support warnings files and the info and compatibility pages below
// Help_Files: the support watcher must find every feature's own entry in every warnings file, the
// palettes must find a page for every feature, and the levels must state the well-known facts right.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "model/FeatureTitles.h"
#include "model/HelpPages.h"
#include "model/SelectorType.h"
#include "model/qnStyleSheet.h"
#include "preview/BrowserSupport.h"
#include "shell/DataFolders.h"

namespace {

const QStringList &defaultTargets()
{
    static const QStringList targets = {
        QStringLiteral("Netscape 4"), QStringLiteral("Netscape 6"), QStringLiteral("Netscape 7"),
        QStringLiteral("Mozilla 1.0"), QStringLiteral("Internet Explorer 4"), QStringLiteral("Internet Explorer 5"),
        QStringLiteral("Internet Explorer 5.5"), QStringLiteral("Internet Explorer 6"), QStringLiteral("Opera 3.5"),
        QStringLiteral("Opera 5"), QStringLiteral("Opera 7"), QStringLiteral("Safari 1.2"), QStringLiteral("CSS1"),
        QStringLiteral("CSS2"), QStringLiteral("CSS3 Mobile Profile")};
    return targets;
}

const QStringList &browserTargets()
{
    static const QStringList targets = defaultTargets().mid(0, 12);
    return targets;
}

// Property names in code order from 1001 (1102 has none; 1083-1087 repeat the margins).
const QStringList &propertyNames()
{
    static const QStringList names = QStringLiteral(
        "font-size font-weight background-image color letter-spacing word-spacing text-indent vertical-align "
        "line-height text-align font-family font-style text-decoration background background-color "
        "background-repeat background-attachment background-position margin margin-top margin-left margin-bottom "
        "margin-right padding padding-top padding-left padding-bottom padding-right position top left bottom right "
        "width height min-width max-width min-height max-height visibility z-index font-stretch font-variant "
        "text-transform text-direction unicode-bidi font-size-adjust clip overflow float clear border border-color "
        "border-width border-top border-left border-bottom border-right border-style border-top-style "
        "border-top-width border-top-color border-left-style border-left-width border-left-color "
        "border-bottom-style border-bottom-width border-bottom-color border-right-style border-right-width "
        "border-right-color cursor outline outline-style outline-width outline-color page-break-before "
        "page-break-after page-break-inside widows orphans page margin margin-top margin-left margin-bottom "
        "margin-right marks size display list-style-type list-style-position list-style-image white-space "
        "marker-offset border-spacing border-collapse table-layout caption-side empty-cells quotes "
        "counter-reset counter-increment text-shadow content").split(QLatin1Char(' '));
    return names;
}

struct SelectorKind
{
    int code;
    const char *title;
    const char *page;
};

const SelectorKind kSelectorKinds[] = {
    {1, "@import Rule", "@import.html"},
    {2, "@media Rule", "@media.html"},
    {4, "Comments", "comments.html"},
    {5, "Type Selector", "type_selector.html"},
    {6, "Link Selector", "link_selector.html"},
    {7, "Class Selector", "class_selector.html"},
    {8, "ID Selector", "id_selector.html"},
    {9, "Descendant Selector", "descendent_selector.html"},
    {10, "Group Selector", "group_selector.html"},
    {11, "Dynamic Selector", "dynamic_selector.html"},
    {12, "Language Selector", "language_selector.html"},
    {13, "Typographical Selector", "typographical_selector.html"},
    {14, "Generated Content Selector", "generated_content_selector.html"},
    {15, "First Child Selector", "first_child_selector.html"},
    {16, "Child Selector", "child_selector.html"},
    {17, "Adjacent Sibling Selector", "adjacent_sibling_selector.html"},
    {18, "Attribute Selector", "attribute_selector.html"},
    {19, "@font-face Rule", "@font-face.html"},
    {20, "@charset Rule", "@charset.html"},
    {21, "@namespace Rule", "@namespace.html"},
    {22, "@keyframes Rule", "@keyframes.html"},
    {23, "Keyframe Selector", "keyframe_selector.html"},
    {24, "@supports Rule", "@supports.html"},
    {25, "@layer Rule", "@layer.html"},
    {26, "@container Rule", "@container.html"},
    {27, "@property Rule", "@property.html"},
    {28, "@counter-style Rule", "@counter-style.html"},
    {29, "@font-feature-values Rule", "@font-feature-values.html"},
    {30, "@scope Rule", "@scope.html"},
    {31, "@starting-style Rule", "@starting-style.html"},
    {32, "At-Rule", "at-rule.html"},
};

// Every title the support watcher can ask about: the selector kinds, "generic" (the font shorthand)
// and each property name.
QStringList featureTitles()
{
    QStringList titles;
    for (const auto &kind : kSelectorKinds)
        titles << QString::fromLatin1(kind.title);
    titles << QStringLiteral("generic");
    for (const QString &name : propertyNames())
        if (!titles.contains(name))
            titles << name;
    return titles;
}

// Page names of both folders.
QStringList pageNames()
{
    QStringList pages = {QStringLiteral("index.html"), QStringLiteral("border.html"), QStringLiteral("outline.html"),
                         QStringLiteral("generic.html")};
    for (const auto &kind : kSelectorKinds)
        pages << QString::fromLatin1(kind.page);
    for (int i = 0; i < propertyNames().size(); ++i) {
        const int code = 1001 + i + (i >= 101 ? 1 : 0); // 1102 has no name
        if ((code >= 1052 && code <= 1071) || (code >= 1073 && code <= 1076))
            continue; // these share border.html and outline.html
        const QString page = propertyNames().at(i) + QStringLiteral(".html");
        if (!pages.contains(page))
            pages << page;
    }
    return pages;
}

QString warningsPath(const QString &target)
{
    return QDir(helpFilesFolder()).filePath(QStringLiteral("Compatability/Warnings/") + target + QStringLiteral(".qnw"));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The entries of a warnings file, read as the program reads them: 8-bit text split at "/ ".
QStringList warningEntries(const QString &target)
{
    const QString text = QString::fromLatin1(readAll(warningsPath(target)));
    return text.split(QStringLiteral("/ "));
}

struct Match
{
    int index = -1;
    QString entry;
};

Match firstEntryBeginningWith(const QStringList &entries, const QString &title, Qt::CaseSensitivity cs)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).startsWith(title, cs))
            return {i, entries.at(i)};
    return {};
}

// The level a target's file gives a feature, by the exact-case reading; -1 when it has no entry.
int levelOf(const QString &target, const QString &title)
{
    const Match m = firstEntryBeginningWith(warningEntries(target), title, Qt::CaseSensitive);
    if (m.index < 0)
        return -1;
    return m.entry.right(2).trimmed().toInt();
}

} // namespace

TEST(HelpFiles, EveryDefaultTargetHasAWarningsFileOfWellFormedEntries)
{
    for (const QString &target : defaultTargets()) {
        SCOPED_TRACE(target.toStdString());
        const QByteArray bytes = readAll(warningsPath(target));
        ASSERT_FALSE(bytes.isEmpty()) << "missing or empty warnings file";
        // A line break would become part of an entry: the level of the last entry, or the start of the next.
        EXPECT_FALSE(bytes.contains('\n'));
        EXPECT_FALSE(bytes.contains('\r'));
        for (char c : bytes)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "not plain ASCII";
        const QStringList entries = warningEntries(target);
        static const QRegularExpression entryForm(QStringLiteral("^\\S.* [0-3]$"));
        for (const QString &entry : entries)
            EXPECT_TRUE(entryForm.match(entry).hasMatch()) << "bad entry: " << entry.toStdString();
    }
}

TEST(HelpFiles, EveryFeatureTitleFindsItsOwnEntryInEveryWarningsFile)
{
    // The first entry that begins with a title answers for it, so a shorter title must not be shadowed by
    // a longer one (font-size by font-size-adjust, content by Contents); both the exact-case and the
    // case-blind reading must land on the same, own entry.
    for (const QString &target : defaultTargets()) {
        const QStringList entries = warningEntries(target);
        for (const QString &title : featureTitles()) {
            SCOPED_TRACE((target + QStringLiteral(": ") + title).toStdString());
            const Match exact = firstEntryBeginningWith(entries, title, Qt::CaseSensitive);
            const Match blind = firstEntryBeginningWith(entries, title, Qt::CaseInsensitive);
            ASSERT_GE(exact.index, 0) << "no entry";
            EXPECT_EQ(exact.index, blind.index);
            EXPECT_EQ(exact.entry.chopped(2), title) << "answered by another feature's entry: "
                                                      << exact.entry.toStdString();
        }
    }
}

TEST(HelpFiles, TheNeutralTitleIsNotListed)
{
    // Codes 0 (nothing) and 3 (@page) are titled "Contents"; no entry may answer for them, and in
    // particular not the entry of "content".
    for (const QString &target : defaultTargets())
        EXPECT_LT(firstEntryBeginningWith(warningEntries(target), QStringLiteral("Contents"), Qt::CaseSensitive).index, 0)
            << target.toStdString();
}

TEST(HelpFiles, WellKnownSupportFacts)
{
    struct Fact
    {
        const char *target;
        const char *title;
        int minLevel;
        int maxLevel;
    };
    const Fact facts[] = {
        {"Internet Explorer 6", "border-spacing", 3, 3},
        {"Internet Explorer 6", "max-width", 3, 3},
        {"Internet Explorer 6", "min-height", 3, 3},
        {"Internet Explorer 6", "position", 1, 2}, // everything but fixed
        {"Internet Explorer 6", "Child Selector", 3, 3},
        {"Internet Explorer 6", "Attribute Selector", 3, 3},
        {"Internet Explorer 6", "First Child Selector", 3, 3},
        {"Internet Explorer 6", "Generated Content Selector", 3, 3},
        {"Internet Explorer 6", "content", 3, 3},
        {"Internet Explorer 6", "Dynamic Selector", 3, 3}, // :hover on links only
        {"Internet Explorer 6", "outline", 3, 3},
        {"Internet Explorer 6", "word-spacing", 0, 0},
        {"Internet Explorer 5.5", "word-spacing", 3, 3},
        {"Internet Explorer 6", "display", 1, 2}, // no table values
        {"Internet Explorer 5", "cursor", 1, 2},  // no pointer (it had "hand")
        {"Internet Explorer 6", "font-family", 0, 0},
        {"Internet Explorer 6", "float", 0, 0},
        {"Netscape 4", "@import Rule", 3, 3},
        {"Netscape 4", "font-family", 0, 0},
        {"Netscape 4", "Child Selector", 3, 3},
        {"Netscape 4", "background-color", 1, 2},
        {"Mozilla 1.0", "Child Selector", 0, 0},
        {"Mozilla 1.0", "Attribute Selector", 0, 0},
        {"Mozilla 1.0", "max-width", 0, 0},
        {"Mozilla 1.0", "position", 0, 0},
        {"Mozilla 1.0", "outline", 2, 2}, // only as -moz-outline
        {"Netscape 7", "border-spacing", 0, 0},
        {"Opera 7", "Child Selector", 0, 0},
        {"Opera 7", "Generated Content Selector", 0, 0},
        {"Opera 3.5", "position", 3, 3},
        {"Opera 3.5", "font-size", 0, 0},
        {"Opera 5", "Dynamic Selector", 3, 3},  // :hover and :active on links only (those are link selectors)
        {"Opera 5", "display", 1, 1},           // CSS1 values only, no table values
        {"Opera 3.5", "@media Rule", 0, 0},     // plain media types
        {"Safari 1.2", "@media Rule", 0, 0},
        {"Internet Explorer 6", "@media Rule", 0, 0},
        {"Netscape 4", "@media Rule", 3, 3},
        {"Safari 1.2", "border-spacing", 0, 0},
        {"Safari 1.2", "text-shadow", 0, 1},
        {"CSS1", "color", 0, 0},
        {"CSS1", "position", 3, 3},
        {"CSS1", "@media Rule", 3, 3},
        {"CSS1", "Typographical Selector", 0, 0},
        {"CSS1", "Child Selector", 3, 3},
        {"CSS2", "position", 0, 0},
        {"CSS2", "Child Selector", 0, 0},
        {"CSS2", "text-shadow", 0, 0},
        {"CSS2", "text-direction", 3, 3}, // CSS names it "direction"
        {"CSS3 Mobile Profile", "color", 0, 0},
        {"CSS3 Mobile Profile", "position", 3, 3},
        {"CSS3 Mobile Profile", "border-spacing", 3, 3},
        {"CSS3 Mobile Profile", "Child Selector", 0, 0},
        {"CSS3 Mobile Profile", "Attribute Selector", 3, 3},
        // at-rules, as the compatibility data dates them
        {"Internet Explorer 5", "@charset Rule", 3, 3},
        {"Internet Explorer 5.5", "@charset Rule", 0, 1},   // from 5.5, with a note on unquoted names
        {"Opera 7", "@charset Rule", 3, 3},                  // from Opera 9
        {"Safari 1.2", "@charset Rule", 3, 3},               // from Safari 4
        {"Internet Explorer 6", "@namespace Rule", 3, 3},    // from IE 9
        {"Opera 7", "@namespace Rule", 3, 3},                // from Opera 8
        {"Safari 1.2", "@namespace Rule", 0, 0},
        {"Internet Explorer 4", "@font-face Rule", 0, 0},
        {"Opera 7", "@font-face Rule", 3, 3},                // from Opera 10
        {"Safari 1.2", "@font-face Rule", 3, 3},             // from Safari 3.1
        {"CSS2", "@font-face Rule", 0, 0},
        {"CSS2", "@charset Rule", 0, 0},
        {"CSS2", "@layer Rule", 3, 3},
        {"Internet Explorer 6", "@layer Rule", 3, 3},
        {"Mozilla 1.0", "@container Rule", 3, 3},
        {"Safari 1.2", "@starting-style Rule", 3, 3},
        {"Opera 7", "@font-feature-values Rule", 3, 3},
        {"Netscape 4", "At-Rule", 3, 3},
    };
    for (const Fact &fact : facts) {
        const int level = levelOf(QString::fromLatin1(fact.target), QString::fromLatin1(fact.title));
        EXPECT_GE(level, fact.minLevel) << fact.target << ": " << fact.title;
        EXPECT_LE(level, fact.maxLevel) << fact.target << ": " << fact.title;
    }
}

TEST(HelpFiles, BasicFeaturesAreSupportedEverywhere)
{
    for (const char *title : {"color", "Type Selector", "Class Selector", "ID Selector", "Group Selector", "Comments"})
        for (const QString &target : browserTargets())
            EXPECT_EQ(levelOf(target, QString::fromLatin1(title)), 0) << target.toStdString() << ": " << title;
}

TEST(HelpFiles, EveryPageNameExistsInBothFolders)
{
    const QDir help(helpFilesFolder());
    for (const QString &folder : {QStringLiteral("Info"), QStringLiteral("Compatability")})
        for (const QString &page : pageNames())
            EXPECT_TRUE(QFileInfo(help.filePath(folder + QLatin1Char('/') + page)).isFile())
                << folder.toStdString() << "/" << page.toStdString();
}

TEST(HelpFiles, TextSizeSheetsStartWithTheDeclarationTheZoomCommandsRewrite)
{
    // The zoom commands read the text between the first ":" and the first ";" and expect one blank
    // followed by one of their sizes.
    const QDir help(helpFilesFolder());
    for (const QString &sheet : {QStringLiteral("Info/feature_info.css"), QStringLiteral("Compatability/browser_info.css")}) {
        SCOPED_TRACE(sheet.toStdString());
        const QString text = QString::fromUtf8(readAll(help.filePath(sheet)));
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
        ASSERT_GT(colon, 0);
        ASSERT_GT(semicolon, colon);
        EXPECT_TRUE(text.left(colon).trimmed().endsWith(QStringLiteral("font-size")));
        EXPECT_EQ(text.mid(colon + 1, semicolon - colon - 1), QStringLiteral(" 1em"));
    }
}

TEST(HelpFiles, PagesLinkTheirFoldersTextSizeSheetAndOnlyExistingFiles)
{
    const QDir help(helpFilesFolder());
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#]*)(#[^\"]*)?\""));
    for (const auto &[folder, sizeSheet] : {std::pair{QStringLiteral("Info"), QStringLiteral("feature_info.css")},
                                            std::pair{QStringLiteral("Compatability"), QStringLiteral("browser_info.css")}}) {
        const QDir dir(help.filePath(folder));
        const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
        ASSERT_FALSE(pages.isEmpty());
        for (const QString &page : pages) {
            SCOPED_TRACE((folder + QLatin1Char('/') + page).toStdString());
            const QString html = QString::fromUtf8(readAll(dir.filePath(page)));
            EXPECT_TRUE(html.contains(QStringLiteral("href=\"") + sizeSheet + QLatin1Char('"')));
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                if (target.isEmpty())
                    continue; // a link within the page
                EXPECT_FALSE(target.contains(QStringLiteral("://"))) << "pages must work offline: " << target.toStdString();
                EXPECT_TRUE(QFileInfo(dir.filePath(target)).isFile()) << "broken link " << target.toStdString();
            }
        }
    }
}

// The same files through the program's own lookups: the titles, page names and row builder the palettes use.

namespace {

QList<int> allFeatureCodes()
{
    QList<int> codes;
    // Every statement kind, the at-rules among them.
    for (int code = 0; code <= SelectorType::AtRule; ++code)
        codes << code;
    for (int code = 1000; code <= 1107; ++code)
        codes << code;
    return codes;
}

} // namespace

TEST(HelpFiles, TheProgramsTargetsAndTitlesAreTheOnesTheFilesWereWrittenFor)
{
    EXPECT_EQ(DefaultTargetBrowsers(), defaultTargets());
    QStringList programTitles;
    for (int code : allFeatureCodes()) {
        const QString title = GetInfoItemTitle(code);
        if (title != QStringLiteral("Contents") && !programTitles.contains(title))
            programTitles << title;
    }
    QStringList ours = featureTitles();
    programTitles.sort();
    ours.sort();
    EXPECT_EQ(programTitles, ours);
}

TEST(HelpFiles, SupportRowsOfEveryFeatureComeFromItsOwnEntry)
{
    const QStringList targets = DefaultTargetBrowsers();
    const SupportWarningsReader reader = [](const QString &target) {
        return ReadSupportWarnings(supportWarningsFolder(), target);
    };
    for (const QString &target : targets)
        EXPECT_FALSE(GetSupportWarnings(target).isEmpty()) << target.toStdString();
    for (int code : allFeatureCodes()) {
        const QString title = GetInfoItemTitle(code);
        if (title == QStringLiteral("Contents"))
            continue;
        const QList<BrowserSupportRow> rows = BuildBrowserSupportRows(code, targets, reader);
        ASSERT_EQ(rows.size(), targets.size());
        for (const BrowserSupportRow &row : rows) {
            SCOPED_TRACE((row.browser + QStringLiteral(": ") + title).toStdString());
            EXPECT_GE(row.level, 0);
            EXPECT_LE(row.level, 3);
            EXPECT_EQ(row.level, levelOf(row.browser, title));
        }
    }
}

TEST(HelpFiles, EveryFeatureWithAPageOfItsOwnGetsThatPageNotTheIndex)
{
    for (int code : allFeatureCodes()) {
        const QString page = HelpPageName(code);
        if (page.isEmpty())
            continue;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(code).arg(page).toStdString());
        for (const QString &path : {GetInfoPagePath(code), GetCompatibilityPagePath(code)}) {
            EXPECT_TRUE(path.endsWith(QLatin1Char('/') + page)) << path.toStdString();
            EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        }
    }
}

TEST(HelpFiles, SelectorPagesGiveExamplesTheEditorSortsIntoTheirKind)
{
    // Each selector kind's info page says which selectors the editor counts as that kind, with examples;
    // the examples must be what the editor really makes of them.
    const QRegularExpression examples(QStringLiteral("<p>A selector is an? ([^<]+) when .*Examples: (.*)\\.</p>"));
    const QRegularExpression code(QStringLiteral("<code>([^<]+)</code>"));
    int pages = 0;
    for (int kind = 5; kind <= 18; ++kind) {
        const QString title = GetSelectorTypeName(kind);
        SCOPED_TRACE(title.toStdString());
        const QString page = QString::fromUtf8(readAll(GetInfoPagePath(kind)));
        const QRegularExpressionMatch match = examples.match(page);
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(1), title);
        int count = 0;
        for (const QRegularExpressionMatch &m : code.globalMatch(match.captured(2))) {
            const QString selector = m.captured(1).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                         .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            EXPECT_EQ(qnStyleSheet::GetSelectorType(selector), kind) << selector.toStdString();
            ++count;
        }
        EXPECT_GE(count, 2);
        EXPECT_TRUE(page.contains(QStringLiteral("<code>a.x:hover</code> is a link selector")));
        ++pages;
    }
    EXPECT_EQ(pages, 14);
}
