#include "wizards/WizardRules.h"

bool NameLeavesFolder(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
           || name.contains(QChar(0));
}

QString ColourDeclaration(const QString &name, int colour)
{
    if (!IsColourChosen(colour))
        return QString();
    return name + QStringLiteral(": #") + RGBToHexDigits(colour) + QLatin1Char(';');
}

QString FormatWizardRule(const QString &selector, const QStringList &declarations,
                         const FormattingSeparators &separators)
{
    return selector + separators.selectorDeclaration + QLatin1Char('{') + separators.firstProperty
           + declarations.join(separators.property) + separators.lastProperty + QLatin1Char('}')
           + separators.statement;
}

QString FormatAddedRule(const QString &selector, const QStringList &declarations,
                        const FormattingSeparators &separators)
{
    return selector + QStringLiteral(" {") + separators.firstProperty
           + declarations.join(QLatin1Char(';') + separators.property) + separators.lastProperty + QLatin1Char('}');
}

QString JoinAddedRules(const QStringList &rules, const FormattingSeparators &separators)
{
    return rules.join(separators.statement);
}
