// The hand-over from a second start: the socket layer with two objects in one process (senders on threads of
// their own, since a sender waits for the answer), the frame's side of it, and real second starts of the
// program.

#include "ShellFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/SingleInstance.h"
#include "shell/FrameLifecycle.h"
#include "shell/NativePaths.h"

namespace {

using namespace shelltest;

class HandOver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        name = folder.filePath(QStringLiteral("handover"));
    }

    // Runs the sending side on a thread of its own while this thread's event loop lets the server answer.
    static bool sendFromThread(const QString &serverName, const QString &path, int timeoutMs = 20000)
    {
        bool delivered = false;
        std::atomic<bool> finished = false;
        std::thread sender([&] {
            SingleInstance second(serverName);
            delivered = second.SendFileToRunningInstance(path, timeoutMs);
            finished = true;
        });
        (void)QTest::qWaitFor([&] { return finished.load(); }, timeoutMs + 2000);
        sender.join();
        return delivered;
    }

    // Writes raw bytes in the given pieces, pausing between them; gives back whatever the server answered.
    // `answerWaitMs`: how long to wait for an answer (a message the server drops ends the wait at once; one it
    // waits on to complete does not).
    static QByteArray writeInPieces(const QString &serverName, const QList<QByteArray> &pieces, int answerWaitMs = 12000)
    {
        QByteArray answer;
        std::atomic<bool> finished = false;
        std::thread writer([&] {
            QLocalSocket socket;
            socket.connectToServer(serverName);
            if (socket.waitForConnected(10000)) {
                for (const QByteArray &piece : pieces) {
                    socket.write(piece);
                    socket.waitForBytesWritten(1000);
                    QThread::msleep(50);
                }
                if (socket.waitForReadyRead(answerWaitMs))
                    answer = socket.readAll();
            }
            finished = true;
        });
        // The server answers from this thread's event loop: it runs for longer than the writer can wait.
        (void)QTest::qWaitFor([&] { return finished.load(); }, 60000);
        writer.join();
        return answer;
    }

    QTemporaryDir folder;
    QString name;
};

TEST_F(HandOver, OnlyTheFirstStartBecomesTheRunningInstance)
{
    SingleInstance first(name);
    EXPECT_FALSE(first.IsPreviousInstanceRunning());
    SingleInstance second(name);
    EXPECT_TRUE(second.IsPreviousInstanceRunning());

    // Once the running instance has closed, the next start takes its place.
    first.close();
    SingleInstance third(name);
    EXPECT_FALSE(third.IsPreviousInstanceRunning());
}

TEST_F(HandOver, ThePathArrivesWholeAndTheSenderIsAnswered)
{
    SingleInstance running(name);
    ASSERT_FALSE(running.IsPreviousInstanceRunning());
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::fileHandedOver);

    // A name is the kernel's bytes: one that is no UTF-8 (Latin-1, an odd byte in a folder) arrives as those.
    const QStringList paths = {QStringLiteral("/home/ann/Sites/zoë's \"new\" site/style sheet.css"),
                               PathFromNative("/home/ann/caf\xE9.css"), PathFromNative("/home/d\xFF/s.css")};
    for (const QString &path : paths) {
        received.clear();
        EXPECT_TRUE(sendFromThread(name, path));
        (void)QTest::qWaitFor([&] { return received.size() == 1; }, 20000);
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(NativeFromPath(received.at(0).at(0).toString()), NativeFromPath(path));
    }
}

TEST_F(HandOver, AnEmptyPathStillReachesTheRunningInstance)
{
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::fileHandedOver);
    EXPECT_TRUE(sendFromThread(name, QString()));
    (void)QTest::qWaitFor([&] { return received.size() == 1; }, 20000);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), QString());
}

TEST_F(HandOver, AMessageSentInPiecesIsReadUntilComplete)
{
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::fileHandedOver);

    const QByteArray message = SingleInstance::encodeMessage(QStringLiteral("/tmp/a long path/site.css"));
    const QByteArray answer =
        writeInPieces(name, {message.left(3), message.mid(3, 4), message.mid(7, 6), message.mid(13)});
    EXPECT_EQ(answer, QByteArray(1, '\x01'));
    (void)QTest::qWaitFor([&] { return received.size() == 1; }, 20000);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("/tmp/a long path/site.css"));
}

