#include <gtest/gtest.h>

#include <functional>

#include "model/ColourValues.h"
#include "model/ValueChecker.h"
#include "wizards/LinkWizard.h"

namespace {

const int kRed = RGBColor(255, 0, 0);
const int kYellow = RGBColor(255, 255, 0);

std::string show(const QString &text)
{
    return text.toStdString();
}

} // namespace

TEST(LinkWizardCss, StartValuesGiveThreeRulesInLinkVisitedHoverOrder)
{
    const LinkWizardSettings start = LinkWizardSettings::startValues();
    EXPECT_EQ(start.visited.textColour, RGBColor(153, 0, 153));
    EXPECT_EQ(show(GetLinkCSS(start, FormattingSeparators())),
              "a:link {color: #0000ff;\ntext-decoration: none}\n\n"
              "a:visited {color: #990099;\ntext-decoration: underline}\n\n"
              "a:hover {color: #0000ff;\ntext-decoration: underline}");

    FormattingSeparators padded;
    padded.firstProperty = QStringLiteral(" ");
    padded.lastProperty = QStringLiteral(" ");
    padded.selectorDeclaration = QStringLiteral("\n");   // never used by the added rules
    EXPECT_TRUE(GetLinkCSS(start, padded).startsWith(QStringLiteral("a:link { color: #0000ff;\ntext-decoration: none }\n\na:visited { ")))
        << show(GetLinkCSS(start, padded));
}

TEST(LinkWizardCss, DeclarationsOfOneState)
{
    const struct {
        const char *name;
        std::function<void(LinkStateStyle &)> change;
        QStringList declarations;
    } cases[] = {
        {"background before text colour", [](LinkStateStyle &s) { s.backgroundColour = kYellow; },
         {"background-color: #ffff00", "color: #0000ff", "text-decoration: none"}},
        {"dashed border with colour and width",
         [](LinkStateStyle &s) {
             s.underlineStyle = QStringLiteral("dashed (border)");
             s.underlineColour = kRed;
             s.underlineWidth = QStringLiteral("thin");
         },
         {"color: #0000ff", "border-bottom: dashed #ff0000 thin"}},
        {"solid border alone", [](LinkStateStyle &s) { s.underlineStyle = QStringLiteral("solid (border)"); },
         {"color: #0000ff", "border-bottom: solid"}},
        {"border width without colour",
         [](LinkStateStyle &s) {
             s.underlineStyle = QStringLiteral("outset (border)");
             s.underlineWidth = QStringLiteral("1px");
         },
         {"color: #0000ff", "border-bottom: outset 1px"}},
        {"traditional ignores the border colour and width",
         [](LinkStateStyle &s) {
             s.underlineStyle = QStringLiteral("traditional");
             s.underlineColour = kRed;
             s.underlineWidth = QStringLiteral("thick");
         },
         {"color: #0000ff", "text-decoration: underline"}},
        {"no colours at all", [](LinkStateStyle &s) { s.textColour = kButtonFaceColour; },
         {"text-decoration: none"}},
        {"no underline chosen either",
         [](LinkStateStyle &s) {
             s.textColour = kButtonFaceColour;
             s.underlineStyle.clear();
         },
         {}},
        // A colour equal to the button face's components is still a chosen colour.
        {"a grey that looks like a button", [](LinkStateStyle &s) { s.textColour = RGBColor(240, 240, 240); },
         {"color: #f0f0f0", "text-decoration: none"}},
    };
    for (const auto &c : cases) {
        LinkStateStyle style = LinkWizardSettings::startValues().normal;
        c.change(style);
        EXPECT_EQ(LinkStateDeclarations(style), c.declarations) << c.name;
    }

    // Every border style writes its own keyword.
    for (const QString &item : LinkUnderlineStyles()) {
        if (!IsBorderUnderline(item))
            continue;
        LinkStateStyle style;
        style.underlineStyle = item;
        EXPECT_EQ(LinkStateDeclarations(style),
                  QStringList{QStringLiteral("border-bottom: ") + item.section(QLatin1Char(' '), 0, 0)})
            << show(item);
    }
    EXPECT_EQ(LinkUnderlineStyles().size(), 10);
    EXPECT_FALSE(IsBorderUnderline(QStringLiteral("traditional")));
    EXPECT_FALSE(IsBorderUnderline(QStringLiteral("no underline")));
}

