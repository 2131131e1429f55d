// The preview palettes in the real frame: the live preview of the edited sheet, the page chooser, dropped pages,
// the browser menu, the live-preview switch, and the temporary files a session leaves behind.

#include "PreviewFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>

#include "document/CSSEditorSrcView.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/PreviewSheetCopies.h"
#include "document/SheetDocument.h"
#include "document/SourceEditControl.h"
#include "platform/DockStudio.h"
#include "shell/CommandDispatch.h"
#include "shell/DataFolders.h"
#include "shell/FrameCommands.h"
#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"

using namespace previewtest;

namespace {
class PreviewPaletteInFrame : public PreviewFixture
{
protected:
    void SetUp() override
    {
        PreviewFixture::SetUp();
        program->ShowFloatingWindow(QStringLiteral("dwPreview"));
        settle();
    }
    // A wait that only a fault runs out: the engine's start and a page's load take what a loaded machine gives
    // them, which may be many seconds.
    static constexpr int kPageWaitMs = 120000;

    // Waits until the pane has loaded the page copy the program wrote last, one written after `shownBefore`
    // (the copy that was last before): a preview that was asked for, or that an edit brought, has come. The pane
    // names the page it goes to before that page's document takes the place of the one before: the document
    // itself is asked where it is from.
    static bool showsNewPageCopy(WebBrowserControl *pane, const QString &shownBefore)
    {
        return QTest::qWaitFor(
            [&] {
                const QString last = GetLastPreviewHTMLFile();
                return !last.isEmpty() && last != shownBefore && QUrl(pane->LocationURL()).toLocalFile() == last
                       && evaluate(pane, QStringLiteral("document.readyState + ' ' + decodeURIComponent(location.pathname)"))
                              == QStringLiteral("complete ") + last;
            },
            kPageWaitMs);
    }
    // Then the script's answer there (asked until it comes: the pane may still be leaving the page before).
    static bool answers(WebBrowserControl *pane, const QString &script, const QString &answer)
    {
        return QTest::qWaitFor([&] { return evaluate(pane, script) == answer; }, kPageWaitMs);
    }
    static bool showsNewBackground(WebBrowserControl *pane, const QString &shownBefore, const QString &colour)
    {
        return showsNewPageCopy(pane, shownBefore)
               && answers(pane, QStringLiteral("getComputedStyle(document.body).backgroundColor"), colour);
    }

    // Previews the front sheet and waits until the palette shows the new page copy, loaded, and the script gives
    // `answer` there.
    bool previewNowShows(WebBrowserControl *pane, const QString &script, const QString &answer)
    {
        const QString before = GetLastPreviewHTMLFile();
        program->PreviewNow();
        return showsNewPageCopy(pane, before) && answers(pane, script, answer);
    }
};
} // namespace

TEST_F(PreviewPaletteInFrame, ThePaletteShowsTheEditedSheetAndFollowsItsEdits)
{
    ASSERT_NE(palette(), nullptr);
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(previewNowShows(palette()->previewField(),
                                QStringLiteral("getComputedStyle(document.body).backgroundColor"),
                                QStringLiteral("rgb(1, 2, 3)")));
    // The page shown is a copy beside the chosen page, which itself is never changed.
    const QUrl shown(palette()->previewField()->LocationURL());
    EXPECT_EQ(QFileInfo(shown.toLocalFile()).absolutePath(), site);
    EXPECT_FALSE(ReadTextFile(page).contains(QStringLiteral("qnTemp")));

    // An edit with live preview on reaches the palette after the preview delay, with no command.
    window()->CacheStatements();
    window()->CSSEditor()->TextEditor()->setCaret(8, 0);
    const QString shownBefore = GetLastPreviewHTMLFile();
    writeDeclaration(*window()->sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("background-color"), QStringLiteral("rgb(4, 5, 6)"));
    EXPECT_TRUE(showsNewBackground(palette()->previewField(), shownBefore, QStringLiteral("rgb(4, 5, 6)")));
}

