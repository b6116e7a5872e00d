/*
 * Accepts TLS connections, cuts the incoming bytes into HTTP requests and answers each from what a
 * test scripted for its path. Every socket has its own buffer, which grows with each read until a
 * whole request is in it; the request is then recorded and an answer chosen, first from the path's
 * queue, then from its standing answer, then a 404. The answer goes out at once or after a delay.
 * All of this runs in Qt signal handlers, so the thread that owns the server needs a running event
 * loop, and answers should be set before the client asks.
 */
#include "fake_server.h"

#include "test_certificate.h"
#include "utils/constants.h"
#include "utils/tls_trust.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

namespace {

// The length stays 0 without a Content-Length header, so such a request counts as complete at its
// blank line.
struct ParsedHead {
    ReceivedRequest request;
    qsizetype contentLength = 0;
};

// The request line and headers of a head that ends with "\r\n\r\n".
ParsedHead parseHead(const QByteArray& head) {
    ParsedHead parsed;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    // QList::value yields an empty array for a missing part, so a malformed request line gives
    // empty fields, not an index error.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    parsed.request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    // The path is cut at the question mark before decoding, so an encoded %3F stays part of it:
    // "/a%20b?x=1" gives the path "/a b" and the query "x=1".
    parsed.request.path =
        QUrl::fromPercentEncoding(target.left(question < 0 ? target.size() : question));
    parsed.request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        parsed.request.headers.insert(name, value);
        if (name == "content-length")
            parsed.contentLength = value.toLongLong();
    }
    return parsed;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

FakeServer::FakeServer(const TestCertificate& certificate) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate.certificate);
    configuration.setPrivateKey(certificate.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
    m_server.setSslConfiguration(configuration);
    // One signal may stand for several waiting connections, hence the loop. The cast holds because
    // QSslServer queues QSslSocket objects.
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (m_server.hasPendingConnections())
            serve(static_cast<QSslSocket*>(m_server.nextPendingConnection()));
    });
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
}

FakeServer::~FakeServer() = default;

quint16 FakeServer::port() const {
    return m_server.serverPort();
}

QString FakeServer::host() const {
    return QStringLiteral("localhost:%1").arg(port());
}

// The path must be in decoded form and without a query, as parseHead produces it, or the lookup
// misses. A second call for the same path replaces the first answer.
void FakeServer::answer(const QString& path, const FakeAnswer& answer) {
    m_answers.insert(path, answer);
}

void FakeServer::answerInTurn(const QString& path, const QList<FakeAnswer>& answers) {
    m_queued[path].append(answers);
}

// Open connections and their partly received requests are kept, and an answer already waiting on
// its delay is still sent.
void FakeServer::clear() {
    m_answers.clear();
    m_queued.clear();
    m_requests.clear();
}

void FakeServer::trustInClient() {
    TlsTrust::addCaCertificates({TestCertificate::shared().certificate});
}

// The host can be set only once the server exists, because the system picks its port in the
// constructor. The caller must keep the returned server alive while the client uses it.
std::unique_ptr<FakeServer> FakeServer::forClient() {
    trustInClient();
    auto server = std::make_unique<FakeServer>();
    Constants::setServerHost(server->host());
    return server;
}

void FakeServer::serve(QSslSocket* socket) {
    // Takes the socket over from QSslServer; it now lives until it disconnects or this object is
    // destroyed.
    socket->setParent(this);
    QObject::connect(socket, &QSslSocket::readyRead, this,
                     [this, socket] { readRequests(socket); });
    QObject::connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    // Data may have arrived before readyRead was connected, and no further signal would announce
    // it.
    readRequests(socket);
}

void FakeServer::readRequests(QSslSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        ParsedHead parsed = parseHead(buffer.left(headEnd));
        // The 4 is the blank line's "\r\n\r\n". With the head ending at 50 and a body of 10, total
        // is 64; with fewer bytes the buffer is left as it is for the next read.
        const qsizetype total = headEnd + 4 + parsed.contentLength;
        if (buffer.size() < total)
            return;
        parsed.request.body = buffer.mid(headEnd + 4, parsed.contentLength);
        buffer.remove(0, total);
        m_requests.append(parsed.request);

        QList<FakeAnswer>& queued = m_queued[parsed.request.path];
        const FakeAnswer answer =
            !queued.isEmpty()
                ? queued.takeFirst()
                : m_answers.value(parsed.request.path,
                                  FakeAnswer::json(404, R"({"error":"sin respuesta preparada"})"));
        if (answer.delay.count() > 0) {
            // The socket may disconnect and be deleted during the delay, which the QPointer
            // detects. The answer is captured by value because the local one is gone by then.
            QTimer::singleShot(answer.delay, this, [this, guarded = QPointer(socket), answer] {
                if (guarded)
                    respond(guarded, answer);
            });
            return; // the client sends nothing more before this answer
        }
        respond(socket, answer);
        // Disconnecting can run the handler that removes this socket's buffer, so the loop must
        // not touch the reference again.
        if (answer.drop)
            return;
    }
}

void FakeServer::respond(QSslSocket* socket, const FakeAnswer& answer) {
    if (answer.drop) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                          reasonPhrase(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers)
        response += name + ": " + value + "\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    response += "Connection: keep-alive\r\n\r\n";
    response += answer.body;
    socket->write(response);
}
