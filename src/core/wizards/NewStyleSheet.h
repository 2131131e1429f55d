#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "document/FormattingSeparators.h"
#include "wizards/WizardRules.h"

// The new style sheet wizard's choices, the style sheet they make and the files it writes. The wizard's form
// maps its controls to and from NewStyleSheetSettings; everything here works without a widget.

// The pressed button of an alignment group.
enum class WizardAlignment { None, Left, Center, Right, Justify };

// The two font choices of the font lists (their item numbers).
enum : int { kSansSerifFont = 0, kSerifFont = 1 };

struct HeadingSettings {
    int sizeItem = 6;   // item of the size list: 0 "twice as big" .. 6 "the same size"
    int fontItem = kSerifFont;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    WizardAlignment alignment = WizardAlignment::Left; // Justify is not offered for headings
    int textColour = kButtonFaceColour;
    int backgroundColour = kButtonFaceColour;
};

struct NewStyleSheetSettings {
    // Page properties.
    int backgroundColour = kButtonFaceColour;
    int textColour = kButtonFaceColour;
    QString margin;       // as typed; "px" is added to a bare number
    QString padding;
    QString borderStyle;  // "" or an item of BorderStyleItems()
    QString borderWidth;  // "" or an item of BorderWidthItems()
    int borderColour = kButtonFaceColour;
    // Page text.
    int fontItem = kSerifFont;
    bool accessibleFontSize = false;
    WizardAlignment pageAlignment = WizardAlignment::Left;
    // Links.
    int linkTextColour = kButtonFaceColour;
    int linkBackgroundColour = kButtonFaceColour;
    bool linkUnderliningOff = false;
    int hoverTextColour = kButtonFaceColour;
    int hoverBackgroundColour = kButtonFaceColour;
    bool hoverUnderliningOff = false;
    // Headings of levels 1 to 5 (sizes 1.4em, 1.3em, 1.2em, 1.1em and 1em at first).
    std::array<HeadingSettings, 5> headings{{{2}, {3}, {4}, {5}, {6}}};
    // Where the sheet goes.
    QString styleSheetName = QStringLiteral("styles");
    QString siteLocation;
    bool savePreviewDocument = false;
};

// The lists of the wizard's drop-downs (an empty first item stands for no value where a list has one).
QStringList BorderStyleItems();
QStringList BorderWidthItems();
QStringList FontItems();
QStringList HeadingSizeItems();

// The whole style sheet: the rules body, a:link, a:hover and h1 to h5, each ending in the statement separator.
QString GetStyleSheet(const NewStyleSheetSettings &settings, const FormattingSeparators &separators);
// The wizard's preview page (string-table entry 1144) holding that style sheet.
QString GetPreviewPage(const NewStyleSheetSettings &settings, const FormattingSeparators &separators);

// A length field's value: "" for an empty or blank field, the number with "px" for a bare number, else the text
// as typed (trimmed).
QString PixelLength(const QString &typed);

// The Finish button is enabled on the last page when a location is chosen and a name typed (blanks count).
bool CanFinish(const NewStyleSheetSettings &settings);
// Why Finish is held back (no folder chosen, no name), as the wizard says beside it; "" when it is not.
QString FinishHeldBecause(const NewStyleSheetSettings &settings);

// The file name of the sheet: the name with ".css" unless it already ends so (in any case); the site folder's
// name is the name without that ".css".
QString StyleSheetFileName(const QString &name);
QString SiteFolderName(const QString &name);
// Why the typed name cannot name a file in the chosen folder ("" when it can): a path separator, "..", a NUL
// character, or nothing (or ".") left once ".css" is taken off. A name of blanks is a name.
QString BadStyleSheetNameMessage(const QString &name);

// Writing the sheet (and, when asked, the site folder with its page). Nothing is left half-written: a failing
// step removes what the earlier steps made, and an existing file is replaced only when `confirmReplace` agrees.
struct NewStyleSheetFiles {
    QString styleSheetPath; // "" when nothing was written
    QString pagePath;       // the site's index.html, "" when none was written
    QString failure;        // the message to show; "" when written or declined
    bool declined = false;  // the user kept an existing file
};
using ReplaceQuestion = std::function<bool(const QString &existingPath)>;
NewStyleSheetFiles WriteNewStyleSheet(const NewStyleSheetSettings &settings, const FormattingSeparators &separators,
                                      const ReplaceQuestion &confirmReplace);
// The question asked before an existing style sheet is replaced.
QString ReplaceStyleSheetQuestion(const QString &path);
