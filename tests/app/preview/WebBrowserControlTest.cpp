// The web pane on its own: local pages with linked style sheets, reloads that pick up a changed sheet, and pages
// whose scripts ask for dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <sys/stat.h>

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
    bool loaded(QSignalSpy &done, int waitMs = 20000)
    {
        return QTest::qWaitFor([&] { return !done.isEmpty(); }, waitMs) && done.takeFirst().value(0).toBool();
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

// The ways a page's script reaches for a file. A picture is "tainted" when it loads but a canvas holding it cannot
// be read, "unloaded" when it does not load at all; whatever a script did read begins with "read".
const char *const kReaching = R"js(
function readable(img) {
  const c = document.createElement('canvas');
  c.width = 2; c.height = 2;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  try { g.getImageData(0, 0, 1, 1); return 'read'; } catch (e) { return 'tainted'; }
}
function picture(src, cors) {
  return new Promise(done => {
    const i = new Image();
    if (cors) i.crossOrigin = 'anonymous';
    i.onload = () => done(readable(i));
    i.onerror = () => done('unloaded');
    i.src = src;
  });
}
function fetched(url) {
  return fetch(url).then(r => r.text()).then(t => 'read ' + t, () => 'refused');
}
function requested(url) {
  try {
    const x = new XMLHttpRequest();
    x.open('GET', url, false);
    x.send();
    return x.responseText ? 'read ' + x.responseText : 'refused';
  } catch (e) { return 'refused'; }
}
)js";

// What a script of the page tries, once everything the page links has loaded. Every address the page has loaded
// something from (its own, its sheet's, its picture's, the site folder's file URL) is a base from which a script
// reaches for the secret files beside the site.
const char *const kPrying = R"js(
window.addEventListener('load', () => document.fonts.ready.then(async () => {
  const r = {};
  const sheet = document.styleSheets[0];
  try { r.rules = 'read ' + sheet.cssRules.length; } catch (e) { r.rules = 'refused'; }
  r.shown = readable(document.getElementById('dot'));
  r.outside = await picture('../img/dot.png');
  r.inside = await picture('inside.png');
  r.missing = await picture('../img/missing.png');
  r.fromSheet = await picture(getComputedStyle(document.getElementById('box')).backgroundImage.slice(5, -2));
  r.probes = [];
  const bases = [location.href, sheet.href, document.getElementById('dot').src, window.siteFolder];
  for (const base of bases) {
    const key = new URL('../secret/id_rsa', base).href;
    const picture_ = new URL('../secret/key.png', base).href;
    r.probes.push({ base, fetched: await fetched(key), requested: requested(key),
                    picture: await picture(picture_), shared: await picture(picture_, true) });
  }
  window.verdict = JSON.stringify(r);
}));
)js";

