#include "platform/BrowserLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QUrl>

#include "preview/PreviewBrowsers.h"
#include "shell/FrameCommands.h"
#include "shell/HelpLinks.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"

namespace {
constexpr int kStatusMessageTime = 10000;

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

bool IsStartableProgram(const QString &programPath)
{
    const QFileInfo program(programPath);
    return !programPath.trimmed().isEmpty() && program.isFile() && program.isExecutable();
}

LaunchResult LaunchBrowser(const QString &browserPath, const QString &target)
{
    if (!IsStartableProgram(browserPath))
        return LaunchResult::NoProgram;
    QStringList arguments;
    if (!target.isEmpty())
        arguments << argumentFor(target);
    return QProcess::startDetached(QFileInfo(browserPath).absoluteFilePath(), arguments) ? LaunchResult::Started
                                                                                        : LaunchResult::NotStarted;
}

QString LaunchFailureText(LaunchResult result, const QString &browserPath)
{
    switch (result) {
    case LaunchResult::Started:
        return QString();
    case LaunchResult::NoProgram:
        return browserPath.trimmed().isEmpty()
                   ? QStringLiteral("No browser program is set for this preview. Choose one with Manage Preview "
                                    "Browsers.")
                   : QStringLiteral("\"%1\" is not a program that can be started. Choose the browser with Manage "
                                    "Preview Browsers.")
                         .arg(browserPath);
    case LaunchResult::NotStarted:
        return QStringLiteral("The browser \"%1\" could not be started.").arg(browserPath);
    }
    return QString();
}

void ReportLaunchFailure(LaunchResult result, const QString &browserPath)
{
    if (result == LaunchResult::Started)
        return;
    if (frmMain *frame = GetMainForm())
        frame->statusBar()->showMessage(LaunchFailureText(result, browserPath), kStatusMessageTime);
}

bool StartBrowser(const QString &browserPath, const QString &target)
{
    const LaunchResult result = LaunchBrowser(browserPath, target);
    ReportLaunchFailure(result, browserPath);
    return result == LaunchResult::Started;
}

bool OpenInFixedBrowser(const QString &target)
{
    if (target.isEmpty())
        return false;
    const QString chosen = GetIELocation();
    if (!chosen.isEmpty())
        return StartBrowser(chosen, target);
    const QUrl url = isWebAddress(target) ? QUrl(target) : QUrl::fromLocalFile(argumentFor(target));
    return url.isValid() && QDesktopServices::openUrl(url);
}

void installBrowserLauncher()
{
    setPageOpener(OpenInFixedBrowser);
    setBrowserLocator([]() -> QString {
        frmMain *frame = GetMainForm();
        return frame ? FrameCommands::of(frame)->LocateFile(QStringLiteral("Browser programs|*")) : QString();
    });
}
