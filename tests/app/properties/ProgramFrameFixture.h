#pragma once

// The program as main() starts it (startProgram, through the shared test fixture of the shell), with a sheet
// from the command line in front and the real properties palette. The frame is shown at the size of a common
// desktop as far as the test screen allows.

#include "../shell/ProgramFixture.h"

#include <QLineEdit>
#include "../document/WindowSettle.h"

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "properties/CategoryEditor.h"
#include "properties/EditorTable.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"

class ProgramFrameFixture : public programtest::ProgramFixture
{
protected:
    // The sheet opened from the command line.
    virtual QByteArray sheetText() const
    {
        return "body {\n  font-family: Arial, sans-serif;\n  font-size: 12px;\n  font-weight: normal;\n"
               "  color: #212529;\n  letter-spacing: 1px;\n  line-height: 1.5;\n  text-align: left;\n}\n";
    }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        SaveAskToMakeDefaultCSSEditor(false);
        start(writeFile(QStringLiteral("sheet.css"), sheetText()));
        frame = program.get();
        frame->resize(1400, 900);
        settle();
        ASSERT_EQ(frame->openDocuments().size(), 1);
        window = active();
        ASSERT_NE(window, nullptr);
        palette = qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
        ASSERT_NE(palette, nullptr);
    }

    SourceEditControl *control() const { return editorOf(window); }

    // The caret goes before `token` in the text, and the window takes it up as it does after its delay.
    void moveCaretTo(const QString &token)
    {
        const qsizetype at = window->GetText().indexOf(token);
        ASSERT_GE(at, 0) << token.toStdString();
        caretAt(at);
    }

    // The rule alone in the window, the caret inside its block, the bar and the palette refreshed.
    void loadRule(const QString &rule)
    {
        window->SetText(rule);
        caretAt(rule.indexOf(QLatin1Char('{')) + 1);
    }

    void caretAt(qsizetype at)
    {
        window->CacheStatements();
        window->SetSelection(at, at);
        window->SelectionChangedEvent(at);
        settle();
    }

    // The rule alone in the window, the caret in it, editor n shown once the window's refreshes for the caret
    // have run (with smart editors on, they show the editor of the property at the caret); the editor shown.
    QWidget *showEditorOnRule(const QString &rule, int editorNumber)
    {
        loadRule(rule);
        return showEditor(editorNumber);
    }

    // Editor n shown once the window has nothing left to do, and the window settled again after it loaded
    // (on a busy machine a late caret report would otherwise show the caret's editor in its place); null,
    // with a failure, when the palette does not show it.
    QWidget *showEditor(int editorNumber)
    {
        EXPECT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
        palette->ShowEditor(editorNumber);
        const QString name = GetPropertiesEditorNameFromNumber(editorNumber);
        const auto shown = [&] {
            QWidget *editor = loadedEditor();
            return editor && editor->objectName() == name;
        };
        if (!QTest::qWaitFor(shown, 30000) || !WaitUntilWindowSettles(window) || !shown()) {
            ADD_FAILURE() << "the palette does not show editor " << editorNumber;
            return nullptr;
        }
        settle();
        return loadedEditor();
    }

    // The first field of the loaded editor's value editor for the property that takes typed text; null without one.
    QLineEdit *typedFieldOf(int propertyNumber) const
    {
        CategoryEditor *editor = nullptr;
        ValueEditor *value = palette->GetCurrentEditor(editor) ? editor->valueEditorFor(propertyNumber) : nullptr;
        if (!value || !value->asWidget())
            return nullptr;
        for (QLineEdit *edit : value->asWidget()->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                return edit;
        }
        return nullptr;
    }

    // The loaded category editor as a widget.
    QWidget *loadedEditor() const
    {
        CategoryEditor *editor = nullptr;
        return palette->GetCurrentEditor(editor) ? editor->asWidget() : nullptr;
    }

    frmMain *frame = nullptr;
    qnStyleSheetWindow *window = nullptr;
    qnPropertiesEditor *palette = nullptr;
};