TEST_F(HandOver, MalformedMessagesAreDroppedUnanswered)
{
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::fileHandedOver);

    QByteArray tooLong = QByteArrayLiteral("QNH1");
    char length[4];
    qToBigEndian(quint32(SingleInstance::kMaxMessage + 1), length);
    tooLong.append(length, 4);
    const QList<QByteArray> messages = {
        QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n"),
        tooLong + QByteArray(64, 'a'),
        SingleInstance::encodeMessage(QStringLiteral("/tmp/x.css")).chopped(2),  // ends before it is complete
    };
    for (const QByteArray &message : messages)
        EXPECT_TRUE(writeInPieces(name, {message}, 1000).isEmpty());
    QTest::qWait(100);
    EXPECT_EQ(received.size(), 0);

    // The server still serves the next sender.
    EXPECT_TRUE(sendFromThread(name, QStringLiteral("/tmp/ok.css")));
}

// The longest path taken arrives whole; one byte more is refused by the sender before it connects (the running
// instance's side of the cap is in MalformedMessagesAreDroppedUnanswered).
TEST_F(HandOver, PathsUpToTheLengthCapArriveAndLongerOnesAreRefusedAtBothEnds)
{
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::fileHandedOver);
    QSignalSpy connections(running.findChild<QLocalServer *>(), &QLocalServer::newConnection);

    const QString longest = QLatin1Char('/') + QString(int(SingleInstance::kMaxMessage) - 1, QLatin1Char('a'));
    ASSERT_EQ(longest.toUtf8().size(), qsizetype(SingleInstance::kMaxMessage));
    EXPECT_TRUE(sendFromThread(name, longest, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 20000));
    EXPECT_EQ(received.at(0).at(0).toString(), longest);

    const int before = connections.size();
    EXPECT_FALSE(sendFromThread(name, longest + QLatin1Char('a'), 20000));
    EXPECT_EQ(connections.size(), before) << "the sender refused it without connecting";
    EXPECT_EQ(received.size(), 1);
}

TEST_F(HandOver, TwoQuickSecondStartsAreBothDelivered)
{
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::fileHandedOver);

    bool delivered[2] = {false, false};
    std::thread senders[2];
    for (int i = 0; i < 2; ++i) {
        senders[i] = std::thread([&, i] {
            SingleInstance second(name);
            delivered[i] = second.SendFileToRunningInstance(QStringLiteral("/tmp/%1.css").arg(i), 20000);
        });
    }
    (void)QTest::qWaitFor([&] { return received.size() == 2; }, 25000);
    for (std::thread &sender : senders)
        sender.join();
    EXPECT_TRUE(delivered[0] && delivered[1]);
    (void)QTest::qWaitFor([&] { return received.size() == 2; }, 20000);
    QStringList paths;
    for (const QList<QVariant> &signal : received)
        paths << signal.at(0).toString();
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/tmp/0.css"), QStringLiteral("/tmp/1.css")}));
}

TEST_F(HandOver, ASocketLeftByARunThatDiedIsTakenOver)
{
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance running(name);
    ASSERT_FALSE(running.IsPreviousInstanceRunning());
    EXPECT_TRUE(running.listen());
    EXPECT_TRUE(sendFromThread(name, QStringLiteral("/tmp/x.css")));
}

TEST_F(HandOver, AStartThatCouldNotHandOverLeavesTheRunningInstancesSocketAlone)
{
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    SingleInstance second(name);
    EXPECT_TRUE(second.IsPreviousInstanceRunning());
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(sendFromThread(name, QStringLiteral("/tmp/x.css")));
}

TEST_F(HandOver, WithoutARuntimeFolderTheSocketGoesIntoAPrivateFolderOrNowhere)
{
    const QByteArray previousTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    const QString expectedFolder = folder.filePath(QStringLiteral("quenlith-%1").arg(getuid()));

    // A folder of the user's own, closed to everyone else.
    const QString made = SingleInstance::serverNameIn(QString());
    EXPECT_EQ(made, QDir(expectedFolder).filePath(QStringLiteral("quenlith-handover")));
    EXPECT_EQ(QFileInfo(expectedFolder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther
                                                         | QFile::ExeOther | QFile::ExeGroup | QFile::WriteGroup),
              QFileDevice::Permissions());

    // A link planted in its place is never used: the program then runs on its own.
    ASSERT_TRUE(QDir(expectedFolder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), expectedFolder));
    EXPECT_EQ(SingleInstance::serverNameIn(QString()), QString());
    SingleInstance alone{QString()};
    EXPECT_FALSE(alone.IsPreviousInstanceRunning());
    EXPECT_FALSE(alone.listen());
    EXPECT_FALSE(alone.SendFileToRunningInstance(QStringLiteral("/x.css"), 100));
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("elsewhere"))).isEmpty());

    if (previousTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTmp);
}

TEST_F(HandOver, NobodyListeningMeansNotDelivered)
{
    SingleInstance second(name);
    EXPECT_FALSE(second.SendFileToRunningInstance(QStringLiteral("/tmp/x.css"), 300));
}

// ---- the frame's side ----------------------------------------------------------------------------

