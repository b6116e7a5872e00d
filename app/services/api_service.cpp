#include "services/api_service.h"

#include "platform/platform.h"
#include "services/api_errors.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/session.h"
#include "utils/tls_trust.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>

namespace {

struct RequestTimedOut {};
struct TransportFailed {};

QString formEncoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text).replace("%20", "+"));
}

} // namespace

ApiService& ApiService::instance() {
    // Never destroyed; its network manager goes with the application object.
    static ApiService* const service = new ApiService;
    return *service;
}

ApiService::ApiService() {
    TlsTrust::applyBuildSettings();
}

QNetworkAccessManager& ApiService::network() {
    if (!m_network) {
        m_network = new QNetworkAccessManager;
        // Gone before the application object is: its open TLS connections
        // still need the application while they close.
        qAddPostRoutine([] { delete instance().m_network; });
    }
    return *m_network;
}

QCoro::Task<QVariant> ApiService::get(QString path, QVariantMap params) {
    co_return co_await send("GET", _buildUri(path, params), {});
}

QCoro::Task<QVariant> ApiService::post(QString path, QVariantMap body) {
    co_return co_await send("POST", _buildUri(path), Json::encode(body));
}

QCoro::Task<QVariant> ApiService::send(QByteArray method, QUrl address, QByteArray body) {
    try {
        QNetworkRequest request(address);
        for (const auto& [name, value] : co_await _getHeaders())
            request.setRawHeader(name, value);
        QNetworkReply* reply =
            method == "GET" ? network().get(request) : network().post(request, body);
        if (!co_await qCoro(reply).waitForFinished(m_timeout)) {
            // The request is not cancelled; its late answer is dropped.
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
            throw RequestTimedOut{};
        }
        // Freed only after the wait: deleting it while QCoro still waits on
        // its finished signal would leave the wait hanging.
        const auto release = qScopeGuard([reply] { reply->deleteLater(); });
        const std::optional<int> status = answeredStatus(*reply);
        if (!status)
            throw TransportFailed{};
        co_return processResponse(*status, reply->readAll());
    } catch (...) {
        _handleError(QString::fromLatin1(method), address, std::current_exception());
    }
}

// The server answered (with any status) only when Qt has an HTTP status and
// the failure, if any, is not one of the connection-level kinds (1 to 199),
// which leave a truncated body behind.
std::optional<int> ApiService::answeredStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int error = reply.error();
    if (!status.isValid() || (error > 0 && error < 200))
        return std::nullopt;
    return status.toInt();
}

QUrl ApiService::_buildUri(const QString& path, const QVariantMap& params) const {
    return buildUri(Constants::baseUrl(), path, params);
}

QUrl ApiService::buildUri(const QString& baseUrl, const QString& path, const QVariantMap& params) {
    const QString base = baseUrl.endsWith(u'/') ? baseUrl.chopped(1) : baseUrl;
    const QString relative = path.startsWith(u'/') ? path.mid(1) : path;
    QUrl address(base + u'/' + relative);
    if (params.isEmpty())
        return address;
    // Encoded by hand: QUrlQuery leaves "+" alone, which the server would
    // read as a space.
    QStringList pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        pairs.append(formEncoded(it.key()) + u'=' + formEncoded(Json::textForm(it.value())));
    address.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    return address;
}

QCoro::Task<ApiService::Headers> ApiService::_getHeaders() {
    Headers headers{
        {"Content-Type", "application/json; charset=utf-8"},
        {"Accept", "application/json"},
    };
    if (const std::optional<QByteArray> authorization = co_await authorizationHeader())
        headers.append({"Authorization", *authorization});
    co_return headers;
}

QCoro::Task<std::optional<QString>> ApiService::_getToken() {
    const std::optional<QString> stored =
        co_await Platform::instance().secureStore().read(Session::tokenKey);
    const QString token = stored.value_or(QString()).trimmed();
    if (token.isEmpty())
        co_return std::nullopt;
    co_return token;
}

QCoro::Task<std::optional<QByteArray>> ApiService::authorizationHeader() {
    const std::optional<QString> token = co_await _getToken();
    if (!token)
        co_return std::nullopt;
    co_return "Bearer " + token->toUtf8();
}

void ApiService::_handleError(const QString& method, const QUrl& address,
                              std::exception_ptr error) {
    Q_UNUSED(method);
    Q_UNUSED(address);
    try {
        std::rethrow_exception(error);
    } catch (const RequestTimedOut&) {
        throw ApiException(QStringLiteral("Tiempo de espera agotado"));
    } catch (const TransportFailed&) {
        throw ApiException(QStringLiteral("Error de conexión a internet"));
    }
}
