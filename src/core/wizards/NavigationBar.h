#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "document/FormattingSeparators.h"
#include "wizards/WizardRules.h"

// The Navigation Bar wizard's model: the border of one side (style, width, colour), a border of all sides and of
// each side, the choices of the whole wizard as a plain state, the CSS and HTML it generates, and the presets
// that load into it.

// ---- one side of a border -------------------------------------------------------------------------------------

struct BorderSideValues {
    QString style;                    // "" for none
    QString width;                    // "" for none
    int colour = kButtonFaceColour;   // blue-green-red; the button face means no colour

    // Six lower-case hex digits, red first, without "#"; "" while no colour is chosen.
    QString colorValue() const;
    bool operator==(const BorderSideValues &) const = default;
};

// The style items and width items a side offers, the empty "no value" item first.
QStringList BorderSideStyleItems();
QStringList BorderSideWidthItems();

// ---- the five sides -------------------------------------------------------------------------------------------

// The side names in tab order: "all", "top", "left", "bottom", "right".
const QStringList &BorderSideNames();
// The index of a side name (exact, case-sensitive), -1 for any other text.
int BorderSideIndex(const QString &side);

struct BorderSet {
    std::array<BorderSideValues, 5> sides;
    std::array<bool, 5> marked{};   // given a value from outside since the last clear

    void clear() { *this = BorderSet(); }
    // Setters take the value first and the side second; an unknown side changes nothing.
    void setStyle(const QString &value, const QString &side);
    void setWidth(const QString &value, const QString &side);
    void setColour(int colour, const QString &side);
    // Getters give "" for an unknown side.
    QString style(const QString &side) const;
    QString width(const QString &side) const;
    QString colorValue(const QString &side) const;
    // "property: style[ #colour][ width]" for a side with a style; "" otherwise.
    QString declaration(const QString &side) const;
    bool operator==(const BorderSet &) const = default;
};

// ---- the wizard's state ---------------------------------------------------------------------------------------

enum class NavbarAlignment { None, Left, Center, Right };

struct NavbarLinkStyle {
    int textColour = kButtonFaceColour;
    int backgroundColour = kButtonFaceColour;
    bool noUnderline = true;
    BorderSet borders;
    bool operator==(const NavbarLinkStyle &) const = default;
};

// Index of the five margin or padding fields: all, top, left, bottom, right (as BorderSideNames()).
using NavbarBoxFields = std::array<QString, 5>;

struct NavbarState {
    QStringList links{QStringLiteral("home"), QStringLiteral("products"), QStringLiteral("services"),
                      QStringLiteral("about us")};
    QString width;          // the bar's width in px, as typed
    bool vertical = false;  // links one under the other

    int backgroundColour = kButtonFaceColour;
    QString borderStyle;
    QString borderWidth;
    int borderColour = kButtonFaceColour;
    QString borderEdge = QStringLiteral("top and bottom");
    QString padding;

    QString fontFamily;
    QString fontSize = QStringLiteral(".9em");
    bool bold = false;
    NavbarAlignment alignment = NavbarAlignment::None;

    NavbarLinkStyle normal;
    NavbarLinkStyle hover;
    NavbarLinkStyle current;
    bool applyHoverToCurrent = false;

    NavbarBoxFields margin;
    NavbarBoxFields linkPadding;

    bool operator==(const NavbarState &) const = default;
};

// Items of the wizard's lists.
QStringList NavbarBorderStyleItems();
QStringList NavbarBorderWidthItems();
QStringList NavbarBorderEdgeItems();   // "top and bottom", "just the top", "just the bottom", "all edges"
QStringList NavbarFontSizeItems();

// ---- generated text -------------------------------------------------------------------------------------------

// The bar rule, the normal-link rule, the hover rule and (unless the hover style covers it) the current-page rule.
QString GetCSS(const NavbarState &state, const FormattingSeparators &separators);
// The bar's div with one link per entry, the first marked as the current page; the texts go in unchanged.
QString GetHTML(const QStringList &links);
// The preview page: the bar centred in an otherwise empty page.
QString NavbarPreviewPage(const NavbarState &state, const FormattingSeparators &separators);

// Where Add puts a new link: "home" at the top of a list of fewer than two, else "section N" before the last.
// Gives the position of the new entry.
qsizetype AddNavbarLink(QStringList &links);

// ---- presets --------------------------------------------------------------------------------------------------

// A length without its unit: "10px" -> "10", "100%" -> "100", "1.5em" -> "1.5"; a text without a unit as it is.
QString GetLengthValue(const QString &value);

// The presets below a folder, its own files first, then each sub-folder's; full paths.
QStringList NavbarPresetFiles(const QString &folder);
// The folder the shipped presets live in.
QString NavbarPresetFolder();

// The cleared state of every control a preset can set (the font family, bold and the hover-covers-current
// choice included); only the links are kept.
void ClearNavbarEditors(NavbarState &state);
// Clears the state and takes the preset's rules into it (an HTML page gives its first style element).
void LoadNavbarPreset(NavbarState &state, const QString &presetText);
