#include "document/StatementCommandsFlow.h"

#include "document/StatementFormatting.h"
#include "model/SelectorType.h"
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

void runNewStatement(StatementCommandTarget &target, const QString &kindText, StatementDialogFactory &dialogs)
{
    QString kind = kindText;
    if (kind.isEmpty()) {
        auto chooser = dialogs.createNewStatementChooser();
        if (!chooser)
            return;
        kind = chooser->GetSelectorType();
        if (kind.isEmpty())
            return;
    }
    const QString text = target.commandText();
    const CaretStatement statement = target.caretStatement();
    const FormattingSeparators separators = separatorsFor(target);

    if (const int entry = groupTemplateEntry(kind)) {
        const QString templateText = toLineBreakStyle(LoadResText(entry), target.documentLineBreak());
        applyTextEdit(target, groupTemplateEdit(text, statement, templateText, separators));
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
        if (type == SelectorType::Import) {
            applyTextEdit(target, importRuleEdit(text, answer, separators));
        } else {
            const bool comment = type == SelectorType::Comment;
            if (comment)
                answer = safeCommentText(answer);
            applyTextEdit(target, newStatementEdit(text, statement, answer, comment, separators));
        }
    }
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
    dialog->SetSelectorValue(head->preload);
    const QString answer = dialog->GetSelectorValue();
    dialog.reset();
    // An answer equal to what the dialog was given is an OK without a change: the head stays as written,
    // line breaks, spacing and all.
    if (!answer.isEmpty() && answer != head->preload)
        applyTextEdit(target, editStatementEdit(*head, toLineBreakStyle(answer, target.documentLineBreak())));
    target.refreshAfterStatementCommand();
}

void runDeleteStatement(StatementCommandTarget &target)
{
    applyTextEdit(target, deleteStatementEdit(target.commandText(), target.caretStatement().commandStatement()));
    target.refreshAfterStatementCommand();
}

void runDuplicateStatement(StatementCommandTarget &target)
{
    if (const auto edit = duplicateStatementEdit(target.commandText(), target.caretStatement().commandStatement(),
                                                 separatorsFor(target)))
        applyTextEdit(target, *edit);
    target.refreshAfterStatementCommand();
}

void runFormatStyleSheetText(StatementCommandTarget &target)
{
    const QString text = target.commandText();
    const auto formatted = formatStyleSheetText(text, separatorsFor(target));
    if (formatted && *formatted != text)
        target.replaceAllText(*formatted);
}

void runInsertGeneratedRules(StatementCommandTarget &target, const QString &rules)
{
    if (rules.isEmpty())
        return;
    const QString lineBreak = target.documentLineBreak();
    applyTextEdit(target, generatedRulesEdit(target.commandText(), target.caretStatement(),
                                             toLineBreakStyle(rules, lineBreak), separatorsFor(target)));
    target.refreshAfterStatementCommand();
}
