#pragma once

// The statement dialogs the program has, made for the windows' New and Edit Statement commands. Kinds whose
// dialog is not here yet get none, and the commands then insert a sample statement or select the head in the
// text instead.

#include "document/StatementCommands.h"

class AppStatementDialogs : public StatementDialogFactory
{
public:
    std::unique_ptr<StatementEditorDialog> createStatementDialog(int selectorType) override;
    std::unique_ptr<NewStatementChooser> createNewStatementChooser() override;
};

// Makes every style sheet window use the program's dialogs.
void installStatementDialogs();
