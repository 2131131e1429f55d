#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "document/AnswerWait.h"
#include "document/DeclarationEditing.h"
#include "document/StatementCommands.h"

// The statement commands and the declaration editing of a style sheet window, step by step: which dialog is
// asked, which edit goes into the text, where the caret goes and what is refreshed. The window implements the
// target; tests give a text of their own.
class StatementCommandTarget
{
public:
    virtual ~StatementCommandTarget() = default;

    virtual QString commandText() const = 0;
    // The statement that holds the caret now (not the one the palettes last took up).
    virtual CaretStatement caretStatement() const = 0;
    // The line break of the document: everything inserted is written with it.
    virtual QString documentLineBreak() const { return QStringLiteral("\n"); }
    // One undoable replacement of [start, end) by text (start >= end inserts).
    virtual void replaceText(const QString &text, qsizetype start, qsizetype end) = 0;
    virtual void setSelection(qsizetype start, qsizetype end) = 0;
    // The whole text replaced as one ordinary edit (the window re-splits after its usual delay).
    virtual void replaceAllText(const QString &text) { replaceText(text, 0, commandText().size()); }
    // After a statement command: re-split, refresh the palettes, restart the live preview.
    virtual void refreshAfterStatementCommand() {}
    // After a property change: re-split, refresh the core-properties toolbar, schedule the preview.
    virtual void refreshAfterPropertyChange() {}
    // After a dialog closed: the focus goes back to the document.
    virtual void returnFocusToDocument() {}
    // A notice for the user in the frame's status bar.
    virtual void showStatusMessage(const QString &) {}
    // Holds the statement at the caret across a wait for the user (a dialog, the chooser, a wizard), to be found
    // again after it however the text changed meanwhile (see AnswerWait). The default, for a text kept without a
    // document, finds it only in a text that did not change.
    virtual std::unique_ptr<HeldAcrossWait> holdAcrossWait();
    // The edits a command makes once its answer came are one undo step between the two calls; the wait itself
    // is in none, so an edit another tool makes meanwhile stays a step of its own.
    virtual void beginUndoStep() {}
    virtual void endUndoStep() {}
    // Whether the document's encoding holds a character; none for an encoding that holds every one.
    virtual std::function<bool(char32_t)> heldCharacters() const { return {}; }
};

// Applies an edit through the target: the replacement (skipped when it changes nothing), then the selection
// the edit sets, if any.
void applyTextEdit(StatementCommandTarget &target, const TextEdit &edit);

// The separators of the settings, in the target's line-break style.
FormattingSeparators separatorsFor(const StatementCommandTarget &target);

// With `toEnd` the declaration goes after the block's other declarations (see movePropertyToEndEdit).
void runChangeCurrentProperty(StatementCommandTarget &target, const QString &name, const QString &value,
                              bool toEnd = false);
void runRemovePropertyFromCurrentStatement(StatementCommandTarget &target, const QString &name);

// NewStatement: "" asks the chooser. A kind is made by its dialog (a ready-made set needs none); without the
// chooser or the dialog the command has nothing to ask and changes nothing.
void runNewStatement(StatementCommandTarget &target, const QString &kind,
                     StatementDialogFactory &dialogs = statementDialogFactory());
// EditStatement: the head of the caret's statement in its dialog; an answer equal to the preloaded head writes
// nothing. A head no dialog can show (an at-rule such as @font-face or @page, a keyframe selector) opens none:
// the status bar says it is edited in the text, and the head is selected there. Without a dialog the head is
// selected in the text for the user to edit there.
void runEditStatement(StatementCommandTarget &target, StatementDialogFactory &dialogs = statementDialogFactory());
void runDeleteStatement(StatementCommandTarget &target);
// Rules a wizard generates, inserted after the statement that held the caret when the wizard opened (held across
// it), in the document's line-break style. `wizard` shows the wizard and answers its rules, "" when cancelled.
// True when the rules went in.
bool runInsertGeneratedRules(StatementCommandTarget &target, const std::function<QString()> &wizard);
void runDuplicateStatement(StatementCommandTarget &target);
// FormatStyleSheetText: the whole text laid out afresh; left alone when a rule cannot be laid out or nothing
// would change.
void runFormatStyleSheetText(StatementCommandTarget &target);
