/*
 * Tests the compiled-in string table. LoadResText looks a text up by number and reports through an
 * optional flag whether the number exists; HasResText and ResTextIds tell which numbers exist.
 * ParseStringTable reads the table's source format of one numbered, quoted line per entry, and
 * FormatResText fills the ^0 to ^3 placeholders. Texts quoted elsewhere are compared whole, and
 * long ones are checked only by shape. Two lookups built on the table are checked too:
 * GetRuleKindExplanation, which maps a rule kind to its explanation, and IsArrowKey.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "shell/StringTable.h"

namespace {

// One expected entry of the table, held as plain data so the list can be a constant array.
struct Entry {
    // The number passed to LoadResText. The list is not in numerical order, since 1132 comes
    // before 1129, and each lookup is independent, so it need not be.
    int id;
    const char *text; // UTF-8
};

// Texts that other parts of the program quote verbatim; they must stay character for character as they
// are, blanks and spellings included.
const Entry kQuotedEntries[] = {
    {1052, R"(Save changes to the style sheet "^0" before closing?)"},
    {1053, "Save Style Sheet Before Closing?"},
    {1054, "Save"},
    {1055, "Save As"},
    {1056, "Use a type selector to apply style to every element of a certain type. E.g. the selector h1 will select "
           "all <h1> elements."},
    {1057, "Use a link selector to apply different styles to links depending on their state. E.g. the selector "
           "a:hover lets you create links which change when the mouse rolls over them."},
    {1058, R"(Use a class selector to apply style to elements with a certain class attribute. E.g. the selector p.warning will only select paragraphs like this: <p class="warning">.)"},
    {1059, R"(Use an ID selector to apply style to elements with a certain ID attribute. E.g. the selector div.navigation will only select <div> elements like this: <div id="navigation">.)"},
    {1060, "Use a descendant selector to apply style to a specified element only when it is contained by another "
           "specified element. E.g. the selector a img will only select <img> elements which are contained by <a> "
           "elements."},
    {1061, "Use a group selector to apply the same style to more than one element. E.g. the selector h1, h2, h3 will "
           "select <h1>, <h2> and <h3> elements."},
    {1062, "Use a dynamic selector to apply style to elements that changes according to user interaction. E.g. the "
           "selector input:focus will select the <input> elements in a form when they have the keyboard focus."},
    {1063, "Use a generated content selector to insert content before or after a specified element. E.g. the "
           "selector h1:before lets you select <h1> elements and, for example, insert an image before them."},
    {1064, "Use a first child selector to apply apply style to an element only when it is the first element inside "
           "its parent. E.g. the selector h1:first-child will only select those <h1> elements that occur first "
           "inside their parent, regardless of what this parent is."},
    {1065, "Use a child selector to apply style to an element only when its parent is another specified element. "
           "E.g. the selector body>p will only select a <p> element contained directly in a <body> element. (It "
           "won't select a <p> element which is inside a <div> which is itself inside the <body>.)"},
    {1066, "Use an adjacent sibling selector to apply style to an element only when it is directly preceded by "
           "another specified element. E.g. h1+h2 only selects <h2> elements that occur directly after <h1> "
           "elements."},
    {1067, R"(Use an attribute selector to apply style to elements on the basis of their attributes. E.g. the selector input[type="text"] will only select <input> elements that have the type attribute set to "text".)"},
    {1068, "Use a typographical selector to apply style to text which is the first line or the first letter of a "
           "specified element. E.g. the selector h1:first-letter will select only the first letter of all <h1> "
           "elements."},
    {1069, "Use a language selector to apply style to an element only when it has a specified language encoding. "
           "E.g. the selector q:lang(fr) will only select <q> elements when they are in a document encoded as "
           "French."},
    {1070, "Create four new rules, one for each of the different link states: a:link, a:visited, a:hover, a:active."},
    {1071, "Create six new rules, one for each of the different heading level elements: h1, h2, h3, h4, h5, h6."},
    {1072, "Create eight new rules, one for each of the basic text elements: body, p, h1, h2, h3, h4, h5, h6."},
    {1073, "Create five new rules, one for each of the basic table elements: table, tr, td, th, caption"},
    {1074, "Create nine new rules, one for each of the basic form elements: form, button, input, select, option, "
           "textarea, label, fieldset, legend"},
    {1075, "\n\na:link {} \n\na:visited {}\n\na:hover {}\n\na:active {}"},
    {1076, "\n\nh1 {}\n\nh2 {}\n\nh3 {}\n\nh4 {}\n\nh5{}\n\nh6{}"},
    {1077, "\n\nbody {}\n\np {}\n\nh1 {}\n\nh2 {}\n\nh3 {}\n\nh4 {}\n\nh5 {}\n\nh6 {}\n\n"},
    {1078, "\n\ntable {}\n\ntr {}\n\ntd {}\n\nth {}\n\ncaption {}\n\n"},
    {1079, "\n\nform {}\n\nbutton {}\n\ninput {}\n\nselect {}\n\noption {}\n\ntextarea {}\n\nlabel {}\n\nfieldset "
           "{}\n\nlegend {}"},
    {1080, "body p h1 h2 h3 h4 h5 h6 blockquote a img div span em strong code ol ul li table td th tr "},
    {1081, "table tr td th thead tbody tfoot caption col colgroup "},
    {1082, "form button input select option textarea label fieldset legend optgroup isindex kbd "},
    {1083, "a blockquote body cite code dd del dfn div dl dt em h1 h2 h3 h4 h5 h6 ins li ol p q samp span strong ul "
           "var "},
    {1084, "a abbr acronym address applet area b base basefont bdo big blockquote body br button caption center cite "
           "code col colgroup dd del dfn dir div dl dt em fieldset font form frame frameset h1 h2 h3 h4 h5 h6 head "
           "hr html i iframe img input ins isindex kbd label legend li link map menu meta noframes noscript object "
           "ol optgroup option p param pre q s samp script select small span strike strong style sub sup table "
           "tbody td textarea tfoot th thead title tr tt u ul var "},
    {1085, "a abbr acronym address base blockquote body br caption cite code dd dfn div dl dt em form h1 h2 h3 h4 h5 "
           "h6 head html img input kbd label li link meta object ol option p param pre q samp select span strong "
           "table td textarea th title tr ul var "},
    {1086, "a:link a:visited a:hover a:active"},
    {1088, "elements marked up as <^0>"},
    {1089, R"(only elements marked up as <^0 class="^1">)"},
    {1090, R"(any elements with the attribute class="^0", eg <body class="^0">, <div class="^0"> etc)"},
    {1091, R"(only elements marked up as <^0 ID="^1">)"},
    {1092, R"(any elements with the attribute ID="^0", eg <body ID="^0">, <div ID="^0"> etc)"},
    {1093, "^0 only when they are the first element contained by their parent element"},
    {1094, "apply to the first letter of ^0"},
    {1095, "apply to the first line of ^0"},
    {1096, "The new rule will apply to ^0"},
    {1097, "allow you to insert generated content before ^0"},
    {1098, "allow you to insert generated content after ^0"},
    {1099, "The new rule will ^0"},
    {1100, "^0 when they are links"},
    {1101, "^0 when they are visited links"},
    {1102, "^0 when they are being clicked"},
    {1103, "^0 when they have the mouse hovering over them"},
    {1105, "^0 when they have the keyboard focus"},
    {1106, "apply to any of the following elements -"},
    {1107, "apply to"},
    {1108, " that are inside"},
    {1109, " which occur directly after"},
    {1110, " directly inside"},
    {1111, "when its language encoding is English"},
    {1112, "when its language encoding is French"},
    {1113, "when its language encoding is German"},
    {1114, "when its language encoding is Italian"},
    {1115, "when its language encoding is Dutch"},
    {1116, "when its language encoding is Spanish"},
    {1117, "when its language encoding is Greek"},
    {1118, "when its language encoding is Portugese"},
    {1119, "when its language encoding is Arabic"},
    {1120, "when its language encoding is Hebrew"},
    {1121, "when its language encoding is Russian"},
    {1122, "when its language encoding is Chinese"},
    {1123, "when its language encoding is Japanese"},
    {1124, "when its language encoding is Urdu"},
    {1125, "when its language encoding is Sanskrit"},
    {1126, " which have their ^0 attribute set to any value"},
    {1127, R"( which have their ^0 attribute set to the value "^1")"},
    {1128, R"( whose ^0 attribute includes "^1" as part of its value)"},
    {1132, "any elements"},
    {1129, "inherit aqua black blue fuchsia gray green lime maroon navy olive orange purple red silver teal white "
           "yellow"},
    {1130, "activeborder activecaption appworkspace background buttonface buttonhighlight buttontext captiontext "
           "graytext highlight highlighttext inactiveborder inactivecaption inactivecaptiontext infobackground "
           "infotext menu menutext scrollbar threeddarkshadow threedface threedhighlight threedhighlightshadow "
           "threedshadow window windowframe windowtext"},
    {1131, "blockquote body dd div dl dt p ul"},
    {1138, R"(<style type="text/css" ^1>^0</style>)"},
    {1139, "Link to every HTML file in which folder and its subfolders?"},
    {1140, R"(<link rel="^0" type="text/css" href="^1" ^2 />)"},
    {1141, "<html><head><style>p{^0}</style></head><body><p>A basic preview of the properties of the current rule. "
           "Properties are not inherited in this preview.</p></body></html>"},
    {1142, "(copy of)"},
    {1145, "Save the new style sheet in which folder?"},
    {1146, "To validate this style sheet you must be connected to the internet. Connect to the net then try again."},
    {1200, "What is the value of the class attribute?"},
    {1201, "What is the value of the ID attribute?"},
    {1300, "em ex px pt in mm cm %"},
    {1301, "inherit xx-small x-small small medium large x-large xx-large larger smaller em ex px pt in mm cm %"},
    {1302, "inherit normal em ex px pt in mm cm %"},
    {1303, "inherit normal number em ex pt px in mm cm %"},
    {1304, "inherit baseline sub super text-top text-bottom middle top bottom em ex px pt in mm cm %"},
    {1305, "inherit left right center justify"},
    {1306, "inherit normal bold bolder lighter 100 200 300 400 500 600 700 800 900"},
    {1308, "inherit normal italic oblique"},
    {1309, "inherit repeat repeat-x repeat-y no-repeat"},
    {1310, "inherit scroll fixed"},
    {1311, "inherit top center bottom left right em ex px pt in mm cm %"},
    {1312, "inherit auto em ex px pt in mm cm %"},
    {1313, "inherit em ex px pt in mm cm %"},
    {1314, "inherit absolute relative static fixed"},
    {1315, "inherit auto number"},
    {1316, "inherit visible hidden"},
    {1317, "inherit none normal wider narrower ultra-condensed extra-condensed condensed semi-condensed "
           "semi-expanded expanded extra-expanded ultra-expanded"},
    {1318, "inherit normal small-caps"},
    {1319, "inherit capitalize uppercase lowercase none"},
    {1320, "inherit ltr rtl"},
    {1321, "inherit normal embed bidi-override"},
    {1322, "inherit none number"},
    {1323, "inherit auto rectangle"},
    {1324, "inherit visible hidden scroll auto"},
    {1325, "inherit none left right"},
    {1326, "inherit none left right both"},
    {1327, "inherit thin medium thick em ex px pt in mm cm %"},
    {1328, "inherit none solid double dotted dashed groove ridge inset outset"},
    {1329, "inherit none auto crosshair default pointer move text wait help progress e-resize ne-resize nw-resize "
           "n-resize se-resize sw-resize s-resize w-resize"},
    {1330, "inherit"},
    {1331, "inherit auto always avoid left right"},
    {1332, "inherit number"},
    {1333, "inherit auto px pt in mm cm %"},
    {1334, "inherit none crop cross crop+cross"},
    {1335, "inherit auto portrait landscape"},
    {1336, "px pt in mm cm %"},
    {1337, "disc circle square decimal decimal-leading-zero lower-roman upper-roman lower-greek lower-alpha "
           "lower-latin upper-alpha upper-latin hebrew armenian georgian cjk-ideographic hiragana katakana "
           "hiragana-iroha katakana-iroha none inherit"},
    {1338, "inherit inside outside"},
    {1339, "inherit none"},
    {1340, "inherit auto em ex px pt in mm cm %"},
    {1341, "inherit normal pre nowrap"},
    {1342, "inherit auto em ex px pt in mm cm %"},
    {1343, "inherit collapse separate"},
    {1344, "inherit auto fixed"},
    {1345, "inherit none block inline-block inline list-item run-in table inline-table table-column-group "
           "table-column table-row-group table-header-group table-footer-group table-row table-cell table-caption"},
    {1346, "inherit top bottom"},
    {1347, "inherit show hide"},
    {1348, "inherit list none"},
    {1349, "inherit list none"},
    {1350, "inherit list none"},
    {1351, "inherit thin medium thick em ex px pt in mm cm %"},
    {1352, "inherit list"},
    {1353, "open-quote close-quote no-open-quote no-close-quote"},
    {1354, "none underline overline line-through blink"},
    {1400, "color font-family font-size font-weight font-style text-decoration"},
    {1401, "letter-spacing word-spacing text-indent vertical-align line-height text-align"},
    {1402, "background-color background-image background-repeat background-attachment background-position"},
    {1403, "border-style border-width border-color border-top-style border-top-width border-top-color "
           "border-left-style border-left-width border-left-color border-bottom-style border-bottom-width "
           "border-bottom-color border-right-style border-right-width border-right-color"},
    {1404, "margin margin-top margin-left margin-bottom margin-right"},
    {1405, "padding padding-top padding-left padding-bottom padding-right"},
    {1406, "position top left bottom right width height min-width max-width min-height max-height z-index "
           "visibility"},
    {1407, "display white-space list-style-type list-style-position list-style-image border-spacing "
           "border-collapse table-layout caption-side empty-cells"},
    {1408, "font-variant text-transform text-direction unicode-bidi"},
    {1409, "overflow float clear clip"},
    {1410, "cursor outline outline-color outline-style outline-width"},
    {1411, "page-break-before page-break-after page-break-inside"},
    {1413, "quotes"},
    {1415, "content"},
    {1416, "size marks print-margin print-margin-top print-margin-left print-margin-bottom print-margin-right"},
    {1600, "The file can't be saved because it is a read only file."},
    {1601, "Quenlith can't open the linked style sheet because it can't be found"},
    {1602, "Do you really want to link all ^0 html documents in this site to the style sheet?"},
    {1603, "There is already a folder called ^0 in the chosen folder ^1"},
    {2400, "<html><head></head><body>^0</body></html>"},
    {2402, R"(<div id="header">This is the header</div>)"},
    {2403, R"(<div id="leftcolumn"> <p>(left column)</p> <p>home</p> <p>section 1</p> <p>section 2</p> <p>section 3</p> <p>section 4</p> <p>section 4</p> <p>section 4</p> <p>section 7</p> </div>)"},
    {2404, R"(<div id="rightcolumn"> <p>(right column)</p> <p>home</p> <p>section 1</p> <p>section 2</p> <p>section 3</p> <p>section 4</p> <p>section 5</p> <p>section 6</p></div>)"},
    {2406, R"(<div id="footer">This is the footer</div>)"},
};

// Every expected text goes through this one conversion, so each literal is read as UTF-8 before it
// is compared with what the table holds.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// A mismatch in any one of these entries fails with that entry's number.
TEST(StringTable, QuotedEntriesAreExact)
{
    for (const Entry &e : kQuotedEntries) {
        bool ok = false;
        // ok starts false, so the check after the call proves that LoadResText set it.
        EXPECT_EQ(LoadResText(e.id, &ok), text(e.text)) << "entry " << e.id;
        EXPECT_TRUE(ok) << "entry " << e.id;
    }
}

TEST(StringTable, DescribedEntriesHaveTheirShape)
{
    // Five generic families, then three font sets with their commas, blanks and inner quotes.
    const QStringList fonts = LoadResText(1307).split(u'/');
    // Eight items: the five families at indexes 0 to 4, then the three sets at 5 to 7.
    ASSERT_EQ(fonts.size(), 8);
    EXPECT_EQ(fonts.first(), u"sans-serif");
    EXPECT_EQ(fonts.at(4), u"fantasy");
    EXPECT_EQ(fonts.at(5), text(R"(Times, "Times New Roman", serif)"));
    EXPECT_EQ(fonts.at(6), u"Verdana, Helvetica, Arial, sans-serif");
    EXPECT_EQ(fonts.at(7), text(R"(Courier, "Courier New", monospace)"));

    // The font list dialog's sets: "/ "-separated, names with blanks quoted.
    const struct {
        int id;
        int count;
        const char *first;
        const char *last;
    } sets[] = {
        {1133, 5, "serif", "monospace"},
        {1134, 9, R"("Arial Black")", R"("Minion Web")"},
        {1135, 17, "Arial", R"("Lucida Console")"},
        {1136, 10, "Charcoal", "Symbol"},
    };
    for (const auto &s : sets) {
        // A set of 5 items must therefore hold exactly 4 "/ " separators.
        const QStringList items = LoadResText(s.id).split(QStringLiteral("/ "));
        EXPECT_EQ(items.size(), s.count) << s.id;
        EXPECT_EQ(items.first(), text(s.first)) << s.id;
        EXPECT_EQ(items.last(), text(s.last)) << s.id;
    }

    // The wizard's preview page: a whole page whose style element takes the sheet, an h1, a paragraph with a
    // link and headings 2 to 6.
    const QString page = LoadResText(1144);
    EXPECT_TRUE(page.contains(QStringLiteral(">\n^0\n</style>")));
    EXPECT_EQ(page.count(QStringLiteral("^0")), 1);
    for (int level = 1; level <= 6; ++level)
        EXPECT_TRUE(page.contains(QStringLiteral("<h%1>").arg(level))) << level;
    // The paragraph's first tag must be a link: nothing but text may stand between <p> and <a
    // href=.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<p>[^<]*<a href=")).match(page).hasMatch());

    // The sample links paragraph is compared whole, because its class names must match the
    // selectors the sample sheet defines.
    EXPECT_EQ(LoadResText(2401),
              text(R"(<p><span class="normallink">this is a normal link</span><br/><span class="visitedlink">this is a visited link</span><br/><span class="hoverlink">this is a hover link</span><br/></p>)"));

    // The filler text is not fixed, only its frame: a fixed opening, a fixed close, six paragraphs
    // and five joins made of a single blank between paragraphs.
    const QString main = LoadResText(2405);
    EXPECT_TRUE(main.startsWith(
        text(R"(<div id="maincontent"> <p>Lorem ipsum dolor sit amet, consetetur sadipscing elitr,)")));
    EXPECT_TRUE(main.endsWith(QStringLiteral("</p> </div>")));
    EXPECT_EQ(main.count(QStringLiteral("<p>")), 6);
    EXPECT_EQ(main.count(QStringLiteral("</p> <p>")), 5);

    // 85 property names for the type-ahead, "text-direction" among them and "direction" not.
    const QStringList names = LoadResText(1500).split(u' ');
    EXPECT_EQ(names.size(), 85);
    EXPECT_TRUE(names.contains(QStringLiteral("text-direction")));
    EXPECT_FALSE(names.contains(QStringLiteral("direction")));
    EXPECT_EQ(LoadResText(1000), u"Quenlith 3.5");
}

TEST(StringTable, AbsentIdsReportThemselvesWithoutFailing)
{
    // 1087 (the current selectors), 1104, 1412 and 1414 are deliberately not in the table.
    for (int id : {0, 20, 21, 999, 1087, 1104, 1412, 1414, 3001, -1}) {
        // ok starts true so each absent number must clear it. Numbers below, inside and above the
        // table's range must all give an empty string and make HasResText false, without failing.
        bool ok = true;
        EXPECT_EQ(LoadResText(id, &ok), QString()) << id;
        EXPECT_FALSE(ok) << id;
        EXPECT_FALSE(HasResText(id)) << id;
    }
    // A present number looked up after absent ones still sets ok, so a failed lookup leaves
    // nothing behind that changes the next one.
    bool ok = false;
    LoadResText(1054, &ok);
    EXPECT_TRUE(ok);
}

TEST(StringTable, ShippedFileParsesCleanly)
{
    LoadResText(1000); // registers the compiled-in table
    // The table's source text as stored in the Qt resource system, which the ':' prefix names.
    QFile file(QStringLiteral(":/strings/strings.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    // Parsing must give no error and exactly the numbers LoadResText knows. QMap keys come in
    // ascending order, so ResTextIds must list the same numbers in ascending order.
    const QMap<int, QString> parsed = ParseStringTable(QString::fromUtf8(file.readAll()), &error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(parsed.keys(), ResTextIds());
    for (int id : parsed.keys()) {
        // Every number lies from 1000 to 3000 inclusive, which puts 999 and 3001 of the
        // absent-number test outside the range.
        EXPECT_GE(id, 1000);
        EXPECT_LE(id, 3000);
        // No entry uses "^3".
        EXPECT_FALSE(parsed.value(id).contains(QStringLiteral("^3"))) << id;
    }
}

// ParseStringTable returns a map from number to text and sets the error text, empty when the input
// is well formed.
TEST(StringTable, ParserKeepsBlanksQuotesAndBreaks)
{
    QString error;
    const auto parsed = ParseStringTable(QStringLiteral("# note\n\n1 \" a \"b\" \"\n2 \"x\\ny\\\\z\\t\"  \r\n3 \"\"\n"),
                                         &error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(parsed.value(1), QStringLiteral(" a \"b\" "));
    EXPECT_EQ(parsed.value(2), QStringLiteral("x\ny\\z\t"));
    // An empty pair of quotes is a real entry with an empty text, not a missing one.
    EXPECT_TRUE(parsed.contains(3));
    EXPECT_EQ(parsed.value(3), QString());

    // Each malformed input must give an error that names its line, counted from 1, and the first
    // rule it breaks. A repeated number is reported at the line where it appears the second time.
    const struct {
        const char *input;
        const char *error;
    } bad[] = {
        {"x \"a\"", "line 1: expected an id"},
        {"1\"a\"", "line 1: expected a blank and an opening double quote after the id"},
        {"1 a", "line 1: expected a blank and an opening double quote after the id"},
        {"1 \"a", "line 1: expected a closing double quote at the end of the line"},
        {"1 \"a\" b", "line 1: expected a closing double quote at the end of the line"},
        {"1 \"a\\q\"", "line 1: unknown backslash sequence"},
        {"1 \"a\"\n1 \"b\"", "line 2: repeated id"},
    };
    for (const auto &b : bad) {
        // Only the error is compared; it is set by every call, and empty on success, as the first
        // call showed.
        ParseStringTable(text(b.input), &error);
        EXPECT_EQ(error, text(b.error)) << b.input;
    }
}

TEST(FormatResText, ReplacesPlaceholdersOneAfterAnother)
{
    // Placeholders are filled one after another, ^0 first, each step replacing every occurrence in
    // the text built so far. So "^0" with p0 "^1" becomes "^1", and p1 then turns it into "y". A
    // step never rescans the value it has just put in, and a caret standing before a placeholder
    // stays as it is, so "^^0" with "x" gives "^x".
    const struct {
        const char *tmpl, *p0, *p1, *p2, *p3, *expected;
    } cases[] = {
        {"^0 and ^0", "x", "", "", "", "x and x"},
        {"^0", "^1", "y", "", "", "y"},      // a placeholder brought in by p0 is filled by p1
        {"a^1b", "", "", "", "", "ab"},      // an empty value makes its placeholder vanish
        {"^3^2^1^0", "a", "b", "c", "d", "dcba"},
        {"^0", "^0", "", "", "", "^0"},      // a value is not rescanned by its own step
        {"^^0", "x", "", "", "", "^x"},
        {"^4 ^a", "x", "", "", "", "^4 ^a"}, // only ^0..^3 are placeholders
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatResText(text(c.tmpl), text(c.p0), text(c.p1), text(c.p2), text(c.p3)), text(c.expected))
            << c.tmpl;
    // Called with a single value; the other placeholders take the function's defaults, and this
    // entry does not use them.
    EXPECT_EQ(FormatResText(LoadResText(1052), QStringLiteral("a.css")),
              text(R"(Save changes to the style sheet "a.css" before closing?)"));
}

TEST(StringTable, RuleKindExplanations)
{
    // The explanations for the kinds run from 1056 to 1074 in order. Each is compared with
    // LoadResText rather than with literal text, so the test checks the mapping, not the wording.
    const struct {
        const char *kind;
        int id;
    } kinds[] = {
        {"Type", 1056},          {"Link", 1057},         {"Class", 1058},
        {"ID", 1059},            {"Descendant", 1060},   {"Group", 1061},
        {"Dynamic", 1062},       {"Generated Content", 1063},
        {"First Child", 1064},   {"Child", 1065},        {"Adjacent Sibling", 1066},
        {"Attribute", 1067},     {"Typographical", 1068}, {"Language", 1069},
        {"All Link States", 1070}, {"All Heading Levels", 1071}, {"All Basic Text", 1072},
        {"All Table", 1073},     {"All Form", 1074},
    };
    for (const auto &k : kinds)
        EXPECT_EQ(GetRuleKindExplanation(text(k.kind)), LoadResText(k.id)) << k.kind;
    // Matching is exact and case sensitive. A lowercase name, a trailing blank, an empty name and
    // a kind with no explanation all give an empty string.
    for (const char *other : {"type", "", "Type ", "Comment", "@ Media Rule"})
        EXPECT_EQ(GetRuleKindExplanation(text(other)), QString()) << other;
}

TEST(StringTable, ArrowKeysByCharacterCode)
{
    // A key arrives as a one-character string that holds its character code; all four codes from
    // 37 to 40 count.
    for (char16_t c : {char16_t(37), char16_t(38), char16_t(39), char16_t(40)})
        EXPECT_TRUE(IsArrowKey(QString(QChar(c))));
    // The two-character text %x is accepted as well.
    EXPECT_TRUE(IsArrowKey(QStringLiteral("%x")));
    // ')' is code 41 and '$' is code 36, just outside 37 to 40 on either side, so the range has no
    // slack at either end. A letter and the empty string are refused as well.
    for (const char *k : {"A", "", ")", "$"})
        EXPECT_FALSE(IsArrowKey(text(k))) << k;
}
