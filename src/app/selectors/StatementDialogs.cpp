/*
 * Maps a selector type number to the editor dialog that handles it, each owned by the main form,
 * and hands the program's one factory to the statement commands. The element-list kinds are tested
 * before the switch, and any type neither handles gives nullptr.
 */
#include "selectors/StatementDialogs.h"

#include "selectors/ElementList.h"
#include "model/SelectorType.h"
#include "selectors/AttributeSelectorEditor.h"
#include "selectors/ElementListSelectorEditor.h"
#include "selectors/LanguageSelectorEditor.h"
#include "selectors/RuleEditors.h"
#include "selectors/SimpleSelectorEditors.h"
#include "selectors/StateSelectorEditor.h"
#include "selectors/dlgNewRule.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"

std::unique_ptr<StatementEditorDialog> AppStatementDialogs::createStatementDialog(int selectorType)
{
    QWidget *owner = GetMainForm();
    // Element-list kinds are caught by this test, so no case of the switch below needs to name
    // them.
    if (elementListKind(selectorType))
        return std::make_unique<ElementListSelectorEditor>(selectorType, owner);
    switch (selectorType) {
    case SelectorType::Import: return std::make_unique<ImportRuleEditor>(owner);
    case SelectorType::Media: return std::make_unique<MediaRuleEditor>(owner);
    case SelectorType::Comment: return std::make_unique<CommentEditor>(owner);
    case SelectorType::Type: return std::make_unique<TypeSelectorEditor>(owner);
    case SelectorType::Class:
    // Class and ID share one editor, which is told the type so it can tell the two apart; the
    // three pseudo kinds below do the same.
    case SelectorType::ID: return std::make_unique<NamedSelectorEditor>(selectorType, owner);
    case SelectorType::Link: return std::make_unique<LinkSelectorEditor>(owner);
    case SelectorType::Dynamic: return std::make_unique<DynamicSelectorEditor>(owner);
    case SelectorType::Language: return std::make_unique<LanguageSelectorEditor>(owner);
    case SelectorType::Typographical:
    case SelectorType::GeneratedContent:
    case SelectorType::FirstChild: return std::make_unique<PseudoSelectorEditor>(selectorType, owner);
    case SelectorType::Attribute: return std::make_unique<AttributeSelectorEditor>(owner);
    default: return nullptr;
    }
}

std::unique_ptr<NewStatementChooser> AppStatementDialogs::createNewStatementChooser()
{
    return std::make_unique<dlgNewRule>(GetMainForm());
}

void installStatementDialogs()
{
    // A function-local static lives until the program ends, so the pointer handed to the factory
    // setter stays valid for every later window.
    static AppStatementDialogs dialogs;
    setStatementDialogFactory(&dialogs);
}
