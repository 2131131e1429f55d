#include "platform/BrowserLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "shell/HelpLinks.h"
#include "shell/SettingsStore.h"

namespace {
bool isWebAddress(const QString &target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

QString argumentFor(const QString &target)
{
    if (target.isEmpty() || isWebAddress(target))
        return target;
    return QFileInfo(target).absoluteFilePath();
}
} // namespace

LaunchResult LaunchBrowser(const QString &browserPath, const QString &target)
{
    const QFileInfo program(browserPath);
    if (browserPath.trimmed().isEmpty() || !program.isFile() || !program.isExecutable())
        return LaunchResult::NoProgram;
    QStringList arguments;
    if (!target.isEmpty())
        arguments << argumentFor(target);
    return QProcess::startDetached(program.absoluteFilePath(), arguments) ? LaunchResult::Started
                                                                         : LaunchResult::NotStarted;
}

bool OpenInFixedBrowser(const QString &target)
{
    if (target.isEmpty())
        return false;
    const QString chosen = GetSetting(QStringLiteral("Preview"), QStringLiteral("IELocation"));
    if (!chosen.isEmpty() && LaunchBrowser(chosen, target) == LaunchResult::Started)
        return true;
    const QUrl url = isWebAddress(target) ? QUrl(target) : QUrl::fromLocalFile(argumentFor(target));
    return url.isValid() && QDesktopServices::openUrl(url);
}

void installBrowserLauncher()
{
    setPageOpener(OpenInFixedBrowser);
}
