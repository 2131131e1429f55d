#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cstdio>

#include <unistd.h>

#include "shell/NativePaths.h"
#include "shell/TempFiles.h"

namespace {
const QByteArray kMagic = QByteArrayLiteral("QNH1");
constexpr int kHeaderSize = 8;          // magic and length
constexpr char kReceived = '\x01';
constexpr int kReceiveTimeoutMs = 10000;  // a sender that stops half-way is dropped after this
} // namespace

QString SingleInstance::defaultServerName()
{
    return serverNameIn(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

QString SingleInstance::serverNameIn(const QString &runtimeFolder)
{
    QString folder = runtimeFolder;
    if (folder.isEmpty()) {
        // The shared temporary folder: the socket's folder must be this user's alone, or another local user could
        // put a socket of their own there first and receive the files handed over.
        folder = MakePrivateFolder(QDir::tempPath() + QStringLiteral("/quenlith-") + QString::number(getuid()));
    } else if (!QDir().mkpath(folder)) {
        folder.clear();
    }
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("quenlith-handover"));
}

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent), m_serverName(serverName)
{
}

SingleInstance::~SingleInstance()
{
    close();
}

QByteArray SingleInstance::encodeMessage(const QString &path)
{
    const QByteArray bytes = NativeFromPath(path); // a name is bytes, UTF-8 or not
    QByteArray message = kMagic;
    char length[4];
    qToBigEndian(quint32(bytes.size()), length);
    message.append(length, 4);
    message.append(bytes);
    return message;
}

bool SingleInstance::IsPreviousInstanceRunning()
{
    // Without a safe place for the socket this process runs on its own.
    if (m_serverName.isEmpty())
        return false;
    if (m_lock && m_lock->isLocked())
        return false;
    m_lock = std::make_unique<QLockFile>(m_serverName + QStringLiteral(".lock"));
    // The running instance holds its lock for as long as it runs; a lock left by a run that died is stale and
    // taken over here.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return false;
    // Only a lock that another live process holds means a running instance; a lock that cannot be made at all
    // (no folder, no permission) lets this process run on its own.
    return m_lock->error() == QLockFile::LockFailedError;
}

bool SingleInstance::SendFileToRunningInstance(const QString &path, int timeoutMs)
{
    if (m_serverName.isEmpty())
        return false;
    const QByteArray message = encodeMessage(path);
    if (message.size() - kHeaderSize > qsizetype(kMaxMessage))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (!socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // The running instance may still be starting and not listen yet.
            QThread::msleep(100);
            continue;
        }
        // Connected, the running instance is alive: it may be busy for a long while (loading a large page) before
        // its event loop reads the message. It is waited for as long as the connection lasts; only an instance
        // that has gone (the connection closed) leaves this start to run on its own.
        socket.write(message);
        bool toldWaiting = false;
        const QDeadlineTimer patience(kReceiveTimeoutMs);
        while (socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() < 1) {
            if (socket.bytesToWrite() > 0)
                socket.waitForBytesWritten(250);
            else
                socket.waitForReadyRead(250);
            if (!toldWaiting && patience.hasExpired()) {
                toldWaiting = true;
                std::fprintf(stderr, "Quenlith is already running and busy; waiting for it to take the file...\n");
            }
        }
        if (socket.bytesAvailable() >= 1) {
            char answer = 0;
            socket.getChar(&answer);
            return answer == kReceived;
        }
        return false;
    }
    return false;
}

bool SingleInstance::listen()
{
    if (m_server && m_server->isListening())
        return true;
    if (m_serverName.isEmpty())
        return false;
    // Only the holder of the lock may take the name: a start that could not hand over to a running instance
    // that does not answer runs on its own, and must not take that instance's socket away.
    const bool holdsLock = m_lock && m_lock->isLocked();
    if (!holdsLock && (IsPreviousInstanceRunning() || !m_lock->isLocked()))
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    }
    if (m_server->listen(m_serverName))
        return true;
    // A socket left by a run that ended without cleaning up: we hold the lock, so nobody listens on it.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(m_serverName))
        return m_server->listen(m_serverName);
    return false;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::close()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
        timeout->start(kReceiveTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->property("done").toBool() || socket->bytesAvailable() < kHeaderSize)
        return;
    const QByteArray header = socket->peek(kHeaderSize);
    const quint32 length = qFromBigEndian<quint32>(header.constData() + 4);
    if (!header.startsWith(kMagic) || length > kMaxMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + qint64(length))
        return;  // more to come
    socket->read(kHeaderSize);
    const QString path = PathFromNative(socket->read(length));
    socket->setProperty("done", true);
    socket->write(&kReceived, 1);
    socket->flush();
    socket->disconnectFromServer();
    // Opening may ask a question in a modal dialog: not from inside the socket's handler.
    QMetaObject::invokeMethod(this, [this, path] { emit fileHandedOver(path); }, Qt::QueuedConnection);
}
