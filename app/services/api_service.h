#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <chrono>
#include <exception>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

// The one access layer to the club server, shared by every service and
// screen (ApiService::instance()). A request carries JSON headers and the
// bearer token when one is stored, waits at most timeout() for the answer and
// completes with the decoded JSON answer (see Json::decode for the value
// types). Every failure is raised as an exception:
// - ApiException with a Spanish message: an empty or HTML answer, an error
//   status, an answer map with "ok" false, the time-out ("Tiempo de espera
//   agotado"), no connection or a broken transfer ("Error de conexión a
//   internet");
// - JsonDecodeError for an answer that is not JSON;
// - SecureStoreError when the token cannot be read.
// Services built on top call get/post and read the answer's keys; requests
// the layer cannot carry (multipart, form posts) use network() and
// authorizationHeader() so that they share its TLS settings and token rule.
class ApiService {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    static ApiService& instance();
    ApiService(const ApiService&) = delete;
    ApiService& operator=(const ApiService&) = delete;

    // path: below the API base address, with or without a leading "/", may
    // carry a query; params, when not empty, replace that query.
    QCoro::Task<QVariant> get(QString path, QVariantMap params = {});
    // body is sent as UTF-8 JSON.
    QCoro::Task<QVariant> post(QString path, QVariantMap body = {});

    // Reads a finished answer: the decoded JSON, or the exception the
    // server's answer stands for. Pure, so any body can be fed to it.
    static QVariant processResponse(int status, const QByteArray& body);

    // The status of a finished reply when the server answered, whatever the
    // status; none when the connection or the transfer failed (then the body
    // is incomplete or missing). For requests sent outside the layer.
    static std::optional<int> answeredStatus(const QNetworkReply& reply);

    // The request address on Constants::baseUrl().
    QUrl _buildUri(const QString& path, const QVariantMap& params = {}) const;
    static QUrl buildUri(const QString& baseUrl, const QString& path, const QVariantMap& params);

    // Content-Type, Accept and, with a stored token, Authorization.
    QCoro::Task<Headers> _getHeaders();
    // The stored bearer token, trimmed, read afresh from the secure store on
    // every call; none when nothing but white space is stored.
    QCoro::Task<std::optional<QString>> _getToken();
    // "Bearer <token>" for requests sent outside the layer; none without a
    // stored token, and then no Authorization header must be sent.
    QCoro::Task<std::optional<QByteArray>> authorizationHeader();

    // Raises the failure as callers see it: the time-out and transport
    // failures become ApiException with the Spanish message, anything else
    // is raised unchanged.
    [[noreturn]] static void _handleError(const QString& method, const QUrl& address,
                                          std::exception_ptr error);

    // How long a request waits for its complete answer. A request that runs
    // out of time is not cancelled; its late answer is dropped.
    std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    static constexpr std::chrono::milliseconds defaultTimeout{25'000};

    QNetworkAccessManager& network();

private:
    ApiService();
    QCoro::Task<QVariant> send(QByteArray method, QUrl address, QByteArray body);

    QPointer<QNetworkAccessManager> m_network;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};
