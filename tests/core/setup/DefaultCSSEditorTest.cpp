#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/setup/StandInDesktop.h"
#include "core/shell/ShellTestSupport.h"
#include "setup/DefaultCSSEditor.h"
#include "shell/DesktopEntry.h"
#include "shell/MessageReporter.h"
#include "shell/Preferences.h"

// ---- the Exec line ------------------------------------------------------------------------------

TEST(DesktopExecTest, EveryProgramPathReadsBackAsItself)
{
    const QStringList paths{
        QStringLiteral("/usr/bin/quenlith"),
        QStringLiteral("/home/ann/My Programs/quenlith"),
        QStringLiteral("/opt/a\"b/c`d$e\\f/quenlith"),
        QStringLiteral("/opt/100%/quenlith"),
        QStringLiteral("/opt/tab\there/new\nline/quenlith"),
        QStringLiteral("/opt/it's (mine); #1 & <more> ~|*?/quenlith"),
        QStringLiteral("/opt/Ünïcödé/quenlith"),
    };
    for (const QString &path : paths) {
        const QString written = DesktopExecArgument(path) + QStringLiteral(" %f");
        EXPECT_FALSE(written.contains(QLatin1Char('\n'))) << qPrintable(written);
        EXPECT_EQ(DesktopExecArguments(written), (QStringList{path, QStringLiteral("%f")})) << qPrintable(written);
    }
}

