#include "properties/ClipValue.h"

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
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (close < 0)
        return clip;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const QStringView inside = open >= 0 && open < close ? QStringView(text).mid(open + 1, close - open - 1)
                                                         : QStringView(text).left(close);
    clip.type = QString::fromLatin1(kClipRectangle);
    QString side;
    auto endSide = [&] {
        if (side.isEmpty())
            return;
        if (clip.sides.size() < 4)
            clip.sides << (side.compare(QLatin1String(kClipAuto), Qt::CaseInsensitive) == 0 ? QString() : side);
        side.clear();
    };
    for (const QChar c : inside) {
        if (c == u',') {
            clip.commas = true;
            endSide();
        } else if (isWhitespaceCode(c)) {
            endSide();
        } else {
            side += c;
        }
    }
    endSide();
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
