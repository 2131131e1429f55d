// Keys, the find box and dropped files in the program as main() builds it: every key of the frame belongs to
// one command and not to the source editor, the find box finds on Enter and Find Again repeats the last term
// searched, and files dropped on the text open as files.

#include "ProgramFixture.h"

#include <QDropEvent>
#include <QHash>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <Qsci/qscicommandset.h>

#include "document/FindReplaceDialog.h"
#include "platform/DockStudio.h"

namespace {

using namespace programtest;

// Starts the program with one sheet written to the temporary folder and records, rather than
// shows, the find box's not-found notice. The last search is shared by every window's box, so each
// test begins and ends with it cleared.
class ProgramKeys : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The earlier notice is kept for TearDown to put back. The replacement captures nothing
        // and reaches the list through the static in notFound(), so a failed search neither opens
        // a box waiting for a person nor goes unseen.
        m_previousNotice = FindReplaceDialog::notFoundNotice;
        FindReplaceDialog::notFoundNotice = [](QWidget *, const QString &text) { notFound() << text; };
        notFound().clear();
        // Without this reset, a term searched in an earlier test would still be what F3 repeats
        // and what a newly opened box offers.
        lastEditorSearch() = EditorSearch();
    }
    void TearDown() override
    {
        FindReplaceDialog::notFoundNotice = m_previousNotice;
        lastEditorSearch() = EditorSearch();
        ProgramFixture::TearDown();
    }
    // One list for the whole run, because the notice cannot reach the fixture. SetUp empties it,
    // so a test sees only its own misses.
    static QStringList &notFound()
    {
        static QStringList list;
        return list;
    }

    // The file becomes the command-line file, so the active window is this sheet. Its editor gets
    // the focus, so the key clicks that follow go to the text.
    SourceEditControl *startWith(const QByteArray &text)
    {
        sheet = writeFile(QStringLiteral("keys.css"), text);
        start(sheet);
        SourceEditControl *editor = editorOf(active());
        editor->setFocus();
        settle();
        return editor;
    }
    static QString selected(SourceEditControl *editor) { return editor->selectedText(); }
    // The box closed: the frame is the active window again (a window manager's part) and the text has the focus.
    void backToTheText(SourceEditControl *editor)
    {
        QApplication::setActiveWindow(program.get());
        editor->setFocus();
        settle();
    }
    // Looks among the active window's children, so after another window comes to front this finds
    // that window's box, not the first one.
    FindReplaceDialog *findBox() const { return active()->findChild<FindReplaceDialog *>(); }

    QString sheet;

private:
    void (*m_previousNotice)(QWidget *, const QString &) = nullptr;
};

TEST_F(ProgramKeys, EveryKeyOfTheFrameBelongsToOneCommandAndNotToTheEditor)
{
    SourceEditControl *editor = startWith("p { color: red }\n");
    // Opens a second document, so the shortcuts of both panes are counted.
    program->LoadNewDoc();  // two panes: each pane's own menu could add keys of its own
    settle();

    // Each key's text maps to the actions that carry it; an action with no object name is shown by
    // its text.
    QHash<QString, QStringList> owners;
    const QList<QAction *> actions = program->findChildren<QAction *>();
    for (QAction *action : actions)
        for (const QKeySequence &key : action->shortcuts())
            owners[key.toString()] << (action->objectName().isEmpty() ? action->text() : action->objectName());
    ASSERT_FALSE(program->frameShortcuts().isEmpty());
    // Each frame key must have exactly one owner and must be unbound in every open editor's
    // standard commands. Otherwise the editor would take the key before the frame's command. Only
    // the key's first chord is looked up there.
    for (const QKeySequence &key : program->frameShortcuts()) {
        EXPECT_EQ(owners.value(key.toString()).size(), 1)
            << key.toString().toStdString() << " is taken by " << owners.value(key.toString()).join(", ").toStdString();
        for (StyleSheetDocument *document : program->openDocuments()) {
            auto *window = dynamic_cast<qnStyleSheetWindow *>(document);
            ASSERT_NE(window, nullptr);
            QsciCommand *bound = editorOf(window)->standardCommands()->boundTo(key[0].toCombined());
            EXPECT_EQ(bound, nullptr) << key.toString().toStdString() << " is the editor's "
                                      << (bound ? bound->description().toStdString() : std::string());
        }
    }
    EXPECT_NE(editor, nullptr);
}