TEST_F(PreviewPaletteInFrame, ASessionLeavesNoTemporaryFileInTheUsersFolders)
{
    ASSERT_NE(window(), nullptr);
    for (int i = 0; i < 100; ++i) {
        window()->SetText(QStringLiteral("body { margin: %1px }\n").arg(i));
        program->PreviewNow();
        program->PreviewCurrentRule();
    }
    // The sheet's copy is made away from the window: its turn is over once the preview's timer is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window()->isTimerActive(WindowTimer::PreviewDelay); }, kPageWaitMs));
    EXPECT_EQ(tempFilesIn(site).size(), 1) << "the page copy shown now";
    EXPECT_EQ(tempFilesIn(site + QStringLiteral("/css")).size(), 2) << "its sheet copy and the rule page";
    const QStringList made = GetOwnTempFiles();
    EXPECT_EQ(made.size(), 3);
    life->Form_Unload();
    EXPECT_EQ(tempFilesIn(site), QStringList());
    EXPECT_EQ(tempFilesIn(site + QStringLiteral("/css")), QStringList());
    for (const QString &file : made)
        EXPECT_FALSE(QFileInfo::exists(file)) << qPrintable(file);
    EXPECT_EQ(GetOwnTempFiles(), QStringList());
    EXPECT_EQ(QDir(site).entryList(QDir::Files), QStringList{QStringLiteral("index.html")});
}

TEST_F(PreviewPaletteInFrame, DroppedPagesJoinTheChooserAndTheLastBecomesCurrent)
{
    frmPreview *preview = palette();
    ASSERT_NE(preview, nullptr);
    const QStringList dropped = {writeFile(QStringLiteral("a.html"), "<html><head></head><body>a</body></html>"),
                                 writeFile(QStringLiteral("b.html"), "<html><head></head><body>b</body></html>"),
                                 writeFile(QStringLiteral("c.html"), "<html><head></head><body>c</body></html>")};
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : dropped)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &drop);

    EXPECT_EQ(GetAllPreviewFiles(), QStringList({page}) + dropped);
    EXPECT_EQ(GetPreviewFile(), dropped.last());
    EXPECT_EQ(preview->previewDocumentChooser()->currentText(), dropped.last());
    // Choosing a page previews the sheet on it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(preview->previewField(), QStringLiteral("document.body.textContent")) == "c"; }, 15000));

    // Removing the current page falls back to the default page, which is not in the list: nothing is selected.
    preview->Toolbar_ButtonClick(QStringLiteral("tbClearCurrent"));
    EXPECT_EQ(GetAllPreviewFiles(), QStringList({page}) + dropped.mid(0, 2));
    EXPECT_EQ(GetPreviewFile(), GetDefaultPreviewFile());
    EXPECT_EQ(preview->previewDocumentChooser()->currentIndex(), -1);
    EXPECT_EQ(preview->previewDocumentChooser()->count(), 3);
}

TEST_F(PreviewPaletteInFrame, TheBrowserMenuHoldsTheFourBrowsersThenTheOthers)
{
    frmPreview *preview = palette();
    ASSERT_NE(preview, nullptr);
    auto texts = [&] {
        QStringList result;
        for (QAction *item : preview->browserMenu()->actions())
            result << (item->isSeparator() ? QStringLiteral("-") : item->text().remove(QLatin1Char('&')));  // as read
        return result;
    };
    const QStringList fixed = {QStringLiteral("Preview in Default Browser"), QStringLiteral("Preview in Netscape"),
                               QStringLiteral("Preview in Opera"), QStringLiteral("Preview in Mozilla")};
    EXPECT_EQ(texts(), fixed);
    SaveAllPreviewBrowsers({browserProgram(QStringLiteral("one/lynx")), browserProgram(QStringLiteral("two/links")),
                            browserProgram(QStringLiteral("three/lynx"))});
    FrameCommands::of(program.get())->SetupPreviewBrowsers();
    EXPECT_EQ(texts(), fixed + QStringList({QStringLiteral("-"), QStringLiteral("Preview in lynx"),
                                            QStringLiteral("Preview in links")}))
        << "two programs of one file name share an item";
    SaveAllPreviewBrowsers({});
    FrameCommands::of(program.get())->SetupPreviewBrowsers();
    EXPECT_EQ(texts(), fixed);
}

