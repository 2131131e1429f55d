// Previews in the browsers and validation, through the frame's commands: every browser gets the page copy as
// its one argument whatever the path holds, a browser that cannot be started is reported and leaves nothing
// behind, and validation goes to the fixed browser or says the machine is offline.

#include "PreviewFixture.h"

#include <QStatusBar>

#include "platform/NetworkState.h"
#include "preview/frmPreview.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameCommands.h"
#include "shell/HtmlPages.h"
#include "shell/StringTable.h"
#include "shell/TextFiles.h"

using namespace previewtest;

namespace {
class BrowserPreview : public PreviewFixture
{
protected:
    // The page a browser was given: one argument, a page copy beside the preview page, linked to a copy of the
    // sheet's text.
    void expectPreviewPage(const QStringList &arguments)
    {
        ASSERT_EQ(arguments.size(), 1) << qPrintable(arguments.join(QLatin1Char('|')));
        const QString copy = arguments.first();
        EXPECT_EQ(QFileInfo(copy).absolutePath(), site);
        EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("qnTemp")));
        const QString css = GetLinkedStyleSheetPath(copy);
        EXPECT_EQ(ReadTextFile(css), window()->GetText());
    }
};
} // namespace

TEST_F(BrowserPreview, EachBrowserGetsThePageAsOneArgument)
{
    struct Case {
        const char *tool;
        const char *key;
        void (*save)(const QString &);
    };
    const Case cases[] = {
        {"miPPreviewInIE", "IELocation", SaveIELocation},
        {"miPPreviewInNS", "NetscapeLocation", SaveNetscapeLocation},
        {"miPPreviewInOpera", "OperaLocation", SaveOperaLocation},
        {"miPPreviewinMoz", "MozillaLocation", SaveMozillaLocation},
    };
    QStringList pagesGiven;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        const QString browser = browserProgram(QStringLiteral("browsers; \"odd\" dir/") + QLatin1String(c.key));
        c.save(browser);
        ASSERT_TRUE(program->commandDispatch()->dsMain_ToolClick(QString::fromLatin1(c.tool)));
        // The fixed browser is reached the way help pages are: the test's page opener stands in for it.
        const bool fixed = QLatin1String(c.tool) == QLatin1String("miPPreviewInIE");
        const QStringList arguments = fixed ? pages.mid(pages.size() - 1) : argumentsOf(browser);
        expectPreviewPage(arguments);
        pagesGiven << arguments.value(0);
    }
    EXPECT_EQ(located, 0);
    // A browser reads its page whenever it likes: each keeps its own until its own next preview.
    ASSERT_EQ(pagesGiven.size(), 4);
    for (const QString &given : pagesGiven)
        EXPECT_TRUE(QFileInfo::exists(given)) << qPrintable(given);
    const QString opera = StoredOperaLocation();
    QFile::remove(opera + QStringLiteral(".args"));
    ASSERT_TRUE(program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miPPreviewInOpera")));
    const QStringList again = argumentsOf(opera);
    expectPreviewPage(again);
    for (const QString &given : pagesGiven)
        EXPECT_EQ(QFileInfo::exists(given), given != pagesGiven[2]) << qPrintable(given);
}

TEST_F(BrowserPreview, TheBrowserIsAskedForBeforeAnythingIsWritten)
{
    SaveNetscapeLocation(QString());
    const QString folder = site + QStringLiteral("/css");
    const QStringList before = tempFilesIn(folder);
    QStringList whenAsked = {QStringLiteral("not asked")};
    const BrowserLocator fixtureLocator = setBrowserLocator([&] {
        whenAsked = tempFilesIn(folder);
        return QString();
    });
    program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miPPreviewInNS"));
    setBrowserLocator(fixtureLocator);
    EXPECT_EQ(whenAsked, before);
    EXPECT_EQ(tempFilesIn(folder), before);
}

TEST_F(BrowserPreview, FurtherBrowsersAreReachedByTheirFileNameFromThePalette)
{
    const QString first = browserProgram(QStringLiteral("one/viewer"));
    const QString second = browserProgram(QStringLiteral("two/viewer"));
    const QString other = browserProgram(QStringLiteral("three/other"));
    SaveAllPreviewBrowsers({first, other, second});
    FrameCommands::of(program.get())->SetupPreviewBrowsers();
    auto *preview = dynamic_cast<frmPreview *>(program->FindEditor(QStringLiteral("frmPreview")));
    ASSERT_NE(preview, nullptr);
    preview->Toolbar_ButtonMenuClick(QStringLiteral("viewer"));
    // Both programs of that name are started, each on its own page.
    const QStringList a = argumentsOf(first);
    const QStringList b = argumentsOf(second);
    ASSERT_EQ(a.size(), 1);
    ASSERT_EQ(b.size(), 1);
    EXPECT_NE(a, b);
    expectPreviewPage(b);
    // Same name, other program: the first one's page is still there for it.
    EXPECT_TRUE(QFileInfo::exists(a.first()));
    EXPECT_TRUE(QFileInfo::exists(b.first()));
    EXPECT_EQ(argumentsOf(other, 300), QStringList());

    window()->PreviewIn1();
    expectPreviewPage(argumentsOf(first));
}

TEST_F(BrowserPreview, ABrowserThatCannotBeStartedIsReportedAndLeavesNothing)
{
    const QString notAProgram = writeFile(QStringLiteral("opera"), "just text");
    struct Case {
        const char *name;
        QString stored;
        QString answer;
    };
    const Case cases[] = {
        {"not a program", notAProgram, notAProgram},
        {"cancelled locate prompt", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        program->ShowStatusMessage(QString());
        SaveOperaLocation(c.stored);
        locatorAnswer = c.answer;
        // The live and rule previews keep their own copies beside the sheet; the failed start adds none.
        const QStringList before = tempFilesIn(site + QStringLiteral("/css"));
        program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miPPreviewInOpera"));
        EXPECT_FALSE(program->statusMessage().isEmpty());
        EXPECT_EQ(tempFilesIn(site + QStringLiteral("/css")), before);
    }
    EXPECT_EQ(located, 1) << "only the empty location asks";
}

TEST_F(BrowserPreview, ValidationOpensTheRequestInTheFixedBrowserOrSaysThereIsNoConnection)
{
    QStringList opened;
    setPageOpener([&](const QString &target) {
        opened << target;
        return true;
    });
    bool online = false;
    const auto previousProbe = setConnectionProbe([&] { return online; });

    program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miEValidate"));
    EXPECT_EQ(opened, QStringList());
    EXPECT_TRUE(messages.contains(LoadResText(1146)));

    online = true;
    window()->SetText(QStringLiteral("a{b:c} q::before { content: \"&=+ \u00e9\" }"));
    program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miEValidate"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(ValidationServiceAddress() + QStringLiteral("?text=a%7Bb%3Ac%7D")));
    EXPECT_TRUE(opened[0].contains(QStringLiteral("%22%26%3D%2B%20%C3%A9%22")));

    // A sheet too long for an address goes through a local page that posts it.
    window()->SetText(QStringLiteral("p { color: red }\n").repeated(600));
    program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miEValidate"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(QFileInfo(opened[1]).isFile());
    EXPECT_TRUE(ReadTextFile(opened[1]).contains(QStringLiteral("method=\"post\"")));
    setConnectionProbe(previousProbe);
}
