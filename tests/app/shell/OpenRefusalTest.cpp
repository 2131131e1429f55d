// Paths that cannot be opened as style sheets, given to the frame the ways a user gives them (the Open command,
// the command line at start-up): each is refused with a message that names the path and the cause, and no window
// is tied to it (a later Save would replace it with an empty text).

#include "ShellFixture.h"

#include <QFileInfo>

#include "core/shell/FileFaults.h"
#include "document/qnStyleSheetWindow.h"
#include "shell/FrameFileCommands.h"
#include "model/TextUtils.h"
#include "shell/FrameLifecycle.h"
#include "shell/Preferences.h"

namespace {

using namespace shelltest;

class OpenRefusal : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The windows the program itself makes.
        installStyleSheetWindows(*frame);
        SaveSetupWizardCompleted(true);
    }

    QString message(const QString &path, const QString &cause) const
    {
        return QStringLiteral("critical: Quenlith can't open \"%1\" because %2.").arg(path, cause);
    }
};

TEST_F(OpenRefusal, WhatIsNoReadableFileIsRefusedByTheOpenCommand)
{
    const QList<UnopenablePath> cases = makeUnopenablePaths(QFileInfo(tempPath(QStringLiteral("x"))).absolutePath());
    PermissionChecksEnforced checks;
    ASSERT_TRUE(checks.holding());
    for (const auto &c : cases) {
        messages.clear();
        questions.openNames = {c.path};
        FrameFileCommands::of(frame.get())->OpenStyleSheet();
        EXPECT_TRUE(openFiles().isEmpty()) << qPrintable(c.path);
        EXPECT_EQ(messages, QStringList{message(c.path, c.cause)});
    }
    EXPECT_EQ(frame->openDocuments().size(), 0);
}

TEST_F(OpenRefusal, TheStartUpFileIsNamedWhenItCannotBeOpened)
{
    const QString missing = absoluteCommandLinePath(tempPath(QStringLiteral("typo.css")));
    FrameLifecycle::of(frame.get())->Form_Load({missing});
    EXPECT_EQ(messages, QStringList{message(missing, QStringLiteral("it can't be found"))});
    EXPECT_TRUE(openFiles().isEmpty());

    messages.clear();
    frame = makeFrame();
    installStyleSheetWindows(*frame);
    FrameLifecycle::of(frame.get())->Form_Load({absoluteCommandLinePath(QDir::tempPath())});
    EXPECT_EQ(messages, QStringList{message(QDir::tempPath(), QStringLiteral("it is a folder"))});
}

TEST_F(OpenRefusal, APageWithoutALinkedSheetIsNamed)
{
    const QString page = writeFile(QStringLiteral("bare.html"), "<html><head></head><body></body></html>\n");
    questions.htmlOptions = {2};
    FrameFileCommands::of(frame.get())->OpenOneStyleSheet(page);
    EXPECT_EQ(messages, QStringList{QStringLiteral("critical: Quenlith can't open the linked style sheet because "
                                                   "\"%1\" links to none.")
                                        .arg(page)});
    EXPECT_TRUE(openFiles().isEmpty());
}

} // namespace
