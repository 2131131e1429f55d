// The web pane on its own: local pages with linked style sheets, reloads that pick up a changed sheet, and pages
// whose scripts ask for dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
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

// A previewed page gets what a browser gives a local page: its own style sheet, images and fonts (wherever on the
// disk they are), but its scripts cannot read other local files.
TEST_F(WebPane, ALocalPageLoadsItsOwnFilesButItsScriptsReadNoOtherFile)
{
    QDir(dir.path()).mkpath(QStringLiteral("site"));
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    QDir(dir.path()).mkpath(QStringLiteral("secret"));
    QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(font.open(QIODevice::ReadOnly)) << "the DejaVu fonts are installed with the program's dependencies";
    write(QStringLiteral("elsewhere/own.ttf"), font.readAll());
    QImage dot(3, 2, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(dir.filePath(QStringLiteral("elsewhere/dot.png"))));
    write(QStringLiteral("elsewhere/look.css"),
          "@font-face { font-family: Own; src: url(own.ttf); } body { color: rgb(0, 128, 0); font-family: Own }");
    const QString secret = write(QStringLiteral("secret/id_rsa"), "PRIVATE KEY");
    const QString page = write(
        QStringLiteral("site/page.html"),
        "<html><head><link rel=\"stylesheet\" href=\"../elsewhere/look.css\"></head><body>text"
        "<img id=\"dot\" src=\"../elsewhere/dot.png\"><script>"
        "document.fonts.load('16px Own').then(f => { window.fontFaces = f.length; },"
        "                                     () => { window.fontFaces = -1; });"
        "fetch('" + QUrl::fromLocalFile(secret).toEncoded() + "').then(r => r.text())"
        "  .then(t => { window.stolen = t; }, () => { window.stolen = 'refused'; });"
        "try { const x = new XMLHttpRequest(); x.open('GET', '" + QUrl::fromLocalFile(secret).toEncoded() + "', false);"
        "      x.send(); window.read = x.responseText || 'refused'; } catch (e) { window.read = 'refused'; }"
        "const f = document.createElement('iframe'); f.src = '" + QUrl::fromLocalFile(secret).toEncoded() + "';"
        "f.onload = () => { try { window.framed = f.contentDocument.body.innerText || 'refused'; }"
        "                   catch (e) { window.framed = 'refused'; } };"
        "document.body.appendChild(f);"
        "</script></body></html>");
    QSignalSpy done(&pane, &WebBrowserControl::documentComplete);
    pane.Navigate(page);
    ASSERT_TRUE(loaded(done));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).color")), QStringLiteral("rgb(0, 128, 0)"));
    EXPECT_EQ(evaluate(QStringLiteral("String(document.getElementById('dot').naturalWidth)")), QStringLiteral("3"));
    QString faces, stolen;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        faces = evaluate(QStringLiteral("String(window.fontFaces)"));
        stolen = evaluate(QStringLiteral("String(window.stolen)"));
        return faces != QLatin1String("undefined") && stolen != QLatin1String("undefined");
    }, 20000));
    EXPECT_EQ(faces, QStringLiteral("1")) << "the page's own font loads";
    EXPECT_EQ(evaluate(QStringLiteral("[...document.fonts].map(f => f.status).join()")), QStringLiteral("loaded"));
    EXPECT_EQ(stolen, QStringLiteral("refused"));
    EXPECT_EQ(evaluate(QStringLiteral("String(window.read)")), QStringLiteral("refused"));
    QString framed;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        framed = evaluate(QStringLiteral("String(window.framed)"));
        return framed != QLatin1String("undefined");
    }, 20000));
    EXPECT_EQ(framed, QStringLiteral("refused"));
}