TEST_F(PreviewPaletteInFrame, TheLivePreviewBoxAndTheMenuItemAgree)
{
    frmPreview *preview = palette();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->livePreview()->isChecked());
    EXPECT_EQ(program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), 1);
    preview->livePreview()->click();
    EXPECT_FALSE(preview->livePreview()->isChecked());
    EXPECT_FALSE(IsLivePreviewOn());
    EXPECT_EQ(program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), 0);
    program->commandDispatch()->dsMain_ToolClick(QStringLiteral("miPLivePreview"));
    EXPECT_TRUE(preview->livePreview()->isChecked());
    EXPECT_TRUE(IsLivePreviewOn());
}

TEST_F(PreviewPaletteInFrame, TheRulePreviewShowsTheRuleAtTheCaretAndLeavesTheFocusThere)
{
    program->ShowFloatingWindow(QStringLiteral("dwPreviewRule"));
    settle();
    auto *rules = dynamic_cast<fwRulePreview *>(program->FindEditor(QStringLiteral("fwRulePreview")));
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(window(), nullptr);
    SourceEditControl *editor = window()->CSSEditor()->TextEditor();
    editor->setFocus();
    editor->setCaret(4, 1);  // in "p { color: red }"
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 30000));
    // As the live preview does it after a caret move.
    window()->PreviewCurrentRule();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(rules->rulePreview(), QStringLiteral("getComputedStyle(document.querySelector('p')).color"))
                   == QStringLiteral("rgb(255, 0, 0)");
        },
        15000));
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(PreviewPaletteInFrame, AnXhtmlPageIsPreviewedAsXmlInTheEncodingItsDeclarationNames)
{
    // ISO-8859-2 by its XML declaration, which the XML parser reads; the meta's windows-1252 would make the
    // letters "±ę¶". An HTML parser would also take "<p/>" for a paragraph left open, holding the rest.
    QStringEncoder latin2("ISO-8859-2");
    ASSERT_TRUE(latin2.isValid());
    const QString xhtml = writeFile(
        QStringLiteral("my \"site\"; one/w.xhtml"),
        latin2.encode(QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"/><title>t</title>"
            "<link rel=\"stylesheet\" href=\"css/main.css\"/></head><body><p/><div>\u0105\u0119\u015b</div>"
            "</body></html>")));
    SavePreviewFile(xhtml);
    program->PreviewNow();
    WebBrowserControl *pane = palette()->previewField();
    // The copy beside the page keeps its kind of name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->LocationURL().endsWith(QLatin1String(".xhtml")); }, 15000))
        << pane->LocationURL().toStdString();
    const QString copy = QUrl(pane->LocationURL()).toLocalFile();
    EXPECT_EQ(QFileInfo(copy).absolutePath(), site);
    EXPECT_TRUE(HasTempFileName(copy));
    // Read by the XML parser: served as XHTML.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(pane, QStringLiteral("document.contentType")) == QLatin1String("application/xhtml+xml");
        },
        15000));
    EXPECT_TRUE(showsBackground(pane, QStringLiteral("rgb(1, 2, 3)"))) << "the copy links the edited sheet";
    EXPECT_EQ(evaluate(pane, QStringLiteral("document.querySelector('div').textContent")),
              QStringLiteral("\u0105\u0119\u015b"));
    EXPECT_EQ(evaluate(pane, QStringLiteral("String(document.querySelector('p').childNodes.length)")),
              QStringLiteral("0"));

    life->Form_Unload();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(tempFilesIn(site), QStringList());
}

