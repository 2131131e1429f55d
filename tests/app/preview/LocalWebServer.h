#pragma once

// A small web server on 127.0.0.1 for a test: it answers GET requests for the paths it was given with their
// content, anything else with 404, and records every path asked for. It lives in the test's own event loop and
// goes with the test.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace previewtest {

class LocalWebServer : public QObject
{
public:
    struct Resource {
        QByteArray type;
        QByteArray body;
    };

    LocalWebServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    void serve(const QByteArray &path, const QByteArray &type, const QByteArray &body) { m_resources[path] = {type, body}; }
    // "http://127.0.0.1:<port>" and the path.
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    const QStringList &requested() const { return m_requested; }

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> line = pending.left(pending.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QByteArray path = line.value(1);
        m_requested << QString::fromLatin1(path);
        const auto found = m_resources.constFind(path);
        QByteArray reply;
        if (line.value(0) != "GET" || found == m_resources.constEnd()) {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            // A font is fetched across origins: the page's origin may read it, as a font server allows.
            reply = "HTTP/1.1 200 OK\r\nContent-Type: " + found->type + "\r\nContent-Length: "
                    + QByteArray::number(found->body.size())
                    + "\r\nAccess-Control-Allow-Origin: *\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n"
                    + found->body;
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Resource> m_resources;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requested;
};

} // namespace previewtest
