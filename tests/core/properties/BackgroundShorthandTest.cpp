#include <gtest/gtest.h>

#include "properties/BackgroundShorthand.h"

namespace {

using P = BackgroundPart;

TEST(BackgroundShorthand, EachWordGoesToItsProperty)
{
    const struct {
        const char *word;
        BackgroundPart part;
    } cases[] = {
        {"red", P::Color},
        {"#fff", P::Color},
        {"rgb(255, 0, 0)", P::Color},
        {"inherit", P::Color},   // the colour test comes first and takes it
        {"transparent", P::Color},
        {"url(a.gif)", P::Image},
        {"url(\"my file.gif\")", P::Image},
        {"none", P::Image},
        {"no-repeat", P::Repeat},
        {"repeat-x", P::Repeat},
        {"x", P::Repeat},        // found inside a keyword of the list
        {"NO-REPEAT", P::Repeat},
        {"fixed", P::Attachment},
        {"scroll", P::Attachment},
        {"left", P::Position},
        {"center", P::Position},
        {"10px", P::Position},
        {"-5%", P::Position},
        {"0", P::Position},
        // a gradient is an image; today's colour functions and a "#" colour being typed are the colour
        {"linear-gradient(red, blue)", P::Image},
        {"repeating-radial-gradient(circle, red, blue)", P::Image},
        {"image-set(\"a(.png\" 1x, url(b.png) 2x)", P::Image},
        // one image function from the first character to the last: two layers or a stray ")" are no one word
        {"linear-gradient(red), radial-gradient(blue)", P::Unknown},
        {"linear-gradient(red) x)", P::Unknown},
        {"rgba(0, 0, 0, .5)", P::Color},
        {"hsl(0 0% 50%)", P::Color},
        {"#c", P::Color},
        {"var(--bg)", P::Unknown},
        {"/", P::Unknown},
        {"", P::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyBackgroundWord(QString::fromUtf8(c.word)), c.part) << c.word;
}

TEST(BackgroundShorthand, ReadingKeepsWordsWholeAndSplitsTheMarkerOff)
{
    const BackgroundShorthand read =
        ReadBackgroundShorthand(QStringLiteral("url(\"my file.gif\")  rgb(255, 0, 0) fixed left top foo !important"));
    EXPECT_TRUE(read.important);
    const QList<BackgroundWord> expected{{P::Image, "url(\"my file.gif\")"}, {P::Color, "rgb(255, 0, 0)"},
                                         {P::Attachment, "fixed"},          {P::Position, "left"},
                                         {P::Position, "top"},              {P::Unknown, "foo"}};
    EXPECT_EQ(read.words, expected);
    EXPECT_EQ(read.unknownWords(), QStringList{"foo"});

    EXPECT_FALSE(ReadBackgroundShorthand(QStringLiteral("red")).important);
    EXPECT_TRUE(ReadBackgroundShorthand(QString()).words.isEmpty());
}

TEST(BackgroundShorthand, AChangeRewritesOnlyItsPart)
{
    const struct {
        const char *value;
        BackgroundPart part;
        const char *text, *written;
    } cases[] = {
        // the address keeps its quotes and the words their order
        {"url(\"data:image/gif;base64,R0l\")", BackgroundPart::Repeat, "no-repeat",
         "url(\"data:image/gif;base64,R0l\") no-repeat"},
        {"#fff url(\"a.svg\") no-repeat right .75rem center", BackgroundPart::Color, "#000",
         "#000 url(\"a.svg\") no-repeat right .75rem center"},
        // the position's words give way together, at the place of the first
        {"url(a.png) left top repeat-x", BackgroundPart::Position, "right bottom", "url(a.png) right bottom repeat-x"},
        {"url(a.png) no-repeat", BackgroundPart::Repeat, "", "url(a.png)"},
        {"", BackgroundPart::Color, "red", "red"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RewriteBackgroundValue(QString::fromUtf8(c.value), c.part, QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.written))
            << c.value;
}

TEST(BackgroundShorthand, AShorthandWriteTakesUpTheLonghandsOfTheValuesItCarries)
{
    using W = QList<PropertyWrite>;
    BackgroundValues values;
    values.color = "red";
    values.image = "url(a.gif)";
    EXPECT_EQ(BackgroundShorthandWrites(values),
              (W{{"background-color", ""}, {"background-image", ""}, {"background", "red url(a.gif)"}}));

    values = {};
    values.color = "transparent";
    values.repeat = "no-repeat";
    values.attachment = "fixed";
    values.position = "left top";
    values.unknownWords = {"linear-gradient(red, blue)"};
    values.important = true;
    EXPECT_EQ(BackgroundShorthandWrites(values),
              (W{{"background-color", ""}, {"background-repeat", ""}, {"background-attachment", ""},
                 {"background-position", ""},
                 {"background", "transparent no-repeat fixed left top linear-gradient(red, blue) !important"}}));

    // a position without its horizontal part starts with a blank; the shorthand has single blanks
    values = {};
    values.color = "red";
    values.position = " top";
    EXPECT_EQ(BackgroundShorthandWrites(values).last(), (PropertyWrite{"background", "red top"}));

    // a longhand the rule marks important stays a longhand, rewritten as itself
    values = {};
    values.color = "red";
    values.repeat = "repeat-x";
    values.markedLonghands = {"background-color"};
    EXPECT_EQ(BackgroundShorthandWrites(values),
              (W{{"background-color", "red"}, {"background-repeat", ""}, {"background", "repeat-x"}}));

    // nothing left: the shorthand is removed, and no marker stands alone
    values = {};
    values.important = true;
    EXPECT_EQ(BackgroundShorthandWrites(values), (W{{"background", ""}}));
}

} // namespace

TEST(BackgroundShorthand, AVarStandsForThePartTheOtherWordsLeaveAndAKeywordForTheWhole)
{
    const struct {
        const char *value;
        BackgroundPart part;
        const char *text, *written;   // written "" : the change cannot be placed (the value is undecided)
    } cases[] = {
        // an unquoted data: address holding ";" stays one word
        {"url(data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7) repeat-x",
         BackgroundPart::Repeat, "no-repeat",
         "url(data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7) no-repeat"},
        {"var(--bg) url(a.png) no-repeat scroll left top", BackgroundPart::Color, "red",
         "red url(a.png) no-repeat scroll left top"},
        {"#fff url(a.svg) no-repeat right .75rem center/8px 10px", BackgroundPart::Position, "left",
         "#fff url(a.svg) no-repeat left / 8px 10px"},
        {"inherit", BackgroundPart::Repeat, "repeat-y", "repeat-y"},
        {"var(--pico-background)", BackgroundPart::Repeat, "repeat-y", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const BackgroundShorthand read = ReadBackgroundShorthand(QString::fromUtf8(c.value));
        EXPECT_EQ(read.undecidedPart.isEmpty(), *c.written != 0);
        if (*c.written)
            EXPECT_EQ(RewriteBackgroundValue(QString::fromUtf8(c.value), c.part, QString::fromUtf8(c.text)),
                      QString::fromUtf8(c.written));
    }
    EXPECT_TRUE(ReadBackgroundShorthand(QStringLiteral("revert")).wideKeyword);
}

namespace {

// A background of several layers: the last layer is shown and rewritten, every other byte stays.
TEST(BackgroundLayers, OnlyTheShownLayerIsRewritten)
{
    const struct {
        const char *value;
        P part;
        const char *text;
        const char *written;
    } cases[] = {
        {"url(a.png) no-repeat, linear-gradient(red, blue)", P::Image, "url(\"b.png\")",
         "url(a.png) no-repeat, url(\"b.png\")"},
        {"url(a.png) no-repeat,linear-gradient(red, blue)  #fff", P::Color, "black",
         "url(a.png) no-repeat,linear-gradient(red, blue) black"},
        {"url(a.png)  no-repeat , url(b.png) top left", P::Repeat, "repeat-y",
         "url(a.png)  no-repeat , url(b.png) top left repeat-y"},
        // A layer left with no word is "none", never an empty place between commas.
        {"url(a.png), url(b.png)", P::Image, "", "url(a.png), none"},
        // One layer: the shorthand's own rewrite.
        {"url(a.png) no-repeat", P::Repeat, "repeat", "url(a.png) repeat"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RewriteShownBackgroundLayer(QString::fromUtf8(c.value), c.part, QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.written))
            << c.value;
    }
    const BackgroundLayerView view = ShownBackgroundLayer(QStringLiteral("url(a.png) no-repeat, rgb(1, 2, 3)"));
    EXPECT_EQ(view.count, 2);
    EXPECT_EQ(view.shown, QStringLiteral("rgb(1, 2, 3)"));
    EXPECT_EQ(ShownBackgroundLayer(QStringLiteral("rgb(1, 2, 3) url(a.png)")).count, 1);
}

} // namespace
