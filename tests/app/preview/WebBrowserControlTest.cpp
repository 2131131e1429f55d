// The web pane on its own: local pages with linked style sheets, reloads that pick up a changed sheet, and pages
// whose scripts ask for dialogs.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "PageScript.h"
#include "preview/WebBrowserControl.h"

namespace {
class WebPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pane.resize(400, 300);
        pane.show();
    }
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    bool loaded(QSignalSpy &done)
    {
        return QTest::qWaitFor([&] { return !done.isEmpty(); }, 20000) && done.takeFirst().value(0).toBool();
    }
    QString evaluate(const QString &script)
    {
        return pagescript::run(pane.view()->page(), script).toString();
    }

    QTemporaryDir dir;
    WebBrowserControl pane;
};
} // namespace

TEST_F(WebPane, ALocalPageWithItsSheetAndAReloadThatTakesTheChangedSheet)
{
    write(QStringLiteral("look.css"), "body { color: rgb(0, 128, 0) }");
    const QString page = write(QStringLiteral("a page #1.html"),
                               "<html><head><link rel=\"stylesheet\" href=\"look.css\"></head><body>x</body></html>");
    QSignalSpy done(&pane, &WebBrowserControl::documentComplete);
    pane.Navigate(QLatin1Char('"') + page + QLatin1Char('"'));
    ASSERT_TRUE(loaded(done));
    EXPECT_EQ(QUrl(pane.LocationURL()).toLocalFile(), page);
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).color")), QStringLiteral("rgb(0, 128, 0)"));

    write(QStringLiteral("look.css"), "body { color: rgb(0, 0, 255) }");
    pane.Refresh2();
    ASSERT_TRUE(loaded(done));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).color")), QStringLiteral("rgb(0, 0, 255)"));
}

TEST_F(WebPane, ASilentPaneAnswersScriptDialogsItself)
{
    const QString page = write(QStringLiteral("ask.html"),
                               "<html><body><script>alert('hello');"
                               "document.title = confirm('sure?') + ',' + prompt('name', 'x');</script></body></html>");
    EXPECT_TRUE(pane.Silent());
    QSignalSpy done(&pane, &WebBrowserControl::documentComplete);
    pane.Navigate(page);
    ASSERT_TRUE(loaded(done));
    EXPECT_EQ(pane.view()->title(), QStringLiteral("false,null"));
}
