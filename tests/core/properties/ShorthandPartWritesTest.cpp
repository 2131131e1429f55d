// Every shorthand part an editor or the bar changes, across the forms values take in published sheets (a var() in
// each part, vendors' words, escapes, capitals, comments, every optional part of `font`): what is written into the
// shorthand reads as the property in some reading of its var()s, no component is copied or doubled, and a change
// that cannot be placed gives nothing (the editor then writes the longhand after the shorthand, or says why).

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include "model/CssValueComponents.h"
#include "model/CssValueSyntax.h"
#include "properties/BorderValue.h"
#include "properties/FontShorthand.h"
#include "model/PropertyCodes.h"
#include "properties/DeclarationValue.h"
#include "shell/CorePropertiesToolbar.h"

namespace {

QStringList componentTexts(const QString &value)
{
    QStringList out;
    const CssValueComponents components = readValueComponents(value);
    for (const CssValueComponent &c : components.items)
        out << c.range.in(value).toString();
    return out;
}

// The written value's components that are neither one of the value's nor of the text typed.
QStringList addedComponents(const QString &value, const QString &written, const QString &text)
{
    QStringList pool = componentTexts(value) + componentTexts(text);
    QStringList added;
    for (const QString &c : componentTexts(written)) {
        // (the slash before a line height and a list's commas are separators)
        if (!pool.removeOne(c) && c != QLatin1String("/") && c != QLatin1String(","))
            added << c;
    }
    return added;
}

// The components of the value that are in the written value more often than in the value and the text.
QStringList doubledComponents(const QString &value, const QString &written, const QString &text)
{
    QStringList doubled;
    const QStringList before = componentTexts(value), typed = componentTexts(text), after = componentTexts(written);
    for (const QString &c : before) {
        if (after.count(c) > before.count(c) + typed.count(c) && !doubled.contains(c))
            doubled << c;
    }
    return doubled;
}

// Returns whether a value was written, so the caller reads it back.
bool expectSound(const char *property, const QString &value, const char *part, const QString &text,
                 const std::optional<QString> &written)
{
    SCOPED_TRACE(std::string(property) + ": " + value.toStdString() + " | " + part + " -> " + text.toStdString());
    // Nothing given, or the value emptied (the declaration goes).
    if (!written || written->isEmpty())
        return false;
    EXPECT_NE(CssSyntaxData::program().fits(QString::fromLatin1(property), *written), CssFit::DoesNotFit)
        << written->toStdString();
    EXPECT_EQ(addedComponents(value, *written, text), QStringList()) << written->toStdString();
    EXPECT_EQ(doubledComponents(value, *written, text), QStringList()) << written->toStdString();
    return true;
}

} // namespace

TEST(ShorthandPartWrites, BorderAndOutlinePartsInEveryForm)
{
    const char *forms[] = {
        "1px solid red",
        "THIN Solid RED",
        "1px /* c */ solid red",
        "var(--w) solid var(--c)",
        "1px var(--rest)",
        "var(--b)",
        "calc(1px + 1px) var(--s) red",
        "-webkit-focus-ring-color auto 5px",
        "5px auto",
        "thin solid -moz-mac-focusring",
        "1px solid rgb(var(--r), 0, 0)",
        "1px s\\6f lid red",
        "1px solid red\\9",
        "inherit",
        "solid",
    };
    const struct {
        EdgePart part;
        const char *name;
        const char *text;
    } changes[] = {
        {EdgePart::Width, "width", "3px"}, {EdgePart::Style, "style", "dotted"}, {EdgePart::Color, "colour", "#0f0"},
        {EdgePart::Width, "width", "var(--x)"}, {EdgePart::Color, "colour", ""},
    };
    for (const char *form : forms) {
        for (const auto &change : changes) {
            const QString value = QString::fromUtf8(form);
            for (const auto &[kind, property] : {std::pair{EdgeKind::Border, "border"}, std::pair{EdgeKind::Outline, "outline"}}) {
                // "auto" is an outline style only.
                if (kind == EdgeKind::Border && value.contains(QLatin1String("auto")))
                    continue;
                const QString text = QString::fromUtf8(change.text);
                const std::optional<QString> written = RewriteEdgeValue(value, kind, change.part, text);
                if (!expectSound(property, value, change.name, text, written) || text.isEmpty())
                    continue;
                // Read back, the part is the text alone (one colour, never the old one beside it).
                const EdgeValue back = ReadEdgeValue(*written, kind);
                if (back.undecided)
                    continue;
                QStringList partTokens;
                for (const EdgeToken &token : back.tokens) {
                    if (token.part == change.part)
                        partTokens << token.text;
                }
                EXPECT_EQ(partTokens, QStringList{text}) << property << ": " << written->toStdString();
                // and no component the value placed is left of no part (a vendor's colour beside a new one).
                const auto ofNoPart = [](const EdgeValue &read) {
                    return std::count_if(read.tokens.begin(), read.tokens.end(),
                                         [](const EdgeToken &t) { return t.part == EdgePart::Other; });
                };
                EXPECT_LE(ofNoPart(back), ofNoPart(ReadEdgeValue(value, kind)))
                    << property << ": " << written->toStdString();
            }
        }
    }
}

