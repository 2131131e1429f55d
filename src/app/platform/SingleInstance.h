#pragma once

// One running Quenlith per user. A second start hands its command-line file to the running instance over a
// local socket in the user's own runtime folder and ends; the running instance opens the file and comes to the
// front.
//
// Who is the running instance is decided by a lock file beside the socket, held for the whole run, so two starts
// at the same moment cannot both become it, and a crashed run's stale lock and socket are taken over.
//
// The message is "QNH1", the length of the path in bytes (32-bit, big-endian), then the absolute path in UTF-8;
// the receiver reads until the message is complete and answers one byte, so the sender knows it arrived. Each
// sender has a connection of its own, so two second starts in quick succession are both delivered.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The per-user socket path: "quenlith-handover" in the user's runtime folder.
    static QString defaultServerName();
    // The socket path in that runtime folder; with none, in a folder of the shared temporary folder made private
    // to this user. "" when no such folder can be had: the process then runs on its own, without hand-overs.
    static QString serverNameIn(const QString &runtimeFolder);

    explicit SingleInstance(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    QString serverName() const { return m_serverName; }

    // True when another instance of this user's is running: this process should hand over its file and end.
    // False makes this process the running instance (it holds the lock until close() or its end).
    bool IsPreviousInstanceRunning();
    // Hands the path ("" only brings the running frame to the front) to the running instance, waiting up to
    // `timeoutMs` for it to listen while it is still starting, and once connected for as long as it is alive
    // (a busy instance answers late). True when the running instance confirmed the message.
    bool SendFileToRunningInstance(const QString &path, int timeoutMs = 10000);

    // Starts accepting hand-overs, becoming the running instance first when this object has not asked yet;
    // false when another instance is running or the socket could not be made.
    bool listen();
    bool isListening() const;
    // Stops accepting hand-overs and gives up being the running instance.
    void close();

    // Largest path accepted, in bytes.
    static constexpr quint32 kMaxMessage = 64 * 1024;
    static QByteArray encodeMessage(const QString &path);

signals:
    // A complete hand-over: the path as sent ("" when the second start had no file). Delivered from the event
    // loop, never from inside the socket's own handler.
    void fileHandedOver(const QString &path);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
