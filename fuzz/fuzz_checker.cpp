// Feeds arbitrary property names and values to the value checker through both of its entry points. Every call
// must end and give the same answer when asked again; a value of only whitespace is valid for any property;
// the name's letter case and the whitespace around it change nothing; the two entry points, which differ
// only in where a font-family list is split, agree on every other property; and a valid value is also a valid
// beginning of a value (the colouring's question for a value that goes on past its line).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"
#include "model/ValueLists.h"

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Names with rules or lists of their own, so the fuzzer reaches them without having to spell them.
const char *const kNames[] = {
    "color", "background", "background-position", "background-color", "margin", "padding", "font", "font-family",
    "font-size", "line-height", "z-index", "text-decoration", "border", "border-top-width", "border-spacing",
    "outline", "outline-color", "clip", "list-style", "cursor", "counter-reset", "text-shadow", "max-height",
    "widows", "white-space", "content", "quotes", "width", "", "no-such-property",
    // Syntaxes of current CSS with every combinator, multiplier and basic type among them.
    "grid-template-columns", "grid-template-areas", "transition", "box-shadow", "transform", "display",
    "background-image", "animation", "font-variant", "src", "unicode-range", "aspect-ratio", "--custom",
    "-webkit-box-flex", "filter", "mask", "inset", "color-scheme",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool listsReady = [] {
#ifdef QUENLITH_SOURCE_DATA
        // The fuzz build has no data folder beside its programs: the syntaxes are read from the source tree.
        CssSyntaxData::setProgramFile(QStringLiteral(QUENLITH_SOURCE_DATA "/Syntax/css-syntax.txt"));
#endif
        InitValueLists();
        return true;
    }();
    (void)listsReady;
    if (size < 1)
        return 0;
    // The first byte picks a known name, or (past the table) says that the name is the text up to the first
    // line feed; the rest is the value.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    constexpr size_t known = sizeof(kNames) / sizeof(kNames[0]);
    QString name;
    QString value = text;
    if (data[0] < known) {
        name = QString::fromLatin1(kNames[data[0]]);
    } else {
        const qsizetype feed = text.indexOf(u'\n');
        name = feed < 0 ? text : text.left(feed);
        value = feed < 0 ? QString() : text.mid(feed + 1);
    }

    const bool editors = IsValidPropertyValue(name, value);
    const bool lexer = ValidPropertyValueForLexer(name, value);
    check(IsValidPropertyValue(name, value) == editors);
    check(ValidPropertyValueForLexer(name, value) == lexer);
    if (name.trimmed().toLower() != QLatin1String("font-family"))
        check(editors == lexer);
    if (editors)
        check(ValueChecker::forEditors().ValidPropertyValueStart(name, value));

    // Only ASCII letters are raised, so the lower-cased name is the same as the original's.
    QString shouted = name;
    for (QChar &c : shouted) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    check(IsValidPropertyValue(QStringLiteral(" \t") + shouted + QStringLiteral("\n "), value) == editors);

    QString blanks = value;
    for (QChar &c : blanks)
        c = u' ';
    check(IsValidPropertyValue(name, blanks));
    check(ValidPropertyValueForLexer(name, blanks));

    // The rule procedures on their own, with the value as the entry point would hand it over.
    const QString lowered = value.trimmed().toLower();
    IsValidTextDecorationValue(name, lowered);
    IsValidFontFamilyValue(name, lowered);
    IsValidBackgroundPositionValue(QStringLiteral("background-position"), lowered);
    IsValidEdgeValue(QStringLiteral("border"), lowered);
    IsValidEdgeValue(QStringLiteral("outline"), lowered);
    IsValidFontValue(name, lowered);
    IsValidFontStyleValue(lowered);
    return 0;
}