TEST_F(ProgramKeys, CtrlUUnderlinesAndCtrlZUndoesThroughTheFrame)
{
    SourceEditControl *editor = startWith("P { color: RED }\n");
    // "P { color: RED }": characters 11 to 14 are R, E, D. A frame underline keeps the capitals,
    // while the editor's own Ctrl+U would lower-case them.
    editor->setSelection(0, 11, 0, 14);  // "RED"
    QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    settle();
    const QString underlined = active()->GetText();
    EXPECT_TRUE(underlined.contains(QStringLiteral("text-decoration"))) << underlined.toStdString();
    EXPECT_TRUE(underlined.contains(QStringLiteral("RED"))) << "lower-cased by the editor's own Ctrl+U";

    // A single Ctrl+Z must bring back the whole sheet as it was, so the frame's edit counts as one
    // undo step.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(active()->GetText(), QStringLiteral("P { color: RED }\n"));
}

TEST_F(ProgramKeys, CtrlWClosesTheActiveDocument)
{
    startWith("p {}\n");
    program->LoadNewDoc();
    settle();
    ASSERT_EQ(program->openDocuments().size(), 2);
    SourceEditControl *editor = editorOf(active());
    editor->setFocus();
    // The new document is in front, so Ctrl+W closes it and leaves the command-line sheet as the
    // only and active one.
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    settle();
    ASSERT_EQ(program->openDocuments().size(), 1);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->GetFile(), sheet);
}

TEST_F(ProgramKeys, EnterFindsAndFindAgainRepeatsTheLastTermOfEitherBox)
{
    SourceEditControl *editor = startWith("a { color: red }\nb { margin: 1em }\nc { color: red; padding: 2em }\n");
    editor->setCursorPosition(0, 0);

    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    settle();
    FindReplaceDialog *box = findBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    box->findEdit()->selectAll();
    QTest::keyClicks(box->findEdit(), QStringLiteral("red"));
    QTest::keyClick(box->findEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(box->isVisible()) << "Enter closed the find box";
    EXPECT_EQ(selected(editor), QStringLiteral("red"));
    int line = -1, index = -1;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
    QTest::keyClick(box->findEdit(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(box->isVisible());

    // The replace box sets the term now; F3 repeats it, not the find box's older one.
    backToTheText(editor);
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(box->isVisible());
    box->findEdit()->selectAll();
    QTest::keyClicks(box->findEdit(), QStringLiteral("em"));
    QTest::keyClick(box->findEdit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(selected(editor), QStringLiteral("em"));
    box->hide();
    backToTheText(editor);
    QTest::keyClick(editor, Qt::Key_F3);
    settle();
    EXPECT_EQ(selected(editor), QStringLiteral("em"));
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_TRUE(notFound().isEmpty());

    // Opened again, the find box offers the last term searched; so does another window's box made before.
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_EQ(box->findEdit()->text(), QStringLiteral("em"));
    box->hide();
    // The new sheet's only "em" is in "3em", so a selected "em" there means the term crossed
    // windows.
    program->OpenNewStyleSheet(QStringLiteral("q { margin: 3em }\n"));
    settle();
    SourceEditControl *other = editorOf(active());
    backToTheText(other);
    QTest::keyClick(other, Qt::Key_F3);
    settle();
    EXPECT_EQ(selected(other), QStringLiteral("em"));
}

TEST_F(ProgramKeys, FilesDroppedOnTheTextOpenEachOnItsOwn)
{
    SourceEditControl *editor = startWith("p {}\n");
    const QString first = writeFile(QStringLiteral("first.css"), "a {}\n");
    const QString second = writeFile(QStringLiteral("second.css"), "b {}\n");
    QMimeData data;
    // The missing file sits between two real ones, so the check shows that one failure neither
    // stops nor reorders the files after it.
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(tempPath(QStringLiteral("missing.css"))),
                  QUrl::fromLocalFile(second)});
    EXPECT_TRUE(dropOn(editor->viewport(), data));

    QStringList files;
    for (StyleSheetDocument *document : program->openDocuments())
        files << document->GetFile();
    EXPECT_EQ(files, (QStringList{sheet, first, second}));
    // The missing one is reported, and the text they were dropped on is unchanged.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(editor->text(), QStringLiteral("p {}\n"));
}

} // namespace