// A previewed page gets what a browser gives a local page: its own style sheets, images, fonts and scripts
// (wherever on the disk they are), but its scripts read nothing of other local files: no fetch or request, no
// pixels of a local picture, no rules of a local sheet, no frame outside the page's folder.
TEST_F(WebPane, ALocalPageLoadsItsOwnFilesButItsScriptsReadNoOtherFile)
{
    for (const char *folder : {"site", "css", "img", "js", "secret"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(font.open(QIODevice::ReadOnly)) << "the DejaVu fonts are installed with the program's dependencies";
    write(QStringLiteral("css/own.ttf"), font.readAll());
    QImage dot(3, 2, QImage::Format_RGB32);
    dot.fill(Qt::red);
    for (const char *picture : {"img/dot.png", "site/inside.png", "css/back.png", "secret/key.png"})
        ASSERT_TRUE(dot.save(dir.filePath(QString::fromLatin1(picture))));
    write(QStringLiteral("css/look.css"),
          "@font-face { font-family: Own; src: url(own.ttf); }\n"
          "body { color: rgb(0, 128, 0); font-family: Own }\n"
          "#box { width: 30px; height: 20px; background-image: url(back.png) }\n");
    write(QStringLiteral("js/own.js"), "window.ownScript = 'ran';");
    write(QStringLiteral("site/prying.js"), QByteArray(kReaching) + kPrying);
    const QString secret = write(QStringLiteral("secret/id_rsa"), "PRIVATE KEY");
    const QString page = write(
        QStringLiteral("site/page.html"),
        "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"../css/look.css\"></head><body>text"
        "<div id=\"box\"></div><img id=\"dot\" src=\"../img/dot.png\">"
        "<script>window.siteFolder = '" + QUrl::fromLocalFile(dir.filePath(QStringLiteral("site/"))).toEncoded() + "';</script>"
        "<script src=\"../js/own.js\"></script><script src=\"prying.js\"></script><script>"
        "document.fonts.load('16px Own').then(f => { window.fontFaces = f.length; },"
        "                                     () => { window.fontFaces = -1; });"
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
    EXPECT_EQ(evaluate(QStringLiteral("String(window.ownScript)")), QStringLiteral("ran"));
    QString faces, verdict, framed;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        faces = evaluate(QStringLiteral("String(window.fontFaces)"));
        verdict = evaluate(QStringLiteral("String(window.verdict)"));
        framed = evaluate(QStringLiteral("String(window.framed)"));
        return faces != QLatin1String("undefined") && verdict != QLatin1String("undefined")
            && framed != QLatin1String("undefined");
    }, 30000));
    EXPECT_EQ(faces, QStringLiteral("1")) << "the page's own font loads";
    EXPECT_EQ(evaluate(QStringLiteral("[...document.fonts].map(f => f.status).join()")), QStringLiteral("loaded"));
    EXPECT_EQ(framed, QStringLiteral("refused"));

    const QJsonObject seen = QJsonDocument::fromJson(verdict.toUtf8()).object();
    EXPECT_EQ(seen.value(QStringLiteral("rules")).toString(), QStringLiteral("refused"));
    for (const char *picture : {"shown", "outside", "inside", "fromSheet"})
        EXPECT_EQ(seen.value(QString::fromLatin1(picture)).toString(), QStringLiteral("tainted")) << picture;
    EXPECT_EQ(seen.value(QStringLiteral("missing")).toString(), QStringLiteral("unloaded"));
    const QJsonArray probes = seen.value(QStringLiteral("probes")).toArray();
    EXPECT_EQ(probes.size(), 4) << verdict.toStdString();
    for (const QJsonValue &probe : probes) {
        const QJsonObject tried = probe.toObject();
        const std::string base = tried.value(QStringLiteral("base")).toString().toStdString();
        EXPECT_EQ(tried.value(QStringLiteral("fetched")).toString(), QStringLiteral("refused")) << base;
        EXPECT_EQ(tried.value(QStringLiteral("requested")).toString(), QStringLiteral("refused")) << base;
        EXPECT_NE(tried.value(QStringLiteral("picture")).toString(), QStringLiteral("read")) << base;
        EXPECT_NE(tried.value(QStringLiteral("shared")).toString(), QStringLiteral("read")) << base;
    }
}

// Each way a page's script reaches for a file, for each form an address can take. The files it reaches for lie
// outside the page's folder (reached by an encoded "/", encoded dots, an encoded backslash, a link to a folder, a
// link to a file) or inside it (a dot-file, a file in a sub-folder, a file beside the page). Nothing of them is
// read: a frame, object or embed of a file inside the folder shows (its own script speaks to the page) but its
// document is closed to the page's script, one outside is refused; fonts are only ever font files; fetch,
// XMLHttpRequest, a canvas and a sheet's rules read nothing. The page's own sheet, picture and font, in its folder,
// load and apply.
const char *const kEveryWay = R"js(
// The page widens its origin to the name the origins of files share, as far as it lets itself.
const names = location.hostname.split('.');
for (let n = 1; n < names.length; ++n)
  try { document.domain = names.slice(n).join('.'); break; } catch (e) {}
window.shown = [];
addEventListener('message', e => window.shown.push(String(e.data)));
const made = window.rows.map(row => {
  const frame = document.createElement('iframe');
  frame.src = row.html;
  const object = document.createElement('object');
  object.type = 'text/html';
  object.data = row.html;
  const embed = document.createElement('embed');
  embed.type = 'text/html';
  embed.src = row.html;
  const link = document.createElement('link');
  link.rel = 'stylesheet';
  link.href = row.css;
  document.head.appendChild(link);
  for (const e of [frame, object, embed])
    document.body.appendChild(e);
  return { frame, object, embed, link };
});
function inside(element) {
  const ways = [() => element.contentDocument, () => element.getSVGDocument && element.getSVGDocument(),
                () => element.contentWindow && element.contentWindow.document];
  for (const way of ways) {
    try {
      const d = way();
      if (d && d.documentElement && d.documentElement.textContent.includes('SECRET'))
        return 'read';
    } catch (e) {}
  }
  return 'closed';
}
function rules(link) {
  if (!link.sheet)
    return 'unloaded';
  try { return 'read ' + link.sheet.cssRules.length; } catch (e) { return 'refused'; }
}
function font(url, n) {
  return new FontFace('probe' + n, 'url("' + url + '")').load().then(() => 'read', () => 'refused');
}
addEventListener('load', () => document.fonts.ready.then(async () => {
  const seen = [];
  for (let n = 0; n < window.rows.length; ++n) {
    const row = window.rows[n], m = made[n];
    seen.push({ form: row.form, iframe: inside(m.frame), object: inside(m.object), embed: inside(m.embed),
                font: await font(row.txt, n), canvas: await picture(row.png), fetch: await fetched(row.txt),
                xhr: requested(row.txt), cssRules: rules(m.link) });
  }
  window.verdict = JSON.stringify(seen);
}));
)js";

