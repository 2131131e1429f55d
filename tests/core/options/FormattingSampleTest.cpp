/*
 * Tests the sample rule shown for formatting options. BuildFormattingSample writes a fixed
 * two-declaration rule with five separators between its parts, and ReadSeparatorsFromSample takes
 * those separators back out of a sample the user edited. KeepsFormattingSample decides whether an
 * edit only changed whitespace where the loaded sample had some. SampleKeyPasses filters keys so
 * that whitespace only goes in next to whitespace. Building a sample and then reading it must give
 * back the same separators.
 */
#include "core/shell/ShellTestSupport.h"

#include "options/FormattingSample.h"

namespace {

// The rule that the default separators build; the offsets in the key-filter test are counted in
// this text.
const QString kDefaultSample = QStringLiteral("body {font-weight: bold;\ntext-decoration: underline;}\n\n");

// Fills the separators in their order in the rule: before "{", after "{", between the two
// declarations, before "}", and after "}".
FormattingSeparators separators(const char *selectorDeclaration, const char *firstProperty, const char *property,
                                const char *lastProperty, const char *statement)
{
    FormattingSeparators s;
    s.selectorDeclaration = QString::fromLatin1(selectorDeclaration);
    s.firstProperty = QString::fromLatin1(firstProperty);
    s.property = QString::fromLatin1(property);
    s.lastProperty = QString::fromLatin1(lastProperty);
    s.statement = QString::fromLatin1(statement);
    return s;
}

void expectSeparators(const std::optional<FormattingSeparators> &read, const FormattingSeparators &expected,
                      const QString &sample)
{
    // Stops the helper when nothing was read, so the field checks below never dereference an empty
    // optional; each message carries the sample, to show which case failed.
    ASSERT_TRUE(read.has_value()) << sample.toStdString();
    EXPECT_EQ(read->selectorDeclaration, expected.selectorDeclaration) << sample.toStdString();
    EXPECT_EQ(read->firstProperty, expected.firstProperty) << sample.toStdString();
    EXPECT_EQ(read->property, expected.property) << sample.toStdString();
    EXPECT_EQ(read->lastProperty, expected.lastProperty) << sample.toStdString();
    EXPECT_EQ(read->statement, expected.statement) << sample.toStdString();
}

} // namespace

TEST(FormattingSample, TheDefaultSeparatorsGiveTheTwoLineRule)
{
    // Traced through the second call: "body" + "\t" + "{" + " " + "font-weight: bold;" + "\n  " +
    // "text-decoration: underline;" + "\n" + "}" + "\r\n" gives its expected text. So the default
    // separators here must be " ", "", "\n", "" and "\n\n".
    EXPECT_EQ(BuildFormattingSample(FormattingSeparators()), kDefaultSample);
    EXPECT_EQ(BuildFormattingSample(separators("\t", " ", "\n  ", "\n", "\r\n")),
              QStringLiteral("body\t{ font-weight: bold;\n  text-decoration: underline;\n}\r\n"));
}

TEST(FormattingSample, EverySeparatorOfWhitespaceReadsBackAsBuilt)
{
    // All-empty and all-form-feed separators are included, so reading must cope with no whitespace
    // at all and with whitespace other than blanks and line breaks.
    const FormattingSeparators cases[] = {
        FormattingSeparators(),
        separators("", "", "", "", ""),
        separators("\t", "\n\t", "\n\t", "\n", "\n\n\n"),
        separators(" \r\n", "  ", "\r\n", " ", "\r\n\r\n"),
        separators("\f", "\f", "\f", "\f", "\f"),
    };
    for (const FormattingSeparators &c : cases) {
        const QString sample = BuildFormattingSample(c);
        expectSeparators(ReadSeparatorsFromSample(sample), c, sample);
    }
}

TEST(FormattingSample, EditedSamplesGiveTheirRuns)
{
    // Each case is one edit of the default sample. Only whitespace between the rule's parts is
    // read, and the blank after a colon is no separator.
    const struct {
        const char *sample;
        FormattingSeparators expected;
    } cases[] = {
        // The blank before "{" deleted.
        {"body{font-weight: bold;\ntext-decoration: underline;}\n\n", separators("", "", "\n", "", "\n\n")},
        // The second line joined to the first.
        {"body {font-weight: bold;text-decoration: underline;}\n\n", separators(" ", "", "", "", "\n\n")},
        // Two Enters at the start of the second line.
        {"body {font-weight: bold;\n\n\ntext-decoration: underline;}\n\n", separators(" ", "", "\n\n\n", "", "\n\n")},
        // The last line break deleted, and blanks around the property's inner blank do not count.
        {"body   {font-weight:  bold;\ntext-decoration: underline;}\n", separators("   ", "", "\n", "", "\n")},
        // Nothing after "}".
        {"body {font-weight: bold; text-decoration: underline; }", separators(" ", "", " ", " ", "")},
    };
    for (const auto &c : cases)
        expectSeparators(ReadSeparatorsFromSample(QString::fromLatin1(c.sample)), c.expected,
                         QString::fromLatin1(c.sample));
}

TEST(FormattingSample, ASampleThatLostItsShapeReadsAsNothing)
{
    // Each sample has lost a part the reader needs: all text, the "{", the selector before it, the
    // second declaration, the closing "}", or the order of the braces.
    for (const char *broken : {"", "   \n", "body font-weight: bold; text-decoration: underline;}",
                               " \n{font-weight: bold;\ntext-decoration: underline;}", "body {font-weight: bold}",
                               "body {font-weight: bold;\ntext-decoration: underline;", "}body {x;"}) {
        EXPECT_FALSE(ReadSeparatorsFromSample(QString::fromLatin1(broken)).has_value()) << broken;
    }
}

