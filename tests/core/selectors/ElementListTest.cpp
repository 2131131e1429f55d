#include <gtest/gtest.h>

#include <QStringList>

#include "model/SelectorType.h"
#include "selectors/ElementList.h"

namespace {

std::vector<std::string> std_list(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

struct PreloadCase {
    int type;
    const char *preload;
    std::vector<std::string> members;
};

class ElementListPreload : public ::testing::TestWithParam<PreloadCase>
{
};

// An existing head goes into the list; OK at once gives it back unchanged, and so does a click in the list.
TEST_P(ElementListPreload, SpreadsTheHeadAndKeepsItAsWritten)
{
    const PreloadCase &c = GetParam();
    ElementListEditor editor(*elementListKind(c.type));
    editor.preload(QString::fromUtf8(c.preload));
    EXPECT_EQ(std_list(editor.members()), c.members);
    EXPECT_EQ(editor.head().toStdString(), c.preload);
    EXPECT_EQ(editor.okEnabled(), *c.preload != 0);
    EXPECT_FALSE(editor.removeEnabled());
    EXPECT_FALSE(editor.upEnabled());
    EXPECT_FALSE(editor.downEnabled());
    editor.select(0);
    editor.select(-1);
    EXPECT_EQ(editor.head().toStdString(), c.preload);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ElementListPreload,
    ::testing::Values(
        PreloadCase{SelectorType::Descendant, "a img", {"a", "img"}},
        PreloadCase{SelectorType::Descendant, "a  img", {"a", "", "img"}},
        // Only the blank cuts, or a line break where the sheet broke the line: a tab stays inside its member.
        PreloadCase{SelectorType::Descendant, "a\timg", {"a\timg"}},
        PreloadCase{SelectorType::Descendant, "ul\n  li", {"ul", "", "", "li"}},
        PreloadCase{SelectorType::Child, "body > p", {"body", "p"}},
        PreloadCase{SelectorType::Child, "div p>em", {"div p", "em"}},
        PreloadCase{SelectorType::AdjacentSibling, "h1+", {"h1"}},
        PreloadCase{SelectorType::AdjacentSibling, "h1 + h2", {"h1", "h2"}},
        PreloadCase{SelectorType::Group, "h1,h2", {"h1", "h2"}},
        PreloadCase{SelectorType::Group, "h1,,h2", {"h1", "", "h2"}},
        PreloadCase{SelectorType::Group, "a , , b", {"a", "", "b"}},
        PreloadCase{SelectorType::Group, ", h1", {"", "h1"}},
        PreloadCase{SelectorType::Group, "h1,", {"h1"}},
        PreloadCase{SelectorType::Group, "ul li, ol li", {"ul li", "ol li"}},
        PreloadCase{SelectorType::Group, "button,\n[type=\"button\"],\n[type=\"reset\"]",
                    {"button", "[type=\"button\"]", "[type=\"reset\"]"}},
        PreloadCase{SelectorType::Group, "ul\nli,\nol li", {"ul\nli", "ol li"}},
        PreloadCase{SelectorType::Group, "p", {"p"}},
        // A comment is no member and cuts nothing.
        PreloadCase{SelectorType::Descendant, "nav a /* main menu */", {"nav", "a"}},
        PreloadCase{SelectorType::Descendant, "nav /* menu */ a", {"nav", "a"}},
        PreloadCase{SelectorType::Group, "h1, /* legacy, old */ h2", {"h1", "h2"}},
        PreloadCase{SelectorType::Group, "", {}},
        // Only what stands outside brackets, strings, comments and escapes cuts.
        PreloadCase{SelectorType::Descendant, ":where(nav li)::before", {":where(nav li)::before"}},
        PreloadCase{SelectorType::Descendant, "ul :is(a b) em", {"ul", ":is(a b)", "em"}},
        PreloadCase{SelectorType::Descendant, ".a\\ b c", {".a\\ b", "c"}},
        PreloadCase{SelectorType::Descendant, "a[title=\"x y\"] b", {"a[title=\"x y\"]", "b"}},
        PreloadCase{SelectorType::Child, "figure:has(> img) > figcaption", {"figure:has(> img)", "figcaption"}},
        PreloadCase{SelectorType::Child, "a[title='>'] > b", {"a[title='>']", "b"}},
        PreloadCase{SelectorType::AdjacentSibling, "li:nth-child(2n+1) + li", {"li:nth-child(2n+1)", "li"}},
        PreloadCase{SelectorType::Group, ":where(ul, ol)", {":where(ul, ol)"}},
        PreloadCase{SelectorType::Group, "a:not(.x,.y),\nb", {"a:not(.x,.y)", "b"}},
        PreloadCase{SelectorType::Group, "[title=\"a,b\"], p", {"[title=\"a,b\"]", "p"}},
        // an unclosed bracket runs to the end of the head
        PreloadCase{SelectorType::Child, "figure:has(> img > b", {"figure:has(> img > b"}}));

struct ChangeCase {
    int type;
    const char *preload;
    const char *change;   // "-k" removes member k, "+x" adds x, "^k" moves member k up
    const char *head;
};

// A change rewrites what it changes; the separators the sheet wrote between the other members stay.
TEST(ElementList, AChangeKeepsTheSeparatorsAsWritten)
{
    const ChangeCase cases[] = {
        // normalize.css writes one member a line: a new member goes on a line of its own too.
        {SelectorType::Group, "button,\n[type=\"button\"],\n[type=\"reset\"]", "-1", "button,\n[type=\"reset\"]"},
        {SelectorType::Group, "button,\n[type=\"button\"],\n[type=\"reset\"]", "+[type=\"submit\"]",
         "button,\n[type=\"button\"],\n[type=\"reset\"],\n[type=\"submit\"]"},
        {SelectorType::Group, "button,\n[type=\"button\"]", "-0", "[type=\"button\"]"},
        {SelectorType::Group, "button,\n[type=\"button\"]", "-1", "button"},
        // Bootstrap writes two a line: a removed member leaves the others on their lines.
        {SelectorType::Group, "h1, .h1,\nh2, .h2", "-1", "h1,\nh2, .h2"},
        {SelectorType::Group, "h1, .h1,\nh2, .h2", "-2", "h1, .h1,\n.h2"},
        {SelectorType::Group, "h1, .h1,\nh2, .h2,\nh3, .h3", "+h4", "h1, .h1,\nh2, .h2,\nh3, .h3, h4"},
        // indented inside a block
        {SelectorType::Group, "h1,\n  h2", "+h3", "h1,\n  h2,\n  h3"},
        // a member over two lines stays so
        {SelectorType::Group, "ul\nli,\nol li", "-1", "ul\nli"},
        // the same member removed and added again gives the head back
        {SelectorType::Group, "h1,h2", "-1+h2", "h1,h2"},
        {SelectorType::Child, "body > p", "^1", "p > body"},
        {SelectorType::Child, ".table > thead > tr", "-1", ".table > tr"},
        {SelectorType::Descendant, "div  p", "-1", "div p"},
        {SelectorType::AdjacentSibling, "h1 + p", "+ul", "h1 + p + ul"},
        // a comment stays where it stands
        {SelectorType::Descendant, "nav a /* main menu */", "+span", "nav a span /* main menu */"},
        {SelectorType::Group, "h1, /* legacy */ h2, h3", "-2", "h1, /* legacy */ h2"},
        // a comment stays once: a new member is set apart by the separator without it
        {SelectorType::Group, "h1, /* hi */ h2", "+p", "h1, /* hi */ h2, p"},
        {SelectorType::Descendant, "ul /* c */ li", "+a", "ul /* c */ li a"},
        {SelectorType::Child, "ul /* c */ > li", "+a", "ul /* c */ > li > a"},
        {SelectorType::AdjacentSibling, "h1 +/* c */ p", "+ul", "h1 +/* c */ p + ul"},
        // members that hold brackets move and go whole
        {SelectorType::Child, "figure:has(> img) > figcaption", "-0", "figcaption"},
        {SelectorType::Child, "figure:has(> img) > figcaption", "^1", "figcaption > figure:has(> img)"},
        {SelectorType::AdjacentSibling, "li:nth-child(2n+1) + li", "^1", "li + li:nth-child(2n+1)"},
        {SelectorType::Descendant, "main :where(nav li)::before", "-0", ":where(nav li)::before"},
        {SelectorType::Group, ":is(ul, ol) li, dl", "-1", ":is(ul, ol) li"},
    };
    for (const ChangeCase &c : cases) {
        ElementListEditor editor(*elementListKind(c.type));
        editor.preload(QString::fromUtf8(c.preload));
        const QString change = QString::fromUtf8(c.change);
        for (qsizetype i = 0; i < change.size(); i += 2) {
            if (change[i] == QLatin1Char('+')) {
                editor.add({change.mid(i + 1)});
                break;
            }
            editor.select(change[i + 1].digitValue());
            if (change[i] == QLatin1Char('-'))
                editor.remove();
            else
                editor.moveUp();
        }
        EXPECT_EQ(editor.head().toStdString(), c.head) << c.preload << " " << c.change;
    }
}

TEST(ElementList, PickedEntriesJoinWithTheDialogsCombinator)
{
    const std::pair<int, const char *> cases[] = {{SelectorType::Descendant, "a img"},
                                                  {SelectorType::Child, "a>img"},
                                                  {SelectorType::AdjacentSibling, "a+img"},
                                                  {SelectorType::Group, "a, img"}};
    for (const auto &[type, expected] : cases) {
        ElementListEditor editor(*elementListKind(type));
        EXPECT_FALSE(editor.okEnabled());
        editor.add({QStringLiteral("a"), QStringLiteral("img")});
        EXPECT_EQ(editor.head().toStdString(), expected) << type;
        EXPECT_TRUE(editor.okEnabled());
    }
    EXPECT_EQ(elementListKind(SelectorType::Type), nullptr);
}

TEST(ElementList, EmptyAndRepeatedEntriesStay)
{
    ElementListEditor editor(*elementListKind(SelectorType::Descendant));
    editor.add({QStringLiteral("p")});
    editor.add({QStringLiteral("p")});
    editor.add({QString()});
    EXPECT_EQ(std_list(editor.members()), (std::vector<std::string>{"p", "p", ""}));
    EXPECT_EQ(editor.head().toStdString(), "p p ");

    ElementListEditor group(*elementListKind(SelectorType::Group));
    group.add({QString()});
    EXPECT_EQ(group.head().toStdString(), "");
    EXPECT_FALSE(group.okEnabled());
}

TEST(ElementList, RemovingSelectsTheEntryThatMovesUp)
{
    ElementListEditor editor(*elementListKind(SelectorType::Child));
    editor.add({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    editor.select(1);
    editor.remove();
    EXPECT_EQ(editor.head().toStdString(), "a>c");
    EXPECT_EQ(editor.selected(), 1);
    editor.remove();   // the last: nothing is selected afterwards
    EXPECT_EQ(editor.head().toStdString(), "a");
    EXPECT_EQ(editor.selected(), -1);
    EXPECT_FALSE(editor.removeEnabled());
    editor.select(0);
    editor.remove();
    EXPECT_EQ(editor.head().toStdString(), "");
    EXPECT_FALSE(editor.okEnabled());
    EXPECT_FALSE(editor.removeEnabled());
    EXPECT_FALSE(editor.upEnabled());
    EXPECT_FALSE(editor.downEnabled());
}

TEST(ElementList, MovedEntryStaysSelectedAndStopsAtTheEnds)
{
    ElementListEditor editor(*elementListKind(SelectorType::AdjacentSibling));
    editor.add({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    editor.select(0);
    EXPECT_FALSE(editor.upEnabled());
    EXPECT_TRUE(editor.downEnabled());
    editor.moveDown();
    editor.moveDown();
    EXPECT_EQ(editor.head().toStdString(), "b+c+a");
    EXPECT_EQ(editor.selected(), 2);
    EXPECT_FALSE(editor.downEnabled());
    editor.moveDown();   // refused at the end
    EXPECT_EQ(editor.head().toStdString(), "b+c+a");
    editor.moveUp();
    EXPECT_EQ(editor.head().toStdString(), "b+a+c");
    EXPECT_EQ(editor.selected(), 1);

    // The group has no Up and Down.
    ElementListEditor group(*elementListKind(SelectorType::Group));
    group.add({QStringLiteral("a"), QStringLiteral("b")});
    group.select(0);
    EXPECT_FALSE(group.downEnabled());
    group.moveDown();
    EXPECT_EQ(group.head().toStdString(), "a, b");
}

} // namespace