TEST_F(PreviewPaletteInFrame, ThePaletteShowsTheSheetWhateverThePageLinksItAsAndItsNestedRules)
{
    // The engine reads no nested rules: the palette's copy of the sheet has them written out.
    window()->SetText(QStringLiteral("body { background-color: rgb(1, 2, 3) }\n"
                                     ".nav { color: rgb(4, 5, 6); & a { color: rgb(7, 8, 9) }\n"
                                     "  @media screen { b { color: rgb(10, 11, 12) } } }\n"));
    const QString body = QStringLiteral("<body><div class=\"nav\"><a href=\"#\">a</a><b>b</b><i>i</i></div></body>");
    const struct {
        const char *name;
        const char *file;
        QByteArray bytes;
    } pages[] = {
        {"an alternate sheet", "alt.html",
         QStringLiteral("<html><head><link rel=\"alternate stylesheet\" title=\"Alt\" href=\"css/main.css\"></head>%1"
                        "</html>").arg(body).toUtf8()},
        {"a sheet for print", "print.html",
         QStringLiteral("<html><head><link rel=\"stylesheet\" media=\"print\" href=\"css/main.css\"></head>%1</html>")
             .arg(body).toUtf8()},
        // A page in UTF-16 takes a sheet without a byte-order mark for UTF-16 too.
        {"a page in UTF-16", "utf16.html",
         QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
             .encode(QStringLiteral("<html><head><meta charset=\"utf-16\"><link rel=\"stylesheet\" "
                                    "href=\"css/main.css\"></head>%1</html>").arg(body))},
    };
    WebBrowserControl *pane = palette()->previewField();
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        const QString chosen = writeFile(QStringLiteral("my \"site\"; one/") + QString::fromLatin1(p.file), p.bytes);
        SavePreviewFile(chosen);
        ASSERT_TRUE(previewNowShows(pane, QStringLiteral("String(!!document.querySelector('.nav'))"),
                                    QStringLiteral("true")));
        EXPECT_TRUE(showsBackground(pane, QStringLiteral("rgb(1, 2, 3)")));
        const auto colourOf = [&](const char *selector) {
            return evaluate(pane, QStringLiteral("getComputedStyle(document.querySelector('%1')).color")
                                      .arg(QLatin1String(selector)));
        };
        EXPECT_EQ(colourOf(".nav a"), QStringLiteral("rgb(7, 8, 9)"));
        EXPECT_EQ(colourOf(".nav b"), QStringLiteral("rgb(10, 11, 12)"));
        EXPECT_EQ(colourOf(".nav i"), QStringLiteral("rgb(4, 5, 6)"));
        // The copies as written: a plain link, and a sheet that says it is UTF-8.
        const QString css = GetLastPreviewCSSFile();
        const QByteArray sheetCopy = readFile(css);
        EXPECT_TRUE(sheetCopy.startsWith("\xEF\xBB\xBF")) << sheetCopy.toStdString();
        EXPECT_TRUE(sheetCopy.contains(":is(.nav) a")) << sheetCopy.toStdString();
        const QString pageCopy = ReadPageText(QUrl(pane->LocationURL()).toLocalFile());
        EXPECT_TRUE(pageCopy.contains(
            MakeLinkElement(QStringLiteral("stylesheet"), QUrl::fromLocalFile(css).toString(QUrl::FullyEncoded))))
            << pageCopy.toStdString();
        EXPECT_FALSE(pageCopy.contains(QLatin1String("alternate")) || pageCopy.contains(QLatin1String("print")));
    }
    // The sheet as the user wrote it is untouched, nesting and all.
    EXPECT_TRUE(window()->GetText().contains(QLatin1String("& a {")));
}

TEST_F(PreviewPaletteInFrame, EveryOtherSheetThePageLinksShowsItsNestedRulesToo)
{
    // The page links a sheet of its own beside the edited one; its nested rules show as a current browser's do.
    QDir().mkpath(tempPath(QStringLiteral("other site/css")));
    writeFile(QStringLiteral("other site/css/nav.css"), ".nav { color: rgb(4, 5, 6); & a { color: rgb(7, 8, 9) } }\n");
    const QString chosen = writeFile(
        QStringLiteral("other site/index.html"),
        "<html><head><link rel=\"stylesheet\" href=\"css/nav.css?v=2\"></head>"
        "<body><div class=\"nav\"><a href=\"#\">a</a><i>i</i></div></body></html>");
    SavePreviewFile(chosen);
    window()->SetText(QStringLiteral("body { background-color: rgb(1, 2, 3) }\n"));
    WebBrowserControl *pane = palette()->previewField();
    ASSERT_TRUE(previewNowShows(pane, QStringLiteral("getComputedStyle(document.querySelector('.nav i')).color"),
                                QStringLiteral("rgb(4, 5, 6)")));
    EXPECT_EQ(evaluate(pane, QStringLiteral("getComputedStyle(document.querySelector('.nav a')).color")),
              QStringLiteral("rgb(7, 8, 9)"));
    EXPECT_TRUE(showsBackground(pane, QStringLiteral("rgb(1, 2, 3)")));
}

