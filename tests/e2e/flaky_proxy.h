#pragma once

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpServer>

class QTcpSocket;

// A TCP relay on 127.0.0.1 in front of the real server that misbehaves at
// random: while "down" it closes every new connection at once; while up it
// relays, holding the server's bytes back for a while and now and then
// cutting a connection in the middle of an answer. TLS passes through it
// untouched, so the client still checks the server's certificate.
class FlakyProxy : public QObject {
public:
    FlakyProxy(quint16 upstreamPort, quint32 seed);

    quint16 port() const { return m_server.serverPort(); }
    void setDown(bool down) { m_down = down; }
    bool isDown() const { return m_down; }
    void setChaos(bool on) { m_chaos = on; }
    int cutConnections() const { return m_cuts; }

private:
    void accept();
    void relay(QTcpSocket* from, QTcpSocket* to, bool fromServer);

    QTcpServer m_server;
    quint16 m_upstream;
    QRandomGenerator m_random;
    bool m_down = false;
    bool m_chaos = false;
    int m_cuts = 0;
};
