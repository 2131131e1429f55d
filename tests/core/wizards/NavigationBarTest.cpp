// The navigation bar's generated CSS and HTML, the border values of its links, and the presets that load into it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "model/ColourValues.h"
#include "shell/TextFiles.h"
#include "wizards/NavigationBar.h"

namespace {

const FormattingSeparators kDefaults;

int rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// The bar most pasted navbars start from: blue with white links turning yellow on hover.
NavbarState blueBar()
{
    NavbarState s;
    s.fontFamily = QStringLiteral("Verdana, Helvetica, Arial, sans-serif");
    s.fontSize = QStringLiteral(".8em");
    s.bold = true;
    s.alignment = NavbarAlignment::Center;
    s.backgroundColour = rgb(51, 102, 153);
    s.borderStyle = QStringLiteral("solid");
    s.borderWidth = QStringLiteral("1px");
    s.borderColour = 0;
    s.borderEdge = QStringLiteral("just the bottom");
    s.padding = QStringLiteral("4");
    s.normal.textColour = rgb(255, 255, 255);
    s.normal.noUnderline = true;
    s.margin[4] = QStringLiteral("10");
    s.linkPadding[0] = QStringLiteral("2");
    s.hover.textColour = rgb(255, 255, 0);
    s.hover.noUnderline = false;
    s.current.noUnderline = false;
    s.applyHoverToCurrent = true;
    return s;
}

const QString kBlueBarCSS = QStringLiteral(
    "div#navbar {font-family: Verdana, Helvetica, Arial, sans-serif;\n"
    "font-size: .8em;\n"
    "font-weight: bold;\n"
    "text-align: center;\n"
    "background-color: #336699;\n"
    "border-bottom: solid #000000 1px;\n"
    "font-weight: bold;\n"
    "padding: 4px}\n"
    "\n"
    "#navbar a:link, #navbar a:visited {color: #ffffff;\n"
    "text-decoration: none;\n"
    "margin-right: 10px;\n"
    "padding: 2px;\n"
    "display: inline}\n"
    "\n"
    "#navbar a:hover, #navbar a.current {color: #ffff00}");

NavbarState nothingChosen()
{
    NavbarState s;
    s.fontSize.clear();
    s.normal.noUnderline = s.hover.noUnderline = s.current.noUnderline = false;
    return s;
}

TEST(NavigationBarCss, BuildsTheBlueBar)
{
    EXPECT_EQ(GetCSS(blueBar(), kDefaults), kBlueBarCSS);
}

TEST(NavigationBarCss, WritesEveryRuleEvenWithNothingChosen)
{
    EXPECT_EQ(GetCSS(nothingChosen(), kDefaults),
              QStringLiteral("div#navbar {}\n\n#navbar a:link, #navbar a:visited {display: inline}\n\n"
                             "#navbar a:hover {}\n\n#navbar a.current {}"));
    FormattingSeparators spaced;
    spaced.firstProperty = QStringLiteral(" ");
    NavbarState s = nothingChosen();
    s.fontFamily = QStringLiteral("Georgia");
    EXPECT_TRUE(GetCSS(s, spaced).startsWith(QStringLiteral("div#navbar { font-family: Georgia}")));
}

TEST(NavigationBarCss, BarBorderFollowsTheEdgeAndNeedsAStyle)
{
    struct Case { const char *style, *width, *edge; int colour; const char *expected; };
    const Case cases[] = {
        {"dashed", "", "top and bottom", kButtonFaceColour, "border-top: dashed;\nborder-bottom: dashed"},
        {"dotted", "thick", "all edges", kButtonFaceColour, "border: dotted thick"},
        {"double", "", "just the top", rgb(204, 0, 0), "border-top: double #cc0000"},
        {"solid", "", "anything else", kButtonFaceColour, "border-top: solid;\nborder-bottom: solid"},
        {"", "thick", "all edges", rgb(204, 0, 0), ""},
    };
    for (const Case &c : cases) {
        NavbarState s = nothingChosen();
        s.borderStyle = QLatin1String(c.style);
        s.borderWidth = QLatin1String(c.width);
        s.borderEdge = QLatin1String(c.edge);
        s.borderColour = c.colour;
        EXPECT_TRUE(GetCSS(s, kDefaults).startsWith(QStringLiteral("div#navbar {%1}").arg(QLatin1String(c.expected))))
            << c.style << " " << c.edge << "\n" << GetCSS(s, kDefaults).toStdString();
    }
}

TEST(NavigationBarCss, LinkStatesCarryBoxesBordersAndTheCurrentRule)
{
    NavbarState s = nothingChosen();
    s.margin[0] = QStringLiteral("0");
    s.linkPadding[4] = QStringLiteral("6");
    s.vertical = true;
    s.normal.borders.setStyle(QStringLiteral("solid"), QStringLiteral("all"));
    s.normal.borders.setColour(rgb(255, 0, 0), QStringLiteral("all"));
    s.normal.borders.setWidth(QStringLiteral("1px"), QStringLiteral("all"));
    s.normal.borders.setWidth(QStringLiteral("thick"), QStringLiteral("left"));   // no style: no border
    s.hover.borders.setStyle(QStringLiteral("dotted"), QStringLiteral("bottom"));
    s.current.backgroundColour = rgb(255, 255, 255);
    const QString css = GetCSS(s, kDefaults);
    EXPECT_TRUE(css.contains(QStringLiteral("#navbar a:link, #navbar a:visited {border: solid #ff0000 1px;\n"
                                            "margin: 0px;\npadding-right:6px;\ndisplay: block}")))
        << css.toStdString();
    EXPECT_TRUE(css.contains(QStringLiteral("#navbar a:hover {border-bottom: dotted}"))) << css.toStdString();
    EXPECT_TRUE(css.endsWith(QStringLiteral("#navbar a.current {background-color: #ffffff}")));

    s.applyHoverToCurrent = true;
    const QString covered = GetCSS(s, kDefaults);
    EXPECT_TRUE(covered.endsWith(QStringLiteral("#navbar a:hover, #navbar a.current {border-bottom: dotted}")));
    EXPECT_FALSE(covered.contains(QStringLiteral("#ffffff")));
}

TEST(NavigationBarHtml, MarksTheFirstLinkAndKeepsTextsAsTyped)
{
    EXPECT_EQ(GetHTML(NavbarState().links),
              QStringLiteral("<div id=\"navbar\"><a href=\"#\" class=\"current\">home</a> <a href=\"#\">products</a> "
                             "<a href=\"#\">services</a> <a href=\"#\">about us</a></div>"));
    EXPECT_EQ(GetHTML({}), QStringLiteral("<div id=\"navbar\"></div>"));
    EXPECT_EQ(GetHTML({QStringLiteral("<b>Q&amp;A</b> & more")}),
              QStringLiteral("<div id=\"navbar\"><a href=\"#\" class=\"current\"><b>Q&amp;A</b> & more</a></div>"));
}

TEST(NavigationBarLinks, AddPutsHomeFirstThenSectionsBeforeTheLast)
{
    QStringList links = NavbarState().links;
    EXPECT_EQ(AddNavbarLink(links), 3);
    EXPECT_EQ(links, (QStringList{"home", "products", "services", "section 3", "about us"}));
    QStringList one{QStringLiteral("x")};
    EXPECT_EQ(AddNavbarLink(one), 0);
    EXPECT_EQ(one, (QStringList{"home", "x"}));
    QStringList none;
    AddNavbarLink(none);
    EXPECT_EQ(none, QStringList{"home"});
}

TEST(NavigationBarBorders, SidesAreIndependentAndUnknownSidesAreIgnored)
{
    BorderSet b;
    b.setStyle(QStringLiteral("solid"), QStringLiteral("top"));
    EXPECT_EQ(b.style(QStringLiteral("top")), QStringLiteral("solid"));
    EXPECT_EQ(b.style(QStringLiteral("all")), QString());
    EXPECT_TRUE(b.marked[1]);
    b.setWidth(QString(), QStringLiteral("left"));   // an empty value still marks the side
    EXPECT_TRUE(b.marked[2]);

    const BorderSet before = b;
    b.setStyle(QStringLiteral("dotted"), QStringLiteral("All"));
    b.setColour(255, QString());
    EXPECT_EQ(b, before);
    EXPECT_EQ(b.style(QStringLiteral("All")), QString());

    b.setColour(255, QStringLiteral("right"));
    EXPECT_EQ(b.colorValue(QStringLiteral("right")), QStringLiteral("ff0000"));
    b.setColour(0, QStringLiteral("right"));
    EXPECT_EQ(b.colorValue(QStringLiteral("right")), QStringLiteral("000000"));
    b.setColour(kButtonFaceColour, QStringLiteral("right"));
    EXPECT_EQ(b.colorValue(QStringLiteral("right")), QString());

    b.clear();
    EXPECT_EQ(b, BorderSet());
}

TEST(NavigationBarPresets, LengthValueDropsOnlyARealUnit)
{
    const std::pair<const char *, const char *> cases[] = {
        {"100%", "100"}, {"10px", "10"}, {"0", "0"},   {"1.5em", "1.5"}, {"12", "12"},
        {"2PX", "2"},    {"5%", "5"},    {"", ""},     {"auto", "auto"},  {"3pt", "3"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(GetLengthValue(QLatin1String(value)), QLatin1String(expected)) << value;
}

TEST(NavigationBarPresets, ReadsTheBarRuleIntoTheControls)
{
    NavbarState s;
    LoadNavbarPreset(s, QStringLiteral("#navbar {background-color: #336699; border-bottom: 1px solid white; "
                                       "font-weight: bold; text-align: center; font-size: 11px; width: 100%}"));
    EXPECT_EQ(s.backgroundColour, rgb(51, 102, 153));
    EXPECT_EQ(s.borderWidth, QStringLiteral("1px"));
    EXPECT_EQ(s.borderStyle, QStringLiteral("solid"));
    EXPECT_EQ(s.borderColour, rgb(255, 255, 255));
    EXPECT_EQ(s.borderEdge, QStringLiteral("just the bottom"));
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.alignment, NavbarAlignment::Center);
    EXPECT_EQ(s.fontSize, QStringLiteral("11px"));
    EXPECT_EQ(s.width, QStringLiteral("100"));

    for (const char *order : {"border-top: solid; border-bottom: dashed", "border-bottom: solid; border-top: solid"}) {
        LoadNavbarPreset(s, QStringLiteral("#navbar {%1}").arg(QLatin1String(order)));
        EXPECT_EQ(s.borderEdge, QStringLiteral("top and bottom")) << order;
    }
    // Only the exact selector is the bar; "div#navbar" is not.
    LoadNavbarPreset(s, QStringLiteral("div#navbar {padding: 4px}"));
    EXPECT_EQ(s.padding, QString());
}

TEST(NavigationBarPresets, ReadsTheLinkStatesAndClearsWhatAPresetLeavesOut)
{
    NavbarState s;
    s.bold = true;
    s.fontFamily = QStringLiteral("Georgia");
    s.links = {QStringLiteral("start"), QStringLiteral("shop")};
    LoadNavbarPreset(s, QStringLiteral(
        "/* a preset */\n"
        "#navbar a:link, #navbar a:visited {COLOR: red; text-decoration: None; display: Inline; "
        "padding-left: 100%; margin: 12; margin-top: 3px; border-left: dotted #00ff00 thin}\n"
        "#navbar a:hover, #navbar a.current {background-color: #ffff00; text-decoration: underline; "
        "border: solid 2px}\n"));
    // Not in the preset: cleared, so the preset looks the same whatever came before; the links are the user's.
    EXPECT_FALSE(s.bold);
    EXPECT_EQ(s.fontFamily, QString());
    EXPECT_EQ(s.links, (QStringList{QStringLiteral("start"), QStringLiteral("shop")}));
    EXPECT_EQ(s.normal.textColour, rgb(255, 0, 0));
    EXPECT_FALSE(s.normal.noUnderline);
    EXPECT_TRUE(s.vertical);
    EXPECT_EQ(s.linkPadding[2], QStringLiteral("100"));
    EXPECT_EQ(s.margin[0], QStringLiteral("12"));
    EXPECT_EQ(s.margin[1], QStringLiteral("3"));
    EXPECT_EQ(s.normal.borders.style(QStringLiteral("left")), QStringLiteral("dotted"));
    EXPECT_EQ(s.normal.borders.colorValue(QStringLiteral("left")), QStringLiteral("00ff00"));
    EXPECT_EQ(s.normal.borders.width(QStringLiteral("left")), QStringLiteral("thin"));
    EXPECT_TRUE(s.applyHoverToCurrent);
    for (const NavbarLinkStyle *state : {&s.hover, &s.current}) {
        EXPECT_EQ(state->backgroundColour, rgb(255, 255, 0));
        EXPECT_FALSE(state->noUnderline);
        EXPECT_EQ(state->borders.style(QStringLiteral("all")), QStringLiteral("solid"));
        EXPECT_EQ(state->borders.width(QStringLiteral("all")), QStringLiteral("2px"));
    }

    // A preset without a combined current-page rule clears the hover-covers-current choice with the rest.
    LoadNavbarPreset(s, QStringLiteral("<HTML><head><style>#navbar {padding: 3px}</style></head></html>"));
    EXPECT_FALSE(s.applyHoverToCurrent);
    EXPECT_EQ(s.padding, QStringLiteral("3"));
    EXPECT_EQ(s.normal, NavbarLinkStyle());
    EXPECT_EQ(s.margin, NavbarBoxFields());
}

TEST(NavigationBarPresets, AnEmptyOrUnreadablePresetLeavesTheClearedState)
{
    NavbarState s = blueBar();
    LoadNavbarPreset(s, QString());
    NavbarState cleared = blueBar();
    ClearNavbarEditors(cleared);
    EXPECT_EQ(s, cleared);
    EXPECT_EQ(s.fontSize, QStringLiteral(".9em"));
    EXPECT_EQ(s.borderEdge, QStringLiteral("top and bottom"));
    EXPECT_TRUE(s.normal.noUnderline);
}

// Every shipped preset sets up the bar and its links; the classic blue one gives the bar above.
TEST(NavigationBarPresets, EveryShippedPresetLoads)
{
    const QStringList files = NavbarPresetFiles(NavbarPresetFolder());
    ASSERT_GE(files.size(), 8) << NavbarPresetFolder().toStdString();
    bool sawBlue = false;
    for (const QString &file : files) {
        NavbarState s;
        ClearNavbarEditors(s);
        const NavbarState cleared = s;
        LoadNavbarPreset(s, ReadTextFile(file));
        const QString name = QFileInfo(file).fileName();
        EXPECT_NE(s.backgroundColour == cleared.backgroundColour && s.padding == cleared.padding
                      && s.borderStyle == cleared.borderStyle,
                  true)
            << name.toStdString() << ": no bar rule read";
        EXPECT_NE(s.normal, cleared.normal) << name.toStdString() << ": no link rule read";
        if (name == QLatin1String("Classic Blue.css")) {
            sawBlue = true;
            EXPECT_EQ(GetCSS(s, kDefaults), kBlueBarCSS);
        }
    }
    EXPECT_TRUE(sawBlue);
}

} // namespace