TEST_F(PreviewPaletteInFrame, ARulePreviewThatCannotBeMadeSaysWhyInPlaceOfTheRuleBefore)
{
    program->ShowFloatingWindow(QStringLiteral("dwPreviewRule"));
    settle();
    auto *rules = dynamic_cast<fwRulePreview *>(program->FindEditor(QStringLiteral("fwRulePreview")));
    ASSERT_NE(rules, nullptr);
    SourceEditControl *editor = window()->CSSEditor()->TextEditor();
    editor->setCaret(4, 1); // in "p { color: red }"
    window()->PreviewCurrentRule();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(rules->rulePreview(), QStringLiteral("getComputedStyle(document.querySelector('p')).color"))
                   == QStringLiteral("rgb(255, 0, 0)");
        },
        15000));
    // No page could be written for the next rule: the palette says why, and the rule before is gone.
    rules->ShowNoPreview(PreviewFilesProblem());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(rules->rulePreview(), QStringLiteral("document.body ? document.body.innerText : ''"))
                   == PreviewFilesProblem();
        },
        15000));
    EXPECT_EQ(evaluate(rules->rulePreview(), QStringLiteral("String(!!document.querySelector('style'))")),
              QStringLiteral("false"));
}

// Every place a page holds CSS reaches the palette as a current browser reads it: nested rules in the page's own
// style element (declarations after a nested rule win over it), in a sheet a style element, a linked sheet or
// the edited sheet imports, and a page whose content security policy allows only its own files ('self').
TEST_F(PreviewPaletteInFrame, EveryPlaceAPageHoldsCssShowsItsNestedRules)
{
    const QByteArray nested = ".nav { color: rgb(4, 5, 6); & a { color: rgb(7, 8, 9) } }\n";
    QDir().mkpath(site + QStringLiteral("/imp"));
    QDir().mkpath(site + QStringLiteral("/css/deep"));
    writeFile(QStringLiteral("my \"site\"; one/imp/nested.css"), nested);
    writeFile(QStringLiteral("my \"site\"; one/css/deep/nested.css"), nested);
    writeFile(QStringLiteral("my \"site\"; one/css/outer.css"), "@import \"deep/nested.css\";\nem { color: rgb(1, 1, 1) }\n");
    writeFile(QStringLiteral("my \"site\"; one/css/imported.css"), nested);
    const QByteArray body = "<body><div class=\"nav\"><a href=\"#\">a</a><i>i</i></div><p class=\"k\">k</p></body>";
    const struct {
        const char *name;
        QByteArray head;
        QString sheet; // the edited sheet's text
    } pages[] = {
        {"the page's own style element",
         "<style>.k { color: red; & { color: blue; } color: rgb(0, 128, 0); }\n" + nested + "</style>",
         QStringLiteral("body { background-color: rgb(1, 2, 3) }\n")},
        {"a sheet its style element imports", "<style>@import url(\"imp/nested.css\");</style>",
         QStringLiteral("body { background-color: rgb(1, 2, 3) }\n")},
        {"a sheet a linked sheet imports", "<link rel=\"stylesheet\" href=\"css/outer.css\">",
         QStringLiteral("body { background-color: rgb(1, 2, 3) }\n")},
        {"a sheet the edited sheet imports", "",
         QStringLiteral("@import 'imported.css';\nbody { background-color: rgb(1, 2, 3) }\n")},
        {"a sheet the edited sheet imports, beside rules nested in the edited sheet", "",
         QStringLiteral("@import 'imported.css';\nbody { background-color: rgb(1, 2, 3) }\n"
                        ".k { color: red; & { color: rgb(0, 128, 0); } }\n")},
        {"rules nested in the edited sheet", "",
         QStringLiteral("body { background-color: rgb(1, 2, 3) }\n.nav { color: rgb(4, 5, 6); & a { color: rgb(7, 8, 9) } }\n"
                        ".k { color: red; & { color: rgb(0, 128, 0); } }\n")},
        {"a policy that allows only the page's own files",
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'\">"
         "<link rel=\"stylesheet\" href=\"imp/nested.css\">",
         QStringLiteral("body { background-color: rgb(1, 2, 3) }\n.k { color: rgb(0, 128, 0) }\n")},
    };
    WebBrowserControl *pane = palette()->previewField();
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        const QString chosen = writeFile(QStringLiteral("my \"site\"; one/nested.html"),
                                         "<!DOCTYPE html><html><head>" + p.head + "</head>" + body + "</html>");
        SavePreviewFile(chosen);
        window()->SetText(p.sheet);
        ASSERT_TRUE(previewNowShows(pane, QStringLiteral("getComputedStyle(document.body).backgroundColor"),
                                    QStringLiteral("rgb(1, 2, 3)")));
        const auto colourOf = [&](const char *selector) {
            return evaluate(pane, QStringLiteral("getComputedStyle(document.querySelector('%1')).color")
                                      .arg(QLatin1String(selector)));
        };
        EXPECT_TRUE(answers(pane, QStringLiteral("getComputedStyle(document.querySelector('.nav a')).color"),
                            QStringLiteral("rgb(7, 8, 9)")))
            << colourOf(".nav a").toStdString();
        EXPECT_EQ(colourOf(".nav i"), QStringLiteral("rgb(4, 5, 6)"));
        if (p.head.contains(".k") || p.sheet.contains(QLatin1String(".k")))
            EXPECT_EQ(colourOf(".k"), QStringLiteral("rgb(0, 128, 0)"));
    }
    // The user's own files are as they were.
    EXPECT_EQ(readFile(site + QStringLiteral("/css/outer.css")), "@import \"deep/nested.css\";\nem { color: rgb(1, 1, 1) }\n");
}

