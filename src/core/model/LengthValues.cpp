#include "model/LengthValues.h"

#include "model/TextUtils.h"

namespace {

// Blanks, an optional sign, digits with at most one point (at least one digit), blanks.
bool isPlainNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    return digit && i == n;
}

// IsLengthUnit for the two characters that end a length, without building a text or a matcher.
bool isUnitEnding(QStringView two)
{
    const QLatin1StringView units(kLengthUnitText);
    for (qsizetype i = 0; i + 1 < units.size(); ++i) {
        if (units[i] == two[0] && units[i + 1] == two[1])
            return true;
    }
    return false;
}

bool isLength(QStringView text, bool allowMinus)
{
    if (text == u"0")
        return true;
    if (text.size() < 2)
        return false;
    if (!allowMinus && text.startsWith(u'-'))
        return false;
    QStringView rest(text);
    if (rest.front() == u'+' || rest.front() == u'-')
        rest = rest.mid(1);
    if (rest.size() < 2)
        return false;
    if (rest.back() == u'%') {
        rest.chop(1);
    } else {
        if (!isUnitEnding(rest.right(2)))
            return false;
        rest.chop(2);
    }
    return isPlainNumber(rest);
}

} // namespace

bool IsLengthUnit(const QString &text)
{
    return QLatin1String(kLengthUnitText).contains(text);
}

QString GetUnitSuffix(const QString &value)
{
    if (value.contains(u'%'))
        return QStringLiteral("%");
    QStringView trimmed(value);
    while (!trimmed.isEmpty() && trimmed.back() == u' ')
        trimmed.chop(1);
    const QString ending = trimmed.right(2).toString();
    return IsLengthUnit(ending) ? ending : QString();
}

bool IsLengthValue(const QString &text)
{
    return isLength(text, true);
}

bool IsLengthValue(QStringView text)
{
    return isLength(text, true);
}

bool IsUnsignedLengthValue(const QString &text)
{
    return isLength(text, false);
}

bool IsUnsignedLengthValue(QStringView text)
{
    return isLength(text, false);
}

bool IsURLValue(const QString &text)
{
    return IsURLValue(QStringView(text));
}

bool IsURLValue(QStringView text)
{
    return text.startsWith(QLatin1String("url("), Qt::CaseInsensitive)
        || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
}

bool IsClipValue(const QString &text)
{
    if (text.compare(QLatin1String("inherit"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return true;
    if (!text.contains(u')') || !text.startsWith(QLatin1String("rect(")))
        return false;
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0)
        return false;
    return SplitToCollection(text.mid(open + 1, close - open - 1), QStringLiteral(" ")).size() == 4;
}
