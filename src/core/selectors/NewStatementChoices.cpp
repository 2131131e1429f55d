#include "selectors/NewStatementChoices.h"

#include "selectors/StatementDialogTable.h"

#include "model/SelectorType.h"

const QStringList &newStatementChoices()
{
    static const QStringList choices = [] {
        QStringList list;
        for (const NewStatementKind &kind : newStatementKinds())
            list << kind.kindText();
        return list;
    }();
    return choices;
}

int newStatementChoiceFeature(const QString &choice)
{
    const StatementDialogSpec *spec = statementDialogForKind(choice);
    // Only the selector kinds name a feature; the at-rule and comment kinds are not offered here.
    if (!spec || spec->selectorType < SelectorType::Type)
        return -1;
    return spec->featureCode;
}
