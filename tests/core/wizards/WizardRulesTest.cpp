// What the rule wizards share: the preview page every one of them shows, the border value and colour they write,
// and the way a failure to make a folder names its cause.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/StringTable.h"
#include "wizards/WizardRules.h"

namespace {

TEST(WizardPreviewPage, RulesStayInTheHeadsOneStyleElementAndTheSampleGoesInAsItIs)
{
    struct Case { const char *body; const char *css; };
    const Case cases[] = {
        {"<p>text</p>", "p {color: red}"},
        // A field that ends the style element in the rules cannot, and markup after it stays rule text.
        {"<p>text</p>", "div {width: 1}</style><h1>INJECTED</h1>px}"},
        {"<p>text</p>", "div {width: 1}</STYLE >px}"},
        // The sample's own markup (a user's link text) never receives the rules.
        {"<style>a {}</style><a>x</a>", "p {color: red}"},
        // A "^1" in either is kept: the page is filled in one pass.
        {"<a>^1 and ^0</a>", "p:before {content: \"^2\"}"},
    };
    for (const Case &c : cases) {
        const QString body = QString::fromUtf8(c.body);
        const QString page = WizardPreviewPage(body, QString::fromUtf8(c.css));
        const qsizetype bodyAt = page.indexOf(QStringLiteral("<body>"));
        ASSERT_GE(bodyAt, 0) << c.css;
        const QString head = page.left(bodyAt);
        EXPECT_EQ(head.count(QStringLiteral("<style"), Qt::CaseInsensitive), 1) << page.toStdString();
        EXPECT_EQ(head.count(QStringLiteral("</style"), Qt::CaseInsensitive), 1) << page.toStdString();
        EXPECT_LT(head.indexOf(QStringLiteral("</style")), head.indexOf(QStringLiteral("</head>"))) << page.toStdString();
        EXPECT_TRUE(page.mid(bodyAt).startsWith(QStringLiteral("<body>") + body + QStringLiteral("</body>")))
            << page.toStdString();
    }
    EXPECT_TRUE(WizardPreviewPage(QString(), QStringLiteral("p:before {content: \"^2\"}")).contains(QStringLiteral("\"^2\"")));
}

TEST(WizardRules, BorderValueAndColourWriteOnlyWhatWasChosen)
{
    struct Case { const char *style; int colour; const char *width; const char *value; };
    const Case cases[] = {
        {"solid", RGBColor(255, 0, 0), "thin", "solid #ff0000 thin"},
        {"solid", kButtonFaceColour, "thin", "solid thin"},
        {"dotted", RGBColor(0, 0, 0), "", "dotted #000000"},
        {"", RGBColor(255, 0, 0), "thin", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BorderValue(QString::fromLatin1(c.style), c.colour, QString::fromLatin1(c.width)),
                  QString::fromLatin1(c.value)) << c.style << c.width;

    QStringList declarations;
    AddColourDeclaration(declarations, QStringLiteral("color"), kButtonFaceColour);
    AddColourDeclaration(declarations, QStringLiteral("background-color"), RGBColor(0x12, 0xab, 0x0f));
    EXPECT_EQ(declarations, QStringList{QStringLiteral("background-color: #12ab0f")});
}

TEST(WizardRules, AFolderThatCannotBeMadeNamesTheSystemsCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString cause;
    const QString made = dir.filePath(QStringLiteral("site"));
    EXPECT_TRUE(MakeNewFolder(made, &cause));
    EXPECT_TRUE(QFileInfo(made).isDir());

    struct Case { QString path; const char *cause; };
    const Case cases[] = {
        {made, "something of that name is already there"},
        {dir.filePath(QStringLiteral("missing/site")), "the folder it goes in does not exist"},
        {dir.filePath(QString(300, QLatin1Char('n'))), "file name too long"},
        {QStringLiteral("/proc/quenlith-site"), "the folder it goes in does not take new folders"},
    };
    for (const Case &c : cases) {
        cause.clear();
        EXPECT_FALSE(MakeNewFolder(c.path, &cause)) << c.cause;
        EXPECT_EQ(cause, QString::fromLatin1(c.cause));
    }
}

// A path copied out of a message must name the file: nothing is added to it (message boxes wrap long ones).
TEST(WizardRules, AShownPathIsThePathItself)
{
    for (const QString &path : {QStringLiteral("/home/user/site"), QStringLiteral("/a b/\u00e9t\u00e9/\"x\".css")})
        EXPECT_EQ(ShownPath(path), path);
}

} // namespace
