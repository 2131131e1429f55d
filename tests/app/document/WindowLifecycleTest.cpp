#include "WindowFixture.h"

#include <QFileDevice>
#include <QStringEncoder>

#include "model/qnStyleSheet.h"
#include "shell/ObjectLookup.h"
#include "shell/StringTable.h"

using WindowLifecycle = WindowFixture;

TEST_F(WindowLifecycle, OpensASheetUnchangedAndCaptionedByItsName)
{
    const QString file = writeFile(QStringLiteral("main.css"), "a {color: red}\r\nb {}\r\n");
    window->OpenStyleSheet(file);
    EXPECT_EQ(window->GetText(), QStringLiteral("a {color: red}\r\nb {}\r\n"));
    EXPECT_EQ(window->GetFile(), file);
    EXPECT_FALSE(window->IsDirty());
    EXPECT_EQ(window->caption(), QStringLiteral("main.css"));
    EXPECT_EQ(window->styleSheet().statementCount(), 2);
    // Inserted text takes the document's line breaks, and a save keeps them.
    window->InsertText(QStringLiteral("\nc {}"), window->GetText().size());
    EXPECT_TRUE(window->IsDirty());
    window->Save();
    EXPECT_EQ(readFile(file), QByteArray("a {color: red}\r\nb {}\r\n\r\nc {}"));
    EXPECT_FALSE(window->IsDirty());
    EXPECT_FALSE(env.tools.value(QStringLiteral("miFSave"), true));
}

TEST_F(WindowLifecycle, KeepsTheFilesEncoding)
{
    const QString file = writeFile(QStringLiteral("latin.css"), "p { content: \"caf\xE9\" }\n");
    window->OpenStyleSheet(file);
    EXPECT_EQ(window->GetText(), QStringLiteral("p { content: \"café\" }\n"));
    window->InsertText(QStringLiteral("q {}"), window->GetText().size());
    window->Save();
    EXPECT_EQ(readFile(file), QByteArray("p { content: \"caf\xE9\" }\nq {}"));

    // A character the file's encoding cannot hold: the user is asked before the file becomes UTF-8.
    window->InsertText(QStringLiteral("/* \u2603 */"), 0);
    env.utf8Answer = false;
    window->Save();
    EXPECT_EQ(env.utf8Questions, 1);
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(readFile(file), QByteArray("p { content: \"caf\xE9\" }\nq {}"));
    env.utf8Answer = true;
    window->Save();
    EXPECT_FALSE(window->IsDirty());
    EXPECT_EQ(readFile(file), QStringLiteral("/* \u2603 */p { content: \"café\" }\nq {}").toUtf8());
}

TEST_F(WindowLifecycle, MissingFileOpensEmptyUnderItsName)
{
    window->OpenStyleSheet(path(QStringLiteral("new.css")));
    EXPECT_EQ(window->GetText(), QString());
    EXPECT_EQ(window->caption(), QStringLiteral("new.css"));
    EXPECT_FALSE(window->IsDirty());
}

TEST_F(WindowLifecycle, TemplateOpensAsAnUnsavedCopy)
{
    const QString file = writeFile(QStringLiteral("basic.css"), "body {}\n/* caf\xE9 */\n");
    window->NewStyleSheetFromTemplate(file);
    EXPECT_EQ(window->caption(), QStringLiteral("(copy of)basic.css"));
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(window->GetFile(), QString());
    // Its first save asks for a name, proposing the caption; cancelling changes nothing.
    window->Save();
    EXPECT_EQ(env.proposedNames, QStringList{QStringLiteral("(copy of)basic.css")});
    EXPECT_EQ(env.dialogTitles, QStringList{LoadResText(1054)});
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(readFile(file), QByteArray("body {}\n/* caf\xE9 */\n"));
    env.saveAnswers << path(QStringLiteral("mine.css"));
    window->Save();
    EXPECT_EQ(window->GetFile(), path(QStringLiteral("mine.css")));
    EXPECT_EQ(window->caption(), QStringLiteral("mine.css"));
    // A new file is UTF-8, and the template stays as it was.
    EXPECT_EQ(readFile(path(QStringLiteral("mine.css"))), QStringLiteral("body {}\n/* café */\n").toUtf8());
    EXPECT_EQ(readFile(file), QByteArray("body {}\n/* caf\xE9 */\n"));
}

