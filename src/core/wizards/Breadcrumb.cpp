#include "wizards/Breadcrumb.h"

#include "wizards/WizardFields.h"

#include "model/ColourValues.h"

namespace {

QStringList borderDeclarations(const BreadcrumbChoices &c)
{
    const QString value = BorderValue(c.borderStyle, c.borderColour, c.borderWidth);
    if (value.isEmpty())
        return {};
    if (c.borderEdge == QLatin1String("all edges"))
        return {QStringLiteral("border: ") + value};
    if (c.borderEdge == QLatin1String("just the top"))
        return {QStringLiteral("border-top: ") + value};
    if (c.borderEdge == QLatin1String("just the bottom"))
        return {QStringLiteral("border-bottom: ") + value};
    return {QStringLiteral("border-top: ") + value, QStringLiteral("border-bottom: ") + value};
}

QStringList linkDeclarations(const BreadcrumbChoices &c)
{
    QStringList d;
    AddColourDeclaration(d, QStringLiteral("color"), c.linkColour);
    if (c.linkBold)
        d << QStringLiteral("font-weight: bold");
    if (c.linkUnderlineOff)
        d << QStringLiteral("text-decoration: none");
    return d;
}

} // namespace

const QStringList &BreadcrumbBorderStyles()
{
    static const QStringList list = {QString(),          QStringLiteral("solid"), QStringLiteral("double"),
                                     QStringLiteral("dotted"), QStringLiteral("dashed"), QStringLiteral("groove"),
                                     QStringLiteral("ridge"),  QStringLiteral("inset"),  QStringLiteral("outset")};
    return list;
}

const QStringList &BreadcrumbBorderWidths()
{
    static const QStringList list = {QString(), QStringLiteral("1px"), QStringLiteral("thin"),
                                     QStringLiteral("medium"), QStringLiteral("thick")};
    return list;
}

const QStringList &BreadcrumbBorderEdges()
{
    static const QStringList list = {QStringLiteral("both top and bottom"), QStringLiteral("just the top"),
                                     QStringLiteral("just the bottom"), QStringLiteral("all edges")};
    return list;
}

const QStringList &BreadcrumbFontSizes()
{
    static const QStringList list = {QStringLiteral(".6em"), QStringLiteral(".7em"), QStringLiteral(".8em"),
                                     QStringLiteral(".9em"), QStringLiteral("1em"),  QStringLiteral("1.1em"),
                                     QStringLiteral("1.2em"), QStringLiteral("1.3em")};
    return list;
}

const QStringList &BreadcrumbSeparators()
{
    static const QStringList list = {QStringLiteral(">"),      QStringLiteral(">>"),     QStringLiteral("::"),
                                     QStringLiteral("|"),      QStringLiteral("||"),     QStringLiteral("/"),
                                     QStringLiteral("\u00BB"), QStringLiteral("\u2022"), QStringLiteral("->")};
    return list;
}

QString BreadcrumbCSS(const BreadcrumbChoices &c, const FormattingSeparators &separators)
{
    QStringList trail;
    if (IsWizardValueWritten(WizardField::Value, c.fontSize))
        trail << QStringLiteral("font-size: ") + c.fontSize;
    if (IsWizardValueWritten(WizardField::Value, c.fontFamily))
        trail << QStringLiteral("font-family: ") + c.fontFamily;
    switch (c.alignment) {
    case BreadcrumbAlignment::Left: trail << QStringLiteral("text-align: left"); break;
    case BreadcrumbAlignment::Right: trail << QStringLiteral("text-align: right"); break;
    case BreadcrumbAlignment::Center: trail << QStringLiteral("text-align: center"); break;
    case BreadcrumbAlignment::None: break;
    }
    AddColourDeclaration(trail, QStringLiteral("background-color"), c.backgroundColour);
    trail << borderDeclarations(c);

    QStringList hover;
    AddColourDeclaration(hover, QStringLiteral("color"), c.hoverColour);
    if (c.hoverUnderlineOff)
        hover << QStringLiteral("text-decoration: none");

    QStringList current;
    AddColourDeclaration(current, QStringLiteral("color"), c.currentColour);
    if (c.currentBold)
        current << QStringLiteral("font-weight: bold");

    QStringList separator;
    AddColourDeclaration(separator, QStringLiteral("color"), c.separatorColour);
    if (c.separatorBold)
        separator << QStringLiteral("font-weight: bold");
    if (IsWizardValueWritten(WizardField::Value, c.separatorFontSize))
        separator << QStringLiteral("font-size: ") + c.separatorFontSize;

    return JoinAddedRules(
        {FormatAddedRule(QStringLiteral("p.breadcrumbs"), trail, separators),
         FormatAddedRule(QStringLiteral("p.breadcrumbs a:link"), linkDeclarations(c), separators),
         FormatAddedRule(QStringLiteral("p.breadcrumbs a:visited"), linkDeclarations(c), separators),
         FormatAddedRule(QStringLiteral("p.breadcrumbs a:hover"), hover, separators),
         FormatAddedRule(QStringLiteral(".currentpage"), current, separators),
         FormatAddedRule(QStringLiteral("span.separator"), separator, separators)},
        separators);
}

QString BreadcrumbSeparatorText(const QString &separator)
{
    if (separator == QLatin1String(">"))
        return QStringLiteral("&GT;");
    if (separator == QLatin1String(">>"))
        return QStringLiteral("&GT;&GT;");
    if (separator == QStringLiteral("\u00BB"))
        return QStringLiteral("&#187;");
    if (separator == QStringLiteral("\u2022"))
        return QStringLiteral("&#8226;");
    if (separator == QLatin1String("->"))
        return QStringLiteral("&#8594;");
    return separator;
}

QString BreadcrumbSeparatorElement(const QString &separator)
{
    return QStringLiteral("<span class=\"separator\">") + BreadcrumbSeparatorText(separator) +
           QStringLiteral("</span>");
}

QString BreadcrumbHTML(const BreadcrumbChoices &c)
{
    QStringList pieces;
    const qsizetype links = c.crumbs.size() - 1;
    for (qsizetype i = 0; i < links; ++i) {
        pieces << QStringLiteral("<a href=\"#\">") + WizardMarkupText(c.crumbs.at(i)) + QStringLiteral("</a>");
        pieces << BreadcrumbSeparatorElement(c.separator);
    }
    pieces << QStringLiteral("<span class=\"currentpage\">") + (c.crumbs.isEmpty() ? QString() : WizardMarkupText(c.crumbs.last())) +
                  QStringLiteral("</span>");
    return QStringLiteral("<p class=\"breadcrumbs\">") + pieces.join(QLatin1Char(' ')) + QStringLiteral("</p>");
}

int AddBreadcrumb(QStringList &crumbs)
{
    const int n = int(crumbs.size());
    if (n < 2) {
        crumbs.insert(0, QStringLiteral("home"));
        return 0;
    }
    crumbs.insert(n - 1, QStringLiteral("level %1").arg(n - 1));
    return n - 1;
}