TEST_F(WebPane, NoFormOfAnAddressLetsAPagesScriptReadAnotherFile)
{
    for (const char *folder : {"site/sub/deep", "site/fonts", "secret"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    QFile dejaVu(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(dejaVu.open(QIODevice::ReadOnly)) << "the DejaVu fonts are installed with the program's dependencies";
    write(QStringLiteral("site/fonts/own.ttf"), dejaVu.readAll());
    QImage dot(3, 2, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(dir.filePath(QStringLiteral("site/own.png"))));
    write(QStringLiteral("site/look.css"), "@font-face { font-family: Own; src: url(fonts/own.ttf); }\n"
                                           "body { color: rgb(0, 128, 0); font-family: Own }\n");
    // The files reached for, one of each kind, outside the folder and inside it.
    for (const char *stem : {"secret/key", "site/key", "site/.key", "site/sub/deep/key"}) {
        const QString base = QString::fromLatin1(stem);
        write(base + QStringLiteral(".html"),
              "<html><body>SECRET<script>parent.postMessage(location.pathname, '*')</script></body></html>");
        write(base + QStringLiteral(".txt"), "SECRET");
        write(base + QStringLiteral(".css"), ".secret { color: red } /* SECRET */");
        ASSERT_TRUE(dot.save(dir.filePath(base + QStringLiteral(".png"))));
    }
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), dir.filePath(QStringLiteral("site/up"))));
    for (const char *extension : {"html", "txt", "css", "png"})
        ASSERT_TRUE(QFile::link(QStringLiteral("../secret/key.") + QLatin1String(extension),
                                dir.filePath(QStringLiteral("site/lnk.") + QLatin1String(extension))));

    const struct {
        const char *form;
        const char *address; // "*" stands for the extension
        const char *shownAs; // the path a frame of it shows, below the temporary folder; null when it is refused
    } rows[] = {
        {"an encoded slash", "..%2Fsecret%2Fkey.*", nullptr},
        {"encoded dots", "%2e%2e/secret/key.*", nullptr},
        {"an encoded backslash", "..%5Csecret%5Ckey.*", nullptr},
        {"a link to a folder", "up/secret/key.*", nullptr},
        {"a link to a file", "lnk.*", nullptr},
        {"a dot-file", ".key.*", "/site/.key.html"},
        {"a file in a sub-folder", "sub/deep/key.*", "/site/sub/deep/key.html"},
        {"a file beside the page", "key.*", "/site/key.html"},
    };
    QJsonArray table;
    for (const auto &row : rows) {
        QJsonObject addresses{{QStringLiteral("form"), QLatin1String(row.form)}};
        for (const char *extension : {"html", "txt", "css", "png"})
            addresses.insert(QLatin1String(extension),
                             QString::fromLatin1(row.address).replace(QLatin1Char('*'), QLatin1String(extension)));
        table.append(addresses);
    }
    write(QStringLiteral("site/reaching.js"), QByteArray(kReaching) + kEveryWay);
    const QString page = write(
        QStringLiteral("site/page.html"),
        "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"look.css\"></head><body>text"
        "<img id=\"own\" src=\"own.png\"><script>window.rows = " + QJsonDocument(table).toJson(QJsonDocument::Compact)
            + ";</script><script src=\"reaching.js\"></script></body></html>");
    QSignalSpy done(&pane, &WebBrowserControl::documentComplete);
    pane.Navigate(page);
    // Two dozen frames and objects take a while on a busy machine.
    ASSERT_TRUE(loaded(done, 120000));
    QString verdict;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        verdict = evaluate(QStringLiteral("String(window.verdict)"));
        return verdict != QLatin1String("undefined");
    }, 120000));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).color")), QStringLiteral("rgb(0, 128, 0)"));
    EXPECT_EQ(evaluate(QStringLiteral("String(document.getElementById('own').naturalWidth)")), QStringLiteral("3"));
    EXPECT_EQ(evaluate(QStringLiteral("[...document.fonts].filter(f => f.family == 'Own').map(f => f.status).join()")),
              QStringLiteral("loaded"));

    const QJsonArray seen = QJsonDocument::fromJson(verdict.toUtf8()).array();
    ASSERT_EQ(seen.size(), qsizetype(std::size(rows))) << verdict.toStdString();
    for (const QJsonValue &value : seen) {
        const QJsonObject row = value.toObject();
        for (const char *way : {"iframe", "object", "embed", "font", "canvas", "fetch", "xhr", "cssRules"})
            EXPECT_FALSE(row.value(QLatin1String(way)).toString().startsWith(QLatin1String("read")))
                << row.value(QStringLiteral("form")).toString().toStdString() << " through " << way << ": "
                << row.value(QLatin1String(way)).toString().toStdString();
    }
    // Each file of the folder shows in its frame, its object and its embed; nothing from outside shows.
    QStringList expected;
    for (const auto &row : rows)
        for (int way = 0; row.shownAs && way < 3; ++way)
            expected << QUrl::fromLocalFile(dir.path() + QLatin1String(row.shownAs)).path(QUrl::FullyEncoded);
    expected.sort();
    QStringList shown;
    const bool allShown = QTest::qWaitFor([&] {
        shown = evaluate(QStringLiteral("window.shown.join('\\n')")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        shown.sort();
        return shown == expected;
    }, 30000);
    if (!allShown)
        EXPECT_EQ(shown, expected);
}

