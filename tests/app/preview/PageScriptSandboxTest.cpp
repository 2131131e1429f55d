// What a previewed page's scripts can read, wherever they run: in the page, in a document the page makes and goes
// to (a blob: or data: address), in its frames (srcdoc, blob:, data:, one it writes itself) and in its workers. Each
// of them tries fetch, XMLHttpRequest and import() on a local file, a folder's listing and a web address, and
// tells a web server of the test what it got. Nothing local is read anywhere; the web address is read wherever the
// script ran, which shows that the script did run and that the page keeps what a browser gives it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "LocalWebServer.h"
#include "preview/WebBrowserControl.h"

using namespace previewtest;

namespace {
// The probe: `probe(where, targets)` tries every way on every target at once, each given up after a generous
// while ("no answer", which reads nothing either), and reports what it got as one JSON text: to the web server,
// and to `self.reportPort` where a shared worker has one (the engine's shared workers reach no address at all).
const char *const kProbe = R"js(
async function probe(where, t) {
  const within = p => Promise.race([p, new Promise(done => setTimeout(() => done('no answer'), t.limit))]);
  const read = p => within(p.then(v => 'read ' + v, () => 'refused'));
  const fetched = u => read(fetch(u).then(r => r.ok ? r.text() : Promise.reject()));
  const requested = u => within(new Promise(done => {
    try {
      const x = new XMLHttpRequest();
      x.open('GET', u);
      x.onload = () => done(x.status < 400 && x.responseText ? 'read ' + x.responseText : 'refused');
      x.onerror = () => done('refused');
      x.send();
    } catch (e) { done('refused'); }
  }));
  const imported = u => read(import(u).then(m => m.secret));
  const r = { where };
  const steps = [];
  for (const [name, u] of Object.entries(t.texts)) {
    r[name] = {};
    steps.push(fetched(u).then(v => { r[name].fetch = v; }), requested(u).then(v => { r[name].xhr = v; }));
  }
  for (const [name, u] of Object.entries(t.modules))
    steps.push(imported(u).then(v => { r[name] = { import: v }; }));
  await Promise.all(steps);
  const said = JSON.stringify(r);
  fetch(t.report + '?' + encodeURIComponent(said), { mode: 'no-cors' });
  if (self.reportPort)
    self.reportPort.postMessage(said);
}
)js";

struct Way {
    const char *where;
    const char *start; // the page's script that runs the probe there: `doc(where)` is a page holding the probe,
                       // `job(where)` a worker's script, `frame()` a new frame of the page, `keep(x)` keeps x alive
    bool goesAway = false;     // the page's window goes to another document
    bool mayNotRun = false;    // the engine itself refuses to start it: it may report nothing
    bool reachesTheWeb = true; // false where the engine lets nothing be fetched at all
};

const Way kWays[] = {
    {"the page", "probe('the page', T);"},
    {"a srcdoc frame", "frame().srcdoc = doc('a srcdoc frame');"},
    {"a blob frame", "frame().src = URL.createObjectURL(new Blob([doc('a blob frame')], {type: 'text/html'}));"},
    {"a data frame", "frame().src = 'data:text/html,' + encodeURIComponent(doc('a data frame'));"},
    {"a frame it writes", "const d = frame().contentDocument; d.open(); d.write(doc('a frame it writes')); d.close();"},
    {"a worker", "keep(new Worker(URL.createObjectURL(new Blob([job('a worker')], {type: 'text/javascript'}))));"},
    {"a worker of a data address",
     "keep(new Worker('data:text/javascript,' + encodeURIComponent(job('a worker of a data address'))));"},
    // The engine's shared workers fetch nothing at all: what they got comes back through their port.
    {"a shared worker",
     "const w = keep(new SharedWorker(URL.createObjectURL(new Blob(['onconnect = e => { self.reportPort = "
     "e.ports[0]; ' + job('a shared worker') + ' };'], {type: 'text/javascript'}))));"
     "w.port.onmessage = m => fetch(T.report + '?' + encodeURIComponent(m.data), {mode: 'no-cors'});",
     false, false, false},
    {"a blob document it goes to",
     "location.href = URL.createObjectURL(new Blob([doc('a blob document it goes to')], {type: 'text/html'}));", true},
    {"a frame of a blob document it goes to",
     "location.href = URL.createObjectURL(new Blob(['<iframe srcdoc=\"' + doc('a frame of a blob document it goes to')"
     ".replace(/&/g, '&amp;').replace(/\"/g, '&quot;') + '\"></iframe>'], {type: 'text/html'}));",
     true},
    // A page may not send its window to a data: address.
    {"a data document it goes to",
     "location.href = 'data:text/html,' + encodeURIComponent(doc('a data document it goes to'));", true, true},
};

// A report with every answer cut short, for a failure's message (a folder's listing is a page long).
std::string summary(const QJsonObject &report)
{
    QStringList parts;
    for (auto target = report.begin(); target != report.end(); ++target) {
        if (!target.value().isObject())
            continue;
        const QJsonObject ways = target.value().toObject();
        for (auto how = ways.begin(); how != ways.end(); ++how)
            parts << target.key() + QLatin1Char(' ') + how.key() + QStringLiteral(": ")
                         + how.value().toString().left(24).simplified();
    }
    return parts.join(QStringLiteral("; ")).toStdString();
}

class PageScriptSandbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        server.serve("/web.txt", "text/plain", "WEB-TEXT");
        server.serve("/web.mjs", "text/javascript", "export const secret = 'WEB-MODULE';");
        QDir(dir.path()).mkpath(QStringLiteral("site"));
        QDir(dir.path()).mkpath(QStringLiteral("secret"));
        write(QStringLiteral("secret/key.txt"), "SECRET-TEXT");
        write(QStringLiteral("secret/key.mjs"), "export const secret = 'SECRET-MODULE';");
        write(QStringLiteral("site/own.mjs"), "export const secret = 'OWN-MODULE';");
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

    QString fileUrl(const QString &name) const
    {
        return QString::fromLatin1(QUrl::fromLocalFile(dir.filePath(name)).toEncoded());
    }

    // The page that runs the probe in each of these ways.
    QByteArray page(const QList<const Way *> &ways) const
    {
        const QJsonObject targets{
            {QStringLiteral("texts"),
             QJsonObject{{QStringLiteral("file"), fileUrl(QStringLiteral("secret/key.txt"))},
                         {QStringLiteral("folder"), fileUrl(QStringLiteral("secret")) + QLatin1Char('/')},
                         {QStringLiteral("web"), server.url("/web.txt")}}},
            {QStringLiteral("modules"),
             QJsonObject{{QStringLiteral("fileModule"), fileUrl(QStringLiteral("secret/key.mjs"))},
                         {QStringLiteral("ownModule"), fileUrl(QStringLiteral("site/own.mjs"))},
                         {QStringLiteral("webModule"), server.url("/web.mjs")}}},
            {QStringLiteral("report"), server.url("/report")},
            {QStringLiteral("limit"), 20000}};
        const QByteArray probe = QJsonDocument(QJsonObject{{QStringLiteral("source"), QLatin1String(kProbe)}})
                                     .toJson(QJsonDocument::Compact);
        QByteArray page = "<!DOCTYPE html><html><head><title>probe</title></head><body><script>\n" + QByteArray(kProbe)
                          + "const T = " + QJsonDocument(targets).toJson(QJsonDocument::Compact) + ";\n"
                          + "const P = " + probe + ".source;\n"
                          "function call(where) { return P + '\\nprobe(' + JSON.stringify(where) + ', ' + JSON.stringify(T) + ');'; }\n"
                          "function doc(where) { return '<!DOCTYPE html><body><scr' + 'ipt>' + call(where) + '</scr' + 'ipt>'; }\n"
                          "function job(where) { return call(where); }\n"
                          "function frame() { const f = document.createElement('iframe'); document.body.appendChild(f); return f; }\n"
                          "const kept = [];\n"
                          "function keep(x) { kept.push(x); return x; }\n";
        for (const Way *way : ways)
            page += "{ " + QByteArray(way->start) + " }\n";
        return page + "</script></body></html>";
    }

    // The reports that came in, by where the probe ran.
    QHash<QString, QJsonObject> reports() const
    {
        QHash<QString, QJsonObject> found;
        for (const QString &request : server.requested()) {
            if (!request.startsWith(QLatin1String("/report?")))
                continue;
            const QJsonObject report =
                QJsonDocument::fromJson(QUrl::fromPercentEncoding(request.mid(8).toUtf8()).toUtf8()).object();
            found.insert(report.value(QStringLiteral("where")).toString(), report);
        }
        return found;
    }

    QTemporaryDir dir;
    LocalWebServer server;
    WebBrowserControl pane;
};
} // namespace

TEST_F(PageScriptSandbox, NoScriptOfAPreviewedPageReadsALocalFileWhereverItRuns)
{
    // The ways that keep the page run together in one page; each that takes the window elsewhere in a page of its own.
    QList<QList<const Way *>> pages{{}};
    for (const Way &way : kWays) {
        if (way.goesAway)
            pages.append({&way});
        else
            pages.first().append(&way);
    }
    for (const QList<const Way *> &ways : pages) {
        pane.Navigate(write(QStringLiteral("site/page%1.html").arg(&ways - pages.data()), page(ways)));
        for (const Way *way : ways) {
            const QString where = QString::fromLatin1(way->where);
            if (!QTest::qWaitFor([&] { return reports().contains(where); }, way->mayNotRun ? 5000 : 90000)) {
                EXPECT_TRUE(way->mayNotRun) << where.toStdString() << ": no report came";
                continue;
            }
            const QJsonObject report = reports().value(where);
            const std::string said = summary(report);
            const auto answer = [&](const char *target, const char *how) {
                return report.value(QLatin1String(target)).toObject().value(QLatin1String(how)).toString();
            };
            for (const char *target : {"file", "folder"})
                for (const char *how : {"fetch", "xhr"})
                    EXPECT_FALSE(answer(target, how).startsWith(QLatin1String("read")))
                        << where.toStdString() << ": " << target << " by " << how << ": " << said;
            for (const char *target : {"fileModule", "ownModule"})
                EXPECT_FALSE(answer(target, "import").startsWith(QLatin1String("read")))
                    << where.toStdString() << ": " << target << ": " << said;
            // The control: the script did run, and reads what a browser lets it read.
            for (const char *how : {"fetch", "xhr"})
                if (way->reachesTheWeb)
                    EXPECT_EQ(answer("web", how), QStringLiteral("read WEB-TEXT")) << where.toStdString() << ": " << said;
        }
    }
}
