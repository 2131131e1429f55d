#include <gtest/gtest.h>

#include "properties/URLValue.h"

TEST(URLValue, AddressesIntoTheField)
{
    const struct {
        const char *written, *field;
    } cases[] = {
        {"url(pics/a.gif)", "pics/a.gif"},
        {"url(\"pics/a.gif\")", "pics/a.gif"},   // quotes that are not needed go
        {"url('a.gif')", "a.gif"},               // a string in either quote is the address it holds
        {"URL(a.gif)", "a.gif"},
        {"url( a.gif )", " a.gif "},
        {"none", "none"},
        {"inherit", "inherit"},
        {"a)b", "a"},                            // cut before the first ")"
        {"url(a.gif) b)", "a.gif"},
        {"\"x.css\"", "x.css"},
        // A quoted address gives the whole address it stands for: typing at its end edits the address, and
        // writing quotes it again where CSS needs it.
        {"url(\"my pics/a (1).gif\")", "my pics/a (1).gif"},
        {"url(\"a\\\"b.gif\")", "a\"b.gif"},
        {"url(\"data:image/gif;base64,R0lGOD\")", "data:image/gif;base64,R0lGOD"},
        // A gradient is no address: shown whole, its inner brackets included.
        {"linear-gradient(to right, rgba(0,0,0,.5), #fff)", "linear-gradient(to right, rgba(0,0,0,.5), #fff)"},
        {"url(\"unclosed", "unclosed"},
        // The url() ends where a browser ends it: not at a ")" inside its string or after a backslash.
        {"url('a)b.png')", "a)b.png"},
        {"url(\"a)b.png\") no-repeat", "a)b.png"},
        {"url( \"a)b.png\" )", "a)b.png"},
        {"URL('a.png')", "a.png"},
        {"url( a\\)b\\ c.png ) repeat-x", "a)b c.png"},   // escapes undone, as in a string
        {"url(data:image/gif;base64,R0l}GOD) repeat-x", "data:image/gif;base64,R0l}GOD"},
        // several layers: the first one's address
        {"url(\"a)b.png\"), url(c.png)", "a)b.png"},
        {"/* url(x.png) */ url(c.png), url(d.png)", "c.png"},
        // an image-set() is no one address: shown whole, so no image of it is lost by showing one
        {"image-set(url(a.png) 1x, url(b.png) 2x)", "image-set(url(a.png) 1x, url(b.png) 2x)"},
        {"-webkit-image-set(url(a.png) 1x)", "-webkit-image-set(url(a.png) 1x)"},
        // layers of gradients are shown whole, as one gradient is
        {"linear-gradient(red, blue), radial-gradient(#fff, #000)", "linear-gradient(red, blue), radial-gradient(#fff, #000)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StripURL(QString::fromLatin1(c.written)), QString::fromLatin1(c.field)) << c.written;
}

TEST(URLValue, FieldIntoTheValue)
{
    const QStringList listStyle{"inherit", "none"};
    const struct {
        const char *field, *value;
    } cases[] = {
        {"", ""},
        {"inherit", "inherit"},
        {"Inherit", "url(Inherit)"},   // keywords other than none match exactly
        {"NONE", "none"},
        {"none", "none"},
        {"pics/a.gif", "url(pics/a.gif)"},
        {"\"a b.gif\"", "url(\"a b.gif\")"},
        // Typed text that CSS cannot take unquoted is quoted, so it can never end the declaration or rule.
        {"my file.gif", "url(\"my file.gif\")"},
        // Inside the quotes a ";" is part of the address (the sheet's readers pass over strings); braces are escaped.
        {"a.png;bc", "url(\"a.png;bc\")"},
        {"b.png); } p { color: red", "url(\"b.png); \\7d  p \\7b  color: red\")"},
        {"data:image/svg+xml;base64,PHN2x", "url(\"data:image/svg+xml;base64,PHN2x\")"},
        // An image function typed whole stands as written; one that could end the declaration is quoted.
        {"linear-gradient(red, rgba(0,0,0,0))", "linear-gradient(red, rgba(0,0,0,0))"},
        {"url(a.png)", "url(a.png)"},
        {"url(a.png); color: red", "url(\"url(a.png); color: red\")"},
        {"photo(1)", "url(\"photo(1)\")"},   // a name with brackets is an address, not a function
        // Layers of image functions stand as written; a text that only begins with one and ends with a ")" is
        // an address (the first "(" and the last ")" are no one function).
        {"linear-gradient(red, blue), url(a.png)", "linear-gradient(red, blue), url(a.png)"},
        {"linear-gradient(red), photo(1)", "url(\"linear-gradient(red), photo(1)\")"},
        {"url(a.png) b.png)", "url(\"url(a.png) b.png)\")"},
        {"\"open.gif", "url(\"\\\"open.gif\")"},
        {"\"a\" b\"", "url(\"\\\"a\\\" b\\\"\")"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(URLFieldValue(QString::fromLatin1(c.field), listStyle), QString::fromLatin1(c.value)) << c.field;
    EXPECT_EQ(URLFieldValue("none", {}), "none");   // the @import address knows "none" too
}

TEST(URLValue, ListEntries)
{
    // "none" is listed once, whether the sheet writes it or the property's keywords name it; so is an address
    // the sheet uses twice, in either form
    const QStringList sheet{"url(a.gif)", "url(\"b.gif\")", "none", "url(a.gif)", "a.gif"};
    EXPECT_EQ(URLFieldEntries(1003, sheet, {"inherit", "none"}), (QStringList{"", "none", "a.gif", "b.gif", "inherit"}));
    EXPECT_EQ(URLFieldEntries(1093, {}, {"inherit", "none"}), (QStringList{"", "none", "inherit"}));
    EXPECT_TRUE(URLFieldEntries(1, sheet, {}).isEmpty());
}

TEST(URLValue, QuotingGeneratedAddresses)
{
    const struct {
        const char *address, *field;
    } cases[] = {
        {"img/bg.gif", "img/bg.gif"},
        {"../images/bg.gif", "../images/bg.gif"},
        {"/home/ann/my pics/bg.gif", "\"/home/ann/my pics/bg.gif\""},
        {"/x/a(1).gif", "\"/x/a(1).gif\""},
        {"/x/it's.gif", "\"/x/it's.gif\""},
        {"/x/say\"hi\".gif", "\"/x/say\\\"hi\\\".gif\""},
        {"/x/back\\slash.gif", "\"/x/back\\\\slash.gif\""},
        {"/x/line\nbreak.gif", "\"/x/line\\a break.gif\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuotedURLAddress(QString::fromLatin1(c.address)), QString::fromLatin1(c.field)) << c.address;
    // What is quoted comes back whole through the loader, as the address it stands for.
    for (const auto &c : cases)
        EXPECT_EQ(StripURL(QStringLiteral("url(") + QString::fromLatin1(c.field) + QLatin1Char(')')),
                  QString::fromLatin1(c.address))
            << c.address;
}

TEST(URLValue, FilesBecomeAddressesRelativeToTheSheet)
{
    const QString sheet = QStringLiteral("/site/css/main.css");
    const struct {
        const char *file, *field;
    } cases[] = {
        {"/site/css/bg.gif", "bg.gif"},
        {"/site/css/img/bg.gif", "img/bg.gif"},
        {"/site/bg.gif", "../bg.gif"},
        {"/site/images/bg.gif", "../images/bg.gif"},
        {"/bg.gif", "../../bg.gif"},
        {"/site/css2/bg.gif", "../css2/bg.gif"},
        {"/site/cs/bg.gif", "../cs/bg.gif"},
        {"/Site/css/bg.gif", "../../Site/css/bg.gif"},   // folders compare with regard to case
        {"/site/css/a (1).gif", "a%20%281%29.gif"},      // relative addresses come percent-encoded
    };
    for (const auto &c : cases)
        EXPECT_EQ(FieldTextForFile(sheet, QString::fromLatin1(c.file)), QString::fromLatin1(c.field)) << c.file;
    // A sheet never saved: the path stays whole, quoted where CSS needs it.
    EXPECT_EQ(FieldTextForFile(QString(), "/site/css/bg.gif"), "/site/css/bg.gif");
    EXPECT_EQ(FieldTextForFile(QString(), "/my site/bg.gif"), "\"/my site/bg.gif\"");
}

TEST(URLValue, DroppedFilesByFilter)
{
    const QString images = QString::fromLatin1(kImageFileFilter);
    const QString sheets = QString::fromLatin1(kStyleSheetFileFilter);
    EXPECT_TRUE(FilterAcceptsFile(images, "/p/photo.GIF"));   // the filter text holds GIF
    EXPECT_TRUE(FilterAcceptsFile(images, "/p/photo.png"));
    EXPECT_FALSE(FilterAcceptsFile(images, "/p/photo.Jpg"));
    EXPECT_FALSE(FilterAcceptsFile(images, "/p/photo"));
    EXPECT_FALSE(FilterAcceptsFile(images, "/p/site.css"));
    EXPECT_TRUE(FilterAcceptsFile(sheets, "/p/site.css"));
}

// The field edits an address: a url() shows its address (what follows it inside the brackets is kept apart), any
// other image or a var() is shown as written with a note, never as an address.
TEST(URLValue, WhatTheFieldShowsOfALayer)
{
    const struct {
        const char *layer, *text, *modifiers;
        bool address, noted;
    } cases[] = {
        {"url(a.png)", "a.png", "", true, false},
        {"url(\"a.png\" format(\"png\"))", "a.png", "format(\"png\")", true, false},
        {"none", "none", "", false, false},
        {"var(--img, url(a.png))", "var(--img, url(a.png))", "", false, true},
        {"image-set(\"b.png\" 1x, \"b-2x.png\" 2x)", "image-set(\"b.png\" 1x, \"b-2x.png\" 2x)", "", false, true},
        {"linear-gradient(red, blue)", "linear-gradient(red, blue)", "", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layer);
        const URLFieldReading read = ReadURLField(QString::fromUtf8(c.layer));
        EXPECT_EQ(read.text, QString::fromUtf8(c.text));
        EXPECT_EQ(read.modifiers, QString::fromUtf8(c.modifiers));
        EXPECT_EQ(read.address, c.address);
        EXPECT_EQ(!read.note.isEmpty(), c.noted);
    }
}

// What the field's text writes: an address into a url() (its modifiers kept), a whole value of the property as
// typed, and CSS that is neither refused with the reason, never wrapped into a url().
TEST(URLValue, WhatTheFieldWrites)
{
    const QStringList keywords{"none", "inherit"};
    const struct {
        const char *text, *modifiers, *value;
        bool refused;
    } cases[] = {
        {"a.png", "", "url(a.png)", false},
        {"a.pngx", "format(\"png\")", "url(\"a.pngx\" format(\"png\"))", false},
        {"a b.png", "format(\"png\")", "url(\"a b.png\" format(\"png\"))", false},
        {"var(--img)", "", "var(--img)", false},
        {"var(--img, url(a.png))", "", "var(--img, url(a.png))", false},
        {"linear-gradient(red, blue)", "", "linear-gradient(red, blue)", false},
        {"image-set(\"b.png\" 1x, \"b-2x.png\" 2x)", "", "image-set(\"b.png\" 1x, \"b-2x.png\" 2x)", false},
        // a letter typed after a value shown whole makes CSS of no value of the property
        {"var(--img, url(a.png))z", "", "", true},
        {"image-set(\"b.png\" 1x, \"b-2x.png\" 2x)z", "", "", true},
        {"linear-gradient(red, blue)q", "", "", true},
        {"var(--img", "", "", true},
        {"none", "", "none", false},
        {"", "", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const URLFieldWrite write = URLFieldValueFor(QString::fromUtf8(c.text), keywords,
                                                     QStringLiteral("background-image"), QString::fromUtf8(c.modifiers));
        EXPECT_EQ(write.value, QString::fromUtf8(c.value));
        EXPECT_EQ(!write.refusal.isEmpty(), c.refused) << write.refusal.toStdString();
    }
}