class FrameHandOver : public ShellFixture
{
};

TEST_F(FrameHandOver, OnlyAnExistingRegularFileGivenByItsFullPathIsOpened)
{
    const QString sheet = writeFile(QStringLiteral("sheet.css"), "a {}\n");
    QDir(tempPath(QString())).mkdir(QStringLiteral("folder.css"));
    FrameLifecycle *life = FrameLifecycle::of(frame.get());
    struct Row {
        const char *name;
        QString path;
        bool opened;
        QString said; // the start of the message shown; "" for none
    };
    const auto cannotOpen = [](const QString &path, const char *cause) {
        return QStringLiteral("critical: Quenlith can't open \"%1\" because %2").arg(path, QLatin1String(cause));
    };
    const Row rows[] = {
        {"nothing handed over", QString(), false, QString()},
        {"a relative path", QStringLiteral("sheet.css"), false,
         cannotOpen(QStringLiteral("sheet.css"), "its path does not start at the root folder.")},
        {"a folder", tempPath(QStringLiteral("folder.css")), false,
         cannotOpen(tempPath(QStringLiteral("folder.css")), "it is a folder.")},
        // The user started the program on that file and waits for it: it is never dropped without a word.
        {"a missing file", tempPath(QStringLiteral("gone.css")), false,
         cannotOpen(tempPath(QStringLiteral("gone.css")), "it can't be found.")},
        {"a device", QStringLiteral("/dev/zero"), false,
         cannotOpen(QStringLiteral("/dev/zero"), "it is a device, not a file.")},
        // A file of the kernel's that opens but cannot be read: its message, and no empty window.
        {"a file that cannot be read to its end", QStringLiteral("/proc/self/mem"), false,
         cannotOpen(QStringLiteral("/proc/self/mem"), "it could not be read to its end")},
        {"a style sheet", sheet, true, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        frame->setWindowState(Qt::WindowMinimized);
        life->receiveHandOver(row.path);
        EXPECT_EQ(openFiles(), row.opened ? QStringList{sheet} : QStringList());
        // A file opened from a later start's command line is listed with the recent files.
        EXPECT_EQ(recentFiles(), row.opened ? QStringList{sheet} : QStringList());
        EXPECT_FALSE(frame->windowState() & Qt::WindowMinimized) << "the frame comes to the front";
        if (row.said.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(row.said)) << qPrintable(messages[0]);
        }
    }

    // Handed over again: the open window comes forward, no second one.
    frame->OpenNewStyleSheet(QString());
    life->receiveHandOver(sheet);
    EXPECT_EQ(openFiles(), (QStringList{sheet, QString()}));
    EXPECT_EQ(frame->ActiveDocument()->GetFile(), sheet);
}

TEST_F(FrameHandOver, AnAcceptedCloseStopsReceivingAndACancelledOneDoesNot)
{
    QTemporaryDir runtime;
    SingleInstance running(runtime.filePath(QStringLiteral("handover")));
    ASSERT_FALSE(running.IsPreviousInstanceRunning());
    FrameLifecycle *life = FrameLifecycle::of(frame.get());
    life->HookMainWindow(&running);
    ASSERT_TRUE(running.isListening());

    frame->OpenNewStyleSheet(QStringLiteral("changed"));
    log.closeAnswers = {false};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(running.isListening());

    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(running.isListening());
}

// ---- real second starts of the program ---------------------------------------------------------