TEST_F(WindowLifecycle, HtmlPageOpensItsStyleElementAndSavesBackIntoIt)
{
    // A page is told by its markup in its own encoding: UTF-16 without a byte-order mark too, which an XML
    // declaration in UTF-16 announces.
    const QString markup = QStringLiteral(
        "<html>\n<head>\n<title>t</title>\n<style type=\"text/css\" media=\"screen\" id=\"main\">"
        "p{color:red}</style>\n</head>\n<body><p>p{color:red}</p></body>\n</html>\n");
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
    const struct {
        const char *file;
        const char *encoding;
        QString text;
    } cases[] = {{"page.html", "UTF-8", markup},
                 {"le.xhtml", "UTF-16LE", declaration + markup},
                 {"be.xhtml", "UTF-16BE", declaration + markup}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // A QByteArray, not the encoder's result, which points at the encoder and outlives it.
        const auto bytesOf = [&](const QString &text) -> QByteArray {
            QStringEncoder encoder(c.encoding);
            return encoder.encode(text);
        };
        const QString file = writeFile(QLatin1String(c.file), bytesOf(c.text));
        window->OpenStyleSheet(file);
        EXPECT_EQ(window->GetText(), QStringLiteral("p{color:red}"));
        EXPECT_EQ(window->GetFile(), file);
        EXPECT_TRUE(window->editsHtmlPage());

        window->ReplaceText(QStringLiteral("blue"), 8, 11);
        window->Save();
        EXPECT_FALSE(window->IsDirty());
        EXPECT_EQ(readFile(file), bytesOf(QString(c.text).replace(QStringLiteral("id=\"main\">p{color:red}"),
                                                                  QStringLiteral("id=\"main\">p{color:blue}"))));
    }
}

TEST_F(WindowLifecycle, PageWithoutAPlaceForTheSheetStaysUnchangedAndTheWindowDirty)
{
    const QByteArray page = "<html><body>no head</body></html>";
    const QString file = writeFile(QStringLiteral("bare.html"), page);
    window->OpenStyleSheet(file);
    EXPECT_EQ(window->GetText(), QString());
    window->InsertText(QStringLiteral("p {}"), 0);
    window->Save();
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(readFile(file), page);
    ASSERT_EQ(env.failures.size(), 1);
    EXPECT_TRUE(env.failures.first().endsWith(file));
}

TEST_F(WindowLifecycle, CssWhoseCommentMentionsAPageIsAStyleSheet)
{
    const QByteArray sheet = "/* use in <html> ... </html> */\np {}\n";
    const QString file = writeFile(QStringLiteral("note.css"), sheet);
    window->OpenStyleSheet(file);
    EXPECT_EQ(window->GetText(), QString::fromLatin1(sheet));
    window->InsertText(QStringLiteral("q {}\n"), 0);
    window->Save();
    EXPECT_EQ(readFile(file), QByteArray("q {}\n") + sheet);
}

TEST_F(WindowLifecycle, SaveAsOntoAReadOnlyFileKeepsTheWindowDirtyAndTheFileUnchanged)
{
    const QString mine = writeFile(QStringLiteral("mine.css"), "a {}\n");
    const QString locked = writeFile(QStringLiteral("locked.css"), "keep me\n");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    window->OpenStyleSheet(mine);
    window->InsertText(QStringLiteral("b {}\n"), 0);
    env.saveAnswers << locked;
    window->SaveAs();
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(window->GetFile(), mine);
    EXPECT_EQ(window->caption(), QStringLiteral("mine.css"));
    EXPECT_EQ(readFile(locked), QByteArray("keep me\n"));
    EXPECT_EQ(messages, QStringList{LoadResText(1600)});
    EXPECT_TRUE(env.tools.value(QStringLiteral("miFSave")));
    // A save to a folder that does not exist is reported and changes nothing either.
    env.saveAnswers << path(QStringLiteral("no/such/folder.css"));
    window->SaveAs();
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(env.failures.size(), 1);
    // The next Save As proposes the name chosen last.
    env.saveAnswers << path(QStringLiteral("other.css"));
    window->SaveAs();
    EXPECT_EQ(env.proposedNames.last(), path(QStringLiteral("no/such/folder.css")));
    EXPECT_FALSE(window->IsDirty());
    EXPECT_EQ(window->GetFile(), path(QStringLiteral("other.css")));
    EXPECT_EQ(readFile(path(QStringLiteral("other.css"))), QByteArray("b {}\na {}\n"));
}

