#include "properties/ClipValue.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/TextUtils.h"
#include "properties/DeclarationValue.h"

ClipValue ReadClipValue(const QString &value)
{
    ClipValue clip;
    const QString text = splitImportant(value, &clip.important);
    const QString lower = text.toLower();
    if (lower == QLatin1String(kClipInherit) || lower == QLatin1String(kClipAuto)) {
        clip.type = lower;
        return clip;
    }
    // The sides are the parts between the first bracket and the one that closes it (a calc() side whole).
    // Without a "(" what stands before the first ")" is the sides.
    qsizetype open = -1;
    qsizetype close = -1;
    for (const CssToken &token : tokenizeCss(text)) {
        if (token.is(CssTokenType::Function) || token.is(CssTokenType::OpenParen)) {
            open = token.end - 1;
            close = matchingBracket(text, open);
            break;
        }
        if (token.is(CssTokenType::CloseParen)) {
            close = token.start;
            break;
        }
    }
    if (close < 0)
        return clip;
    clip.type = QString::fromLatin1(kClipRectangle);
    for (const QString &side : splitValuePartsText(QStringView(text).sliced(open + 1, close - open - 1))) {
        if (side == QLatin1String(",")) {
            clip.commas = true;
            continue;
        }
        if (clip.sides.size() < 4)
            clip.sides << (side.compare(QLatin1String(kClipAuto), Qt::CaseInsensitive) == 0 ? QString() : side);
    }
    return clip;
}

QString ClipValueText(const QString &type, const ClipSides &sides, bool commas)
{
    if (type == QLatin1String(kClipInherit) || type == QLatin1String(kClipAuto))
        return type;
    QStringList parts{sides.top, sides.right, sides.bottom, sides.left};
    bool any = false;
    for (QString &part : parts) {
        part = part.trimmed();
        any = any || !part.isEmpty();
        if (part.isEmpty())
            part = QString::fromLatin1(kClipAuto);
    }
    if (!any)
        return QString();
    return QStringLiteral("rect(") + parts.join(commas ? QStringLiteral(", ") : QStringLiteral(" "))
           + QLatin1Char(')');
}

ClipEnabling ClipSidesToEnable(const QString &type, const ClipSides &sides)
{
    ClipEnabling enabling;
    if (type != QLatin1String(kClipRectangle))
        return enabling;
    enabling.anyEnabled = true;
    enabling.enable[0] = true;
    enabling.enable[1] = !sides.top.isEmpty();
    enabling.enable[2] = !sides.right.isEmpty();
    enabling.enable[3] = !sides.bottom.isEmpty();
    return enabling;
}
