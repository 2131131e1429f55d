#include "selectors/StatementDialogs.h"

#include "selectors/ElementList.h"
#include "selectors/ElementListSelectorEditor.h"
#include "selectors/dlgNewRule.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"

std::unique_ptr<StatementEditorDialog> AppStatementDialogs::createStatementDialog(int selectorType)
{
    if (elementListKind(selectorType))
        return std::make_unique<ElementListSelectorEditor>(selectorType, GetMainForm());
    return nullptr;
}

std::unique_ptr<NewStatementChooser> AppStatementDialogs::createNewStatementChooser()
{
    return std::make_unique<dlgNewRule>(GetMainForm());
}

void installStatementDialogs()
{
    static AppStatementDialogs dialogs;
    setStatementDialogFactory(&dialogs);
}
