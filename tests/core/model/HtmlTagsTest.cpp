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
        {"<!-- a -->", {t("!-- a --")}},
        {"<b>x</b><p", {t("b")}},
        {"<a <b>", {t("b")}},
        {"</p> > <I\nclass=y>", {t("I\nclass=y")}},
        {"<!DOCTYPE html><html><body bgcolor=red>", {t("!DOCTYPE html"), t("html"), t("body bgcolor=red")}},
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
        {t("  body bgcolor=blue color=red"), "color", "blue"},   // matches the end of a longer name first
        {t("font face=\"Times New Roman\""), "face", "Times"},   // cut at the blank
        {t("font face='Arial'"), "face", "'Arial'"},
        {t("td width = 5"), "width", ""},
        {t("td\twidth=5\theight=6"), "width", "5"},
        {t("p x="), "x", ""},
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
