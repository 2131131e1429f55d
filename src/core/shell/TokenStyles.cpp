#include "shell/TokenStyles.h"

#include "shell/SettingsStore.h"

#include <limits>

namespace {
const QString kSection = QStringLiteral("TextEditing");

std::function<void()> &changedHandler()
{
    static std::function<void()> handler;
    return handler;
}

QString numberWithLeadingBlank(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// The leading number of a text, as the stored styles are read: optional blanks, an optional sign, digits;
// whatever follows is ignored, and a text without digits reads as 0.
int leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max(); // no wrap-around into an unrelated colour
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

struct DefaultStyle {
    int type;
    int textColor, backgroundColor, italic, bold;
};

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
    return numberWithLeadingBlank(tokenType);
}

TokenStyle GetDefaultTokenStyle(int tokenType)
{
    for (const DefaultStyle &d : kDefaults) {
        if (d.type == tokenType)
            return {numberWithLeadingBlank(d.textColor), numberWithLeadingBlank(d.backgroundColor),
                    numberWithLeadingBlank(d.italic), numberWithLeadingBlank(d.bold)};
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
    if (changedHandler())
        changedHandler()();
}

void setTokenStylesChangedHandler(std::function<void()> handler)
{
    changedHandler() = std::move(handler);
}

bool readTokenStyle(const TokenStyle &style, TokenStyleValues *values)
{
    if (style.size() != 4)
        return false;
    values->textColor = leadingNumber(style[0]);
    values->backgroundColor = leadingNumber(style[1]);
    values->italic = leadingNumber(style[2]) != 0;
    values->bold = leadingNumber(style[3]) != 0;
    return true;
}

TokenStyle makeTokenStyle(const TokenStyleValues &values)
{
    return {numberWithLeadingBlank(values.textColor), numberWithLeadingBlank(values.backgroundColor),
            numberWithLeadingBlank(values.italic ? 1 : 0), numberWithLeadingBlank(values.bold ? 1 : 0)};
}
