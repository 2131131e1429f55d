#include "wizards/LinkWizard.h"

#include "model/ColourValues.h"
#include "shell/HtmlPages.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "wizards/WizardFields.h"

namespace {

const QString kNoUnderline = QStringLiteral("no underline");
const QString kTraditional = QStringLiteral("traditional");
const QString kBorderMark = QStringLiteral(" (border)");

QString underlineDeclaration(const LinkStateStyle &style)
{
    if (style.underlineStyle == kNoUnderline)
        return QStringLiteral("text-decoration: none");
    if (style.underlineStyle == kTraditional)
        return QStringLiteral("text-decoration: underline");
    if (!IsBorderUnderline(style.underlineStyle))
        return QString();
    return QStringLiteral("border-bottom: ")
           + BorderValue(style.underlineStyle.chopped(kBorderMark.size()), style.underlineColour, style.underlineWidth);
}

QString rulesFor(const QStringList &selectors, const LinkWizardSettings &settings,
                 const FormattingSeparators &separators)
{
    const LinkStateStyle &visited = settings.applyToVisited ? settings.normal : settings.visited;
    return JoinAddedRules({FormatAddedRule(selectors[0], LinkStateDeclarations(settings.normal), separators),
                           FormatAddedRule(selectors[1], LinkStateDeclarations(visited), separators),
                           FormatAddedRule(selectors[2], LinkStateDeclarations(settings.hover), separators)},
                          separators);
}

} // namespace

const QStringList &LinkUnderlineStyles()
{
    static const QStringList styles = {kNoUnderline,
                                       kTraditional,
                                       QStringLiteral("solid (border)"),
                                       QStringLiteral("double (border)"),
                                       QStringLiteral("dotted (border)"),
                                       QStringLiteral("dashed (border)"),
                                       QStringLiteral("groove (border)"),
                                       QStringLiteral("ridge (border)"),
                                       QStringLiteral("inset (border)"),
                                       QStringLiteral("outset (border)")};
    return styles;
}

const QStringList &LinkUnderlineWidths()
{
    static const QStringList widths = {QString(), QStringLiteral("1px"), QStringLiteral("thin"),
                                       QStringLiteral("medium"), QStringLiteral("thick")};
    return widths;
}

bool IsBorderUnderline(const QString &style)
{
    return style.endsWith(kBorderMark) && LinkUnderlineStyles().contains(style);
}

LinkWizardSettings LinkWizardSettings::startValues()
{
    LinkWizardSettings settings;
    const int blue = ColorValueToRGB(QStringLiteral("blue"));
    settings.normal.textColour = blue;
    settings.normal.underlineStyle = kNoUnderline;
    settings.visited.textColour = ColorValueToRGB(QStringLiteral("purple"));
    settings.hover.textColour = blue;
    settings.hover.underlineStyle = kTraditional;
    settings.visited.underlineStyle = kTraditional;
    return settings;
}

QStringList LinkStateDeclarations(const LinkStateStyle &style)
{
    QStringList declarations;
    AddColourDeclaration(declarations, QStringLiteral("background-color"), style.backgroundColour);
    AddColourDeclaration(declarations, QStringLiteral("color"), style.textColour);
    const QString underline = underlineDeclaration(style);
    if (!underline.isEmpty())
        declarations << underline;
    return declarations;
}

QStringList LinkSelectors(const LinkWizardSettings &settings)
{
    QString prefix;
    switch (settings.linkType) {
    case LinkType::Normal:
        prefix = QStringLiteral("a");
        break;
    case LinkType::Class:
        prefix = QStringLiteral("a.") + WizardClassName(settings.className);
        break;
    case LinkType::Descendent:
        prefix = settings.parentName + QStringLiteral(" a");
        break;
    }
    return {prefix + QStringLiteral(":link"), prefix + QStringLiteral(":visited"), prefix + QStringLiteral(":hover")};
}

bool LinkSelectorsWritable(const LinkWizardSettings &settings)
{
    switch (settings.linkType) {
    case LinkType::Class:
        return IsWizardFieldText(WizardField::ClassName, settings.className);
    case LinkType::Descendent:
        return WizardSelectorProblem(settings.parentName, settings.namespacePrefixes).isEmpty();
    case LinkType::Normal:
        break;
    }
    return true;
}

QString GetLinkCSS(const LinkWizardSettings &settings, const FormattingSeparators &separators)
{
    if (!LinkSelectorsWritable(settings))
        return QString();
    return rulesFor(LinkSelectors(settings), settings, separators);
}

QString GetLinkPreviewCSS(const LinkWizardSettings &settings, const FormattingSeparators &separators)
{
    return rulesFor({QStringLiteral(".normallink"), QStringLiteral(".visitedlink"), QStringLiteral(".hoverlink")},
                    settings, separators);
}

QString GetLinkPreviewPage(const LinkWizardSettings &settings, const FormattingSeparators &separators)
{
    return WizardPreviewPage(LoadResText(2401), GetLinkPreviewCSS(settings, separators));
}

QStringList LinkParentChoices(bool haveSheet, const QStringList &classes, const QStringList &ids)
{
    QStringList choices;
    if (!haveSheet)
        return choices;
    for (const QString &name : classes)
        choices << QLatin1Char('.') + name;
    for (const QString &name : ids)
        choices << QLatin1Char('#') + name;
    choices << QStringLiteral("p") << QStringLiteral("ul") << QStringLiteral("ol");
    return choices;
}
