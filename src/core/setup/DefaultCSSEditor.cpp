/*
 * Registers the program as the per-user handler for text/css and checks whether it is one.
 * CheckDefaultCSSEditor asks xdg-mime for the default's desktop file name. Only when that name is
 * the program's entry name does it look for the entry in the application folders, the user's
 * first, and compare the Exec program of the first one found with the running executable.
 * MakeDefaultCSSEditor writes the entry into the user's applications folder and only then runs
 * xdg-mime to make it the default. Every xdg-mime call goes through runXdgMime, whose problem text
 * is empty only on success.
 */
#include "setup/DefaultCSSEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "shell/DesktopEntry.h"
#include "shell/MessageReporter.h"
#include "shell/Preferences.h"
#include "shell/TextFiles.h"

namespace {
const QString kCssType = QStringLiteral("text/css");
const QString kXdgMime = QStringLiteral("xdg-mime");
// An xdg-mime still running after 15 seconds is killed and reported as not answering.
constexpr int kXdgMimeTimeoutMs = 15000;

// `ran` is set once the process finished within the timeout, even when it then failed; `output` is
// filled only then.
struct XdgMimeRun {
    bool ran = false;
    QByteArray output;
    QString problem;  // "" when xdg-mime ran and succeeded
};

// Runs xdg-mime with an argument list (never through a shell) and says what went wrong, if anything.
XdgMimeRun runXdgMime(const QStringList &arguments)
{
    XdgMimeRun run;
    // The program is looked up on PATH; when it is not found, nothing is started.
    const QString program = QStandardPaths::findExecutable(kXdgMime);
    if (program.isEmpty()) {
        run.problem = QStringLiteral("The program xdg-mime was not found. It comes with the package xdg-utils.");
        return run;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted()) {
        run.problem = QStringLiteral("xdg-mime could not be started: %1").arg(process.errorString());
        return run;
    }
    if (!process.waitForFinished(kXdgMimeTimeoutMs)) {
        // After the kill the process is waited for again, so it has ended before `process` goes
        // out of scope.
        process.kill();
        process.waitForFinished();
        run.problem = QStringLiteral("xdg-mime did not answer in time.");
        return run;
    }
    run.ran = true;
    run.output = process.readAllStandardOutput();
    // A crash or a non-zero exit is a failure: the trimmed error output is preferred, and with
    // none the code is named, e.g. exit code 2 gives "xdg-mime failed (exit code 2).".
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        run.problem = detail.isEmpty()
                          ? QStringLiteral("xdg-mime failed (exit code %1).").arg(process.exitCode())
                          : QStringLiteral("xdg-mime failed: %1").arg(detail);
    }
    return run;
}

// The folders the desktop looks for applications in, the user's own first.
QStringList applicationFolders()
{
    QStringList folders{XdgUserApplicationsFolder()};
    // An unset or empty XDG_DATA_DIRS falls back to the usual default, and relative entries are
    // skipped: "/opt/share::rel" adds only /opt/share/applications after the user's folder.
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders << QDir(dir).filePath(QStringLiteral("applications"));
    }
    return folders;
}

// A name with a slash is taken as a path, otherwise it is looked up on PATH; the answer has
// symbolic links resolved and is empty when nothing is found or the file does not exist.
QString canonicalProgram(const QString &program)
{
    if (program.isEmpty())
        return QString();
    const QString found = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}
} // namespace

QString CSSEditorDesktopFileName()
{
    return QStringLiteral("quenlith.desktop");
}

QString GetExePath()
{
    return QCoreApplication::applicationFilePath();
}

QString CSSEditorDesktopEntry(const QString &exePath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quenlith\n"
                          "GenericName=CSS Editor\n"
                          "Comment=Edit CSS style sheets\n"
                          "Exec=%1 %f\n"
                          "Icon=accessories-text-editor\n"
                          "Terminal=false\n"
                          "MimeType=text/css;\n"
                          "Categories=Development;WebDevelopment;\n")
        .arg(DesktopExecArgument(exePath));
}

bool DesktopEntryStartsProgram(const QString &entryText, const QString &exePath)
{
    const QString program = DesktopExecProgram(DesktopEntryGroup(entryText).value(QStringLiteral("Exec")));
    if (program.isEmpty() || exePath.isEmpty())
        return false;
    // An exact match answers without touching the file system; otherwise both sides are resolved,
    // and an unresolvable own path never matches.
    if (program == exePath)
        return true;
    const QString own = canonicalProgram(exePath);
    return !own.isEmpty() && canonicalProgram(program) == own;
}

QString DefaultApplicationFromQuery(const QByteArray &output)
{
    // Blank lines are skipped: "\n  quenlith.desktop \n" gives "quenlith.desktop". With no
    // non-empty line, the answer is empty.
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray name = line.trimmed();
        if (!name.isEmpty())
            return QString::fromUtf8(name);
    }
    return QString();
}

DefaultEditorCheck CheckDefaultCSSEditor()
{
    DefaultEditorCheck check;
    const XdgMimeRun run = runXdgMime({QStringLiteral("query"), QStringLiteral("default"), kCssType});
    if (!run.problem.isEmpty()) {
        check.problem = run.problem;
        return check;
    }
    // Any other name, or an empty answer, leaves isDefault false with no problem.
    if (DefaultApplicationFromQuery(run.output) != CSSEditorDesktopFileName())
        return check;
    // The desktop's choice is an entry of that name; it is this program's when the first one found starts it.
    for (const QString &folder : applicationFolders()) {
        const QString path = QDir(folder).filePath(CSSEditorDesktopFileName());
        // Only the first folder holding the file decides; later folders are not read, even when
        // the first entry starts another program.
        if (QFileInfo(path).isFile()) {
            check.isDefault = DesktopEntryStartsProgram(ReadTextFile(path), GetExePath());
            break;
        }
    }
    return check;
}

bool IsDefaultCSSEditor()
{
    return CheckDefaultCSSEditor().isDefault;
}

bool MakeDefaultCSSEditor()
{
    const QString folder = XdgUserApplicationsFolder();
    const QString path = QDir(folder).filePath(CSSEditorDesktopFileName());
    // Shows the cause and answers false, so each failing step can return it directly.
    const auto fail = [](const QString &cause) {
        ShowMessage(MessageIcon::Exclamation,
                    QStringLiteral("Quenlith could not be made your default CSS editor.\n\n%1").arg(cause));
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("The folder %1 could not be created.").arg(folder));
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves an earlier entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CSSEditorDesktopEntry(GetExePath()).toUtf8()) < 0
        || !file.commit())
        return fail(QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
    const XdgMimeRun run = runXdgMime({QStringLiteral("default"), CSSEditorDesktopFileName(), kCssType});
    if (!run.problem.isEmpty())
        return fail(run.problem);
    return true;
}

void ClearDefaultCSSEditor()
{
}

void AskToMakeDefaultCSSEditor(const DefaultEditorQuestion &ask)
{
    // With the option off, the desktop is not asked at all.
    if (!GetAskToMakeDefaultCSSEditor())
        return;
    const DefaultEditorCheck check = CheckDefaultCSSEditor();
    // A check that failed also has isDefault false, so `ask` gets it along with its problem text;
    // an empty `ask` is skipped.
    if (!check.isDefault && ask)
        ask(check);
}
