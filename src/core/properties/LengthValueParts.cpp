#include "properties/LengthValueParts.h"

#include <QRegularExpression>

#include "model/CssTokens.h"
#include "properties/DeclarationValue.h"

#include <algorithm>

#include "model/LengthValues.h"

QString GetPropertySign(const QString &value)
{
    if (value.contains(QLatin1Char('+')))
        return QStringLiteral("+");
    if (value.contains(QLatin1Char('-')))
        return QStringLiteral("-");
    return QString();
}

QString GetPropertyUnits(const QString &value)
{
    return GetUnitSuffix(value);
}

QString GetPropertyValue(const QString &value)
{
    QString rest = value;
    const QString sign = GetPropertySign(value);
    if (!sign.isEmpty())
        rest = rest.mid(rest.indexOf(sign) + sign.size());
    const QString units = GetPropertyUnits(value);
    if (!units.isEmpty()) {
        const qsizetype at = rest.indexOf(units);
        if (at >= 0)
            rest.truncate(at);
    }
    return rest;
}

bool IsPlainNumber(const QString &text)
{
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

QString ComposeLengthValue(const QString &sign, const QString &number, const QString &unit, bool showSign)
{
    const QString shownSign = showSign ? sign : QString();
    if (unit == QLatin1String("number"))
        return number.isEmpty() ? QString() : shownSign + number;
    if (IsLengthUnit(unit))
        return number.isEmpty() ? QString() : shownSign + number + unit;
    return unit;
}

int StartingUnitIndex(const QStringList &units, const QString &preferredUnit)
{
    for (const QString &candidate : {preferredUnit, QStringLiteral("number"), QStringLiteral("px")}) {
        if (candidate.isEmpty())
            continue;
        const qsizetype at = units.indexOf(candidate);
        if (at >= 0)
            return int(at);
    }
    return -1;
}

bool IsCompleteLengthNumber(QStringView text)
{
    return !IsUnfinishedNumber(text.toString());
}

LengthKeyAction ClassifyLengthKey(char16_t code)
{
    switch (code) {
    case 1: return LengthKeyAction::SelectAll;
    case 3: return LengthKeyAction::Copy;
    case 22: return LengthKeyAction::Paste;
    case 24: return LengthKeyAction::Cut;
    default: break;
    }
    return LengthKeyAction::Pass;
}

LengthBoxState JudgeLengthBoxText(QStringView text)
{
    if (IsSafeDeclarationValue(text))
        return LengthBoxState::Acceptable;
    // Read as the sheet's readers read it: a ";", "{" or "}" token stays one whatever is typed after it.
    for (const CssToken &token : tokenizeCss(text)) {
        if (token.is(CssTokenType::Semicolon) || token.is(CssTokenType::OpenCurly)
            || token.is(CssTokenType::CloseCurly))
            return LengthBoxState::Invalid;
    }
    return LengthBoxState::Intermediate;
}

bool IsUnfinishedNumber(const QString &text)
{
    static const QRegularExpression unfinished(QStringLiteral("^[+-]?(\\.|\\d+\\.)?$"));
    return !text.isEmpty() && unfinished.match(text).hasMatch();
}

QString TypedLengthBoxValue(const QString &typed, const QString &unit)
{
    const QString text = typed.trimmed();
    static const QRegularExpression signedNumber(QStringLiteral("^([+-])(\\d*\\.?\\d+)$"));
    const QRegularExpressionMatch parts = signedNumber.match(text);
    if (parts.hasMatch()) {
        const QString number = parts.captured(2);
        const bool bare = unit.isEmpty() || unit == QLatin1String("number");
        return parts.captured(1) + number + (bare ? QString() : unit);
    }
    return text;
}

QString WholeNumberRefusal(const QString &property, const QString &number)
{
    static const QStringList wholeNumbers = {QStringLiteral("z-index"), QStringLiteral("orphans"),
                                             QStringLiteral("widows"), QStringLiteral("column-count"),
                                             QStringLiteral("order"), QStringLiteral("counter-increment"),
                                             QStringLiteral("counter-reset"), QStringLiteral("counter-set")};
    if (!wholeNumbers.contains(property.toLower()))
        return QString();
    // An integer is digits alone: "2.", "2.5" and "2.0" are no integers to a browser.
    if (!number.contains(u'.'))
        return QString();
    return QStringLiteral("%1 takes a whole number: %2 was not written.").arg(property, number);
}
