#pragma once

// The statement dialogs the program has, one for every statement kind, made for the windows' New and Edit
// Statement commands.

#include "document/StatementCommands.h"

class AppStatementDialogs : public StatementDialogFactory
{
public:
    std::unique_ptr<StatementEditorDialog> createStatementDialog(int selectorType) override;
    std::unique_ptr<NewStatementChooser> createNewStatementChooser() override;
};

// Makes every style sheet window use the program's dialogs.
void installStatementDialogs();
