// The breadcrumb trail's text: its six rules for the choices made, its paragraph of links, and the list's Add.

#include <gtest/gtest.h>

#include <functional>

#include "model/ColourValues.h"
#include "wizards/Breadcrumb.h"

namespace {

const int kRed = RGBColor(255, 0, 0);
const int kNavy = RGBColor(0, 0, 0x80);

struct CssCase {
    const char *name;
    std::function<void(BreadcrumbChoices &)> choose;
    const char *css;
};

class BreadcrumbCss : public ::testing::TestWithParam<CssCase>
{
};

TEST_P(BreadcrumbCss, WritesTheSixRulesForTheChoices)
{
    BreadcrumbChoices choices;
    GetParam().choose(choices);
    EXPECT_EQ(BreadcrumbCSS(choices, FormattingSeparators()).toStdString(), std::string(GetParam().css));
}

// Rules 2 to 6 as the starting choices leave them.
#define UNSTYLED_LINKS                                                                                            \
    "p.breadcrumbs a:link {}\n\np.breadcrumbs a:visited {}\n\np.breadcrumbs a:hover {}\n\n.currentpage {}\n\n"

INSTANTIATE_TEST_SUITE_P(
    Choices, BreadcrumbCss,
    ::testing::Values(
        CssCase{"Defaults", [](BreadcrumbChoices &) {},
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"BorderOnBothEdgesAfterTheBackground",
                [](BreadcrumbChoices &c) {
                    c.backgroundColour = kNavy;
                    c.borderStyle = QStringLiteral("solid");
                    c.borderColour = kRed;
                    c.borderWidth = QStringLiteral("thin");
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif;\nbackground-color: #000080;\n"
                "border-top: solid #ff0000 thin;\nborder-bottom: solid #ff0000 thin}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"StyleAloneOnAllEdges",
                [](BreadcrumbChoices &c) {
                    c.borderStyle = QStringLiteral("dashed");
                    c.borderEdge = QStringLiteral("all edges");
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif;\nborder: dashed}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"TopOnly",
                [](BreadcrumbChoices &c) {
                    c.borderStyle = QStringLiteral("dotted");
                    c.borderWidth = QStringLiteral("1px");
                    c.borderEdge = QStringLiteral("just the top");
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif;\nborder-top: dotted 1px}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"BottomOnly",
                [](BreadcrumbChoices &c) {
                    c.borderStyle = QStringLiteral("inset");
                    c.borderEdge = QStringLiteral("just the bottom");
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif;\nborder-bottom: inset}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"ColourAndWidthWithoutAStyleGiveNoBorder",
                [](BreadcrumbChoices &c) {
                    c.borderColour = kRed;
                    c.borderWidth = QStringLiteral("thick");
                    c.borderEdge = QStringLiteral("all edges");
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"NoFamilyAndAlignment",
                [](BreadcrumbChoices &c) {
                    c.fontFamily.clear();
                    c.fontSize = QStringLiteral("1.2em");
                    c.alignment = BreadcrumbAlignment::Center;
                },
                "p.breadcrumbs {font-size: 1.2em;\ntext-align: center}\n\n" UNSTYLED_LINKS
                "span.separator {font-size: .9em}"},
        CssCase{"BoldLinksNeverMakeHoverBold",
                [](BreadcrumbChoices &c) {
                    c.linkColour = kRed;
                    c.linkBold = true;
                    c.linkUnderlineOff = true;
                    c.hoverColour = kNavy;
                    c.hoverUnderlineOff = true;
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif}\n\n"
                "p.breadcrumbs a:link {color: #ff0000;\nfont-weight: bold;\ntext-decoration: none}\n\n"
                "p.breadcrumbs a:visited {color: #ff0000;\nfont-weight: bold;\ntext-decoration: none}\n\n"
                "p.breadcrumbs a:hover {color: #000080;\ntext-decoration: none}\n\n.currentpage {}\n\n"
                "span.separator {font-size: .9em}"},
        CssCase{"CurrentPageAndSeparator",
                [](BreadcrumbChoices &c) {
                    c.currentColour = RGBColor(0, 0, 0);
                    c.currentBold = true;
                    c.separatorColour = kRed;
                    c.separatorBold = true;
                    c.separatorFontSize = QStringLiteral(".6em");
                },
                "p.breadcrumbs {font-size: .9em;\nfont-family: sans-serif}\n\n"
                "p.breadcrumbs a:link {}\n\np.breadcrumbs a:visited {}\n\np.breadcrumbs a:hover {}\n\n"
                ".currentpage {color: #000000;\nfont-weight: bold}\n\n"
                "span.separator {color: #ff0000;\nfont-weight: bold;\nfont-size: .6em}"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BreadcrumbCssLayout, FollowsTheUsersSeparatorsButAlwaysWritesABlankBeforeTheBrace)
{
    FormattingSeparators separators;
    separators.selectorDeclaration = QStringLiteral("\n");
    separators.firstProperty = QStringLiteral(" ");
    separators.property = QStringLiteral(" ");
    separators.lastProperty = QStringLiteral(" ");
    separators.statement = QStringLiteral("\n");
    const QString css = BreadcrumbCSS(BreadcrumbChoices(), separators);
    EXPECT_TRUE(css.startsWith(QStringLiteral("p.breadcrumbs { font-size: .9em; font-family: sans-serif }\n"
                                              "p.breadcrumbs a:link {  }\n")))
        << css.toStdString();
    EXPECT_TRUE(css.endsWith(QStringLiteral("span.separator { font-size: .9em }")));
}

TEST(BreadcrumbSeparators, AreWrittenAsEntitiesWhereTheyNeedOne)
{
    const std::pair<const char *, const char *> cases[] = {
        {">", "&GT;"},        {">>", "&GT;&GT;"}, {"::", "::"},           {"|", "|"}, {"||", "||"},
        {"/", "/"},           {"\u00BB", "&#187;"}, {"\u2022", "&#8226;"}, {"->", "&#8594;"},
    };
    ASSERT_EQ(BreadcrumbSeparators().size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString chosen = QString::fromUtf8(cases[i].first);
        EXPECT_EQ(BreadcrumbSeparators().at(qsizetype(i)), chosen) << "list order";
        EXPECT_EQ(BreadcrumbSeparatorText(chosen).toStdString(), cases[i].second) << cases[i].first;
    }
    EXPECT_EQ(BreadcrumbSeparatorElement(QStringLiteral("/")), QStringLiteral("<span class=\"separator\">/</span>"));
}

TEST(BreadcrumbHtml, LinksEveryLevelButTheCurrentPage)
{
    struct Case {
        QStringList crumbs;
        QString separator;
        const char *html;
    };
    const Case cases[] = {
        {BreadcrumbChoices().crumbs, QStringLiteral(">"),
         "<p class=\"breadcrumbs\"><a href=\"#\">home</a> <span class=\"separator\">&GT;</span> "
         "<a href=\"#\">level 1</a> <span class=\"separator\">&GT;</span> <a href=\"#\">level 2</a> "
         "<span class=\"separator\">&GT;</span> <span class=\"currentpage\">current page</span></p>"},
        {{QStringLiteral("<b>Shop</b>"), QStringLiteral("Tea & cakes")}, QStringLiteral("\u00BB"),
         "<p class=\"breadcrumbs\"><a href=\"#\"><b>Shop</b></a> <span class=\"separator\">&#187;</span> "
         "<span class=\"currentpage\">Tea & cakes</span></p>"},
        {{QStringLiteral("only")}, QStringLiteral(">"),
         "<p class=\"breadcrumbs\"><span class=\"currentpage\">only</span></p>"},
        {{}, QStringLiteral(">"), "<p class=\"breadcrumbs\"><span class=\"currentpage\"></span></p>"},
    };
    for (const Case &c : cases) {
        BreadcrumbChoices choices;
        choices.crumbs = c.crumbs;
        choices.separator = c.separator;
        EXPECT_EQ(BreadcrumbHTML(choices).toStdString(), c.html);
    }
}

TEST(BreadcrumbList, AddPutsHomeOnTopOfAShortListElseANewLevelBeforeTheCurrentPage)
{
    struct Case {
        QStringList before;
        int at;
        QStringList after;
    };
    const Case cases[] = {
        {{}, 0, {"home"}},
        {{"here"}, 0, {"home", "here"}},
        {{"home", "here"}, 1, {"home", "level 1", "here"}},
        {BreadcrumbChoices().crumbs, 3, {"home", "level 1", "level 2", "level 3", "current page"}},
    };
    for (const Case &c : cases) {
        QStringList list = c.before;
        EXPECT_EQ(AddBreadcrumb(list), c.at);
        EXPECT_EQ(list, c.after);
    }
}

} // namespace