TEST_F(WindowLifecycle, SaveIntoAReadOnlyPageKeepsTheWindowDirty)
{
    const QByteArray page = "<html><head><style>p{}</style></head></html>";
    const QString file = writeFile(QStringLiteral("locked.html"), page);
    window->OpenStyleSheet(file);
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    window->InsertText(QStringLiteral("q{}"), 0);
    window->Save();
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(readFile(file), page);
    EXPECT_EQ(messages, QStringList{LoadResText(1600)});
}

TEST_F(WindowLifecycle, CloseQuestionAnswers)
{
    const QString file = writeFile(QStringLiteral("close.css"), "a {}\n");
    window->OpenStyleSheet(file);
    EXPECT_TRUE(window->DoHide()); // nothing to ask
    EXPECT_TRUE(env.questions.isEmpty());

    window->InsertText(QStringLiteral("b {}\n"), 0);
    env.closeAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(window->DoHide());
    EXPECT_TRUE(window->IsDirty());
    EXPECT_EQ(env.questions.last(),
              FormatResText(LoadResText(1052), QStringLiteral("close.css")) + u'|' + LoadResText(1053));
    EXPECT_EQ(readFile(file), QByteArray("a {}\n"));

    env.closeAnswer = QMessageBox::Yes;
    EXPECT_TRUE(window->DoHide());
    EXPECT_EQ(readFile(file), QByteArray("b {}\na {}\n"));
    EXPECT_FALSE(env.tools.value(QStringLiteral("miFSave"), true)); // menus switched off
    EXPECT_EQ(log.last(QStringLiteral("core.Enable"))->argument, QStringLiteral("0"));

    window->InsertText(QStringLiteral("c {}\n"), 0);
    env.closeAnswer = QMessageBox::No;
    EXPECT_TRUE(window->DoHide());
    EXPECT_EQ(readFile(file), QByteArray("b {}\na {}\n"));
}

TEST_F(WindowLifecycle, YesOnAWindowThatCannotBeSavedKeepsItOpen)
{
    window->SetText(QStringLiteral("a {}"));
    window->SetIsDirty(true);
    env.closeAnswer = QMessageBox::Yes; // and then the save dialog is cancelled
    EXPECT_FALSE(window->DoHide());
    EXPECT_TRUE(window->IsDirty());
}

TEST(WindowActivation, MostRecentlyActivatedFirst)
{
    CallLog log;
    FakeEnvironment env(log);
    GetWindowActivationList().clear();
    auto one = std::make_unique<WindowUnderTest>(&env, log);
    auto two = std::make_unique<WindowUnderTest>(&env, log);
    auto three = std::make_unique<WindowUnderTest>(&env, log);
    one->SetTag(QStringLiteral("1"));
    two->SetTag(QStringLiteral("2"));
    three->SetTag(QStringLiteral("3"));
    for (WindowUnderTest *w : {one.get(), two.get(), three.get(), one.get()})
        w->Activate();
    EXPECT_EQ(GetWindowActivationList().tags(), (QStringList{"1", "3", "2"}));
    three.reset();
    EXPECT_EQ(GetWindowActivationList().tags(), (QStringList{"1", "2"}));
    one.reset();
    two.reset();
    EXPECT_TRUE(GetWindowActivationList().isEmpty());
}

TEST_F(WindowLifecycle, ToolStatesFollowTheFile)
{
    window->SetText(QStringLiteral("a {}"));
    window->EnableMenus();
    for (const char *tool : {"miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite", "miFLinkSiteAdvanced"})
        EXPECT_FALSE(env.tools.value(QLatin1String(tool), true)) << tool;
    EXPECT_TRUE(env.tools.value(QStringLiteral("miFEmbedStyleSheet")));
    window->UpdateMenus();
    EXPECT_FALSE(env.tools.value(QStringLiteral("miSNewAtImport"), true));
    EXPECT_TRUE(env.tools.value(QStringLiteral("miSEdit")));
    EXPECT_FALSE(env.tools.value(QStringLiteral("miECut"), true));
    const QString file = writeFile(QStringLiteral("x.css"), "a {}");
    window->OpenStyleSheet(file);
    window->EnableMenus();
    window->UpdateMenus();
    EXPECT_TRUE(env.tools.value(QStringLiteral("miFLinkPage")));
    EXPECT_TRUE(env.tools.value(QStringLiteral("miSNewAtImport")));
    window->SetSelection(0, 1);
    EXPECT_TRUE(env.tools.value(QStringLiteral("miECut")));
    window->DisableMenus();
    EXPECT_FALSE(env.tools.value(QStringLiteral("miFSaveAs"), true));
}