// A page in a folder the program may not write (the default preview page among them) is copied elsewhere: its
// addresses still lead to its own folder, whatever base it sets or mentions, and its in-page links stay in it.
TEST_F(PreviewPaletteInFrame, APageFromAFolderThatCannotBeWrittenShowsStyledAndItsInPageLinksStayInIt)
{
    QTemporaryDir folder(QDir(programDataFolder()).filePath(QStringLiteral("preview-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    write(QStringLiteral("look.css"), "p { color: rgb(7, 8, 9) }\n");
    write(QStringLiteral("assets/look.css"), "p { color: rgb(7, 8, 9) }\n");
    const QByteArray body = "<body><p>p</p><a id=\"down\" href=\"#end\">down</a><div style=\"height: 4000px\"></div>"
                            "<h2 id=\"end\">end</h2></body>";
    const struct {
        const char *name;
        const char *file;
        QByteArray page;
    } pages[] = {
        {"a base that only sets a target", "target.html",
         "<!DOCTYPE html><html><head><base target=\"_self\"><link rel=\"stylesheet\" href=\"look.css\"></head>" + body
             + "</html>"},
        {"a relative base", "relative.html",
         "<!DOCTYPE html><html><head><base href=\"assets/\"><link rel=\"stylesheet\" href=\"look.css\"></head>"
         "<body><p>p</p></body></html>"},
        {"a base in a comment", "comment.html",
         "<!DOCTYPE html><html><head><!-- <base href=\"x/\"> --><link rel=\"stylesheet\" href=\"look.css\"></head>"
             + body + "</html>"},
        {"a prefixed XHTML head", "prefixed.xhtml",
         "<?xml version=\"1.0\"?><h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:head><h:title>t</h:title>"
         "<h:link rel=\"stylesheet\" href=\"look.css\"/></h:head><h:body><h:p>p</h:p></h:body></h:html>"},
    };
    WebBrowserControl *pane = palette()->previewField();
    window()->SetText(QStringLiteral("body { background-color: rgb(1, 2, 3) }\n"));
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        SavePreviewFile(write(QString::fromLatin1(p.file), p.page));
        ASSERT_TRUE(previewNowShows(pane, QStringLiteral("getComputedStyle(document.querySelector('p')).color"),
                                    QStringLiteral("rgb(7, 8, 9)")));
        EXPECT_EQ(GetParentPath(QUrl(pane->LocationURL()).toLocalFile()), PrivateTempFolder());
        EXPECT_TRUE(showsBackground(pane, QStringLiteral("rgb(1, 2, 3)")));
        if (!p.page.contains("id=\"down\""))
            continue;
        // The link to a place in the page shows that place of the page, with its sheets.
        const QString copy = QUrl(pane->LocationURL()).toLocalFile();
        evaluate(pane, QStringLiteral("document.getElementById('down').click(); 'clicked'"));
        EXPECT_TRUE(answers(pane, QStringLiteral("location.hash + ' ' + (scrollY > 1000)"), QStringLiteral("#end true")));
        EXPECT_EQ(QUrl(pane->LocationURL()).toLocalFile(), copy);
        EXPECT_TRUE(showsBackground(pane, QStringLiteral("rgb(1, 2, 3)")));
    }
}

// The preview's copy of the sheet is made away from the window: it holds the text as it was when the preview
// was asked for, whatever was typed since; of several asked for one after another the last wins, and the
// others leave nothing on disk.
TEST_F(PreviewPaletteInFrame, TheSheetsCopyHoldsTheTextAskedForAndTheLastAskWins)
{
    FrameCommands::of(program.get())->SetLivePreview(false);
    const QString cssFolder = site + QStringLiteral("/css");
    const auto settled = [&] {
        return QTest::qWaitFor([&] { return !window()->isTimerActive(WindowTimer::PreviewDelay); }, kPageWaitMs);
    };
    const auto sheetOf = [](int n) { return QStringLiteral("body { background-color: rgb(%1, %1, %1) }\n").arg(n); };
    ASSERT_TRUE(settled());
    window()->SetText(sheetOf(1));
    program->PreviewNow();
    window()->SetText(sheetOf(9));
    ASSERT_TRUE(settled());
    EXPECT_EQ(readFile(GetLastPreviewCSSFile()), "\xEF\xBB\xBF" + sheetOf(1).toUtf8());

    // Three asks in one go: the first one's copy is under way while the others come (it comes back to this
    // thread only after them). The last one's text is shown, and of the sheet's copies only its own is on disk.
    for (int n : {4, 5, 6}) {
        window()->SetText(sheetOf(n));
        program->PreviewNow();
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(readFile(GetLastPreviewCSSFile()), "\xEF\xBB\xBF" + sheetOf(6).toUtf8());
    EXPECT_EQ(tempFilesIn(cssFolder).filter(QStringLiteral(".css")), QStringList{GetFileName(GetLastPreviewCSSFile())});
    EXPECT_TRUE(showsBackground(palette()->previewField(), QStringLiteral("rgb(6, 6, 6)"), kPageWaitMs));
}

// A window closed while its copy is being made: the copy is never named, nor shown in the preview, which the
// window in front then goes on driving.
TEST_F(PreviewPaletteInFrame, AWindowClosedWhileItsCopyIsMadeLeavesNoCopy)
{
    FrameCommands::of(program.get())->SetLivePreview(false);
    QDir().mkpath(tempPath(QStringLiteral("other")));
    questions.openNames = {writeFile(QStringLiteral("other/other.css"), "p{}\n")};
    trigger("miFOpen");
    ASSERT_EQ(program->openDocuments().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window()->isTimerActive(WindowTimer::PreviewDelay); }, kPageWaitMs));
    window()->SetText(QStringLiteral("body { background-color: rgb(3, 3, 3) }\n"));
    program->PreviewNow();
    window()->SetIsDirty(false);
    trigger("miFCloseWindow");
    ASSERT_EQ(program->openDocuments().size(), 1);
    // The copies are made one after another and come back in that order: once a copy asked for after it is
    // back, the closed window's has been dealt with.
    PreviewSheetCopies later;
    bool back = false;
    later.request(QString(), QString(), [&](const QString &copy) {
        back = true;
        DeleteOrQueueFile(copy);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return back; }, kPageWaitMs));
    EXPECT_FALSE(readFile(GetLastPreviewCSSFile()).contains("rgb(3, 3, 3)"));
    EXPECT_EQ(tempFilesIn(tempPath(QStringLiteral("other"))), QStringList());
}
