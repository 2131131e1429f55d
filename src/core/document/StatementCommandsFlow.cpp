#include "document/StatementCommandsFlow.h"

#include "document/StatementFormatting.h"
#include "model/SelectorType.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"
#include "selectors/StatementDialogTable.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"

void applyTextEdit(StatementCommandTarget &target, const TextEdit &edit)
{
    // A write of the text that already stands there changes nothing and leaves no step for Undo.
    if ((edit.start < edit.end || !edit.text.isEmpty())
        && QStringView(target.commandText()).mid(edit.start, edit.end - edit.start) != edit.text)
        target.replaceText(edit.text, edit.start, edit.end);
    if (edit.placesCaret())
        target.setSelection(edit.selectionStart, edit.selectionEnd);
}

FormattingSeparators separatorsFor(const StatementCommandTarget &target)
{
    return FormattingSeparators::fromSettings().withLineBreak(target.documentLineBreak());
}

namespace {

// A rule without its "}" whose text ends inside one of its tokens (an address, a string, a bracket left open):
// whatever went in at the end would be part of that token, so nothing is written, and the status bar says why.
bool refusedAsUnclosed(StatementCommandTarget &target)
{
    if (!locateDeclaration(target.commandText(), target.caretStatement(), QString()).open())
        return false;
    target.showStatusMessage(LoadResText(1625));
    return true;
}

} // namespace

void runChangeCurrentProperty(StatementCommandTarget &target, const QString &name, const QString &typed, bool toEnd)
{
    const auto propertyEdit = toEnd ? movePropertyToEndEdit : changePropertyEdit;
    // A character the sheet's encoding lacks (a quotation mark typed into a palette) goes in as an escape, so the
    // sheet still saves in its own encoding.
    const QString value = EscapeUnheldCharacters(typed, target.heldCharacters());
    if (refusedAsUnclosed(target)) {
        // nothing written
    } else if (value.isEmpty()) {
        runRemovePropertyFromCurrentStatement(target, name);
    } else if (const auto edit = propertyEdit(target.commandText(), target.caretStatement(), name, value,
                                              separatorsFor(target))) {
        applyTextEdit(target, *edit);
    }
    target.refreshAfterPropertyChange();
}

void runRemovePropertyFromCurrentStatement(StatementCommandTarget &target, const QString &name)
{
    if (refusedAsUnclosed(target))
        return;
    if (const auto edit =
            removePropertyEdit(target.commandText(), target.caretStatement(), name, separatorsFor(target)))
        applyTextEdit(target, *edit);
}

namespace {

// The statement at the caret, held for a text kept without a document: found again only while the text is the
// same.
class HeldInUnchangedText final : public HeldAcrossWait
{
public:
    explicit HeldInUnchangedText(const StatementCommandTarget &target)
        : m_target(target), m_text(target.commandText()), m_statement(target.caretStatement())
    {
    }
    std::optional<CaretStatement> statementNow(QString *why) const override
    {
        if (m_target.commandText() == m_text)
            return m_statement;
        if (why)
            *why = LoadResText(1640);
        return std::nullopt;
    }

private:
    const StatementCommandTarget &m_target;
    QString m_text;
    CaretStatement m_statement;
};

// The edits made once an answer came, as one undo step.
class AnswerStep
{
public:
    explicit AnswerStep(StatementCommandTarget &target) : m_target(target) { m_target.beginUndoStep(); }
    ~AnswerStep() { m_target.endUndoStep(); }
    AnswerStep(const AnswerStep &) = delete;
    AnswerStep &operator=(const AnswerStep &) = delete;

private:
    StatementCommandTarget &m_target;
};

// After a wait: the statement held, as it stands now; none, with the reason in the status bar, when it is gone.
std::optional<CaretStatement> statementAfterWait(StatementCommandTarget &target, const HeldAcrossWait &held)
{
    QString why;
    std::optional<CaretStatement> now = held.statementNow(&why);
    if (!now)
        target.showStatusMessage(why);
    return now;
}

// What goes in after a statement, or, when nothing can (the statement ends inside a token), the reason.
bool applyInsertion(StatementCommandTarget &target, const std::optional<TextEdit> &edit)
{
    if (!edit) {
        target.showStatusMessage(LoadResText(1643));
        return false;
    }
    AnswerStep step(target);
    applyTextEdit(target, *edit);
    return true;
}

} // namespace

std::unique_ptr<HeldAcrossWait> StatementCommandTarget::holdAcrossWait()
{
    return std::make_unique<HeldInUnchangedText>(*this);
}

