/*
 * Opens a file or web address in a browser. With a browser path set through GetIELocation, the
 * program is checked, started detached, and any failure is shown on the main form's status bar.
 * Without one, xdg-open is started and watched, and a non-zero exit is reported when it ends.
 * installBrowserLauncher registers OpenInFixedBrowser as the page opener, plus a file chooser for
 * browser programs.
 */
#include "platform/BrowserLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "preview/PreviewBrowsers.h"
#include "shell/FrameCommands.h"
#include "shell/HelpLinks.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"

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
    // A relative path is made absolute against the current working directory, since the started
    // browser may run elsewhere.
    return QFileInfo(target).absoluteFilePath();
}
} // namespace

bool IsStartableProgram(const QString &programPath)
{
    const QFileInfo program(programPath);
    // A blank or all-space path is rejected before any file check.
    return !programPath.trimmed().isEmpty() && program.isFile() && program.isExecutable();
}

LaunchResult LaunchBrowser(const QString &browserPath, const QString &target)
{
    if (!IsStartableProgram(browserPath))
        return LaunchResult::NoProgram;
    QStringList arguments;
    if (!target.isEmpty())
        arguments << argumentFor(target);
    // Returns as soon as the process has started, without waiting for the browser or its exit
    // status.
    return QProcess::startDetached(QFileInfo(browserPath).absoluteFilePath(), arguments) ? LaunchResult::Started
                                                                                        : LaunchResult::NotStarted;
}

QString LaunchFailureText(LaunchResult result, const QString &browserPath)
{
    switch (result) {
    case LaunchResult::Started:
        return QString();
    case LaunchResult::NoProgram:
        // An empty path and an unstartable path get different messages, each pointing to Manage
        // Preview Browsers.
        return browserPath.trimmed().isEmpty()
                   ? QStringLiteral("No browser program is set for this preview. Choose one with Manage Preview "
                                    "Browsers.")
                   : QStringLiteral("\"%1\" is not a program that can be started. Choose the browser with Manage "
                                    "Preview Browsers.")
                         .arg(browserPath);
    case LaunchResult::NotStarted:
        return QStringLiteral("The browser \"%1\" could not be started.").arg(browserPath);
    }
    // Reached only for a value outside the enum's three cases.
    return QString();
}

void ReportLaunchFailure(LaunchResult result, const QString &browserPath)
{
    if (result == LaunchResult::Started)
        return;
    if (frmMain *frame = GetMainForm())
        frame->ShowStatusMessage(LaunchFailureText(result, browserPath));
}

bool StartBrowser(const QString &browserPath, const QString &target)
{
    const LaunchResult result = LaunchBrowser(browserPath, target);
    ReportLaunchFailure(result, browserPath);
    return result == LaunchResult::Started;
}

QString DesktopOpenerFailureText(const QString &target, int exitCode)
{
    QString cause;
    // -1 is this file's own code for an opener that is missing or did not start. 2 and 3 are
    // xdg-open's exit codes for a missing file and a missing handler.
    switch (exitCode) {
    case -1:
        cause = QStringLiteral("the desktop's opener, xdg-open, is not installed");
        break;
    case 2:
        cause = QStringLiteral("the file does not exist");
        break;
    case 3:
        cause = QStringLiteral("no browser or other program to show it was found");
        break;
    default:
        cause = QStringLiteral("the desktop's opener, xdg-open, failed (exit status %1)").arg(exitCode);
        break;
    }
    return QStringLiteral("\"%1\" could not be opened: %2. Choose a browser with Manage Preview Browsers.")
        .arg(target, cause);
}

namespace {
void reportOpenerFailure(const QString &target, int exitCode)
{
    if (frmMain *frame = GetMainForm())
        frame->ShowStatusMessage(DesktopOpenerFailureText(target, exitCode));
}

// The desktop's opener says only by its exit status that it found nothing to show the page with, so it is
// watched until it ends. Its output goes nowhere: a browser it starts must not write into a pipe of ours.
bool openWithDesktop(const QString &target)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        reportOpenerFailure(target, -1);
        return false;
    }
    // Parented to the application object so that it outlives this call. The finished handler
    // deletes it later.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, target](int exitCode, QProcess::ExitStatus status) {
                         // Only a normal, non-zero exit is reported; a crashed opener is not.
                         if (status == QProcess::NormalExit && exitCode != 0)
                             reportOpenerFailure(target, exitCode);
                         process->deleteLater();
                     });
    // Web addresses pass unchanged; paths become absolute.
    const QString argument = isWebAddress(target) ? target : argumentFor(target);
    process->start(opener, {argument});
    // Blocks until the opener starts or the wait times out. A process that never started emits no
    // finished signal, so it is deleted here.
    if (!process->waitForStarted()) {
        reportOpenerFailure(target, -1);
        delete process;
        return false;
    }
    return true;
}
} // namespace

bool OpenInFixedBrowser(const QString &target)
{
    // An empty target returns false without reporting anything.
    if (target.isEmpty())
        return false;
    // A browser set by the user takes precedence over xdg-open.
    const QString chosen = GetIELocation();
    if (!chosen.isEmpty())
        return StartBrowser(chosen, target);
    return openWithDesktop(target);
}

void installBrowserLauncher()
{
    setPageOpener(OpenInFixedBrowser);
    setBrowserLocator([]() -> QString {
        frmMain *frame = GetMainForm();
        // Without a main form, there is nothing to ask, and the locator returns an empty path.
        return frame ? FrameCommands::of(frame)->LocateFile(QStringLiteral("Browser programs|*")) : QString();
    });
}
