#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "document/FormattingSeparators.h"
#include "wizards/WizardRules.h"

// The layout wizard's choices, the style sheet and page they make, the files it writes and the rectangles of
// its thumbnail. The wizard's form maps its controls to and from LayoutSettings; everything here works without
// a widget.

// The column choice (the item number of the column list).
enum class LayoutColumns { One = 0, ContentLeft = 1, ContentRight = 2, Three = 3 };
constexpr bool HasLeftColumn(LayoutColumns c) { return c == LayoutColumns::ContentRight || c == LayoutColumns::Three; }
constexpr bool HasRightColumn(LayoutColumns c) { return c == LayoutColumns::ContentLeft || c == LayoutColumns::Three; }

// Where the main column's border goes (the item number of the edge list).
enum class LayoutBorderEdges { Both = 0, Left = 1, Right = 2 };

struct LayoutBorder {
    QString style;                  // "" (no border) or an item of LayoutBorderStyleItems()
    int colour = kButtonFaceColour;
    QString width;                  // "" or an item of LayoutBorderWidthItems()
};

struct LayoutColumn {
    int textColour = kButtonFaceColour;
    int backgroundColour = kButtonFaceColour;
    QString width;                  // digits as typed; "" for the default width
    QString unit = QStringLiteral("px");
};

struct LayoutSettings {
    LayoutColumns columns = LayoutColumns::Three;
    bool header = true;
    bool footer = false;
    // Header.
    int headerTextColour = kButtonFaceColour;
    int headerBackgroundColour = kButtonFaceColour;
    QString headerMargin;           // bottom margin in pixels as typed; "" for none
    LayoutBorder headerBorder;
    // Side columns; the right one takes the left one's colours and width while applyLeftToRight is set.
    LayoutColumn left;
    LayoutColumn right;
    bool applyLeftToRight = false;
    // Main column.
    int mainTextColour = kButtonFaceColour;
    int mainBackgroundColour = kButtonFaceColour;
    QString mainMargin;
    LayoutBorder mainBorder;
    LayoutBorderEdges mainBorderEdges = LayoutBorderEdges::Both;
    // Footer.
    int footerTextColour = kButtonFaceColour;
    int footerBackgroundColour = kButtonFaceColour;
    LayoutBorder footerBorder;
    // Where it goes: <siteLocation>/<styleSheetName>/<pageName>.html and <styleSheetName>.css.
    QString pageName = QStringLiteral("index");
    QString styleSheetName = QStringLiteral("style");
    QString siteLocation;

    // The right column's own choices, or the left column's while they are applied to it.
    const LayoutColumn &rightColumn() const { return applyLeftToRight ? left : right; }
};

// Items of the wizard's lists.
QStringList LayoutColumnItems();
QStringList LayoutBorderStyleItems();   // an empty item first
// The border widths are those of every wizard (BorderWidthItems()).
QStringList LayoutBorderEdgeItems();
QStringList LayoutWidthUnitItems(bool withPercent);

// The number a width field's text starts with, written with a blank before it when it is not negative
// (" 25", " 12.5", "-3"); " 0" when the text starts with no number. Any length of digits is kept.
QString LayoutNumberText(const QString &typed);

// The style sheet: body, header, footer, main column, left and right column rules, each present as chosen,
// laid out with the separators and joined by the statement separator (none after the last).
QString GetLayoutCSS(const LayoutSettings &settings, const FormattingSeparators &separators);
// The body of the page: header, side columns, main column and footer, each after the statement separator
// except a header, which starts the text.
QString GetLayoutHTML(const LayoutSettings &settings, const FormattingSeparators &separators);
// The whole page (string-table entry 2400 holding that body).
QString GetLayoutPage(const LayoutSettings &settings, const FormattingSeparators &separators);

// Finish is enabled on the last page once a location is chosen.
// Finish needs a folder.
bool CanFinishLayout(const LayoutSettings &settings);
// Why Finish is held back, as the wizard says beside it; "" when it is not.
QString LayoutFinishHeldBecause(const LayoutSettings &settings);

// Why a typed file name cannot name a file in the chosen folder ("" when it can): nothing typed, ".", nothing
// but one of its `extensions` (".css"), a path separator, ".." or a NUL character. `what` names the field in the
// message.
QString BadLayoutNameMessage(const QString &name, const QString &what, const QStringList &extensions = {});

// Writing the new folder with the page and the linked style sheet. An existing folder or file of the name is
// left alone; when a later step fails, what this call made is removed again.
struct LayoutFiles {
    QString styleSheetPath;   // "" when nothing was written
    QString pagePath;
    QString failure;          // the message to show, naming the cause; "" when written
};
LayoutFiles WriteLayoutFiles(const LayoutSettings &settings, const FormattingSeparators &separators);

// The thumbnail: filled rectangles (left, top, width, height) in a surface of width w and height h, with the
// colour of their element (kButtonFaceColour for none chosen), in drawing order.
struct ThumbnailBox {
    QRect rect;
    int colour = kButtonFaceColour;
    bool operator==(const ThumbnailBox &other) const = default;
};
QList<ThumbnailBox> LayoutThumbnailBoxes(const LayoutSettings &settings, int w, int h);
// A colour that the thumbnail draws in the button-shadow grey: none chosen, or exactly #0f0000, which is what
// the reference of no colour turns into as hexadecimal digits.
bool IsThumbnailShadowColour(int colour);
