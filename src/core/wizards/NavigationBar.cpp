#include "wizards/NavigationBar.h"

#include <QDir>

#include <functional>

#include "model/ColourValues.h"
#include "model/LengthValues.h"
#include "model/TextUtils.h"
#include "wizards/WizardFields.h"
#include "model/qnStyleSheet.h"
#include "shell/DataFolders.h"
#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"

namespace {

QString px(const QString &length) { return length + QStringLiteral("px"); }

// The words and units a border piece is taken for a width by: any piece found inside this text.
const char *const kWidthWords = "inherit thin medium thick em ex px pt in mm cm %";

bool isWidthPiece(const QString &piece)
{
    return QString::fromLatin1(kWidthWords).contains(piece) || IsLengthValue(piece);
}

QStringList borderPieces(const QString &value) { return value.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The first statement whose selector text matches, as its declarations; empty when none matches.
QStringList ruleDeclarations(const qnStyleSheet &sheet, const QStringList &selectors,
                             const std::function<bool(const QString &)> &matches, QString *matchedSelector = nullptr)
{
    for (qsizetype i = 0; i < selectors.size(); ++i) {
        if (matches(selectors.at(i))) {
            if (matchedSelector)
                *matchedSelector = selectors.at(i);
            return sheet.GetPropertiesFromNthStatementAsCollection(i + 1);
        }
    }
    return {};
}

void forEachDeclaration(const QStringList &declarations,
                        const std::function<void(const QString &name, const QString &value)> &take)
{
    for (const QString &declaration : declarations) {
        const QString name = GetDeclarationName(declaration).toLower();
        if (name.isEmpty() || name.startsWith(QLatin1String("/*")))
            continue;
        take(name, GetDeclarationValue(declaration));
    }
}

// "border" is the all-sides border; "border-top" and the others one side each.
QString sideOfBorderProperty(const QString &name)
{
    if (name == QLatin1String("border"))
        return QStringLiteral("all");
    if (name.startsWith(QLatin1String("border-"))) {
        const QString side = name.mid(7);
        if (BorderSideIndex(side) > 0)
            return side;
    }
    return QString();
}

void addLinkBorderValue(BorderSet &borders, const QString &side, const QString &value)
{
    for (const QString &piece : borderPieces(value)) {
        if (IsColorValue(piece))
            borders.setColour(ColorValueToRGB(piece), side);
        else if (isWidthPiece(piece))
            borders.setWidth(piece, side);
        else
            borders.setStyle(piece, side);
    }
}

// The declarations one link state shares with the others: colours, underlining, borders.
bool takeLinkDeclaration(NavbarLinkStyle &style, const QString &name, const QString &value)
{
    if (name == QLatin1String("color")) {
        style.textColour = ColorValueToRGB(value);
    } else if (name == QLatin1String("background-color")) {
        style.backgroundColour = ColorValueToRGB(value);
    } else if (name == QLatin1String("text-decoration")) {
        style.noUnderline = value == QLatin1String("none");
    } else {
        const QString side = sideOfBorderProperty(name);
        if (side.isEmpty())
            return false;
        addLinkBorderValue(style.borders, side, value);
    }
    return true;
}

void addBarBorderValue(NavbarState &state, const QString &name, const QString &value)
{
    for (const QString &piece : borderPieces(value)) {
        if (IsColorValue(piece))
            state.borderColour = ColorValueToRGB(piece);
        else if (isWidthPiece(piece))
            state.borderWidth = piece;
        else
            state.borderStyle = piece;
    }
    const QStringList edges = NavbarBorderEdgeItems();
    if (name == QLatin1String("border"))
        state.borderEdge = edges.at(3);
    else if (state.borderEdge == edges.at(1) || state.borderEdge == edges.at(2))
        state.borderEdge = edges.at(0);
    else
        state.borderEdge = name == QLatin1String("border-top") ? edges.at(1) : edges.at(2);
}

// Colours, underlining and the five border sides of one link state.
void addLinkStyle(QStringList &declarations, const NavbarLinkStyle &style)
{
    AddColourDeclaration(declarations, QStringLiteral("color"), style.textColour);
    AddColourDeclaration(declarations, QStringLiteral("background-color"), style.backgroundColour);
    if (style.noUnderline)
        declarations << QStringLiteral("text-decoration: none");
    for (const QString &side : BorderSideNames()) {
        const QString border = style.borders.declaration(side);
        if (!border.isEmpty())
            declarations << border;
    }
}

QString barRule(const NavbarState &s, const FormattingSeparators &separators)
{
    QStringList d;
    if (IsWizardValueWritten(WizardField::Value, s.fontFamily))
        d << QStringLiteral("font-family: ") + s.fontFamily;
    if (IsWizardValueWritten(WizardField::Value, s.fontSize))
        d << QStringLiteral("font-size: ") + s.fontSize;
    if (s.bold)
        d << QStringLiteral("font-weight: bold");
    switch (s.alignment) {
    case NavbarAlignment::Left: d << QStringLiteral("text-align: left"); break;
    case NavbarAlignment::Right: d << QStringLiteral("text-align: right"); break;
    case NavbarAlignment::Center: d << QStringLiteral("text-align: center"); break;
    case NavbarAlignment::None: break;
    }
    AddColourDeclaration(d, QStringLiteral("background-color"), s.backgroundColour);
    if (const QString value = BorderValue(s.borderStyle, s.borderColour, s.borderWidth);
        IsWizardValueWritten(WizardField::Value, value)) {
        const QStringList edges = NavbarBorderEdgeItems();
        if (s.borderEdge == edges.at(3)) {
            d << QStringLiteral("border: ") + value;
        } else if (s.borderEdge == edges.at(1)) {
            d << QStringLiteral("border-top: ") + value;
        } else if (s.borderEdge == edges.at(2)) {
            d << QStringLiteral("border-bottom: ") + value;
        } else {
            d << QStringLiteral("border-top: ") + value << QStringLiteral("border-bottom: ") + value;
        }
    }
    // Bold text is declared a second time after the border: pasted bars have always carried it so.
    if (s.bold)
        d << QStringLiteral("font-weight: bold");
    if (IsWizardValueWritten(WizardField::Number, s.padding))
        d << QStringLiteral("padding: ") + px(s.padding);
    if (IsWizardValueWritten(WizardField::Number, s.width))
        d << QStringLiteral("width: ") + px(s.width);
    return FormatAddedRule(QStringLiteral("div#navbar"), d, separators);
}

QString normalLinkRule(const NavbarState &s, const FormattingSeparators &separators)
{
    QStringList d;
    addLinkStyle(d, s.normal);
    const char *const margins[] = {"margin: ", "margin-top: ", "margin-left: ", "margin-bottom: ", "margin-right: "};
    // "padding-right:" has always been written without its blank.
    const char *const paddings[] = {"padding: ", "padding-top: ", "padding-left: ", "padding-bottom: ",
                                    "padding-right:"};
    for (int i = 0; i < 5; ++i) {
        if (IsWizardValueWritten(WizardField::Number, s.margin[i]))
            d << QString::fromLatin1(margins[i]) + px(s.margin[i]);
    }
    for (int i = 0; i < 5; ++i) {
        if (IsWizardValueWritten(WizardField::Number, s.linkPadding[i]))
            d << QString::fromLatin1(paddings[i]) + px(s.linkPadding[i]);
    }
    d << (s.vertical ? QStringLiteral("display: block") : QStringLiteral("display: inline"));
    return FormatAddedRule(QStringLiteral("#navbar a:link, #navbar a:visited"), d, separators);
}

} // namespace

// ---- one side -------------------------------------------------------------------------------------------------

QString BorderSideValues::colorValue() const
{
    return IsColourChosen(colour) ? RGBToHexDigits(colour) : QString();
}

QStringList BorderSideStyleItems()
{
    return {QString(),           QStringLiteral("none"),   QStringLiteral("hidden"), QStringLiteral("solid"),
            QStringLiteral("dotted"), QStringLiteral("dashed"), QStringLiteral("double"), QStringLiteral("ridge"),
            QStringLiteral("groove"), QStringLiteral("inset"),  QStringLiteral("outset")};
}

QStringList BorderSideWidthItems()
{
    return {QString(), QStringLiteral("1px"), QStringLiteral("thin"), QStringLiteral("medium"),
            QStringLiteral("thick")};
}

// ---- five sides -----------------------------------------------------------------------------------------------

const QStringList &BorderSideNames()
{
    static const QStringList names{QStringLiteral("all"), QStringLiteral("top"), QStringLiteral("left"),
                                   QStringLiteral("bottom"), QStringLiteral("right")};
    return names;
}

int BorderSideIndex(const QString &side) { return int(BorderSideNames().indexOf(side)); }

void BorderSet::setStyle(const QString &value, const QString &side)
{
    if (const int i = BorderSideIndex(side); i >= 0) {
        sides[i].style = value;
        marked[i] = true;
    }
}

void BorderSet::setWidth(const QString &value, const QString &side)
{
    if (const int i = BorderSideIndex(side); i >= 0) {
        sides[i].width = value;
        marked[i] = true;
    }
}

void BorderSet::setColour(int colour, const QString &side)
{
    if (const int i = BorderSideIndex(side); i >= 0) {
        sides[i].colour = colour;
        marked[i] = true;
    }
}

QString BorderSet::style(const QString &side) const
{
    const int i = BorderSideIndex(side);
    return i < 0 ? QString() : sides[i].style;
}

QString BorderSet::width(const QString &side) const
{
    const int i = BorderSideIndex(side);
    return i < 0 ? QString() : sides[i].width;
}

QString BorderSet::colorValue(const QString &side) const
{
    const int i = BorderSideIndex(side);
    return i < 0 ? QString() : sides[i].colorValue();
}

QString BorderSet::declaration(const QString &side) const
{
    const int i = BorderSideIndex(side);
    const QString value = i < 0 ? QString() : BorderValue(sides[i].style, sides[i].colour, sides[i].width);
    if (!IsWizardValueWritten(WizardField::Value, value))
        return QString();
    return (side == QLatin1String("all") ? QStringLiteral("border") : QStringLiteral("border-") + side)
           + QStringLiteral(": ") + value;
}

// ---- lists ----------------------------------------------------------------------------------------------------

QStringList NavbarBorderStyleItems()
{
    return {QString(),           QStringLiteral("solid"),  QStringLiteral("double"), QStringLiteral("dotted"),
            QStringLiteral("dashed"), QStringLiteral("groove"), QStringLiteral("ridge"), QStringLiteral("inset"),
            QStringLiteral("outset")};
}

QStringList NavbarBorderWidthItems() { return BorderSideWidthItems(); }

QStringList NavbarBorderEdgeItems()
{
    return {QStringLiteral("top and bottom"), QStringLiteral("just the top"), QStringLiteral("just the bottom"),
            QStringLiteral("all edges")};
}

QStringList NavbarFontSizeItems()
{
    return {QStringLiteral(".6em"), QStringLiteral(".7em"), QStringLiteral(".8em"), QStringLiteral(".9em"),
            QStringLiteral("1em"),  QStringLiteral("1.1em"), QStringLiteral("1.2em")};
}

// ---- generated text -------------------------------------------------------------------------------------------

QString GetCSS(const NavbarState &state, const FormattingSeparators &separators)
{
    QStringList rules;
    rules << barRule(state, separators) << normalLinkRule(state, separators);

    QStringList hover;
    addLinkStyle(hover, state.hover);
    rules << FormatAddedRule(state.applyHoverToCurrent ? QStringLiteral("#navbar a:hover, #navbar a.current")
                                                       : QStringLiteral("#navbar a:hover"),
                             hover, separators);
    if (!state.applyHoverToCurrent) {
        QStringList current;
        addLinkStyle(current, state.current);
        rules << FormatAddedRule(QStringLiteral("#navbar a.current"), current, separators);
    }
    return JoinAddedRules(rules, separators);
}

QString GetHTML(const QStringList &links)
{
    QStringList anchors;
    for (qsizetype i = 0; i < links.size(); ++i) {
        anchors << QStringLiteral("<a href=\"#\"") + (i == 0 ? QStringLiteral(" class=\"current\"") : QString())
                       + QLatin1Char('>') + WizardMarkupText(links.at(i)) + QStringLiteral("</a>");
    }
    return QStringLiteral("<div id=\"navbar\">") + anchors.join(QLatin1Char(' ')) + QStringLiteral("</div>");
}

QString NavbarPreviewPage(const NavbarState &state, const FormattingSeparators &separators)
{
    return WizardPreviewPage(GetHTML(state.links),
                             QStringLiteral("body {text-align: center} ") + GetCSS(state, separators));
}

qsizetype AddNavbarLink(QStringList &links)
{
    const qsizetype n = links.size();
    if (n < 2) {
        links.insert(0, QStringLiteral("home"));
        return 0;
    }
    links.insert(n - 1, QStringLiteral("section ") + QString::number(n - 1));
    return n - 1;
}

// ---- presets --------------------------------------------------------------------------------------------------

QString GetLengthValue(const QString &value)
{
    if (value.endsWith(QLatin1Char('%')))
        return value.chopped(1);
    static const QStringList units{QStringLiteral("px"), QStringLiteral("em"), QStringLiteral("ex"),
                                   QStringLiteral("pt"), QStringLiteral("pc"), QStringLiteral("in"),
                                   QStringLiteral("mm"), QStringLiteral("cm")};
    if (value.size() >= 3 && units.contains(value.right(2), Qt::CaseInsensitive))
        return value.chopped(2);
    return value;
}

QString NavbarPresetFolder() { return QDir(helpFilesFolder()).filePath(QStringLiteral("Navbar")); }

QStringList NavbarPresetFiles(const QString &folder)
{
    QStringList files;
    CollectFilesInFolderTree(files, folder);
    return files;
}

void ClearNavbarEditors(NavbarState &state)
{
    // Everything a preset can set starts from nothing, so a preset looks the same whichever was loaded before;
    // only the links, which no preset sets, are the user's.
    NavbarState cleared;
    cleared.links = state.links;
    state = cleared;
}

void LoadNavbarPreset(NavbarState &state, const QString &presetText)
{
    const bool page = presetText.contains(QLatin1String("<html"), Qt::CaseInsensitive)
                      && presetText.contains(QLatin1String("</html>"), Qt::CaseInsensitive);
    const QString styleText = page ? ExtractEmbeddedStyleSheet(presetText) : presetText;
    qnStyleSheet sheet;
    sheet.setStyleSheetText(styleText);
    if (!styleText.isEmpty())
        sheet.CacheStatements(styleText);
    QStringList selectors;
    for (const QString &selector : sheet.GetAllSelectorsAsText())
        selectors << TrimWhitespace(selector);

    ClearNavbarEditors(state);
    auto equalTo = [](const char *text) {
        return [text](const QString &selector) { return selector == QLatin1String(text); };
    };
    auto containing = [](const char *text) {
        return [text](const QString &selector) { return selector.contains(QLatin1String(text)); };
    };

    forEachDeclaration(ruleDeclarations(sheet, selectors, equalTo("#navbar")),
                       [&](const QString &name, const QString &value) {
        if (name == QLatin1String("background-color"))
            state.backgroundColour = ColorValueToRGB(value);
        else if (name == QLatin1String("border") || name == QLatin1String("border-top")
                 || name == QLatin1String("border-bottom"))
            addBarBorderValue(state, name, value);
        else if (name == QLatin1String("font-family"))
            state.fontFamily = value;
        else if (name == QLatin1String("font-size"))
            state.fontSize = value;
        else if (name == QLatin1String("text-align")) {
            if (value == QLatin1String("left"))
                state.alignment = NavbarAlignment::Left;
            else if (value == QLatin1String("center"))
                state.alignment = NavbarAlignment::Center;
            else if (value == QLatin1String("right"))
                state.alignment = NavbarAlignment::Right;
        } else if (name == QLatin1String("font-weight"))
            state.bold = value == QLatin1String("bold");
        else if (name == QLatin1String("width"))
            state.width = GetLengthValue(value);
        else if (name == QLatin1String("padding"))
            state.padding = GetLengthValue(value);
    });

    const QStringList linkRule = ruleDeclarations(sheet, selectors, equalTo("#navbar a:link, #navbar a:visited"));
    forEachDeclaration(linkRule, [&](const QString &name, const QString &value) {
        if (name == QLatin1String("display"))
            state.vertical = value != QLatin1String("inline");
        else
            takeLinkDeclaration(state.normal, name, value);
    });

    forEachDeclaration(ruleDeclarations(sheet, selectors, containing("#navbar a:hover")),
                       [&](const QString &name, const QString &value) { takeLinkDeclaration(state.hover, name, value); });

    QString currentSelector;
    const QStringList currentRule = ruleDeclarations(sheet, selectors, containing("#navbar a.current"), &currentSelector);
    if (currentSelector.contains(QLatin1String("#navbar a:hover")))
        state.applyHoverToCurrent = true;
    forEachDeclaration(currentRule,
                       [&](const QString &name, const QString &value) { takeLinkDeclaration(state.current, name, value); });

    // Margins and padding of the links come from the normal-link rule too.
    const QStringList boxNames{QStringLiteral("margin"), QStringLiteral("padding")};
    forEachDeclaration(linkRule, [&](const QString &name, const QString &value) {
        for (const QString &box : boxNames) {
            NavbarBoxFields &fields = box == QLatin1String("margin") ? state.margin : state.linkPadding;
            if (name == box) {
                fields[0] = GetLengthValue(value);
            } else if (name.startsWith(box + QLatin1Char('-'))) {
                const int side = BorderSideIndex(name.mid(box.size() + 1));
                if (side > 0)
                    fields[side] = GetLengthValue(value);
            }
        }
    });
}
