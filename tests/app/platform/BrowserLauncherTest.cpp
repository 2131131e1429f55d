#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/BrowserLauncher.h"
#include "shell/HelpLinks.h"
#include "shell/SettingsStore.h"

namespace {
// Receives the URLs the desktop would open, in place of the system's default browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
} // namespace

class BrowserLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        // A "browser" that writes each argument it gets on a line of its own.
        browser = dir.filePath(QStringLiteral("my browser"));
        QFile script(browser);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The list appears whole (a rename), so a reader never meets it half-written on a busy machine.
        script.write("#!/bin/sh\nd=\"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.part\"\n"
                     "mv \"$d/args.part\" \"$d/args.txt\"\n");
        script.close();
        QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    }
    void TearDown() override
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        setSettingsFilePath(QString());
    }

    QStringList argumentsReceived()
    {
        const QString out = dir.filePath(QStringLiteral("args.txt"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(out).size() > 0; }, 30000));
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString browser;
    UrlCatcher catcher;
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

TEST_F(BrowserLauncherTest, TheFixedBrowserIsTheDefaultUnlessTheUserSetOne)
{
    installBrowserLauncher();
    const QString page = dir.filePath(QStringLiteral("help page#1.html"));
    EXPECT_TRUE(OpenPage(page));
    EXPECT_TRUE(OpenPage(QStringLiteral("https://www.w3.org/Style/CSS/")));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), page);
    EXPECT_EQ(catcher.urls[1], QUrl(QStringLiteral("https://www.w3.org/Style/CSS/")));
    EXPECT_FALSE(OpenPage(QString()));

    SaveSetting(QStringLiteral("Preview"), QStringLiteral("IELocation"), browser);
    EXPECT_TRUE(OpenPage(QStringLiteral("https://developer.mozilla.org/en-US/docs/Web/CSS")));
    EXPECT_EQ(argumentsReceived(), QStringList{QStringLiteral("https://developer.mozilla.org/en-US/docs/Web/CSS")});
    EXPECT_EQ(catcher.urls.size(), 2);
    setPageOpener(nullptr);
}

#include "BrowserLauncherTest.moc"
