#pragma once

#include "test_certificate.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QString>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <utility>

class QSslSocket;

// What the fake server answers on one path.
struct FakeAnswer {
    int status = 200;
    QByteArray body = {};
    QList<std::pair<QByteArray, QByteArray>> headers = {};
    std::chrono::milliseconds delay{0};
    // Close the connection instead of answering.
    bool drop = false;

    static FakeAnswer json(int status, const QByteArray& body) {
        return FakeAnswer{
            .status = status, .body = body, .headers = {{"Content-Type", "application/json"}}};
    }
};

// A request as the fake server received it.
struct ReceivedRequest {
    QByteArray method;
    QString path;                          // decoded, without the query
    QByteArray query;                      // as sent, still encoded
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body = {};

    QUrlQuery queryItems() const { return QUrlQuery(QString::fromLatin1(query)); }
    bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

// A real HTTPS/1.1 server on 127.0.0.1 with an ephemeral port and the test
// certificate. Tests script answers per path and read back what arrived.
// Paths without an answer get 404 with a JSON error. Keep-alive connections
// and bodies with Content-Length are handled.
class FakeServer : public QObject {
public:
    explicit FakeServer(const TestCertificate& certificate = TestCertificate::shared());
    ~FakeServer() override;

    quint16 port() const;
    // "localhost:<port>", the form Constants::setServerHost takes.
    QString host() const;

    void answer(const QString& path, const FakeAnswer& answer);
    // Answers for the next requests on the path, one each in this order;
    // after them the path's standing answer (above) applies again.
    void answerInTurn(const QString& path, const QList<FakeAnswer>& answers);
    const QList<ReceivedRequest>& requests() const { return m_requests; }
    ReceivedRequest lastRequest() const {
        return m_requests.isEmpty() ? ReceivedRequest{} : m_requests.last();
    }
    // The last request to the path (without the query); empty when none.
    ReceivedRequest lastRequestTo(const QString& path) const {
        for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
            if (it->path == path)
                return *it;
        return {};
    }
    int requestsTo(const QString& path) const { return int(requestsFor(path).size()); }
    // Every request to the path (without the query), oldest first.
    QList<ReceivedRequest> requestsFor(const QString& path) const {
        QList<ReceivedRequest> found;
        for (const ReceivedRequest& request : m_requests)
            if (request.path == path)
                found.append(request);
        return found;
    }
    void clear();

    // Makes every client request in this process trust the test certificate.
    static void trustInClient();
    // A server the client's access layer talks to and trusts.
    static std::unique_ptr<FakeServer> forClient();

private:
    void serve(QSslSocket* socket);
    void readRequests(QSslSocket* socket);
    void respond(QSslSocket* socket, const FakeAnswer& answer);

    QSslServer m_server;
    QHash<QString, FakeAnswer> m_answers;
    QHash<QString, QList<FakeAnswer>> m_queued;
    QList<ReceivedRequest> m_requests;
    QHash<QSslSocket*, QByteArray> m_buffers;
};
