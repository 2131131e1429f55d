#include <gtest/gtest.h>

#include "document/StyleElement.h"

TEST(StyleElement, HtmlIsDecidedByExtensionOrLeadingMarkup)
{
    const struct {
        const char *path, *text;
        bool html;
    } cases[] = {
        {"/s/page.html", "", true},
        {"/s/page.HTM", "p {}", true},
        {"/s/a.css", "<!DOCTYPE html><html></html>", true},
        {"/s/a.txt", "\xEF\xBB\xBF  \n<html><head></head></html>", true},
        {"/s/a", "<?xml version=\"1.0\"?><html></html>", true},
        {"/s/w.xhtml", "<!-- made by hand -->\n<html xmlns=\"http://www.w3.org/1999/xhtml\"></html>", true},
        {"/s/w.XHT", "", true},
        // A style sheet whose comment mentions a page stays a style sheet.
        {"/s/a.css", "/* paste into <html> ... </html> */\np {}", false},
        {"/s/a.css", "<!-- p {} -->", false},
        {"/s/a.css", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isHtmlDocument(QString::fromUtf8(c.path), QString::fromUtf8(c.text)), c.html) << c.path << c.text;
}

TEST(StyleElement, ContentOfTheFirstElement)
{
    const struct {
        const char *page, *content;
    } cases[] = {
        {"<html><head><style type=\"text/css\">p{color:red}</style></head></html>", "p{color:red}"},
        {"<HTML><HEAD><STYLE media=\"a>b\">\n p {}\n</STYLE><style>q{}</style></HEAD></HTML>", "\n p {}\n"},
        {"<html><head><title>x</title></head></html>", ""},
        {"<html><head><stylesheet>x</stylesheet></head></html>", ""},
        {"<html><head><style>never closed</head></html>", ""},
        {"<html><head><script>var s = '<style>no</style>';</script><!-- <style>no</style> -->"
         "<style>yes</style></head></html>",
         "yes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(styleElementContent(QString::fromUtf8(c.page)), QString::fromUtf8(c.content)) << c.page;
}

TEST(StyleElement, SavingKeepsTheStartTagAndTheRestOfThePage)
{
    const QString page = QStringLiteral("<html><head>\r\n<style media=\"print\" id=\"s\">old{}</style>\r\n"
                                        "<style>second{}</style></head><body>old{}</body></html>");
    const auto saved = pageWithStyleSheet(page, QStringLiteral("new {}"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, QStringLiteral("<html><head>\r\n<style media=\"print\" id=\"s\">new {}</style>\r\n"
                                     "<style>second{}</style></head><body>old{}</body></html>"));
    // Loading what was saved gives the sheet back.
    EXPECT_EQ(styleElementContent(*saved), QStringLiteral("new {}"));
}

TEST(StyleElement, SheetCannotCloseTheElement)
{
    const auto saved = pageWithStyleSheet(QStringLiteral("<html><head><style></style></head></html>"),
                                          QStringLiteral("/* </STYLE><script>x()</script> */"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, QStringLiteral("<html><head><style>/* <\\/STYLE><script>x()</script> */</style></head></html>"));
}

TEST(StyleElement, PageWithoutElementGetsOneInItsHead)
{
    const auto saved = pageWithStyleSheet(QStringLiteral("<html><head><title>t</title></head><body></body></html>"),
                                          QStringLiteral("p {}"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, QStringLiteral("<html><head><title>t</title><style type=\"text/css\">\np {}\n</style>\n"
                                     "</head><body></body></html>"));
    EXPECT_EQ(styleElementContent(*saved), QStringLiteral("\np {}\n"));
}

TEST(StyleElement, NoPlaceForTheSheet)
{
    EXPECT_FALSE(pageWithStyleSheet(QString(), QStringLiteral("p {}")).has_value());
    EXPECT_FALSE(pageWithStyleSheet(QStringLiteral("<html><body></body></html>"), QStringLiteral("p {}")).has_value());
    EXPECT_FALSE(pageWithStyleSheet(QStringLiteral("<html><head><style>open</head></html>"), QStringLiteral("p{}"))
                     .has_value());
}

// Saving into a page that has no style element yet: the new one goes before the "</head>" a browser sees, and a
// "<style" or "</head>" inside a comment or a script's string is left as it stands.
TEST(StyleElement, TheNewElementGoesBeforeTheLiveHeadEnd)
{
    struct Case {
        const char *page;
        const char *saved;
    };
    const Case cases[] = {
        {"<html><head><script>document.write('</head>');</script></head><body></body></html>",
         "<html><head><script>document.write('</head>');</script><style type=\"text/css\">\np {}\n</style>\n"
         "</head><body></body></html>"},
        {"<html><head><!-- </head> --></head><body></body></html>",
         "<html><head><!-- </head> --><style type=\"text/css\">\np {}\n</style>\n</head><body></body></html>"},
        {"<html><head><!-- <style> was here --></HEAD><body></body></html>",
         "<html><head><!-- <style> was here --><style type=\"text/css\">\np {}\n</style>\n</HEAD><body></body></html>"},
    };
    for (const Case &c : cases) {
        const auto saved = pageWithStyleSheet(QString::fromUtf8(c.page), QStringLiteral("p {}"));
        ASSERT_TRUE(saved.has_value()) << c.page;
        EXPECT_EQ(*saved, QString::fromUtf8(c.saved)) << c.page;
        EXPECT_EQ(styleElementContent(*saved), QStringLiteral("\np {}\n")) << c.page;
    }
    // Only "</head>" in a comment: there is no head end to write before.
    EXPECT_FALSE(pageWithStyleSheet(QStringLiteral("<html><!-- </head> --><body></body></html>"),
                                    QStringLiteral("p {}"))
                     .has_value());
}
