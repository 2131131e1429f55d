#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "../document/WindowSettle.h"
#include "../properties/PaletteFixture.h"
#include "categoryeditors/LayoutCategoryEditors.h"
#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "properties/LengthEditor.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The category editors in the real palette, in front of the program's own style sheet window: the caret goes
// into a rule, the editor is chosen in the palette by caption, a control is changed as the user would change
// it, and the sheet's text is checked.
class CategoryEditorsInWindow : public PaletteFixture
{
protected:
    void installWindows() override
    {
        installStyleSheetWindows(*frame);
        // The palette's own tests stand a keyword editor in for the advanced layout editor; here the real
        // one is wanted (the fixture puts the program's factories back afterwards).
        registerLayoutCategoryEditors();
    }

    qnStyleSheetWindow *sheet() const { return dynamic_cast<qnStyleSheetWindow *>(document); }

    // Puts the text into the window, the caret at `token`, and shows the editor of `caption`.
    template <class Editor>
    Editor *open(const QString &text, const QString &token, const QString &caption)
    {
        sheet()->SetText(text);
        const qsizetype at = text.indexOf(token);
        EXPECT_GE(at, 0) << qPrintable(token);
        sheet()->CacheStatements();
        sheet()->SetSelection(at, at);
        sheet()->SelectionChangedEvent(at);
        letWindowSettle();
        palette->EditProperty(caption);
        settle();
        // Whatever the choice set going (focus moving out of the editor it replaced, a caret report) runs its
        // course too before the editor is looked at.
        letWindowSettle();
        CategoryEditor *loaded = nullptr;
        if (!palette->GetCurrentEditor(loaded)) {
            ADD_FAILURE() << "no editor loaded for " << qPrintable(caption);
            return nullptr;
        }
        auto *editor = dynamic_cast<Editor *>(loaded);
        if (!editor)
            ADD_FAILURE() << "asked for " << qPrintable(caption) << ", the palette shows "
                          << qPrintable(palette->currentEditorName()->text());
        return editor;
    }

    // The palette is left alone until the window has nothing left to do (see WaitUntilWindowSettles): otherwise
    // it follows the caret away from the editor chosen (with smart editors on, to the caret's property).
    void letWindowSettle() const { EXPECT_TRUE(WaitUntilWindowSettles(sheet())) << "the window never settled"; }

    // A keyword chosen from the list, as a click on the item does.
    static void choose(KeywordEditor *editor, const QString &keyword)
    {
        QComboBox *list = editor->KeywordValue();
        const int index = list->findText(keyword);
        ASSERT_GE(index, 0) << qPrintable(keyword);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The number box's text replaced by typing.
    static void type(LengthEditor *editor, const QString &number)
    {
        editor->Value()->setFocus();
        editor->Value()->selectAll();
        if (number.isEmpty())
            QTest::keyClick(editor->Value(), Qt::Key_Delete);
        else
            QTest::keyClicks(editor->Value(), number);
    }
    // One undo step back.
    QString undone()
    {
        sheet()->Undo();
        return sheet()->GetText();
    }
};
