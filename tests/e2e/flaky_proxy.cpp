#include "flaky_proxy.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

FlakyProxy::FlakyProxy(quint16 upstreamPort, quint32 seed)
    : m_upstream(upstreamPort), m_random(seed) {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FlakyProxy::accept);
}

void FlakyProxy::accept() {
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        if (m_down) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto* upstream = new QTcpSocket(client);
        // One delay per connection, so that the chunks of its TLS stream
        // keep their order.
        client->setProperty("delayMs", int(m_random.bounded(400)));
        upstream->connectToHost(QHostAddress::LocalHost, m_upstream);
        connect(client, &QTcpSocket::readyRead, upstream,
                [=, this] { relay(client, upstream, false); });
        connect(upstream, &QTcpSocket::readyRead, client,
                [=, this] { relay(upstream, client, true); });
        connect(client, &QTcpSocket::disconnected, client, [=] {
            upstream->disconnectFromHost();
            client->deleteLater();
        });
        connect(upstream, &QTcpSocket::disconnected, client, [=] { client->disconnectFromHost(); });
    }
}

void FlakyProxy::relay(QTcpSocket* from, QTcpSocket* to, bool fromServer) {
    if (to->state() != QAbstractSocket::ConnectedState && !fromServer) {
        // The upstream connection is still being made: the bytes wait in
        // the client socket until the next readyRead after it connects.
        QPointer<QTcpSocket> source(from), target(to);
        connect(
            to, &QTcpSocket::connected, from,
            [=, this] {
                if (source && target)
                    relay(source, target, false);
            },
            Qt::SingleShotConnection);
        return;
    }
    const QByteArray bytes = from->readAll();
    if (!fromServer || !m_chaos) {
        to->write(bytes);
        return;
    }
    // The server's answer: cut one in eight connections, delay the rest by
    // the connection's pause.
    if (m_random.bounded(8) == 0) {
        ++m_cuts;
        to->abort();
        return;
    }
    QPointer<QTcpSocket> target(to);
    QTimer::singleShot(to->property("delayMs").toInt(), to, [target, bytes] {
        if (target && target->state() == QAbstractSocket::ConnectedState)
            target->write(bytes);
    });
}
