#pragma once

// The link wizard's choices and the CSS it makes of them: three rules that style the links of a page (or of a
// class, or inside an element) in their normal, visited and hover states, and the preview page that shows the
// three states side by side.

#include <QString>
#include <QStringList>

#include "document/FormattingSeparators.h"
#include "wizards/WizardRules.h"

// Which links the rules select; the numbers are the rows of the wizard's link type list.
enum class LinkType : int { Normal = 0, Class = 1, Descendent = 2 };

// The underline styles offered for each state, in list order: "no underline", "traditional", then the eight
// bottom-border styles ("solid (border)" ...).
const QStringList &LinkUnderlineStyles();
// The underline widths offered for a border underline, in list order, the empty "no width" first.
const QStringList &LinkUnderlineWidths();
// True for one of the eight border styles, whose underline colour and width apply.
bool IsBorderUnderline(const QString &style);

// The look of links in one state.
struct LinkStateStyle {
    int textColour = kButtonFaceColour;
    int backgroundColour = kButtonFaceColour;
    QString underlineStyle;              // an item of LinkUnderlineStyles(); "" writes no underline declaration
    int underlineColour = kButtonFaceColour;   // border underlines only
    QString underlineWidth;              // border underlines only; "" for none

    friend bool operator==(const LinkStateStyle &, const LinkStateStyle &) = default;
};

struct LinkWizardSettings {
    LinkType linkType = LinkType::Normal;
    QString className;     // class links: as typed, written escaped
    QString parentName;    // descendent links: as typed
    QStringList namespacePrefixes;   // those the sheet declares, which the element may use
    LinkStateStyle normal;
    LinkStateStyle hover;
    LinkStateStyle visited;
    bool applyToVisited = false;   // visited links look like normal ones

    // A new wizard's choices: blue normal and hover text, purple visited text, no underline for normal links
    // and the traditional one for hover and visited links.
    static LinkWizardSettings startValues();
};

// The declarations of one state, background colour first, then text colour, then the underline.
QStringList LinkStateDeclarations(const LinkStateStyle &style);
// The rule selectors for the link, visited and hover states, in that order. A class name is written as an
// escaped identifier (WizardClassName); the element of descendent links as typed.
QStringList LinkSelectors(const LinkWizardSettings &settings);
// Whether the class name or element the link type uses can head the rules: a class name that is one word, an
// element that is a selector without braces, semicolons, at-keywords or anything left open (WizardFields).
bool LinkSelectorsWritable(const LinkWizardSettings &settings);

// The three rules the wizard hands back: link, visited, hover; "" when the selectors cannot be written.
QString GetLinkCSS(const LinkWizardSettings &settings, const FormattingSeparators &separators);
// The same declarations on the preview's three classes.
QString GetLinkPreviewCSS(const LinkWizardSettings &settings, const FormattingSeparators &separators);
// The preview page: three lines of text, one per state, styled by the preview CSS in the page's head.
QString GetLinkPreviewPage(const LinkWizardSettings &settings, const FormattingSeparators &separators);

// The elements offered for descendent links: ".class" for each class of the sheet, "#id" for each ID, then
// "p", "ul" and "ol". Without a sheet the list is empty.
QStringList LinkParentChoices(bool haveSheet, const QStringList &classes, const QStringList &ids);
