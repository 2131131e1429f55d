#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>

#include "document/StatementCommands.h"

// Statement dialogs and a new-statement chooser that answer what the test says and remember what they were
// preloaded with and which kinds were shown.
class ScriptedStatementDialogs : public StatementDialogFactory
{
public:
    struct Dialog : StatementEditorDialog {
        ScriptedStatementDialogs &owner;
        int type;
        Dialog(ScriptedStatementDialogs &o, int t) : owner(o), type(t) {}
        void SetSelectorValue(const QString &text) override { owner.preloaded[type] = text; }
        QString GetSelectorValue() override
        {
            owner.shownTypes << type;
            return owner.answers.value(type);
        }
    };
    struct Chooser : NewStatementChooser {
        QString kind;
        QString GetSelectorType() override { return kind; }
    };

    std::unique_ptr<StatementEditorDialog> createStatementDialog(int type) override
    {
        return std::make_unique<Dialog>(*this, type);
    }
    std::unique_ptr<NewStatementChooser> createNewStatementChooser() override
    {
        auto chooser = std::make_unique<Chooser>();
        chooser->kind = chosenKind;
        ++choosersShown;
        return chooser;
    }

    QHash<int, QString> answers;       // by statement kind; none = cancelled
    std::map<int, QString> preloaded;  // by statement kind
    QList<int> shownTypes;
    QString chosenKind;
    int choosersShown = 0;
};