void runNewStatement(StatementCommandTarget &target, const QString &kindText, StatementDialogFactory &dialogs)
{
    // The chooser and the dialog are answered for the statement at the caret now: it is held across them.
    std::unique_ptr<HeldAcrossWait> held = target.holdAcrossWait();
    QString kind = kindText;
    if (kind.isEmpty()) {
        auto chooser = dialogs.createNewStatementChooser();
        if (!chooser)
            return;
        kind = chooser->GetSelectorType();
        if (kind.isEmpty())
            return;
    }

    if (const int entry = groupTemplateEntry(kind)) {
        const QString templateText = toLineBreakStyle(LoadResText(entry), target.documentLineBreak());
        if (const auto statement = statementAfterWait(target, *held))
            applyInsertion(target, groupTemplateEdit(target.commandText(), *statement, templateText,
                                                     separatorsFor(target)));
        held.reset();
        target.refreshAfterStatementCommand();
        return;
    }
    const int type = selectorTypeOfKind(kind);
    if (type == SelectorType::None)
        return;

    std::unique_ptr<StatementEditorDialog> dialog = dialogs.createStatementDialog(type);
    if (!dialog)
        return;
    QString answer = toLineBreakStyle(dialog->GetSelectorValue(), target.documentLineBreak());
    dialog.reset();
    if (!answer.isEmpty()) {
        // Made on the text as it is once the answer came.
        if (type == SelectorType::Import) {
            AnswerStep step(target);
            applyTextEdit(target, importRuleEdit(target.commandText(), answer, separatorsFor(target)));
        } else if (const auto statement = statementAfterWait(target, *held)) {
            const bool comment = type == SelectorType::Comment;
            if (comment)
                answer = safeCommentText(answer);
            applyInsertion(target, newStatementEdit(target.commandText(), *statement, answer, comment,
                                                    separatorsFor(target)));
        }
    }
    held.reset();
    target.refreshAfterStatementCommand();
    if (type != SelectorType::Import)
        target.returnFocusToDocument();
}

void runEditStatement(StatementCommandTarget &target, StatementDialogFactory &dialogs)
{
    const QString text = target.commandText();
    // A rule or block written in a rule is edited with the rule around it.
    const CaretStatement statement = target.caretStatement().commandStatement();
    const auto head = statementHead(text, statement);
    if (!head) {
        if (caretStatementType(statement) == SelectorType::Page)
            target.showStatusMessage(FillTemplate(LoadResText(1624), {QStringLiteral("@page")}));
        return;
    }
    if (isHeadWithoutDialog(head->preload)) {
        // A selector dialog would read the at-rule or keyframe as elements and write an element rule.
        target.showStatusMessage(FillTemplate(LoadResText(1624), {head->preload}));
        target.setSelection(head->start, head->end);
        target.refreshAfterStatementCommand();
        return;
    }
    std::unique_ptr<StatementEditorDialog> dialog = dialogs.createStatementDialog(head->type);
    if (!dialog) {
        target.setSelection(head->start, head->end);
        target.refreshAfterStatementCommand();
        return;
    }
    // The answer goes to the statement the dialog was opened on, wherever the text has moved it meanwhile.
    std::unique_ptr<HeldAcrossWait> held = target.holdAcrossWait();
    dialog->SetSelectorValue(head->preload);
    const QString answer = dialog->GetSelectorValue();
    dialog.reset();
    // An answer equal to what the dialog was given is an OK without a change: the head stays as written,
    // line breaks, spacing and all.
    if (!answer.isEmpty() && answer != head->preload) {
        if (const auto now = statementAfterWait(target, *held)) {
            // The answer was built from the head the dialog was given: it replaces that head only.
            const auto headNow = statementHead(target.commandText(), now->commandStatement());
            if (!headNow || headNow->preload != head->preload) {
                target.showStatusMessage(LoadResText(1642));
            } else {
                AnswerStep step(target);
                applyTextEdit(target, editStatementEdit(*headNow, toLineBreakStyle(answer, target.documentLineBreak())));
            }
        }
    }
    held.reset();
    target.refreshAfterStatementCommand();
}

void runDeleteStatement(StatementCommandTarget &target)
{
    applyTextEdit(target, deleteStatementEdit(target.commandText(), target.caretStatement().commandStatement()));
    target.refreshAfterStatementCommand();
}

void runDuplicateStatement(StatementCommandTarget &target)
{
    const CaretStatement statement = target.caretStatement().commandStatement();
    if (!StripLeadingWhitespace(statement.text).isEmpty())
        applyInsertion(target, duplicateStatementEdit(target.commandText(), statement, separatorsFor(target)));
    target.refreshAfterStatementCommand();
}

void runFormatStyleSheetText(StatementCommandTarget &target)
{
    const QString text = target.commandText();
    const auto formatted = formatStyleSheetText(text, separatorsFor(target));
    if (formatted && *formatted != text)
        target.replaceAllText(*formatted);
}

bool runInsertGeneratedRules(StatementCommandTarget &target, const std::function<QString()> &wizard)
{
    // The wizard's rules go after the statement at the caret when it opened: held across it.
    std::unique_ptr<HeldAcrossWait> held = target.holdAcrossWait();
    const QString rules = wizard ? wizard() : QString();
    if (rules.isEmpty())
        return false;
    bool inserted = false;
    if (const auto statement = statementAfterWait(target, *held)) {
        inserted = applyInsertion(target, generatedRulesEdit(target.commandText(), *statement,
                                                             toLineBreakStyle(rules, target.documentLineBreak()),
                                                             separatorsFor(target)));
    }
    held.reset();
    target.refreshAfterStatementCommand();
    return inserted;
}
