// XHTML pages (UTF-8 and ISO-8859-2, with and without a style element, an empty "<style/>" before a real one,
// elements written with a prefix, a style element for print) through the program as main() builds it:
// the Embed Wizard, a window opened on a page's style element (typed into, Ctrl+S) and the Breadcrumb wizard's
// Link Page. Every page stays well-formed XML, and its style element reads, to an XML parser, as the sheet.

#include "app/shell/ProgramFixture.h"

#include <QDir>
#include <QListWidget>
#include <QTreeWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QXmlStreamReader>

#include "PublishingTestSupport.h"
#include "core/publishing/XmlStyleText.h"
#include "document/SourceEditControl.h"
#include "wizards/FRMBreadcrumbWizard.h"
#include "wizards/WizardTargetPages.h"

namespace {

using namespace programtest;
using namespace publishingtest;

struct XhtmlPage {
    const char *file;
    const char *encoding;
    QString style;       // the page's style elements, "" for none
    QString prefix = {}; // the prefix the page writes its XHTML elements with, "" for none
};

// What follows an empty "<style/>" and must come through every write as it stands.
const QString kSecondStyle = QStringLiteral("<style type=\"text/css\">p{color:red}</style>");

const XhtmlPage kPages[] = {
    {"u8.xhtml", "UTF-8", QStringLiteral("<style type=\"text/css\">p{color:green}</style>")},
    {"u8-bare.xhtml", "UTF-8", QString()},
    {"l2.xhtml", "ISO-8859-2", QStringLiteral("<style type=\"text/css\">p{color:green}</style>")},
    {"l2-bare.xhtml", "ISO-8859-2", QString()},
    {"empty-first.xhtml", "UTF-8", QStringLiteral("<style type=\"text/css\"/>\n") + kSecondStyle},
    {"print.xhtml", "UTF-8", QStringLiteral("<style type=\"text/css\" media=\"print\">p{color:green}</style>")},
    {"h.xhtml", "UTF-8", QStringLiteral("<h:style type=\"text/css\">p{color:green}</h:style>"), QStringLiteral("h")},
    {"h-bare.xhtml", "ISO-8859-2", QString(), QStringLiteral("h")},
};

class XhtmlPublishing : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        QDir().mkpath(tempPath(QStringLiteral("site/css")));
        sheet = writeFile(QStringLiteral("site/css/s.css"), "p { color: red }\n");
        start(sheet);
        ASSERT_NE(active(), nullptr);
    }

    QString pageText(const XhtmlPage &p) const
    {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                      "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>\u0141\u00f3d\u017a"
                                      "</title>\n%2\n</head><body><p>\u0105 &amp; ok</p></body></html>\n")
                           .arg(QLatin1String(p.encoding), p.style);
        if (!p.prefix.isEmpty()) {
            // Every XHTML element with the prefix, which the html element binds; the page has no default namespace.
            static const QRegularExpression names(QStringLiteral("<(/?)(html|head|title|body|p)\\b"));
            text.replace(names, QStringLiteral("<\\1") + p.prefix + QStringLiteral(":\\2"));
            text.replace(QStringLiteral(" xmlns="), QStringLiteral(" xmlns:") + p.prefix + QLatin1Char('='));
        }
        return text;
    }
    QString writePage(const XhtmlPage &p)
    {
        QStringEncoder encoder(p.encoding);
        return writeFile(QStringLiteral("site/") + QString::fromLatin1(p.file), encoder.encode(pageText(p)));
    }
    // The page's style element as XML reads it; the test fails when the page is no well-formed XML.
    static QString xmlStyleText(const QString &page)
    {
        QString error;
        const QByteArray bytes = readFile(page);
        const QString text = xmlpage::styleText(bytes, &error);
        EXPECT_TRUE(error.isEmpty()) << page.toStdString() << ": " << error.toStdString() << "\n"
                                     << bytes.toStdString();
        return text;
    }

    // The Breadcrumb wizard run to its end with the page chosen by its Link Page; false when it never showed.
    bool linkThroughBreadcrumbWizard(const QString &page)
    {
        questions.openNames = {page};
        bool ran = false;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto *wizard = qobject_cast<FRMBreadcrumbWizard *>(QApplication::activeModalWidget());
            if (!wizard)
                return;
            ran = true;
            while (wizard->currentStep() < 6)
                wizard->Next->click();
            wizard->LinkPage->LinkPageButton->click();
            wizard->Next->click();
            wizard->Next->click();
            if (wizard->isVisible())
                wizard->CancelWizard();
        });
        program->dsMain()->clickTool(QStringLiteral("miWizBreadCrumb"));
        settle();
        return ran;
    }

    QString sheet;
};

} // namespace

