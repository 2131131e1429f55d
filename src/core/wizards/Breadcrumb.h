#pragma once

#include <QString>
#include <QStringList>

#include "document/FormattingSeparators.h"
#include "wizards/WizardRules.h"

// The breadcrumb trail: the levels of a site from the home page down to the current page, and the six rules that
// style it. The wizard's controls fill a BreadcrumbChoices; the text is made from it alone.

enum class BreadcrumbAlignment { None, Left, Center, Right };

struct BreadcrumbChoices {
    // From the home page to the current page, which is the last entry and the only one that is not a link.
    QStringList crumbs = {QStringLiteral("home"), QStringLiteral("level 1"), QStringLiteral("level 2"),
                          QStringLiteral("current page")};

    int backgroundColour = kButtonFaceColour;
    QString borderStyle;   // "" for no border at all
    QString borderWidth;   // "" for none
    int borderColour = kButtonFaceColour;
    QString borderEdge = QStringLiteral("both top and bottom");

    QString fontFamily = QStringLiteral("sans-serif");
    QString fontSize = QStringLiteral(".9em");
    BreadcrumbAlignment alignment = BreadcrumbAlignment::None;

    int linkColour = kButtonFaceColour;
    bool linkBold = false;
    bool linkUnderlineOff = false;
    int hoverColour = kButtonFaceColour;
    bool hoverUnderlineOff = false;

    int currentColour = kButtonFaceColour;
    bool currentBold = false;

    QString separator = QStringLiteral(">");
    int separatorColour = kButtonFaceColour;
    QString separatorFontSize = QStringLiteral(".9em");
    bool separatorBold = false;
};

// The lists the wizard offers, in their order.
const QStringList &BreadcrumbBorderStyles();     // "" first
const QStringList &BreadcrumbBorderWidths();     // "" first
const QStringList &BreadcrumbBorderEdges();
const QStringList &BreadcrumbFontSizes();
const QStringList &BreadcrumbSeparators();

// The six rules (the trail, its links, visited and hovered links, the current page, the separator), always all
// six, laid out as rules added to an open sheet.
QString BreadcrumbCSS(const BreadcrumbChoices &choices, const FormattingSeparators &separators);
// The separator as written into the page: ">" as "&GT;", "»" as "&#187;", "•" as "&#8226;", "->" as "&#8594;";
// any other choice stands as it is.
QString BreadcrumbSeparatorText(const QString &separator);
// One separator element: <span class="separator">…</span>.
QString BreadcrumbSeparatorElement(const QString &separator);
// The trail's paragraph: every level but the last a link to "#" followed by a separator, then the current page.
// The level texts go in as typed: they may hold the user's own markup.
QString BreadcrumbHTML(const BreadcrumbChoices &choices);

// Add: with fewer than two levels "home" goes on top, else "level n-1" goes just before the current page.
// Gives the position of the new entry.
int AddBreadcrumb(QStringList &crumbs);