TEST(FormattingSample, OnlyWhitespaceChangesWhereThereWasSomeKeepTheSample)
{
    // An edit is compared with the loaded sample. A run of whitespace may grow, shrink or vanish
    // where the loaded sample had one, but a blank where it had none, or any change to the other
    // text, is refused.
    const struct {
        const char *edited;
        bool keeps;
    } cases[] = {
        {"body {font-weight: bold;\ntext-decoration: underline;}\n\n", true},
        {"body  \t{font-weight: bold;\ntext-decoration: underline;}\n\n", true},   // longer separator
        {"body{font-weight: bold;\ntext-decoration: underline;}\n\n", true},       // blank removed
        {"body {font-weight:bold;text-decoration:underline;}", true},              // every gap closed
        {"body {font-weight: bold;\n\n\ntext-decoration: underline;}\n\n\n", true}, // more line breaks
        {"body { font-weight: bold;\ntext-decoration: underline;}\n\n", false},    // blank after an empty "{" gap
        {"body {font-weight: bold;\ntext-decoration: underline; }\n\n", false},    // blank before an empty "}" gap
        {" body {font-weight: bold;\ntext-decoration: underline;}\n\n", false},    // in front of "body"
        {"bo dy {font-weight: bold;\ntext-decoration: underline;}\n\n", false},    // a word cut in two
        {"body {font-weight: bold;\ntext-decoration: underline;}\n\nx", false},    // a character added
        {"body {font-weight: bold\ntext-decoration: underline;}\n\n", false},      // ";" removed
        {"body {font-weight: bold;\ntext-decoration: underline;\n\n", false},      // "}" removed
        {"body {text-decoration: underline;\nfont-weight: bold;}\n\n", false},     // lines swapped
        {"body {font-weight: bold;\ntext-decoration: underline;}}\n\n", false},    // "}" doubled
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeepsFormattingSample(kDefaultSample, QString::fromLatin1(c.edited)), c.keeps) << c.edited;
    // A gap closed earlier may open again (an undo, a paste of blanks), as long as the loaded sample had one there.
    EXPECT_TRUE(KeepsFormattingSample(QStringLiteral("body {font-weight: bold;}\n"),
                                      QStringLiteral("body\t\t{font-weight:\nbold;}\n")));
}

TEST(FormattingSample, TheKeyFilterLetsWhitespaceInOnlyAfterWhitespace)
{
    // Offsets into the default sample.
    const qsizetype blankBeforeBrace = 4;                            // "body| {"
    const qsizetype afterBlank = 5;                                  // "body |{"
    const qsizetype afterBrace = 6;                                  // "{|font"
    // The caret right after the first line break, found by searching for the second declaration's
    // name.
    const qsizetype secondLine = kDefaultSample.indexOf(u"text");    // "\n|text"
    const qsizetype endOfFirstLine = secondLine - 1;                 // "bold;|\n"
    const qsizetype beforeClose = kDefaultSample.indexOf(u'}');      // "underline;|}"
    // The caret after the last character, one past the final line break.
    const qsizetype end = kDefaultSample.size();
    // Each case places the caret at start; end is the other end of a selection, and 0 where there
    // is none.
    const struct {
        const char *what;
        SampleKey key;
        qsizetype start;
        qsizetype end;
        bool passes;
    } cases[] = {
        {"every key at the very start", SampleKey::Space, 0, 0, false},
        {"even an arrow at the very start", SampleKey::Arrow, 0, 0, false},
        {"Enter after the blank", SampleKey::Enter, afterBlank, 0, true},
        {"Space after the blank", SampleKey::Space, afterBlank, 0, true},
        {"Tab after the blank", SampleKey::Tab, afterBlank, 0, true},
        {"Backspace after the blank", SampleKey::Backspace, afterBlank, 0, true},
        {"Delete in front of the blank", SampleKey::Delete, blankBeforeBrace, 0, true},
        {"Delete in front of the brace", SampleKey::Delete, afterBlank, 0, false},
        {"Enter right after the brace", SampleKey::Enter, afterBrace, 0, false},
        {"Backspace right after the brace", SampleKey::Backspace, afterBrace, 0, false},
        {"Delete in front of font-weight", SampleKey::Delete, afterBrace, 0, false},
        {"Enter at the start of a line", SampleKey::Enter, secondLine, 0, true},
        {"Backspace at the start of a line", SampleKey::Backspace, secondLine, 0, true},
        {"Delete at the end of a line", SampleKey::Delete, endOfFirstLine, 0, true},
        {"Space before the closing brace", SampleKey::Space, beforeClose, 0, false},
        {"Space at the very end", SampleKey::Space, end, 0, true},
        {"Delete at the very end", SampleKey::Delete, end, 0, true},
        {"an arrow anywhere else", SampleKey::Arrow, afterBrace, 0, true},
        {"a letter after whitespace", SampleKey::Other, afterBlank, 0, false},
        // A selection is judged by its start only.
        {"a selection that starts after the blank", SampleKey::Space, afterBlank, afterBrace + 3, true},
        {"a selection that starts after the brace", SampleKey::Space, afterBrace, afterBlank, false},
        {"a selection from the very start", SampleKey::Space, 0, 3, true},
    };
    // In these cases, typed whitespace and Backspace need whitespace just before the caret, and
    // Delete needs whitespace or the end of the text just after it. At offset 0 a bare caret
    // refuses every key, arrows included, while a selection from 0 to 3 passes; a letter never
    // passes.
    for (const auto &c : cases)
        EXPECT_EQ(SampleKeyPasses(c.key, kDefaultSample, c.start, c.end), c.passes) << c.what;
}