TEST(LinkWizardCss, SelectorsByLinkType)
{
    // A class name is written as an escaped identifier, every escape in hexadecimal form so that the sheet's
    // reader meets no brace, semicolon, quote or "@"; a name that is no name (empty, blanks, a leading full
    // stop) and an element that is no selector give no rules at all.
    const struct {
        LinkType type;
        const char *className;
        const char *parent;
        QStringList selectors;
        bool written;
    } cases[] = {
        {LinkType::Normal, "nav", ".menu", {"a:link", "a:visited", "a:hover"}, true},
        {LinkType::Normal, "", "}", {"a:link", "a:visited", "a:hover"}, true},
        {LinkType::Class, "nav", "", {"a.nav:link", "a.nav:visited", "a.nav:hover"}, true},
        {LinkType::Class, "nav}p{color:red", "",
         {"a.nav\\00007dp\\00007bcolor\\00003ared:link", "a.nav\\00007dp\\00007bcolor\\00003ared:visited",
          "a.nav\\00007dp\\00007bcolor\\00003ared:hover"}, true},
        {LinkType::Class, "2col", "", {"a.\\000032col:link", "a.\\000032col:visited", "a.\\000032col:hover"}, true},
        {LinkType::Class, "@media\"x", "",
         {"a.\\000040media\\000022x:link", "a.\\000040media\\000022x:visited", "a.\\000040media\\000022x:hover"}, true},
        {LinkType::Class, "", "", {"a.:link", "a.:visited", "a.:hover"}, false},
        {LinkType::Class, "nav bar", "", {"a.nav\\000020bar:link", "a.nav\\000020bar:visited", "a.nav\\000020bar:hover"},
         false},
        {LinkType::Class, ".nav", "", {"a.\\00002enav:link", "a.\\00002enav:visited", "a.\\00002enav:hover"}, false},
        {LinkType::Descendent, "nav", ".menu", {".menu a:link", ".menu a:visited", ".menu a:hover"}, true},
        {LinkType::Descendent, "", "", {" a:link", " a:visited", " a:hover"}, true},
        {LinkType::Descendent, "", "div[title=\"x\"]", {"div[title=\"x\"] a:link", "div[title=\"x\"] a:visited",
                                                         "div[title=\"x\"] a:hover"}, true},
        {LinkType::Descendent, "", "p}h1{", {"p}h1{ a:link", "p}h1{ a:visited", "p}h1{ a:hover"}, false},
        {LinkType::Descendent, "", "@media print", {"@media print a:link", "@media print a:visited",
                                                   "@media print a:hover"}, false},
    };
    for (const auto &c : cases) {
        LinkWizardSettings settings = LinkWizardSettings::startValues();
        settings.linkType = c.type;
        settings.className = QString::fromUtf8(c.className);
        settings.parentName = QString::fromUtf8(c.parent);
        EXPECT_EQ(LinkSelectors(settings), c.selectors) << int(c.type) << " " << c.className << " " << c.parent;
        EXPECT_EQ(LinkSelectorsWritable(settings), c.written) << c.className << " " << c.parent;
        const QString css = GetLinkCSS(settings, FormattingSeparators());
        EXPECT_EQ(css.isEmpty(), !c.written) << c.className << " " << c.parent;
        if (c.written)
            EXPECT_TRUE(css.startsWith(c.selectors.first() + QStringLiteral(" {"))) << css.toStdString();
    }
}

TEST(LinkWizardCss, ApplyToVisitedCopiesTheNormalLookWhileTicked)
{
    LinkWizardSettings settings = LinkWizardSettings::startValues();
    settings.normal.backgroundColour = kYellow;
    settings.visited.textColour = kRed;
    settings.applyToVisited = true;
    const QString css = GetLinkCSS(settings, FormattingSeparators());
    EXPECT_TRUE(css.contains(QStringLiteral("a:visited {background-color: #ffff00;\ncolor: #0000ff;\ntext-decoration: none}")))
        << show(css);
    settings.applyToVisited = false;
    EXPECT_TRUE(GetLinkCSS(settings, FormattingSeparators())
                    .contains(QStringLiteral("a:visited {color: #ff0000;\ntext-decoration: underline}")));
}

TEST(LinkWizardCss, PreviewStylesThreeClassesOnItsOwnPage)
{
    LinkWizardSettings settings = LinkWizardSettings::startValues();
    settings.linkType = LinkType::Class;
    settings.className = QStringLiteral("nav");
    const QString css = GetLinkPreviewCSS(settings, FormattingSeparators());
    EXPECT_EQ(show(css), ".normallink {color: #0000ff;\ntext-decoration: none}\n\n"
                         ".visitedlink {color: #990099;\ntext-decoration: underline}\n\n"
                         ".hoverlink {color: #0000ff;\ntext-decoration: underline}");
    const QString page = GetLinkPreviewPage(settings, FormattingSeparators());
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head>"))) << show(page);
    EXPECT_TRUE(page.contains(css)) << show(page);
    EXPECT_LT(page.indexOf(css), page.indexOf(QStringLiteral("</head>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"hoverlink\">this is a hover link</span>")));
}

TEST(LinkWizardCss, ElementsOfferedForDescendentLinks)
{
    EXPECT_EQ(LinkParentChoices(true, {QStringLiteral("nav")}, {QStringLiteral("menu")}),
              QStringList({".nav", "#menu", "p", "ul", "ol"}));
    EXPECT_EQ(LinkParentChoices(true, {QStringLiteral("a"), QStringLiteral("a")}, {}),
              QStringList({".a", ".a", "p", "ul", "ol"}));
    EXPECT_EQ(LinkParentChoices(false, {QStringLiteral("nav")}, {}), QStringList());
}

TEST(LinkWizardCss, EveryDeclarationItWritesPassesTheValueChecker)
{
    for (const QString &underline : LinkUnderlineStyles()) {
        for (const QString &width : LinkUnderlineWidths()) {
            LinkStateStyle style;
            style.textColour = kRed;
            style.backgroundColour = kYellow;
            style.underlineStyle = underline;
            style.underlineColour = RGBColor(0, 0, 153);
            style.underlineWidth = width;
            for (const QString &declaration : LinkStateDeclarations(style)) {
                const QString name = declaration.section(QLatin1Char(':'), 0, 0);
                const QString value = declaration.section(QLatin1Char(':'), 1).trimmed();
                EXPECT_TRUE(IsValidPropertyValue(name, value)) << show(declaration);
            }
        }
    }
}