class SecondStart : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quenlith"));
        if (!QFileInfo(program).isExecutable())
            GTEST_SKIP() << "the program is not built beside the tests";
        ASSERT_TRUE(home.isValid());
    }

    // The program run in a home and runtime folder of its own (never the user's).
    std::unique_ptr<QProcess> start(const QStringList &arguments, const QString &workingFolder = QString())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        process->setProcessEnvironment(environment);
        if (!workingFolder.isEmpty())
            process->setWorkingDirectory(workingFolder);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(30000));
        return process;
    }

    // Waits (serving hand-overs meanwhile) for the process to end; its exit code, or -1 when it did not end.
    static int endOf(QProcess &process, int timeoutMs = 60000)
    {
        (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString program;
    QTemporaryDir home;
};

TEST_F(SecondStart, SecondStartsHandTheirFilesToThisFrameAndEnd)
{
    // This test process is the running instance, with the program's own socket name in the runtime folder.
    SingleInstance running(QDir(home.path()).filePath(QStringLiteral("quenlith-handover")));
    ASSERT_FALSE(running.IsPreviousInstanceRunning());
    FrameLifecycle::of(frame.get())->HookMainWindow(&running);
    ASSERT_TRUE(running.isListening());

    const QString first = writeFile(QStringLiteral("first.css"), "a {}\n");
    const QString second = writeFile(QStringLiteral("second.css"), "b {}\n");
    writeFile(QStringLiteral("third.css"), "c {}\n");

    // Two quick starts at once, and one given a path relative to its own folder.
    auto one = start({first});
    auto two = start({second});
    auto three = start({QStringLiteral("third.css")}, tempPath(QString()));
    EXPECT_EQ(endOf(*one), 0);
    EXPECT_EQ(endOf(*two), 0);
    EXPECT_EQ(endOf(*three), 0);
    (void)QTest::qWaitFor([&] { return openFiles().size() == 3; }, 30000);

    QStringList opened = openFiles();
    opened.sort();
    EXPECT_EQ(opened, (QStringList{first, second, QDir::cleanPath(tempPath(QStringLiteral("third.css")))}));
}

// Every argument is one file, named as the kernel names it: several files, a quote that belongs to a name, ".."
// after a linked folder (which the kernel follows to the link's parent, not the text's), and after "--" a name
// that looks like an option.
TEST_F(SecondStart, EveryArgumentIsAFileAsTheKernelFindsIt)
{
    SingleInstance running(QDir(home.path()).filePath(QStringLiteral("quenlith-handover")));
    ASSERT_FALSE(running.IsPreviousInstanceRunning());
    FrameLifecycle::of(frame.get())->HookMainWindow(&running);
    ASSERT_TRUE(running.isListening());

    const QString base = QDir(tempPath(QString())).canonicalPath();
    QDir().mkpath(base + QStringLiteral("/real/inner"));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/real/inner"), base + QStringLiteral("/ln")));
    writeFile(QStringLiteral("real/s.css"), "real {}\n");
    writeFile(QStringLiteral("s.css"), "textual {}\n");
    for (const char *name : {"a.css", "b.css", "\"quoted\".css", "-reverse"})
        writeFile(QString::fromLatin1(name), QByteArray(name) + " {}\n");

    auto second = start({QStringLiteral("a.css"), QStringLiteral("b.css"), QStringLiteral("\"quoted\".css"),
                         QStringLiteral("ln/../s.css"), QStringLiteral("--"), QStringLiteral("-reverse")},
                        base);
    EXPECT_EQ(endOf(*second), 0);
    (void)QTest::qWaitFor([&] { return openFiles().size() == 5; }, 30000);
    QStringList opened = openFiles();
    opened.sort();
    QStringList expected;
    // "ln/../s.css" is opened under the name the kernel gives it, so its window is found again by any spelling.
    for (const char *name : {"-reverse", "\"quoted\".css", "a.css", "b.css", "real/s.css"})
        expected << base + QLatin1Char('/') + QString::fromLatin1(name);
    expected.sort();
    EXPECT_EQ(opened, expected);
    for (StyleSheetDocument *window : frame->openDocuments())
        if (window->GetFile().endsWith(QStringLiteral("real/s.css")))
            EXPECT_EQ(window->GetText(), QStringLiteral("real {}\n")) << "the file the kernel opens";
}

// A running instance busy for longer than a hand-over used to wait (loading a large page) still gets the file:
// the second start waits as long as the running one is alive, and does not run as an instance of its own.
TEST_F(SecondStart, ASecondStartWaitsForABusyRunningInstance)
{
    SingleInstance running(QDir(home.path()).filePath(QStringLiteral("quenlith-handover")));
    ASSERT_FALSE(running.IsPreviousInstanceRunning());
    FrameLifecycle::of(frame.get())->HookMainWindow(&running);
    ASSERT_TRUE(running.isListening());
    const QString sheet = writeFile(QStringLiteral("late.css"), "a {}\n");

    auto second = start({sheet});
    // Busy: this event loop does not run, as in a long load.
    std::this_thread::sleep_for(std::chrono::seconds(15));
    EXPECT_EQ(endOf(*second), 0) << second->readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return openFiles() == QStringList{sheet}; }, 30000));
}

TEST_F(SecondStart, TheProgramStartedTwiceRunsOnceAndTheSecondEnds)
{
    auto running = start({});
    // The first start keeps running as the instance: it listens for hand-overs once it is up, which a busy
    // machine may put off for a while. A second start before that would find no instance to hand over to.
    const QString socket = QDir(home.path()).filePath(QStringLiteral("quenlith-handover"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket) || running->state() != QProcess::Running; },
                                60000));
    ASSERT_EQ(running->state(), QProcess::Running) << running->readAllStandardError().toStdString();

    auto second = start({writeFile(QStringLiteral("sheet.css"), "a {}\n")});
    EXPECT_EQ(endOf(*second), 0);
    EXPECT_EQ(running->state(), QProcess::Running);

    running->kill();
    running->waitForFinished(5000);
}

} // namespace
