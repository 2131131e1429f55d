#pragma once

// A small web site built on disk for the publishing tests: pages in nested folders, a folder link that leads
// back to the top, pages that cannot take a style sheet, a read-only page, a Windows-1252 page with CRLF line
// breaks, a page that already links a sheet and one that already has a style element.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace sitefixture {

struct Site {
    QString root;
    QString sheet;     // css/s.css
    QString broken;    // broken.html: an HTML page without "</head>"
    QString fragment;  // fragment.html: no "<html>", no "</head>": not a page
    QString index;     // index.html
    QString linked;    // linked.htm: a stylesheet link, and the same text again inside <pre>
    QString notes;     // notes.txt: an HTML page in capitals
    QString readOnly;  // readonly.html: no write bit
    QString pipe;      // pipe.html: a FIFO
    QString cafe;      // pages/cafe.html: Windows-1252, CRLF
    QString styled;    // pages/deep/styled.html: a style element with attributes
    QString loop;      // pages/loop: a link to the site's own folder
    QString readme;    // README.md: mentions <html> and </html>, but is no page
    QString script;    // app.js: writes "<html>...</html>", no page either
    QString alias;     // pages/alias.html: a link to a page in a hidden folder (.drafts/away.html)
    QString xhtml;     // pages/doc.xhtml: a page by another page extension

    // The pages the link and embed dialogs list for the whole site, in walk order.
    QStringList htmlPages() const { return {broken, index, linked, readOnly, alias, cafe, xhtml, styled}; }
};

inline const QByteArray kIndex = "<html>\n<head>\n<title>Home</title>\n</head>\n<body>x</body>\n</html>\n";
inline const QByteArray kLinked = "<html><head><link rel=\"stylesheet\" href=\"old.css\"></head>\n"
                                  "<body><pre><link rel=\"stylesheet\" href=\"old.css\"></pre></body></html>\n";
inline const QByteArray kCafe = "<html>\r\n<head>\r\n<title>Caf\xe9</title>\r\n</head>\r\n<body>\xe9t\xe9</body>\r\n"
                                "</html>\r\n";
inline const QByteArray kStyled = "<html><head><style id=\"main\" media=\"screen\">\nold { }\n</style></head>"
                                  "<body></body></html>";

inline QString write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

inline Site buildSite(const QString &root)
{
    Site site;
    site.root = root;
    const auto at = [&root](const char *name) { return root + QLatin1Char('/') + QString::fromLatin1(name); };
    site.sheet = write(at("css/s.css"), "p { color: red }\n");
    site.broken = write(at("broken.html"), "<html><body>no head end</body></html>\n");
    site.fragment = write(at("fragment.html"), "<p>a fragment</p>\n");
    site.index = write(at("index.html"), kIndex);
    site.linked = write(at("linked.htm"), kLinked);
    site.notes = write(at("notes.txt"), "<HTML><HEAD></HEAD><BODY>in capitals</BODY></HTML>\n");
    site.readOnly = write(at("readonly.html"), kIndex);
    QFile::setPermissions(site.readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    site.pipe = at("pipe.html");
    ::mkfifo(site.pipe.toLocal8Bit().constData(), 0644);
    site.cafe = write(at("pages/cafe.html"), kCafe);
    site.styled = write(at("pages/deep/styled.html"), kStyled);
    site.loop = at("pages/loop");
    QFile::link(root, site.loop);
    site.readme = write(at("README.md"), "# Site\nEvery page starts with <html> and ends with </html>.\n");
    site.script = write(at("app.js"), "document.write('<html><head></head></html>');\n");
    site.alias = at("pages/alias.html");
    QFile::link(write(at(".drafts/away.html"), kIndex), site.alias);
    site.xhtml = write(at("pages/doc.xhtml"), "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                                              "<head><title>x</title></head><body/></html>\n");
    return site;
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool runningAsAdministrator() { return ::geteuid() == 0; }

} // namespace sitefixture
