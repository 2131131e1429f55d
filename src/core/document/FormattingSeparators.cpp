#include "document/FormattingSeparators.h"

#include "model/TextUtils.h"
#include "shell/Preferences.h"
#include "shell/TextFiles.h"

#include <algorithm>

FormattingSeparators FormattingSeparators::fromSettings()
{
    FormattingSeparators s;
    s.statement = GetStatementSeparator();
    s.property = GetPropertySeparator();
    s.selectorDeclaration = GetSelectorDeclarationSeparator();
    s.firstProperty = GetFirstPropertySeparator();
    s.lastProperty = GetLastPropertySeparator();
    return s;
}

FormattingSeparators FormattingSeparators::withLineBreak(const QString &lineBreak) const
{
    FormattingSeparators s;
    s.statement = toLineBreakStyle(statement, lineBreak);
    s.property = toLineBreakStyle(property, lineBreak);
    s.selectorDeclaration = toLineBreakStyle(selectorDeclaration, lineBreak);
    s.firstProperty = toLineBreakStyle(firstProperty, lineBreak);
    s.lastProperty = toLineBreakStyle(lastProperty, lineBreak);
    return s;
}

QString toLineBreakStyle(const QString &text, const QString &lineBreak)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    if (lineBreak == QLatin1StringView("\r\n"))
        return ConvertLineBreaks(text, LineEnding::CRLF);
    if (lineBreak == QLatin1StringView("\r"))
        return ConvertLineBreaks(text, LineEnding::CR);
    QString out = ConvertLineBreaks(text, LineEnding::LF);
    if (lineBreak != QLatin1StringView("\n"))
        out.replace(QLatin1Char('\n'), lineBreak);
    return out;
}

QString TextEdit::appliedTo(const QString &document) const
{
    const qsizetype a = std::clamp<qsizetype>(start, 0, document.size());
    const qsizetype b = std::clamp<qsizetype>(end, a, document.size());
    return document.left(a) + text + document.mid(b);
}

namespace CssScan {

bool isBlank(QChar c)
{
    return isWhitespaceCode(c);
}

qsizetype afterLastNonBlankBefore(QStringView text, qsizetype offset)
{
    qsizetype a = std::min(offset, text.size());
    while (a > 0 && isBlank(text[a - 1]))
        --a;
    return a;
}

qsizetype firstNonBlankFrom(QStringView text, qsizetype offset)
{
    qsizetype b = std::max<qsizetype>(offset, 0);
    while (b < text.size() && isBlank(text[b]))
        ++b;
    return b;
}

} // namespace CssScan
