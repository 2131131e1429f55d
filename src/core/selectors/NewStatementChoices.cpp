#include "selectors/NewStatementChoices.h"

#include "selectors/StatementDialogTable.h"

#include "model/SelectorType.h"

const QStringList &newStatementChoices()
{
    static const QStringList choices{
        QStringLiteral("Type"),          QStringLiteral("Link"),
        QStringLiteral("Class"),         QStringLiteral("ID"),
        QStringLiteral("Descendant"),    QStringLiteral("Group"),
        QStringLiteral("Dynamic"),       QStringLiteral("Language"),
        QStringLiteral("Typographical"), QStringLiteral("Generated Content"),
        QStringLiteral("First Child"),   QStringLiteral("Child"),
        QStringLiteral("Adjacent Sibling"), QStringLiteral("Attribute"),
        QStringLiteral("All Link States"), QStringLiteral("All Heading Levels"),
        QStringLiteral("All Basic Text"), QStringLiteral("All Table"),
        QStringLiteral("All Form")};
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
