// A text read again after another program changed it: the changes found between the two texts take a place
// through to where the same text stands in the new one, or lose it when the text around it changed.
#include "DeclarationTestSupport.h"

#include "document/HeldStatement.h"
#include "document/TextDiff.h"

namespace {

// Where the place marked "|" in `before` is after following the changes to `after`; -1 when it was lost.
qsizetype followed(const QString &before, qsizetype place, const QString &after)
{
    HeldStatement held;
    held.hold(place, place);
    for (const TextChange &change : textChangesBetween(before, after))
        held.followEdit(change.from, change.removed, change.added);
    return held.isLost() ? -1 : held.start();
}

QString applied(const QString &before, const std::vector<TextChange> &changes, const QString &after)
{
    // Each change as an edit made after the ones before it: the characters come from `after` at the same place.
    QString text = before;
    for (const TextChange &change : changes)
        text.replace(change.from, change.removed, after.mid(change.from, change.added));
    return text;
}

TEST(TextDiff, APlaceLandsOnTheSameTextOrIsLostWithIt)
{
    const struct {
        const char *what;
        const char *before;   // "|" marks the place
        const char *after;    // "|" where it should land; none: lost
    } cases[] = {
        {"a line put in before it", ".a {}\n.b { |top: 0 }\n", "/* x */\n.a {}\n.b { |top: 0 }\n"},
        {"lines changed before and after it", ".a { color: red; }\n.b {\n  |top: 0;\n}\n.c {}\n",
         ".a { color: green; }\n/* new */\n.b {\n  |top: 0;\n}\n.d {}\n"},
        {"its own line changed after it", ".b { |top: 0 }\n", ".b { |top: 0; left: 1px }\n"},
        {"its own line changed before it", ".b { |top: 0 }\n", ".bb { |top: 0 }\n"},
        {"lines taken out before it", "/* 1 */\n/* 2 */\n.b { |x: y }\n", ".b { |x: y }\n"},
        {"the same text", ".a { |x: y }", ".a { |x: y }"},
        {"a text without a final line break", ".a {}\n.b { |x: y }", ".z {}\n.a {}\n.b { |x: y }"},
        {"CR LF lines", ".a {}\r\n.b { |x: y }\r\n", "/* x */\r\n.a {}\r\n.b { |x: y }\r\n"},
        {"the text around it rewritten", ".b { co|lor: red }\n", ".b { margin: 0 }\n"},
        {"its line taken out", ".a {}\n.b { |x: y }\n.c {}\n", ".a {}\n.c {}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Marked before = marked(QString::fromUtf8(c.before));
        const QString afterMarked = QString::fromUtf8(c.after);
        const Marked after = marked(afterMarked);
        const qsizetype expected = afterMarked.contains(u'|') ? after.caret : -1;
        EXPECT_EQ(followed(before.text, before.caret, after.text), expected);
        EXPECT_EQ(applied(before.text, textChangesBetween(before.text, after.text), after.text), after.text);
    }
}

TEST(TextDiff, ATextChangedAtTooManyPlacesIsOneChangeFromItsFirstDifferenceToItsLast)
{
    QString before, after;
    for (int i = 0; i < 3000; ++i) {
        before += QStringLiteral(".r%1 { top: %1px }\n").arg(i);
        after += QStringLiteral(".r%1 { top: %2px }\n").arg(i).arg(i % 2 == 0 ? i : i + 1);
    }
    const std::vector<TextChange> changes = textChangesBetween(before, after);
    ASSERT_EQ(changes.size(), size_t(1));
    EXPECT_EQ(applied(before, changes, after), after);
    EXPECT_TRUE(textChangesBetween(before, before).empty());
}

} // namespace
