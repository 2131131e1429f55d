// The eight-at-a-step searches that the scanner, the splitter and the formatter pass over plain text with: a
// character sought must be found wherever it stands against the eight-character steps (first, last, in the
// tail), and a code of 0x8000 or more (Korean, the fullwidth forms, half of a surrogate pair) reads as negative
// to the processor's compares, which must not make it a capital, a name's end or a character sought.
#include <gtest/gtest.h>

#include "model/CharSearch.h"
#include "model/CssTokens.h"

#include <QString>

namespace {

const char16_t *units(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// Every length from empty to past three steps, every place the character can stand.
TEST(CharSearch, FindsTheFirstSoughtCharacterWhereverItStands)
{
    for (int length = 0; length <= 27; ++length) {
        for (int at = 0; at <= length; ++at) {
            QString text(length, u'a');
            // Codes near the sought ones and far above ASCII, none of them sought.
            for (int i = 0; i < length; ++i)
                text[i] = QChar(i % 3 == 0 ? char16_t(0xFF1B) : i % 3 == 1 ? char16_t(u';' + 0x100) : char16_t(u':'));
            if (at < length)
                text[at] = u';';
            SCOPED_TRACE(testing::Message() << "length " << length << ", ';' at " << at);
            EXPECT_EQ((CharSearch::findFirstOf<u';', u'{'>(units(text), 0, length)), at);
            // From just after it, nothing more is found; from a later start the search begins there.
            if (at < length)
                EXPECT_EQ((CharSearch::findFirstOf<u';', u'{'>(units(text), at + 1, length)), length);
            // The end given is the end searched, whatever lies beyond it.
            EXPECT_EQ((CharSearch::findFirstOf<u';', u'{'>(units(text), 0, std::min(at, length))), std::min(at, length));
        }
    }
}

TEST(CharSearch, LowersAsciiCapitalsAndRefusesEveryOtherCodeAboveAscii)
{
    struct Case {
        const char16_t *text;
        const char16_t *lowered;   // null: not ASCII, left to the full tables
    };
    const Case cases[] = {
        {u"", u""},
        {u"COLOR", u"color"},
        {u"Font-Family: @[`{Az]", u"font-family: @[`{az]"},
        {u"BACKGROUND-COLOR:RED!IMPORTANT", u"background-color:red!important"},
        {u"ABCDEFG\u00C4", nullptr},          // the non-ASCII letter last in the first step
        {u"ABCDEFGH\u00C4", nullptr},         // first in the tail
        {u"ABCDEFGHIJKLMNOP\uAC00Q", nullptr},  // 0xAC00 reads as negative
        {u"\uFF21BCDEFGHIJ", nullptr},
        {u"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F", u"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        QString out(text.size(), u'?');
        const bool ascii = CharSearch::lowerAscii(units(text), reinterpret_cast<char16_t *>(out.data()), text.size());
        EXPECT_EQ(ascii, c.lowered != nullptr);
        if (ascii)
            EXPECT_EQ(out, QString::fromUtf16(c.lowered));
    }
}

// Names are read eight characters at a step too: a name of Korean, fullwidth or surrogate-pair characters is
// one name, and a sought character after it still ends it.
TEST(CharSearch, NamesBeyondAsciiAreReadWholeAtEveryLength)
{
    const char16_t *letters[] = {u"\uAC00", u"\uFF21", u"\u00E9", u"\U0001F600", u"-", u"_", u"9"};
    for (const char16_t *letter : letters) {
        for (int count = 1; count <= 20; ++count) {
            QString name = QStringLiteral("a");
            for (int i = 0; i < count; ++i)
                name += QString::fromUtf16(letter);
            const QString text = name + QStringLiteral(";x");
            SCOPED_TRACE(text.toStdString());
            const std::vector<CssToken> tokens = tokenizeCss(text);
            ASSERT_GE(tokens.size(), 2u);
            EXPECT_EQ(tokens[0].type, CssTokenType::Ident);
            EXPECT_EQ(tokens[0].end, name.size());
            EXPECT_EQ(tokens[1].type, CssTokenType::Semicolon);
        }
    }
}

} // namespace
