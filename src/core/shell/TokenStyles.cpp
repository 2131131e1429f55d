/*
 * Keeps the source editor's look for each token type in the settings store, under "TextEditing"
 * and keyed by the type's number, with a built-in table used when nothing usable is stored. A
 * stored style is one text of four items joined by "/"; GetTokenStyle splits it back and falls
 * back to the default when it does not give exactly four items. SaveTokenStyle writes the text and
 * then calls the single installed change handler, so installing another one replaces it.
 * readTokenStyle and makeTokenStyle convert between the item texts and numbers.
 */
#include "shell/TokenStyles.h"

#include "shell/SettingsStore.h"

#include <limits>

namespace {
const QString kSection = QStringLiteral("TextEditing");

// A function-local static, so the handler exists on first use whatever order static objects start
// in; it stays empty until setTokenStylesChangedHandler installs one.
std::function<void()> &changedHandler()
{
    static std::function<void()> handler;
    return handler;
}

struct DefaultStyle {
    int type;
    int textColor, backgroundColor, italic, bold;
};

// Each row holds the type, then its four items in TokenStyle order; a type with no row has no
// default.
constexpr DefaultStyle kDefaults[] = {
    {2, 0, -1, 0, 1},
    {6, 12632256, -1, 0, 1},  // comment: silver
    {17, 0, -1, 0, 1},        // ":" and ";" inside a rule
    {19, 10389861, -1, 0, 0}, // property: grey-blue
    {20, 0, 255, 1, 0},       // unrecognised property: black italic on red
    {21, 13743222, -1, 0, 1}, // value: pale blue
    {23, 255, -1, 0, 1},      // brace: red
    {24, 11033472, -1, 0, 1}, // selector: purple-grey
    {25, 11033472, -1, 0, 1}, // @media
    {26, 65280, -1, 0, 1},    // !important: green
    {27, 0, 255, 1, 0},       // invalid value: black italic on red
    {28, 4227327, -1, 0, 0},  // hack chunk: orange
    {32, 0, -1, 0, 1},
};
} // namespace

const QStringList &tokenStyleKeys()
{
    static const QStringList keys = {QStringLiteral("textcolor"), QStringLiteral("backgroundcolor"),
                                     QStringLiteral("italic"), QStringLiteral("bold")};
    return keys;
}

QString tokenStyleKey(int tokenType)
{
    return NumberWithLeadingBlank(tokenType);
}

TokenStyle GetDefaultTokenStyle(int tokenType)
{
    // The first row with a matching type wins.
    for (const DefaultStyle &d : kDefaults) {
        if (d.type == tokenType)
            return {NumberWithLeadingBlank(d.textColor), NumberWithLeadingBlank(d.backgroundColor),
                    NumberWithLeadingBlank(d.italic), NumberWithLeadingBlank(d.bold)};
    }
    return {};
}

TokenStyle GetTokenStyle(int tokenType)
{
    const QString stored = GetSetting(kSection, tokenStyleKey(tokenType), QString());
    if (stored.isEmpty())
        return GetDefaultTokenStyle(tokenType);
    // Empty pieces are dropped, so " 255//-1/ 0" counts as three items and falls back to the default.
    const TokenStyle items = stored.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (items.size() != 4)
        return GetDefaultTokenStyle(tokenType);
    return items;
}

void SaveTokenStyle(int tokenType, const TokenStyle &style)
{
    SaveSetting(kSection, tokenStyleKey(tokenType), style.join(QLatin1Char('/')));
    // The handler is optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (changedHandler())
        changedHandler()();
}

void setTokenStylesChangedHandler(std::function<void()> handler)
{
    changedHandler() = std::move(handler);
}

bool readTokenStyle(const TokenStyle &style, TokenStyleValues *values)
{
    // A three-item list answers false and leaves `values` untouched.
    if (style.size() != 4)
        return false;
    values->textColor = LeadingNumber(style[0]);
    values->backgroundColor = LeadingNumber(style[1]);
    // Any non-zero leading number counts as set, so " 2" reads as italic and makeTokenStyle writes
    // it back as " 1".
    values->italic = LeadingNumber(style[2]) != 0;
    values->bold = LeadingNumber(style[3]) != 0;
    return true;
}

TokenStyle makeTokenStyle(const TokenStyleValues &values)
{
    return {NumberWithLeadingBlank(values.textColor), NumberWithLeadingBlank(values.backgroundColor),
            NumberWithLeadingBlank(values.italic ? 1 : 0), NumberWithLeadingBlank(values.bold ? 1 : 0)};
}