TEST_F(XhtmlPublishing, TheEmbedWizardWritesASheetXmlReadsBack)
{
    const QString css = QStringLiteral(".n { &:hover { color: blue } }\na::before{content:\"<\"}\n/* ]]> */\n"
                                       "q{content:\"\u017e\u20ac\"}\n");
    active()->SetText(css);
    QStringList pages;
    for (const XhtmlPage &p : kPages)
        pages << writePage(p);
    answerDialog<dlgEmbedStyleSheet>(
        [&](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles(pages);
            QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    for (const QString &page : pages) {
        EXPECT_EQ(xmlStyleText(page), css) << page.toStdString();
        const QByteArray bytes = readFile(page);
        // No medium was chosen: the sheet applies to every one, also where the element was for print.
        EXPECT_FALSE(bytes.contains("media=")) << bytes.toStdString();
        if (page.endsWith(QLatin1String("empty-first.xhtml")))
            EXPECT_TRUE(bytes.contains(kSecondStyle.toUtf8())) << bytes.toStdString();
    }
    // The euro sign, which ISO-8859-2 has not, went in as a character reference; the ž as the page's own byte.
    EXPECT_TRUE(readFile(pages[2]).contains("q{content:\"\xBE&#x20AC;\"}"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now embedded in 8 of 8 pages."));
}

TEST_F(XhtmlPublishing, AWindowOnThePagesStyleElementOpensAndSavesItAsXmlReadsIt)
{
    // Already escaped in the page: the window shows the sheet XML reads.
    const XhtmlPage escaped = {"escaped.xhtml", "UTF-8",
                               QStringLiteral("<style type=\"text/css\">.a &gt; b{content:\"&lt;\"}</style>")};
    std::vector<XhtmlPage> pages(std::begin(kPages), std::end(kPages));
    pages.push_back(escaped);
    const QString typed = QStringLiteral(" a{&:hover{color:red}}q{content:\"\u0142\u20ac<\"}");
    for (const XhtmlPage &p : pages) {
        SCOPED_TRACE(p.file);
        const QString page = writePage(p);
        questions.htmlOptions = {1}; // Edit its embedded style sheet
        questions.openNames = {page};
        trigger("miFOpen");
        ASSERT_EQ(active()->GetFile(), page);
        const QString shown = active()->GetText();
        EXPECT_EQ(shown, p.style.isEmpty() ? QString() : xmlStyleText(page));
        if (p.file == escaped.file)
            EXPECT_EQ(shown, QStringLiteral(".a > b{content:\"<\"}"));
        SourceEditControl *editor = editorOf(active());
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        for (const QChar ch : typed)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
        ASSERT_EQ(active()->GetText(), shown + typed);
        QStringList boxes;
        withModalDialog(
            [&](QDialog *dialog) {
                if (auto *box = qobject_cast<QMessageBox *>(dialog))
                    boxes << box->text();
                dialog->reject();
            },
            [&] {
                QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
                settle();
            });
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(" || ")).toStdString();
        EXPECT_FALSE(active()->IsDirty());
        // A new element of the window's own form sets the sheet apart by line breaks.
        const QString expected = p.style.isEmpty() ? QLatin1Char('\n') + typed + QLatin1Char('\n') : shown + typed;
        EXPECT_EQ(xmlStyleText(page), expected);
        // What stands beside the element is as it was: its media, a second element.
        for (const QString &kept : {kSecondStyle, QStringLiteral("media=\"print\"")})
            if (p.style.contains(kept))
                EXPECT_TRUE(readFile(page).contains(kept.toUtf8())) << readFile(page).toStdString();
        trigger("miFCloseWindow");
        // Opened again, the window shows what was saved.
        questions.htmlOptions = {1};
        questions.openNames = {page};
        trigger("miFOpen");
        EXPECT_EQ(active()->GetText(), expected);
        trigger("miFCloseWindow");
    }
}

TEST_F(XhtmlPublishing, TheBreadcrumbWizardsLinkPageKeepsThePageXml)
{
    for (const XhtmlPage &p : kPages) {
        SCOPED_TRACE(p.file);
        const QString page = writePage(p);
        const QString before = p.style.isEmpty() ? QString() : xmlStyleText(page);
        ASSERT_TRUE(linkThroughBreadcrumbWizard(page));
        const QByteArray bytes = readFile(page);
        const QByteArray tag = p.prefix.isEmpty() ? QByteArray("<link") : "<" + p.prefix.toUtf8() + ":link";
        EXPECT_TRUE(bytes.contains(tag + " rel=\"stylesheet\" type=\"text/css\" href=\"css/s.css\"  />"))
            << bytes.toStdString();
        QString error;
        const QString after = xmlpage::styleText(bytes, &error);
        if (p.style.isEmpty()) {
            EXPECT_EQ(error, QStringLiteral("no style element"));
        } else {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(XhtmlPublishing, AnHtmlPageDeclaredAsXhtmlWithAnEmptyStyleElementStaysXml)
{
    // Named as HTML, declared as XHTML: a browser opening the file reads it as HTML, an XML tool as XML. The
    // empty element is the one both readings must agree on afterwards.
    const QString page = writeFile(
        QStringLiteral("site/decl.html"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
        "<title>t</title>\n<style type=\"text/css\"/>\n<style type=\"text/css\">p{color:red}</style>\n</head>"
        "<body><p>x</p></body></html>\n");
    // The window shows the empty element's sheet, not the markup up to the next "</style>".
    questions.htmlOptions = {1};
    questions.openNames = {page};
    trigger("miFOpen");
    ASSERT_EQ(active()->GetFile(), page);
    EXPECT_EQ(active()->GetText(), QString());
    trigger("miFCloseWindow");

    active()->SetText(QStringLiteral("a{color:blue}"));
    answerDialog<dlgEmbedStyleSheet>(
        [&](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles({page});
            QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now embedded in 1 of 1 page."));
    const QByteArray bytes = readFile(page);
    // XML reads the sheet, with the marks that keep it one for both readings, and the real element as it was.
    EXPECT_EQ(xmlStyleText(page), QStringLiteral("/**/a{color:blue}/**/"));
    EXPECT_TRUE(bytes.contains("<style type=\"text/css\">/*<![CDATA[*/a{color:blue}/*]]>*/</style>\n"
                               "<style type=\"text/css\">p{color:red}</style>"))
        << bytes.toStdString();
}

namespace {
// Page shapes people have, each with the markers that find its style element and its head's end in its bytes.
struct PageShape {
    const char *name;
    const char *file;     // under site/shapes/<writer>/
    const char *encoding; // what the page's bytes are in
    QString text;
    bool xml; // an XML parser must read it
};

const QString kCdataXhtml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title>\n"
    "<style type=\"text/css\"><![CDATA[\np > a { color: red; content: \"&<\"; }\n.q { color: blue; }\n]]></style>"
    "</head><body><p>x</p></body></html>\n");

const PageShape kShapes[] = {
    {"an XHTML page's CDATA section", "cd4.xht", "UTF-8", kCdataXhtml, true},
    {"an .html page declared as XHTML with bare section marks", "cd4.html", "UTF-8", kCdataXhtml, true},
    {"windows-1251 with CRLF", "cp.html", "windows-1251",
     QStringLiteral("<html>\r\n<head><meta charset=\"windows-1251\"><title>\u041f</title>\r\n"
                    "<style type=\"text/css\">\r\n.q { color: blue; }\r\n</style>\r\n</head><body>\u041f</body></html>\r\n"),
     false},
    {"UTF-16 with its mark", "wide.html", "UTF-16LE",
     QStringLiteral("\uFEFF<html><head><title>\u65e5</title><style>.q { color: blue; }</style></head>"
                    "<body>\u65e5</body></html>"),
     false},
    {"XHTML with a prefix in ISO-8859-2", "h.xhtml", "ISO-8859-2",
     QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\">"
                    "<h:head><h:title>\u0141</h:title><h:style type=\"text/css\">.q { color: blue; }</h:style>"
                    "</h:head><h:body/></h:html>\n"),
     true},
};
} // namespace

TEST_F(XhtmlPublishing, EveryWriterChangesOnlyWhatItWritesOnEveryPageShape)
{
    // Each writer of the program on each page shape: the bytes before and after what it writes stay as they were,
    // the page keeps its encoding, and an XML page stays well-formed.
    const auto encode = [](const PageShape &s, const QString &text) -> QByteArray {
        QStringEncoder encoder(s.encoding);
        return encoder.encode(text);
    };
    const auto headEnd = [](const PageShape &s) {
        return QString(s.text).contains(QLatin1String("</h:head>")) ? QStringLiteral("</h:head>") : QStringLiteral("</head>");
    };
    const auto write = [&](const PageShape &s, const char *writer) {
        const QString folder = tempPath(QStringLiteral("site/shapes/%1").arg(QLatin1String(writer)));
        QDir().mkpath(folder);
        return writeFile(QStringLiteral("site/shapes/%1/%2").arg(QLatin1String(writer), QLatin1String(s.file)),
                         encode(s, s.text));
    };
    // The bytes outside the style element (or before the head's end, for a link) are the page's own.
    const auto keptAround = [&](const PageShape &s, const QByteArray &after, const QString &from, const QString &to) {
        const QByteArray before = encode(s, s.text);
        const QByteArray start = encode(s, from), end = encode(s, to);
        // Without the mark of UTF-16: the markers are searched inside the text.
        const QByteArray startMark = start.startsWith("\xFF\xFE") ? start.mid(2) : start;
        const QByteArray endMark = end.startsWith("\xFF\xFE") ? end.mid(2) : end;
        const qsizetype a = before.indexOf(startMark), b = before.indexOf(endMark, a) + endMark.size();
        const qsizetype c = after.indexOf(startMark), d = after.lastIndexOf(endMark) + endMark.size();
        ASSERT_GE(a, 0);
        ASSERT_GE(c, 0);
        EXPECT_EQ(after.left(c), before.left(a));
        EXPECT_EQ(after.mid(d), before.mid(b));
    };
    const auto wellFormed = [&](const PageShape &s, const QString &page) {
        if (!s.xml)
            return;
        const QByteArray bytes = readFile(page);
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << bytes.toStdString();
    };

    for (const PageShape &s : kShapes) {
        SCOPED_TRACE(s.name);
        const QString styleStart = s.text.contains(QLatin1String("<h:style")) ? QStringLiteral("<h:style")
                                                                               : QStringLiteral("<style");
        const QString styleEnd = s.text.contains(QLatin1String("</h:style>")) ? QStringLiteral("</h:style>")
                                                                                : QStringLiteral("</style>");

        // The window on the page's style element: a declaration added to ".q" (Ctrl+S).
        {
            const QString page = write(s, "window");
            questions.htmlOptions = {1};
            questions.openNames = {page};
            trigger("miFOpen");
            ASSERT_EQ(active()->GetFile(), page);
            const QString shown = active()->GetText();
            const qsizetype at = shown.indexOf(QLatin1String("blue;")) + 5;
            ASSERT_GE(at, 5);
            active()->InsertText(QStringLiteral(" font-weight: bold;"), at);
            SourceEditControl *editor = editorOf(active());
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            settle();
            EXPECT_FALSE(active()->IsDirty());
            const QByteArray bytes = readFile(page);
            keptAround(s, bytes, styleStart, styleEnd);
            EXPECT_TRUE(bytes.contains(encode(s, QStringLiteral("blue; font-weight: bold;"))));
            // A CDATA section stays, what it holds untouched.
            if (s.text.contains(QLatin1String("CDATA")))
                EXPECT_TRUE(bytes.contains("<![CDATA[\np > a { color: red; content: \"&<\"; }\n.q { color: blue; "
                                           "font-weight: bold; }\n]]>"))
                    << bytes.toStdString();
            wellFormed(s, page);
            trigger("miFCloseWindow");
        }

        // Embed: the editor's text, with a character no page's encoding here but UTF's holds.
        {
            const QString page = write(s, "embed");
            active()->SetText(QStringLiteral(".e::after { content: \"\u2192\"; }"));
            answerDialog<dlgEmbedStyleSheet>(
                [&](dlgEmbedStyleSheet *dialog) {
                    dialog->DropFiles({page});
                    QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
                },
                [this] { trigger("miFEmbedStyleSheet"); });
            EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now embedded in 1 of 1 page."));
            keptAround(s, readFile(page), styleStart, styleEnd);
            wellFormed(s, page);
        }

        // Link Wizard, Link Site and the Breadcrumb wizard's Link Page: a link goes before the head's end.
        for (const char *writer : {"link", "site", "wizard"}) {
            SCOPED_TRACE(writer);
            const QString page = write(s, writer);
            if (QLatin1String(writer) == QLatin1String("link")) {
                answerDialog<dlgLinkStyleSheet>(
                    [&](dlgLinkStyleSheet *dialog) {
                        dialog->DropFiles({page});
                        QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
                    },
                    [this] { trigger("miFLinkPage"); });
            } else if (QLatin1String(writer) == QLatin1String("site")) {
                questions.folders = {GetParentPath(page)};
                questions.confirmations = {true};
                trigger("miFLinkSite");
            } else {
                ASSERT_TRUE(linkThroughBreadcrumbWizard(page));
            }
            const QString prefix = headEnd(s) == QLatin1String("</h:head>") ? QStringLiteral("h:") : QString();
            const QString link = QStringLiteral("<%1link rel=\"stylesheet\" type=\"text/css\" href=\"../../css/s.css\"  />  ")
                                     .arg(prefix);
            QByteArray expected = encode(s, QString(s.text).replace(headEnd(s), link + headEnd(s)));
            EXPECT_EQ(readFile(page), expected);
            wellFormed(s, page);
        }
    }
}
