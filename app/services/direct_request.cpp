#include "services/direct_request.h"

#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <functional>

namespace {

using Send = std::function<QNetworkReply*(QNetworkAccessManager&, const QNetworkRequest&)>;

QCoro::Task<DirectAnswer> send(QNetworkRequest request, Send start) {
    ApiService& api = ApiService::instance();
    if (const std::optional<QByteArray> authorization = co_await api.authorizationHeader())
        request.setRawHeader("Authorization", *authorization);
    QNetworkReply* reply = start(api.network(), request);
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    // Freed only after the wait: deleting it while QCoro still waits on its
    // finished signal would leave the wait hanging.
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    const std::optional<int> status = ApiService::answeredStatus(*reply);
    if (!status)
        throw ApiException(QStringLiteral("Error de conexión a internet"));
    co_return DirectAnswer{*status, reply->readAll()};
}

QByteArray encodeFormValue(const QString& text) {
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

// Quotes in a part's name or file name would end the header value early.
QByteArray quotedHeaderValue(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + utf8 + '"';
}

} // namespace

namespace DirectRequest {

QCoro::Task<DirectAnswer> get(QUrl address) {
    co_return co_await send(QNetworkRequest(address),
                            [](QNetworkAccessManager& network, const QNetworkRequest& request) {
                                return network.get(request);
                            });
}

QCoro::Task<DirectAnswer> postJson(QUrl address, QVariantMap body) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QByteArray json = Json::encode(body);
    co_return co_await send(
        request, [json](QNetworkAccessManager& network, const QNetworkRequest& prepared) {
            return network.post(prepared, json);
        });
}

QByteArray formEncode(const QList<std::pair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body.append('&');
        body.append(encodeFormValue(name)).append('=').append(encodeFormValue(value));
    }
    return body;
}

QCoro::Task<DirectAnswer> postForm(QUrl address, QList<std::pair<QString, QString>> fields) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    const QByteArray body = formEncode(fields);
    co_return co_await send(
        request, [body](QNetworkAccessManager& network, const QNetworkRequest& prepared) {
            return network.post(prepared, body);
        });
}

QCoro::Task<DirectAnswer> postMultipart(QUrl address, QList<MultipartPart> parts) {
    // Built only when the request starts, so a failed token read leaks nothing.
    co_return co_await send(QNetworkRequest(address), [parts](QNetworkAccessManager& network,
                                                              const QNetworkRequest& request) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const MultipartPart& part : parts) {
            QHttpPart httpPart;
            QByteArray disposition = "form-data; name=" + quotedHeaderValue(part.name);
            if (!part.fileName.isEmpty()) {
                disposition += "; filename=" + quotedHeaderValue(part.fileName);
                httpPart.setHeader(QNetworkRequest::ContentTypeHeader,
                                   part.contentType.isEmpty()
                                       ? QByteArrayLiteral("application/octet-stream")
                                       : part.contentType.toUtf8());
            }
            httpPart.setRawHeader("Content-Disposition", disposition);
            httpPart.setBody(part.content);
            multipart->append(httpPart);
        }
        QNetworkReply* reply = network.post(request, multipart);
        multipart->setParent(reply);
        return reply;
    });
}

} // namespace DirectRequest
