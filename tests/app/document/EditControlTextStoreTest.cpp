// A document whose text is kept in the edit control: writes with one merge key are one undo step of the control,
// and whatever the user does in the control between them (a key, a click, a paste), or an undo, keeps its own.

#include <gtest/gtest.h>

#include <QApplication>

#include <QClipboard>
#include <QTest>

#include "document/CSSEditorSrcView.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/EditControlTextStore.h"
#include "document/SourceEditControl.h"

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kSheet = QStringLiteral(".a { color: red; }\n.b { margin: 0; }\n");

TextEdit replacing(qsizetype from, qsizetype removed, const QString &text)
{
    TextEdit edit;
    edit.start = from;
    edit.end = from + removed;
    edit.text = text;
    return edit;
}

// What happens between writes typed into one palette field.
enum class Between { Nothing, KeyInTheControl, ClickInTheControl, PasteFromTheEditor, Undo, Saved };

struct Case {
    const char *what;
    Between between;
    int steps;   // undo steps back to the loaded text
};

class EditControlDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<CSSEditorSrcView>();
        editor->resize(400, 300);
        editor->show();
        editor->SetText(kSheet);
        document = std::make_unique<SheetDocument>(std::make_unique<EditControlTextStore>(editor.get()));
        document->markSaved();
    }
    void TearDown() override
    {
        document.reset();
        editor.reset();
    }

    int undoAll()
    {
        int steps = 0;
        while (document->canUndo() && steps < 20) {
            document->undo();
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<CSSEditorSrcView> editor;
    std::unique_ptr<SheetDocument> document;
};

} // namespace

TEST_F(EditControlDocument, TypedWritesAreOneUndoStepOfTheControlUntilTheUserActsInIt)
{
    const Case cases[] = {
        {"three keys typed in one field", Between::Nothing, 1},
        {"a key typed in the editor between them", Between::KeyInTheControl, 3},
        {"a click into the editor between them", Between::ClickInTheControl, 2},
        {"a paste of the editor's own between them", Between::PasteFromTheEditor, 3},
        {"an undo between them: the undone write is gone", Between::Undo, 1},
        {"saved between them", Between::Saved, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QString key = QStringLiteral("margin field");
        const qsizetype value = kSheet.indexOf(QLatin1String("0;"));
        document->apply(replacing(value, 1, QStringLiteral("1")), key);
        switch (c.between) {
        case Between::Nothing:
            break;
        case Between::KeyInTheControl:
            editor->SetSelection(0, 0);
            editor->TextEditor()->setFocus();
            QTest::keyClick(editor->TextEditor(), Qt::Key_Space);
            break;
        case Between::ClickInTheControl:
            QTest::mouseClick(editor->TextEditor()->viewport(), Qt::LeftButton);
            break;
        case Between::PasteFromTheEditor:
            QApplication::clipboard()->setText(QStringLiteral("/**/"));
            editor->SetSelection(0, 0);
            editor->Paste();
            break;
        case Between::Undo:
            document->undo();
            break;
        case Between::Saved:
            document->markSaved();
            break;
        }
        const qsizetype at = document->text().indexOf(QLatin1String("margin: ")) + 8;
        const qsizetype old = document->text().indexOf(QLatin1Char(';'), at) - at;
        document->apply(replacing(at, old, QStringLiteral("12")), key);
        document->apply(replacing(at, 2, QStringLiteral("12p")), key);
        EXPECT_TRUE(editor->GetText().contains(QLatin1String("margin: 12p;")));
        EXPECT_EQ(undoAll(), c.steps);
        EXPECT_EQ(editor->GetText(), kSheet);
        TearDown();
    }
}

TEST_F(EditControlDocument, TheControlsEditsAreFollowedAndCounted)
{
    document->holdRuleAt(kSheet.indexOf(QLatin1String("0;")));
    const quint64 before = document->revision();
    QList<SheetDocument::Change> changes;
    QObject::connect(document.get(), &SheetDocument::changed,
                     [&](const SheetDocument::Change &change) { changes << change; });
    QList<bool> savedStatesTold;   // modified or not, at each change of the saved state told
    QObject::connect(document.get(), &SheetDocument::changed, [&](const SheetDocument::Change &change) {
        if (change.parts & SheetDocument::SaveState)
            savedStatesTold << document->isModified();
    });
    editor->SetSelection(0, 0);
    editor->TextEditor()->setFocus();
    QTest::keyClicks(editor->TextEditor(), "p{}");
    EXPECT_GT(document->revision(), before);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_TRUE(changes.first().parts & SheetDocument::Text);
    EXPECT_EQ(changes.first().text.from, 0);
    EXPECT_TRUE(document->isModified());
    // The palettes' rule is still ".b", three characters on.
    ASSERT_TRUE(document->heldRulePlace());
    EXPECT_EQ(*document->heldRulePlace(), kSheet.indexOf(QLatin1String("0;")) + 3);
    // Undone back to the loaded text: unchanged again, and whoever shows the saved state hears so (the control
    // reports an edit before it makes it, so the save point is told apart).
    while (document->canUndo())
        document->undo();
    EXPECT_EQ(editor->GetText(), kSheet);
    EXPECT_FALSE(document->isModified());
    QCoreApplication::processEvents();
    EXPECT_EQ(savedStatesTold, (QList<bool>{true, false}));
}

TEST_F(EditControlDocument, TheSelectionIsTheControlsAtTheMomentOfAsking)
{
    // The control reports a caret move only when it next paints: nothing is processed here between the move and
    // the questions, and the answers are about where the caret is now.
    document->statements();
    const qsizetype inB = kSheet.indexOf(QLatin1String("margin"));
    editor->SetSelection(inB, inB);
    EXPECT_EQ(document->selection(), (TextSelection{inB, inB}));
    EXPECT_EQ(document->palettePlace(), inB);
    EXPECT_EQ(document->currentSelector(), QStringLiteral(".b"));

    // With no rule held, a write goes into the rule the caret is in now.
    const DeclarationWriteOutcome outcome =
        writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("blue"));
    EXPECT_TRUE(outcome.reachedRule);
    EXPECT_EQ(editor->GetText(), QStringLiteral(".a { color: red; }\n.b { margin: 0; color: blue; }\n"));

    // The document's selection is the control's: set in the document, the control shows it.
    document->setSelection({2, 4});
    EXPECT_EQ(editor->caretOffset(), 4);
    EXPECT_EQ(editor->GetSelectedText(), QStringLiteral(" {"));
}

TEST_F(EditControlDocument, AWriteThatMovesTheCaretTellsTheViewsWhereItLeftIt)
{
    QList<SheetDocument::Parts> told;
    QObject::connect(document.get(), &SheetDocument::changed,
                     [&](const SheetDocument::Change &change) { told << change.parts; });
    const auto placed = [&] {
        return std::count_if(told.cbegin(), told.cend(),
                             [](SheetDocument::Parts parts) { return parts.testFlag(SheetDocument::CaretPlaced); });
    };
    const qsizetype inA = kSheet.indexOf(QLatin1String("red"));
    editor->SetSelection(inA, inA);
    writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("green"));
    EXPECT_EQ(placed(), 1);
    // Told once the write is over: the control's caret is then where the write left it.
    EXPECT_EQ(document->selection().caret, editor->caretOffset());
    EXPECT_EQ(editor->caretOffset(), kSheet.indexOf(QLatin1String("red")) + QStringLiteral("green").size());

    // A caret moved by the user is no place of the document's.
    told.clear();
    editor->SetSelection(0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(placed(), 0);
}
