#include "selectors/IdentifierNames.h"

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
} // namespace

bool isIdentifierText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool ok = isAsciiLetter(c)
                        || (i > 0 && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')));
        if (!ok)
            return false;
    }
    return true;
}

bool holdsOnlyNameCharacters(QStringView text)
{
    for (const QChar c : text) {
        if (!isAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool isUsableName(QStringView text)
{
    return !text.isEmpty() && isIdentifierText(text);
}
