#include <gtest/gtest.h>

#include "model/HtmlTags.h"

namespace {
QString t(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(HtmlTags, ElementNames)
{
    const struct {
        const char *html;
        QStringList names;
    } cases[] = {
        {"<p class=x>Text</p><br>", {t("p class=x"), t("br")}},
        {"no tags here", {}},
        {"", {}},
        // Comments, the doctype and the text of scripts hold no tags; a ">" in a quoted value ends none.
        {"<!-- a --><!-- <font face=x> -->", {}},
        {"<b>x</b><p", {t("b")}},
        {"<a <b>", {t("a "), t("b")}},
        {"</p> > <I\nclass=y>", {t("I\nclass=y")}},
        {"<!DOCTYPE html><html><body bgcolor=red>", {t("html"), t("body bgcolor=red")}},
        {"<a title=\"x>y\" href='a>b'>", {t("a title=\"x>y\" href='a>b'")}},
        {"<script>if (a<b) s = '<p class=x>';</script><p>", {t("script"), t("p")}},
        {"<br/>", {t("br/")}},
        {"<", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetHTMLElementNames(t(c.html)), c.names) << c.html;
}

TEST(HtmlTags, AttributeValues)
{
    const QString font = t("font color=\"#ff0000\" size=2");
    const struct {
        QString tag;
        const char *name, *value;
    } cases[] = {
        {font, "color", "#ff0000"},
        {font, "size", "2"},
        {font, "face", ""},
        {t("font COLOR=red"), "color", "red"},
        {t("FONT Face=Arial"), "FACE", "Arial"},
        {t("  body bgcolor=blue color=red"), "color", "red"},   // a whole name: bgcolor is another attribute
        {t("body bgcolor=blue"), "color", ""},
        {t("font face=\"Times New Roman\""), "face", "Times New Roman"},
        {t("font face='Comic Sans MS' size=3"), "face", "Comic Sans MS"},
        {t("font face='a \"b\"'"), "face", "a \"b\""},
        {t("font face=\"it's\""), "face", "it's"},
        {t("font face=Arial size=3"), "face", "Arial"},
        {t("font face=Arial,serif>"), "face", "Arial,serif"},
        {t("td width = 5"), "width", "5"},
        {t("td\twidth=5\theight=6"), "width", "5"},
        {t("td\nwidth=\"5\nx\""), "width", "5\nx"},
        {t("a title=\"x>y\" href=z"), "title", "x>y"},
        {t("a title=\"x>y\" href=z"), "href", "z"},
        {t("font face=\"A&amp;B &quot;C&quot; &#68;\""), "face", "A&B \"C\" D"},
        {t("p class=\"\""), "class", ""},
        {t("p x="), "x", ""},
        {t("p hidden"), "hidden", ""},
        {t("p class=a class=b"), "class", "a"},   // the first of a repeated attribute, as in a browser
        {t("!-- font face=x --"), "face", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetAttributeValue(c.tag, t(c.name)), t(c.value)) << c.tag.toStdString() << " / " << c.name;
}

TEST(HtmlTags, ElementTests)
{
    for (const char *yes : {"DIV", "blockquote", "Body", "ul", "p"})
        EXPECT_TRUE(IsBlockContainerElement(t(yes))) << yes;
    for (const char *no : {"ol", "li", "div.x", "", " p"})
        EXPECT_FALSE(IsBlockContainerElement(t(no))) << no;
    EXPECT_TRUE(IsListItemElement(t("LI")));
    EXPECT_FALSE(IsListItemElement(t("ul")));
    EXPECT_TRUE(IsTableDisplayValue(t("Inline-Table")));
    EXPECT_TRUE(IsTableDisplayValue(t("table")));
    EXPECT_FALSE(IsTableDisplayValue(t("td")));
    EXPECT_FALSE(IsTableDisplayValue(t("table ")));
}
