#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/BrowserLauncher.h"
#include "shell/HelpLinks.h"
#include "shell/SettingsStore.h"

class BrowserLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        // A "browser" that writes each argument it gets on a line of its own.
        browser = dir.filePath(QStringLiteral("my browser"));
        QFile script(browser);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n");
        script.close();
        QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        if (!m_path.isNull())
            qputenv("PATH", m_path);
        setSettingsFilePath(QString());
    }

    // Puts a desktop opener (xdg-open) first on the PATH that writes its arguments to opener.txt.
    void useRecordingOpener()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        QFile script(dir.filePath(QStringLiteral("bin/xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/../opener.txt\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + m_path);
    }

    // The arguments the stand-in browser (args.txt) or opener (opener.txt) received; the record is used up.
    QStringList argumentsReceived(const char *record = "args.txt")
    {
        const QString out = dir.filePath(QString::fromLatin1(record));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(out).size() > 0; }, 5000));
        QTest::qWait(50);
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.remove();
        return lines;
    }

    QTemporaryDir dir;
    QString browser;

private:
    QByteArray m_path;
};

TEST_F(BrowserLauncherTest, TheTargetIsOneArgumentWhateverItHolds)
{
    const QString target = dir.filePath(QStringLiteral("a \"quoted\" page; rm -rf x.html"));
    EXPECT_EQ(LaunchBrowser(browser, target), LaunchResult::Started);
    EXPECT_EQ(argumentsReceived(), QStringList{target});
}

TEST_F(BrowserLauncherTest, ARelativePathCannotPassForAnOption)
{
    EXPECT_EQ(LaunchBrowser(browser, QStringLiteral("--help")), LaunchResult::Started);
    const QStringList args = argumentsReceived();
    ASSERT_EQ(args.size(), 1);
    EXPECT_TRUE(args[0].startsWith(QLatin1Char('/')));
    EXPECT_TRUE(args[0].endsWith(QStringLiteral("/--help")));
}

TEST_F(BrowserLauncherTest, EmptyOrMissingProgramsAreRefused)
{
    EXPECT_EQ(LaunchBrowser(QString(), QStringLiteral("https://example.org/")), LaunchResult::NoProgram);
    EXPECT_EQ(LaunchBrowser(QStringLiteral("  "), QStringLiteral("https://example.org/")), LaunchResult::NoProgram);
    EXPECT_EQ(LaunchBrowser(dir.filePath(QStringLiteral("none")), QStringLiteral("x")), LaunchResult::NoProgram);
    EXPECT_EQ(LaunchBrowser(dir.path(), QStringLiteral("x")), LaunchResult::NoProgram) << "a folder is no program";
}

TEST_F(BrowserLauncherTest, TheFixedBrowserIsTheDesktopsOpenerUnlessTheUserSetOne)
{
    installBrowserLauncher();
    useRecordingOpener();
    const QString page = dir.filePath(QStringLiteral("help page#1.html"));
    EXPECT_TRUE(OpenPage(page));
    EXPECT_EQ(argumentsReceived("opener.txt"), QStringList{page});
    EXPECT_TRUE(OpenPage(QStringLiteral("https://www.w3.org/Style/CSS/")));
    EXPECT_EQ(argumentsReceived("opener.txt"), QStringList{QStringLiteral("https://www.w3.org/Style/CSS/")});
    EXPECT_FALSE(OpenPage(QString()));

    SaveSetting(QStringLiteral("Preview"), QStringLiteral("IELocation"), browser);
    EXPECT_TRUE(OpenPage(QStringLiteral("https://developer.mozilla.org/en-US/docs/Web/CSS")));
    EXPECT_EQ(argumentsReceived(), QStringList{QStringLiteral("https://developer.mozilla.org/en-US/docs/Web/CSS")});
    setPageOpener(nullptr);
}

