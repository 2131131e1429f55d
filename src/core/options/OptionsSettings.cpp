/*
 * Turns the options window's four tabs into plain values and back: syntax style, coding, browser
 * support and formatting. Each tab's Load gathers its settings through the program's accessors,
 * and its Apply writes such a value back. A stored token style that cannot be read falls back to
 * the built-in one. Browser targets are put in the tree's fixed order both ways. A formatting
 * sample is stored only when all five separators can be read out of it. The lookup tables are
 * function-local statics, built once on first use and returned by reference.
 */
#include "options/OptionsSettings.h"

#include "options/FormattingSample.h"
#include "preview/BrowserSupport.h"
#include "shell/Preferences.h"

#include <QSet>

// ---- Syntax Style -------------------------------------------------------------------------------

const std::array<TokenKind, kTokenKindCount> &TokenKinds()
{
    // Static, so the table is built once and the returned reference stays valid for the program's
    // life.
    static const std::array<TokenKind, kTokenKindCount> kinds = {{
        {"Selectors", 24},
        {"Properties", 19},
        {"Unknown Properties", 20},
        {"Values", 21},
        {"Invalid Values", 27},
        {"{ and }", 23},
        {": and ;", 17},
        {"Comments", 6},
        {"!important", 26},
        {"@media", 25},
    }};
    return kinds;
}

// A linear search over the ten captions. The comparison is exact and case-sensitive, so
// "selectors" gives -1.
int tokenKindIndex(const QString &caption)
{
    for (int i = 0; i < kTokenKindCount; ++i) {
        if (caption == QLatin1String(TokenKinds()[i].caption))
            return i;
    }
    return -1;
}

TokenStyleValues DefaultTokenStyleValues(int tokenType)
{
    TokenStyleValues values;
    readTokenStyle(GetDefaultTokenStyle(tokenType), &values);
    return values;
}

SyntaxStyleOptions LoadSyntaxStyleOptions()
{
    SyntaxStyleOptions styles;
    for (int i = 0; i < kTokenKindCount; ++i) {
        const int type = TokenKinds()[i].tokenType;
        // A stored style that readTokenStyle rejects is replaced by that kind's built-in style, so
        // every row of the result holds a usable style.
        if (!readTokenStyle(GetTokenStyle(type), &styles[i]))
            styles[i] = DefaultTokenStyleValues(type);
    }
    return styles;
}

void ApplySyntaxStyleOptions(const SyntaxStyleOptions &styles)
{
    // The stores go in the settings' own order, which differs from the chooser's at the braces and punctuation
    // and at the last two kinds.
    static constexpr int kApplyOrder[] = {24, 19, 20, 21, 27, 23, 17, 6, 25, 26};
    for (int type : kApplyOrder) {
        // The inner search maps each settings type back to its chooser row, so a style is saved
        // under the type of its own row. Each type appears once in the table, so each style is
        // saved once.
        for (int i = 0; i < kTokenKindCount; ++i) {
            if (TokenKinds()[i].tokenType == type)
                SaveTokenStyle(type, makeTokenStyle(styles[i]));
        }
    }
}

// ---- Coding -------------------------------------------------------------------------------------

const QStringList &LengthUnitChoices()
{
    static const QStringList units = {QStringLiteral("%"),  QStringLiteral("em"), QStringLiteral("px"),
                                      QStringLiteral("pt"), QStringLiteral("ex"), QStringLiteral("mm"),
                                      QStringLiteral("cm"), QStringLiteral("in")};
    return units;
}

int lengthUnitIndex(const QString &units)
{
    const qsizetype index = LengthUnitChoices().indexOf(units);
    // Case-sensitive lookup. For example, "px" gives 2, while "rem" is not in the list, so the
    // index of "em" (1) comes back.
    return int(index >= 0 ? index : LengthUnitChoices().indexOf(QStringLiteral("em")));
}

CodingOptions LoadCodingOptions()
{
    // The fields start from CodingOptions' defaults, but all three are overwritten from the
    // settings.
    CodingOptions options;
    options.typeAhead = GetTypeAhead();
    options.useShorthands = GetUseShorthands();
    options.preferredUnits = GetPreferredUnits();
    return options;
}

void ApplyCodingOptions(const CodingOptions &options)
{
    SaveTypeAhead(options.typeAhead);
    SaveUseShorthands(options.useShorthands);
    SavePreferredUnits(options.preferredUnits);
}

// ---- Browser Support ----------------------------------------------------------------------------

const QStringList &TargetTreeNodes()
{
    static const QStringList nodes = {
        QStringLiteral("CSS1"),
        QStringLiteral("CSS2"),
        QStringLiteral("CSS3 Mobile Profile"),
        QStringLiteral("Internet Explorer 4"),
        QStringLiteral("Internet Explorer 5"),
        QStringLiteral("Internet Explorer 5.5"),
        QStringLiteral("Internet Explorer 6"),
        QStringLiteral("Netscape 4"),
        QStringLiteral("Netscape 6"),
        QStringLiteral("Netscape 7"),
        QStringLiteral("Opera 3.5"),
        QStringLiteral("Opera 5"),
        QStringLiteral("Opera 7"),
        QStringLiteral("Safari 1.2"),
    };
    return nodes;
}

namespace {
QStringList inTreeOrder(const QStringList &names)
{
    // The set drops duplicates and serves only for lookups; the result's order comes from
    // TargetTreeNodes alone. For example, {"Opera 7", "CSS1", "Mozilla 1.0"} gives {"CSS1", "Opera
    // 7"}, because "Mozilla 1.0" has no node.
    const QSet<QString> wanted(names.begin(), names.end());
    QStringList result;
    for (const QString &node : TargetTreeNodes()) {
        if (wanted.contains(node))
            result << node;
    }
    return result;
}
} // namespace

QStringList LoadBrowserSupportOptions()
{
    // With nothing stored, GetTargetBrowsers gives the fifteen defaults: all fourteen tree nodes
    // come back ticked, and "Mozilla 1.0" is dropped.
    return inTreeOrder(GetTargetBrowsers());
}

void ApplyBrowserSupportOptions(const QStringList &tickedNodes)
{
    // Names without a tree node are dropped before storing, so this path never saves a name the
    // tree lacks.
    SaveTargetBrowsers(inTreeOrder(tickedNodes));
}

// ---- Formatting ---------------------------------------------------------------------------------

QString LoadFormattingOptions()
{
    return BuildFormattingSample(FormattingSeparators::fromSettings());
}

bool ApplyFormattingOptions(const QString &sample)
{
    const std::optional<FormattingSeparators> separators = ReadSeparatorsFromSample(sample);
    // Returns before any save, so a broken sample leaves all five stored separators as they were.
    if (!separators)
        return false;
    // Five separate stores. Each one is written on its own, in this order.
    SaveSelectorDeclarationSeparator(separators->selectorDeclaration);
    SaveFirstPropertySeparator(separators->firstProperty);
    SavePropertySeparator(separators->property);
    SaveLastPropertySeparator(separators->lastProperty);
    SaveStatementSeparator(separators->statement);
    return true;
}