TEST(DesktopExecTest, ExecLinesAsOtherProgramsWriteThem)
{
    struct Row {
        const char *exec;
        QStringList arguments;
    };
    const Row rows[] = {
        {"gedit %U", {"gedit", "%U"}},
        {"  /usr/bin/kate   -b  %f ", {"/usr/bin/kate", "-b", "%f"}},
        {"\"/opt/My Editor/edit\" %f", {"/opt/My Editor/edit", "%f"}},
        {"\"/opt/back\\\\\\\\slash/edit\" %f", {"/opt/back\\slash/edit", "%f"}},
        {"/opt/My\\sEditor/edit", {"/opt/My", "Editor/edit"}},  // an unquoted blank splits, escaped or not
        {"run --level=100%% %f", {"run", "--level=100%", "%f"}},
        {"sh -c \"echo \\\\$HOME\"", {"sh", "-c", "echo $HOME"}},
        {"\"/opt/unclosed %f", {"/opt/unclosed %f"}},
        {"", {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(DesktopExecArguments(QString::fromUtf8(row.exec)), row.arguments) << row.exec;
}

TEST(DesktopEntryTest, OnlyTheMainGroupCounts)
{
    const QString text = QStringLiteral("# a comment\n[Desktop Entry]\nName=Editor\nExec=edit %f\nName=Second\n\n"
                                        "[Desktop Action New]\nExec=edit --new\n");
    const QHash<QString, QString> group = DesktopEntryGroup(text);
    EXPECT_EQ(group.value(QStringLiteral("Name")), QStringLiteral("Editor"));
    EXPECT_EQ(group.value(QStringLiteral("Exec")), QStringLiteral("edit %f"));
    EXPECT_EQ(group.size(), 2);
}

// ---- the program's desktop entry -----------------------------------------------------------------

TEST(CSSEditorEntryTest, EntryOpensStyleSheetsWithThisProgram)
{
    const QString exe = QStringLiteral("/home/ann/My Tools/quenlith");
    const QHash<QString, QString> group = DesktopEntryGroup(CSSEditorDesktopEntry(exe));
    EXPECT_EQ(group.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(group.value(QStringLiteral("MimeType")), QStringLiteral("text/css;"));
    EXPECT_EQ(group.value(QStringLiteral("Exec")), QStringLiteral("\"/home/ann/My Tools/quenlith\" %f"));
    EXPECT_EQ(DesktopExecArguments(group.value(QStringLiteral("Exec"))), (QStringList{exe, QStringLiteral("%f")}));
}

TEST(CSSEditorEntryTest, WhichEntriesStartThisProgram)
{
    QTemporaryDir folder;
    const QString exe = folder.filePath(QStringLiteral("my tools/quenlith"));
    QDir().mkpath(folder.filePath(QStringLiteral("my tools")));
    QFile(exe).open(QIODevice::WriteOnly);
    QFile::link(exe, folder.filePath(QStringLiteral("link")));
    const QString exeLink = folder.filePath(QStringLiteral("link"));

    struct Row {
        QString exec;
        bool ours;
    };
    const Row rows[] = {
        {DesktopExecArgument(exe) + QStringLiteral(" %f"), true},       // as the program writes it
        {QStringLiteral("\"%1\" \"%f\"").arg(exe), true},               // quoted by hand
        {DesktopExecArgument(exeLink) + QStringLiteral(" %f"), true},   // another way to the same file
        {QStringLiteral("%1 %f").arg(exe), false},                      // unquoted: the blank splits the path
        {DesktopExecArgument(exe.toUpper()) + QStringLiteral(" %f"), false},
        {QStringLiteral("gedit %U"), false},
        {QString(), false},
    };
    for (const Row &row : rows) {
        const QString entry = QStringLiteral("[Desktop Entry]\nExec=") + row.exec + QLatin1Char('\n');
        EXPECT_EQ(DesktopEntryStartsProgram(entry, exe), row.ours) << qPrintable(row.exec);
    }
}

TEST(CSSEditorEntryTest, TheDesktopFileNamedInTheQueryAnswer)
{
    EXPECT_EQ(DefaultApplicationFromQuery("quenlith.desktop\n"), QStringLiteral("quenlith.desktop"));
    EXPECT_EQ(DefaultApplicationFromQuery("\n  org.gnome.gedit.desktop  \nother\n"),
              QStringLiteral("org.gnome.gedit.desktop"));
    EXPECT_EQ(DefaultApplicationFromQuery(""), QString());
    EXPECT_EQ(DefaultApplicationFromQuery("\n\n"), QString());
}

// ---- registration with the desktop ------------------------------------------------------------------

class DefaultEditorRegistrationTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_previous = setMessageHandler([this](MessageIcon, const QString &text) { messages << text; });
    }
    void TearDown() override
    {
        setMessageHandler(m_previous);
        ShellTest::TearDown();
    }
    QStringList messages;

private:
    MessageHandler m_previous;
};

TEST_F(DefaultEditorRegistrationTest, MakingTheProgramTheDefaultInstallsItsEntry)
{
    StandInDesktop desktop;
    desktop.setDefault("org.gnome.gedit.desktop");
    EXPECT_FALSE(IsDefaultCSSEditor());

    EXPECT_TRUE(MakeDefaultCSSEditor());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_EQ(desktop.currentDefault(), QByteArray("quenlith.desktop"));
    EXPECT_TRUE(desktop.calls().contains("default quenlith.desktop text/css"));
    QFile entry(QDir(desktop.userApplications()).filePath(QStringLiteral("quenlith.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(DesktopEntryStartsProgram(QString::fromUtf8(entry.readAll()), GetExePath()));

    const DefaultEditorCheck check = CheckDefaultCSSEditor();
    EXPECT_TRUE(check.isDefault);
    EXPECT_TRUE(check.problem.isEmpty());
}

TEST_F(DefaultEditorRegistrationTest, AnEntryOfTheSameNameForAnotherProgramIsNotThisOne)
{
    StandInDesktop desktop;
    desktop.setDefault("quenlith.desktop");
    // No entry at all, then one in a system folder that starts another build.
    EXPECT_FALSE(IsDefaultCSSEditor());
    desktop.write(QStringLiteral("system/applications/quenlith.desktop"),
                  "[Desktop Entry]\nExec=\"/opt/old build/quenlith\" %f\n");
    EXPECT_FALSE(IsDefaultCSSEditor());
    // The user's own entry comes first.
    desktop.write(QStringLiteral("data/applications/quenlith.desktop"), CSSEditorDesktopEntry(GetExePath()).toUtf8());
    EXPECT_TRUE(IsDefaultCSSEditor());
}

TEST_F(DefaultEditorRegistrationTest, AFailingOrMissingXdgMimeIsReportedNotTheDefault)
{
    for (const auto mime : {StandInDesktop::XdgMime::Failing, StandInDesktop::XdgMime::Missing}) {
        messages.clear();
        StandInDesktop desktop(mime);
        const DefaultEditorCheck check = CheckDefaultCSSEditor();
        EXPECT_FALSE(check.isDefault);
        EXPECT_FALSE(check.problem.isEmpty());
        EXPECT_TRUE(check.problem.contains(QStringLiteral("xdg-mime"))) << qPrintable(check.problem);

        EXPECT_FALSE(MakeDefaultCSSEditor());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().contains(QStringLiteral("could not be made your default CSS editor")));
        if (mime == StandInDesktop::XdgMime::Failing)
            EXPECT_TRUE(messages.first().contains(QStringLiteral("no method available")));
        else
            EXPECT_TRUE(messages.first().contains(QStringLiteral("xdg-utils")));
    }
}

TEST_F(DefaultEditorRegistrationTest, AnUnwritableApplicationsFolderIsReported)
{
    StandInDesktop desktop;
    // A file where the folder should be.
    desktop.write(QStringLiteral("data/applications"), "not a folder");
    EXPECT_FALSE(MakeDefaultCSSEditor());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(desktop.calls().isEmpty()) << "the association is not changed without the entry";
    EXPECT_EQ(desktop.read(QStringLiteral("data/applications")), QByteArray("not a folder"));
}

TEST_F(DefaultEditorRegistrationTest, TheStartUpQuestionIsAskedOnlyWhenItShouldBe)
{
    struct Row {
        const char *stored;  // "Options"/"AskToMakeDefaultCSSEditor"; nullptr for missing
        bool registered;
        bool asked;
    };
    const Row rows[] = {
        {nullptr, false, true}, {"True", false, true}, {"True", true, false},
        {"False", false, false}, {"true", false, false},
    };
    int fresh = 0;
    for (const Row &row : rows) {
        StandInDesktop desktop;
        setSettingsFilePath(path(QStringLiteral("settings%1.ini").arg(++fresh)));
        if (row.stored)
            SaveSetting(QStringLiteral("Options"), QStringLiteral("AskToMakeDefaultCSSEditor"),
                        QString::fromLatin1(row.stored));
        if (row.registered)
            ASSERT_TRUE(MakeDefaultCSSEditor());
        int asked = 0;
        AskToMakeDefaultCSSEditor([&](const DefaultEditorCheck &) { ++asked; });
        EXPECT_EQ(asked, row.asked ? 1 : 0) << (row.stored ? row.stored : "(missing)") << " " << row.registered;
    }
}

TEST_F(DefaultEditorRegistrationTest, ClearingLeavesTheRegistration)
{
    StandInDesktop desktop;
    ASSERT_TRUE(MakeDefaultCSSEditor());
    ClearDefaultCSSEditor();
    EXPECT_TRUE(IsDefaultCSSEditor());
}
