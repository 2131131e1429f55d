// A quit whose settings cannot be written (the folder made immutable or mounted read-only, or the settings file
// replaced by a folder while the program runs): what could not be saved is said over the frame, and once it is
// answered the program ends. Run as main() runs it, in a process of its own with its real message boxes, judged
// by that process's exit and by the settings left on disk.

#include "ChildRun.h"
#include "core/shell/FileFaults.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "shell/Preferences.h"
#include "shell/ProgramSetup.h"
#include "shell/SettingsStore.h"
#include "shell/frmMain.h"

namespace {
const char kChildFolder[] = "QUENLITH_TEST_QUIT_UNWRITABLE_FOLDER";
const char kChildFault[] = "QUENLITH_TEST_QUIT_UNWRITABLE_FAULT";
const char kChildQuit[] = "QUENLITH_TEST_QUIT_UNWRITABLE_HOW";

QString settingsFileIn(const QString &folder)
{
    return folder + QStringLiteral("/Quenlith 3.5.ini");
}

// Makes the settings folder one that takes no write; false, with the reason, where this machine cannot.
bool breakSettingsFolder(const QString &fault, const QString &folder, QString *why)
{
    if (fault == QLatin1String("immutable"))
        return unwritable::setImmutable(folder, true, why);
    if (fault == QLatin1String("read-only"))
        return unwritable::mountReadOnly(folder, why);
    // The settings file replaced by a folder of that name.
    const QString file = settingsFileIn(folder);
    return QFile::rename(file, folder + QStringLiteral("/set aside.ini")) && QDir().mkdir(file);
}

void mendSettingsFolder(const QString &fault, const QString &folder)
{
    if (fault == QLatin1String("immutable"))
        unwritable::setImmutable(folder, false);
    else if (fault == QLatin1String("read-only"))
        unwritable::unmount(folder);
}

void say(const QByteArray &line)
{
    std::printf("\n%s\n", line.constData());
    std::fflush(stdout);
}
} // namespace

// Not a test of its own: the process QuitWithoutSettings.SaysWhatItCouldNotSaveAndEnds starts. The program runs as
// main() runs it; once it is up, its settings folder takes no write and it is quit (Ctrl+Q or the close box). Each
// message box is answered as a person would, and said with whether the frame was still there.
TEST(QuitWithoutSettingsChild, QuitsWithItsSettingsFolderUnwritable)
{
    if (qEnvironmentVariableIsEmpty(kChildFolder))
        GTEST_SKIP() << "started by QuitWithoutSettings.SaysWhatItCouldNotSaveAndEnds";
    const QString folder = qEnvironmentVariable(kChildFolder);
    setSettingsFilePath(settingsFileIn(folder));
    SaveSetupWizardCompleted(true);
    SaveAskToMakeDefaultCSSEditor(false);
    ProgramStart how;
    how.layoutFilePath = folder + QStringLiteral("/Layouts/current");
    how.endWithTheFrame = true;
    std::unique_ptr<frmMain> program = startProgram(how);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.get()));

    QTimer answerer;
    answerer.setInterval(50);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        say((program->isVisible() ? "message over the frame: " : "message without the frame: ")
            + box->text().simplified().toUtf8());
        box->button(QMessageBox::Ok)->click();
    });
    answerer.start();

    QString why;
    if (!breakSettingsFolder(qEnvironmentVariable(kChildFault), folder, &why)) {
        say("not tried: " + why.toUtf8());
        return;
    }
    QTimer::singleShot(0, program.get(), [&] {
        if (qEnvironmentVariable(kChildQuit) == QLatin1String("Ctrl+Q")) {
            QApplication::setActiveWindow(program.get());
            QTest::keyClick(program.get(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            program->close();
        }
    });
    const int code = QCoreApplication::exec();
    say("ended " + QByteArray::number(code));
}

TEST(QuitWithoutSettings, SaysWhatItCouldNotSaveAndEnds)
{
    struct Case {
        const char *fault;
        const char *quit;
    };
    for (const Case &c : {Case{"immutable", "Ctrl+Q"}, Case{"a folder in place of the file", "the close box"},
                          Case{"read-only", "the close box"}}) {
        SCOPED_TRACE(std::string(c.fault) + ", " + c.quit);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("config"));
        QDir().mkpath(folder);
        QProcess child;
        childrun::start(child, "QuitWithoutSettingsChild.QuitsWithItsSettingsFolderUnwritable",
                        {{kChildFolder, folder},
                         {kChildFault, QString::fromLatin1(c.fault)},
                         {kChildQuit, QString::fromLatin1(c.quit)}});
        const bool ended = childrun::hasEnded(child);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        mendSettingsFolder(QString::fromLatin1(c.fault), folder);
        const QByteArray said = child.readAllStandardOutput();
        if (said.contains("\nnot tried: ")) {
            std::printf("%s: %s\n", c.fault, said.mid(said.indexOf("not tried")).trimmed().constData());
            continue;
        }
        ASSERT_TRUE(ended) << "the program did not end: " << said.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(said.contains("\nended 0\n")) << said.toStdString();
        EXPECT_TRUE(said.contains("message over the frame: Quenlith could not save its settings"))
            << said.toStdString();
        EXPECT_FALSE(said.contains("message without the frame")) << said.toStdString();

        // What the file held before the quit is still there: a failed write replaces nothing.
        const QString file = QFileInfo(settingsFileIn(folder)).isDir() ? folder + QStringLiteral("/set aside.ini")
                                                                         : settingsFileIn(folder);
        QSettings kept(file, QSettings::IniFormat);
        EXPECT_EQ(kept.status(), QSettings::NoError);
        EXPECT_EQ(kept.value(QStringLiteral("Options/SetupWizardCompleted")).toString(), QStringLiteral("True"));
    }
}