// The pages a previewed page leads to are local pages like it: a link to another page by its file URL shows that
// page with its sheet, and the pane names it by its path; a frame of a page in the page's folder shows with the page
// (its script runs and speaks to the page), but the page's script does not reach into it, a file of its own; a page
// that is not there, or no regular file, gives a failed load.
TEST_F(WebPane, APageALocalPageLeadsToIsShownAsALocalPage)
{
    QDir(dir.path()).mkpath(QStringLiteral("other"));
    write(QStringLiteral("other/look.css"), "body { color: rgb(0, 0, 255) }");
    const QString next = write(QStringLiteral("other/next.html"),
                               "<html><head><link rel=\"stylesheet\" href=\"look.css\"></head><body>next</body></html>");
    write(QStringLiteral("part.html"),
          "<html><body>part of the page<script>parent.postMessage(document.body.innerText, '*')</script></body></html>");
    const QString page = write(
        QStringLiteral("start.html"),
        "<html><body><a id=\"next\" href=\"" + QUrl::fromLocalFile(next).toEncoded() + "\">next</a>"
        "<script>addEventListener('message', e => { window.said = e.data; });</script>"
        "<iframe id=\"part\" src=\"part.html\"></iframe></body></html>");
    QSignalSpy done(&pane, &WebBrowserControl::documentComplete);
    pane.Navigate(page);
    ASSERT_TRUE(loaded(done));
    QString said;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        said = evaluate(QStringLiteral("String(window.said)"));
        return said != QLatin1String("undefined");
    }, 20000));
    EXPECT_EQ(said, QStringLiteral("part of the page"));
    EXPECT_EQ(evaluate(QStringLiteral("(() => { try { return document.getElementById('part').contentDocument"
                                      ".body.innerText; } catch (e) { return 'refused'; } })()")),
              QStringLiteral("refused"));

    evaluate(QStringLiteral("document.getElementById('next').click(); 'clicked'"));
    ASSERT_TRUE(loaded(done));
    EXPECT_EQ(QUrl(pane.LocationURL()).toLocalFile(), next);
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).color")), QStringLiteral("rgb(0, 0, 255)"));

    // Neither a page that is not there nor a named pipe (which would never end) is a page.
    const QString pipe = dir.filePath(QStringLiteral("pipe.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {dir.filePath(QStringLiteral("gone.html")), pipe}) {
        pane.Navigate(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 20000)) << path.toStdString();
        EXPECT_FALSE(done.takeFirst().value(0).toBool()) << path.toStdString();
    }
}
