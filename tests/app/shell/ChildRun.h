#pragma once

// A run of the program in a process of its own, for what only another process shows (a kill, a signal, a second
// instance): the test binary starts itself with one child test that the parent test names, and waits for the
// child to say a line on its standard output.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <utility>
#include <vector>

namespace childrun {

// Starts the child test with the variables set in its environment.
inline void start(QProcess &child, const char *childTest, const std::vector<std::pair<const char *, QString>> &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        environment.insert(QString::fromLatin1(name), value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(childTest)});
}

// Waits, with room for a busy machine, until the child has said a whole line that begins with `line` (its
// output so far is kept in `said`).
inline bool hasSaid(QProcess &child, QByteArray &said, const char *line)
{
    const QByteArray start = QByteArray("\n") + line;
    return QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
            const qsizetype at = said.indexOf(start);
            return at >= 0 && said.indexOf('\n', at + start.size()) >= 0;
        },
        120000);
}

// Waits, with room for a busy machine, until the child has ended. A child that ended while its last words were
// read has ended already (QProcess::waitForFinished answers false for it).
inline bool hasEnded(QProcess &child)
{
    return child.state() == QProcess::NotRunning || child.waitForFinished(60000) ||
           child.state() == QProcess::NotRunning;
}

// The program's temporary files in the folder and its "css" folder, as "folder/name".
inline QStringList tempFilesBelow(const QString &folder)
{
    QStringList found;
    for (const QString &sub : {QString(), QStringLiteral("css")})
        for (const QString &name : QDir(QDir(folder).filePath(sub)).entryList({QStringLiteral("qnTemp*")}, QDir::Files))
            found << QDir(sub).filePath(name);
    return found;
}

} // namespace childrun
