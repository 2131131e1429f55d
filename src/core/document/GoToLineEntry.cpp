#include "document/GoToLineEntry.h"

#include <QLocale>

#include <cmath>

std::optional<int> goToLineIndex(const QString &entry, int lineCount)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(entry.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    const double line = std::nearbyint(number - 1.0);
    if (line > lineCount)
        return std::nullopt;
    return line < 0 ? 0 : static_cast<int>(line);
}

QString goToLineProblem(const QString &entry, int lineCount)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(entry.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return QStringLiteral("\"%1\" is not a line number.").arg(entry.trimmed());
    return QStringLiteral("There is no line %1: the style sheet has %2 %3.")
        .arg(entry.trimmed())
        .arg(lineCount)
        .arg(lineCount == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
}