TEST(ShorthandPartWrites, FontPartsInEveryForm)
{
    const char *forms[] = {
        "12px Arial",
        "italic small-caps 700 condensed 12px/1.5 \"Helvetica Neue\", Arial, sans-serif",
        "oblique 10deg 12px Arial",
        "ultra-expanded bolder larger Arial",
        "normal small-caps 700 12px/1.5 \"A\", serif",
        "normal 700 12px Arial",
        "normal normal normal normal 12px a",
        "BOLD Italic 12PX Arial",
        "bol\\64 12px Arial",
        "12px Arial\\9",
        "bold 12px / 1.5 /* c */ Arial, serif",
        "x-small/2 serif",
        "var(--f) 12px Arial",
        "bold var(--s) Arial",
        "italic 1rem/calc(1em + 4px) var(--f)",
        "var(--pico-font-size) / var(--pico-line-height) var(--pico-font-family)",
        "var(--whole)",
        "12px Small Fonts",
        "caption",
        "inherit",
    };
    const struct {
        const char *longhand, *text;
    } changes[] = {
        {"font-style", "italic"}, {"font-style", "oblique 20deg"}, {"font-style", ""},
        {"font-variant", "small-caps"}, {"font-weight", "bold"}, {"font-weight", "normal"},
        {"font-stretch", "expanded"}, {"font-size", "14px"}, {"font-size", "larger"},
        {"line-height", "2"}, {"line-height", ""}, {"font-family", "Georgia, serif"},
        {"font-family", "var(--ff)"},
    };
    for (const char *form : forms) {
        for (const auto &change : changes) {
            const QString value = QString::fromUtf8(form);
            const QString text = QString::fromUtf8(change.text);
            const std::optional<QString> written = RewriteFontPart(value, QString::fromLatin1(change.longhand), text);
            // ("normal" may stand in any keyword slot: it reads back as the first one left.)
            if (!expectSound("font", value, change.longhand, text, written) || text.isEmpty()
                || text == QLatin1String("normal"))
                continue;
            // Read back, the part is the text.
            const FontParts back = ReadFontShorthand(*written);
            if (!back.undecidedPart.isEmpty())
                continue;
            const QString partOf[][2] = {{"font-style", back.style},       {"font-variant", back.variant},
                                         {"font-weight", back.weight},     {"font-stretch", back.stretch},
                                         {"font-size", back.size},         {"line-height", back.lineHeight},
                                         {"font-family", back.family}};
            for (const auto &[longhand, got] : partOf) {
                if (longhand == QLatin1String(change.longhand))
                    EXPECT_EQ(got, text) << form << " | " << change.longhand << " -> " << written->toStdString();
            }
        }
    }
}

// The bar's boxes and toggles on the same forms, as the rule's only declaration: what they write reads as the
// property written, and a `font` they write into doubles nothing.
TEST(ShorthandPartWrites, TheBarOnEveryForm)
{
    const struct {
        const char *declaration;
        const char *shorthandValue;   // the value of the shorthand the bar may write into, or nullptr
    } rules[] = {
        {"font: 12px Arial !important", "12px Arial"},
        {"font: italic small-caps 700 condensed 12px/1.5 \"Helvetica Neue\", Arial, sans-serif",
         "italic small-caps 700 condensed 12px/1.5 \"Helvetica Neue\", Arial, sans-serif"},
        {"font: oblique 10deg 12px Arial", "oblique 10deg 12px Arial"},
        {"font: normal 700 12px Arial", "normal 700 12px Arial"},
        {"font: bol\\64 12px Arial", "bol\\64 12px Arial"},
        {"font: var(--f) 12px Arial", "var(--f) 12px Arial"},
        {"font: var(--whole)", "var(--whole)"},
        {"font: caption", "caption"},
        {"font-weight: bold\\9", nullptr},
        {"text-decoration: underl\\69 ne overline", nullptr},
        {"text-decoration: underline\\9", nullptr},
        {"text-decoration: UNDERLINE wavy red", nullptr},
        {"text-decoration: underline dotted var(--c)", nullptr},
        {"text-decoration: var(--d)", nullptr},
        // ("text-decoration: none" is left out: the bar's kept habit writes a line after the "none".)
    };
    for (const auto &rule : rules) {
        const QStringList declarations{QString::fromUtf8(rule.declaration)};
        QList<std::pair<std::string, QList<CorePropertyWrite>>> tools;
        for (const auto &[name, toggle] : {std::pair{"Bold", CoreToggle::Bold}, std::pair{"Italic", CoreToggle::Italic},
                                           std::pair{"Underline", CoreToggle::Underline},
                                           std::pair{"Strike Through", CoreToggle::LineThrough}})
            tools.append({name, CoreToggleWrites(toggle, declarations)});
        tools.append({"size 14px", CoreValueWrites(1001, QStringLiteral("14px"), declarations)});
        tools.append({"family Georgia", CoreValueWrites(1011, QStringLiteral("Georgia"), declarations)});
        for (const auto &[tool, writes] : tools) {
            for (const CorePropertyWrite &w : writes) {
                const QString name = w.name.isEmpty() ? PropertyNumberToName(w.number).toLower() : w.name;
                const QString value = splitImportant(w.value, nullptr);
                SCOPED_TRACE(std::string(rule.declaration) + " | " + tool + " -> " + name.toStdString() + ": "
                             + w.value.toStdString());
                if (value.isEmpty())
                    continue;
                EXPECT_NE(CssSyntaxData::program().fits(name, value), CssFit::DoesNotFit);
                if (rule.shorthandValue && name == QLatin1String("font")) {
                    const QString before = QString::fromUtf8(rule.shorthandValue);
                    // The one part the tool changes is its keyword, size or family.
                    const QString typed = tool == "Bold" ? QStringLiteral("bold")
                                          : tool == "Italic" ? QStringLiteral("italic")
                                          : tool == "size 14px" ? QStringLiteral("14px")
                                                                : QStringLiteral("Georgia");
                    EXPECT_EQ(addedComponents(before, value, typed), QStringList());
                    EXPECT_EQ(doubledComponents(before, value, typed), QStringList());
                }
            }
        }
    }
}
