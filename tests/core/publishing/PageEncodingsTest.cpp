// Pages in the encodings people have, through every road that reads or writes a page: Link (and Link Site, and
// the wizards' links), Embed, the window's open and save of a page's style element, preview copies, the page
// lists and the reading of the sheet a page links to. Each page is read as a browser reads it (byte-order mark,
// an XHTML page's XML declaration, the head's meta, the XML declaration of an HTML page that names nothing else)
// and is either changed in its own encoding, every other byte kept, or left alone with the reason.

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "core/shell/ShellTestSupport.h"
#include "document/StyleElement.h"
#include "publishing/PublishPages.h"
#include "publishing/PublishTargets.h"
#include "shell/HtmlPages.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

namespace {
struct EncodedPage {
    const char *name;
    const char *file;     // under site/pages/
    const char *encoding; // what the page's bytes are in
    QByteArray mark;      // its byte-order mark, if any
    QString text;         // the page, with "p{color:red}" as its style element's content
    QString held;         // a character the encoding holds, beyond ASCII
    QString notHeld;      // one it does not hold ("" for none)
    const char *named;    // the encoding as the reason names it
};

const QString kStyle = QStringLiteral("p{color:red}");

QString page(const QString &before, const QString &title, const QString &body)
{
    return before + QStringLiteral("<head><title>") + title
           + QStringLiteral("</title>\n<style type=\"text/css\">p{color:red}</style></head><body>") + body
           + QStringLiteral("</body></html>");
}

const QString kXhtml = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
const QString kLongComment = QStringLiteral("<!-- ") + QString(1500, u'c') + QStringLiteral(" -->\n");

const std::vector<EncodedPage> &pages()
{
    static const std::vector<EncodedPage> table = {
        {"UTF-8", "utf8.html", "UTF-8", {}, page(QStringLiteral("<html>"), QStringLiteral("Caf\u00e9"),
                                                  QStringLiteral("\u05e9\u05dc\u05d5\u05dd")),
         QStringLiteral("\u0142"), {}, "UTF-8"},
        {"UTF-8 with a mark", "utf8-mark.html", "UTF-8", "\xEF\xBB\xBF",
         page(QStringLiteral("<html>"), QStringLiteral("Caf\u00e9"), QStringLiteral("\u00fc")),
         QStringLiteral("\u65e5"), {}, "UTF-8"},
        {"UTF-16LE with a mark", "utf16le.html", "UTF-16LE", "\xFF\xFE",
         page(QStringLiteral("<html>"), QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u65e5\u672c")),
         QStringLiteral("\u017e"), {}, "UTF-16"},
        {"UTF-16BE with a mark", "utf16be.html", "UTF-16BE", "\xFE\xFF",
         page(QStringLiteral("<html>"), QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u65e5\u672c")),
         QStringLiteral("\u017e"), {}, "UTF-16"},
        {"UTF-16LE without a mark, by its XML declaration's bytes", "u16le.xhtml", "UTF-16LE", {},
         page(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + kXhtml, QStringLiteral("\u0141\u00f3d\u017a"),
              QStringLiteral("\u65e5")),
         QStringLiteral("\u017e"), {}, "UTF-16LE"},
        {"UTF-16BE without a mark, in an HTML page", "u16be.html", "UTF-16BE", {},
         page(QStringLiteral("<?xml version=\"1.0\"?>\n<html>"), QStringLiteral("\u0141\u00f3d\u017a"),
              QStringLiteral("\u65e5")),
         QStringLiteral("\u017e"), {}, "UTF-16BE"},
        {"XHTML in ISO-8859-2 by its XML declaration", "w.xhtml", "ISO-8859-2", {},
         page(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n") + kXhtml,
              QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u0105\u0119\u015b")),
         QStringLiteral("\u0161\u0142"), QStringLiteral("\u20ac"), "ISO-8859-2"},
        {"XHTML in windows-1250 by its XML declaration", "w1250.xhtml", "windows-1250", {},
         page(QStringLiteral("<?xml version='1.0' encoding='windows-1250'?>\n") + kXhtml,
              QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u0105\u0119\u015b \u20ac")),
         QStringLiteral("\u0161\u0142"), QStringLiteral("\u0416"), "windows-1250"},
        {"XHTML whose XML declaration and meta disagree: the XML parser reads the declaration", "both.xhtml",
         "ISO-8859-2", {},
         page(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n") + kXhtml
                  + QStringLiteral("<meta charset=\"windows-1252\"/>"),
              QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u0105")),
         QStringLiteral("\u0161"), QStringLiteral("\u00e8"), "ISO-8859-2"},
        {"an HTML page whose head names nothing: its XML declaration", "decl.html", "ISO-8859-2", {},
         page(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<html>"),
              QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u0105")),
         QStringLiteral("\u0142"), QStringLiteral("\u20ac"), "ISO-8859-2"},
        {"Shift_JIS by its meta", "sjis.html", "Shift_JIS", {},
         page(QStringLiteral("<html><meta charset=\"Shift_JIS\">"), QStringLiteral("\u65e5\u672c"),
              QStringLiteral("\u30ab\u30d5\u30a7")),
         QStringLiteral("\u672c"), QStringLiteral("\u017e"), "Shift_JIS"},
        {"a meta after a long comment", "late.html", "ISO-8859-2", {},
         page(QStringLiteral("<html>") + kLongComment + QStringLiteral("<meta charset=\"ISO-8859-2\">"),
              QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u0105")),
         QStringLiteral("\u0142"), QStringLiteral("\u20ac"), "ISO-8859-2"},
    };
    return table;
}

QByteArray bytesOf(const EncodedPage &p, const QString &text)
{
    QStringEncoder encoder(p.encoding);
    EXPECT_TRUE(encoder.isValid()) << p.encoding;
    const QByteArray bytes = encoder.encode(text);
    EXPECT_FALSE(encoder.hasError()) << p.name;
    return p.mark + bytes;
}

class PageEncodingsTest : public ShellTest {
protected:
    QString pagePath(const EncodedPage &p) const
    {
        return path(QStringLiteral("site/pages/") + QString::fromLatin1(p.file));
    }
    QString write(const EncodedPage &p) { return writeFile(QStringLiteral("site/pages/") + p.file, bytesOf(p, p.text)); }
    // The sheet's name is no ASCII, and holds a blank and a "#".
    QString sheet() const { return path(QStringLiteral("site/css/\u017e sheet#1.css")); }
};

QString withStyle(const QString &text, const QString &css)
{
    return QString(text).replace(kStyle, css);
}
} // namespace

TEST_F(PageEncodingsTest, EmbedAndTheWindowsSaveWriteInThePagesEncodingOrLeaveItAlone)
{
    for (const EncodedPage &p : pages()) {
        SCOPED_TRACE(p.name);
        const QString css = QStringLiteral("q{content:\"%1\"}").arg(p.held);

        const QString file = write(p);
        QString problem;
        EXPECT_EQ(EmbedStyleSheetInPage(file, css, QString(), &problem), PageUpdate::Written) << problem.toStdString();
        EXPECT_EQ(readFile(file), bytesOf(p, withStyle(p.text, css)));

        // The window opens the page's style element as the browser reads it, and saves into it the same way.
        write(p);
        EXPECT_EQ(pageStyleSheetText(file), kStyle);
        EXPECT_EQ(saveStyleSheetIntoPage(file, css, &problem), PageUpdate::Written) << problem.toStdString();
        EXPECT_EQ(readFile(file), bytesOf(p, withStyle(p.text, css)));
        EXPECT_EQ(pageStyleSheetText(file), css);

        if (p.notHeld.isEmpty())
            continue;
        write(p);
        const QString unheld = QStringLiteral("q{content:\"%1\"}").arg(p.notHeld);
        if (PageSyntaxOf(file) == PageSyntax::Xhtml) {
            // A page read as XML takes it as a character reference, which XML reads back as the character.
            const QString reference = QStringLiteral("q{content:\"&#x%1;\"}")
                                          .arg(QString::number(p.notHeld.at(0).unicode(), 16).toUpper());
            EXPECT_EQ(EmbedStyleSheetInPage(file, unheld, QString(), &problem), PageUpdate::Written);
            EXPECT_EQ(readFile(file), bytesOf(p, withStyle(p.text, reference)));
            EXPECT_EQ(pageStyleSheetText(file), unheld);
            continue;
        }
        // A character the encoding cannot hold is said as CSS says it in a string, as an escape; in a comment,
        // where no escape stands for it, the page is left alone and the reason says so.
        const QString escaped = QStringLiteral("q{content:\"\\%1 \"}")
                                    .arg(QString::number(p.notHeld.at(0).unicode(), 16).toUpper());
        const QString inComment = QStringLiteral("q{content:\"\"} /* %1 */").arg(p.notHeld);
        for (const auto &change : {std::function<PageUpdate(const QString &)>([&](const QString &css) {
                                       return EmbedStyleSheetInPage(file, css, QString(), &problem);
                                   }),
                                   std::function<PageUpdate(const QString &)>([&](const QString &css) {
                                       return saveStyleSheetIntoPage(file, css, &problem);
                                   })}) {
            write(p);
            problem.clear();
            EXPECT_EQ(change(unheld), PageUpdate::Written) << problem.toStdString();
            EXPECT_EQ(readFile(file), bytesOf(p, withStyle(p.text, escaped)));
            EXPECT_EQ(pageStyleSheetText(file), escaped);
            write(p);
            problem.clear();
            EXPECT_EQ(change(inComment), PageUpdate::Unrepresentable);
            EXPECT_EQ(readFile(file), bytesOf(p, p.text));
            EXPECT_TRUE(problem.contains(QStringLiteral("a comment of the style sheet holds the character %1")
                                             .arg(p.notHeld)))
                << problem.toStdString();
        }
    }
}

TEST_F(PageEncodingsTest, LinksGoInWithAnAddressEveryEncodingHolds)
{
    // The address the link gets, whatever the page's encoding: the name's UTF-8, percent-encoded.
    const QString link = QStringLiteral(
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/%C5%BE%20sheet%231.css\"  />  ");
    QStringList files;
    for (const EncodedPage &p : pages()) {
        SCOPED_TRACE(p.name);
        const QString file = write(p);
        files << file;
        QString problem;
        EXPECT_EQ(LinkStyleSheetToPage(file, sheet(), QStringLiteral("stylesheet"), {}, &problem), PageUpdate::Written)
            << problem.toStdString();
        const QString linked = QString(p.text).replace(QStringLiteral("</head>"), link + QStringLiteral("</head>"));
        EXPECT_EQ(readFile(file), bytesOf(p, linked));
        EXPECT_EQ(GetLinkedStyleSheetPath(file), sheet());
        // Linking again finds the link by its address and leaves the page as it is.
        EXPECT_EQ(LinkStyleSheetToPage(file, sheet(), QStringLiteral("stylesheet")), PageUpdate::AlreadyLinked);
        EXPECT_EQ(readFile(file), bytesOf(p, linked));
    }

    // Link Site and the page lists find every one of them as a page, UTF-16 ones too.
    const QStringList site = SitePages(path(QStringLiteral("site")));
    EXPECT_EQ(site.size(), files.size());
    for (const QString &file : files)
        EXPECT_TRUE(site.contains(file)) << file.toStdString();
    PublishTargets targets(sheet());
    EXPECT_EQ(targets.addSite(path(QStringLiteral("site"))), files.size());

    for (const EncodedPage &p : pages())
        write(p);
    const PublishReport report = LinkIntoPages(site, sheet(), QStringLiteral("stylesheet"));
    EXPECT_TRUE(report.summary().startsWith(QStringLiteral("The style sheet is now linked into %1 of %1 pages.")
                                                .arg(files.size())))
        << report.summary().toStdString();
}

TEST_F(PageEncodingsTest, PreviewCopiesAndReadingsTakeThePageAsTheBrowserDoes)
{
    for (const EncodedPage &p : pages()) {
        SCOPED_TRACE(p.name);
        const QString file = write(p);
        // The text read for a new sheet based on the page, and the page's own markup found in it.
        QString text = ReadPageText(file);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        EXPECT_EQ(text, p.text);
        EXPECT_TRUE(IsPageFile(file));
        EXPECT_TRUE(IsHTMLFile(file));
        EXPECT_TRUE(isHtmlFileOnDisk(file)) << "the window's save writes into it as a page";

        // A preview copy says what the page says, in the page's encoding, with the edit in it.
        const QString remark = QStringLiteral("<!-- %1 -->").arg(p.held);
        const QString copy = MakeTempPreviewCopy(file, [&](const QString &page) {
            return QString(page).replace(QStringLiteral("</head>"), remark + QStringLiteral("</head>"));
        });
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_EQ(PageSyntaxOf(copy), PageSyntaxOf(file)) << "the browser reads the copy as it reads the page";
        EXPECT_TRUE(HasTempFileName(copy));
        EXPECT_EQ(readFile(copy),
                  bytesOf(p, QString(p.text).replace(QStringLiteral("</head>"), remark + QStringLiteral("</head>"))));
        DeleteFileIfExists(copy);
    }
}

TEST(GeneratedPages, SayTheyAreUtf8)
{
    const struct {
        const char *name;
        QString html;
        QByteArray bytes;
    } cases[] = {
        {"a head without a charset gets one first",
         QStringLiteral("<html><head><title>\u05e9</title></head><body>caf\u00e9</body></html>"),
         "<html><head><meta charset=\"utf-8\"><title>\xD7\xA9</title></head><body>caf\xC3\xA9</body></html>"},
        {"a head with attributes",
         QStringLiteral("<!DOCTYPE html>\n<html lang=\"he\"><head profile=\"x\"></head></html>"),
         "<!DOCTYPE html>\n<html lang=\"he\"><head profile=\"x\"><meta charset=\"utf-8\"></head></html>"},
        {"one that says UTF-8 already is as it is",
         QStringLiteral("<html><head><meta charset=\"UTF-8\"></head><body>\u00e9</body></html>"),
         "<html><head><meta charset=\"UTF-8\"></head><body>\xC3\xA9</body></html>"},
        {"no head: a byte-order mark", QStringLiteral("<p>\u00e9</p>"), "\xEF\xBB\xBF<p>\xC3\xA9</p>"},
        {"another charset named: the mark decides over it",
         QStringLiteral("<html><head><meta charset=\"iso-8859-1\"></head><body>\u00e9</body></html>"),
         "\xEF\xBB\xBF<html><head><meta charset=\"iso-8859-1\"></head><body>\xC3\xA9</body></html>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8PageBytes(c.html), c.bytes);
        PageText read;
        ASSERT_TRUE(DecodePage(Utf8PageBytes(c.html), &read));
        EXPECT_EQ(read.encodingName, QStringLiteral("UTF-8"));
    }
}
