// A preview page whose sheets, pictures and fonts come from the web: the preview palette of the program loads
// them as a browser opening the file does, from a web server of the test's own on 127.0.0.1.

#include "PreviewFixture.h"
#include "LocalWebServer.h"

#include <QBuffer>
#include <QImage>

using namespace previewtest;

namespace {
class PreviewOfAPageWithWebResources : public PreviewFixture
{
protected:
    void SetUp() override
    {
        PreviewFixture::SetUp();
        program->ShowFloatingWindow(QStringLiteral("dwPreview"));
        settle();
    }
};

QByteArray pngOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}
} // namespace

TEST_F(PreviewOfAPageWithWebResources, ItsWebSheetPictureAndFontLoadAndTheSheetApplies)
{
    QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(font.open(QIODevice::ReadOnly)) << "the DejaVu fonts are installed with the program's dependencies";
    LocalWebServer server;
    ASSERT_TRUE(server.listen());
    server.serve("/web.css", "text/css", "p { letter-spacing: 7px }\n");
    server.serve("/dot.png", "image/png", pngOf(3, 2));
    server.serve("/web.ttf", "font/ttf", font.readAll());
    const QString webPage = writeFile(
        QStringLiteral("my \"site\"; one/web.html"),
        QStringLiteral("<!DOCTYPE html><html><head><title>Web</title>"
                       "<link rel=\"stylesheet\" href=\"%1\">"
                       "<style>@font-face { font-family: Web; src: url(%2) } p { font-family: Web }</style>"
                       "</head><body><p>Home page</p><img id=\"dot\" src=\"%3\"></body></html>")
            .arg(server.url("/web.css"), server.url("/web.ttf"), server.url("/dot.png"))
            .toUtf8());
    SavePreviewFile(webPage);
    ASSERT_NE(palette(), nullptr);
    program->PreviewNow();
    WebBrowserControl *pane = palette()->previewField();
    ASSERT_NE(pane, nullptr);
    // The copy of the page, with the edited sheet linked into it, is shown. The page waits for what it asks of the
    // server, which answers from this thread: on a busy machine that takes longer than a page of files alone.
    ASSERT_TRUE(showsBackground(pane, QStringLiteral("rgb(1, 2, 3)"), 60000));

    // Each of them was asked of the server, and the page has what it sent.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return server.requested().contains(QStringLiteral("/web.css"))
                && server.requested().contains(QStringLiteral("/dot.png"))
                && server.requested().contains(QStringLiteral("/web.ttf"));
        },
        30000))
        << server.requested().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(pane, QStringLiteral("getComputedStyle(document.querySelector('p')).letterSpacing"))
                == QLatin1String("7px");
        },
        30000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(pane, QStringLiteral("String(document.getElementById('dot').naturalWidth)"))
                == QLatin1String("3");
        },
        30000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(pane, QStringLiteral("[...document.fonts].map(f => f.status).join()"))
                == QLatin1String("loaded");
        },
        30000))
        << evaluate(pane, QStringLiteral("[...document.fonts].map(f => f.status).join()")).toStdString();
}
