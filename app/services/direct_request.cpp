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

namespace {

// Quotes in a part's name or file name would end the header value early.
QByteArray quotedHeaderValue(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + utf8 + '"';
}

QByteArray encodeFormValue(const QString& text) {
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

QHttpMultiPart* multipartOf(const QList<MultipartPart>& parts) {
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
    return multipart;
}

// What one request sends. Everything travels by value into the coroutine
// frame: GCC 12 destroys temporaries of an expression that suspends too
// early, so callers pass named values and nothing is built inside a
// co_await expression.
struct Outgoing {
    QNetworkRequest request;
    QByteArray verb;
    QByteArray body;
    QList<MultipartPart> parts;
    bool multipart = false;
    std::chrono::milliseconds timeOut = DirectRequest::kNoTimeOut;
};

QCoro::Task<DirectAnswer> send(Outgoing outgoing) {
    ApiService& api = ApiService::instance();
    const std::optional<QByteArray> authorization = co_await api.authorizationHeader();
    if (authorization)
        outgoing.request.setRawHeader("Authorization", *authorization);
    QNetworkReply* reply = nullptr;
    if (outgoing.verb == "GET") {
        reply = api.network().get(outgoing.request);
    } else if (outgoing.multipart) {
        // Built only now, so a failed token read leaks nothing; the reply
        // owns it from here.
        QHttpMultiPart* multipart = multipartOf(outgoing.parts);
        reply = api.network().post(outgoing.request, multipart);
        multipart->setParent(reply);
    } else {
        reply = api.network().post(outgoing.request, outgoing.body);
    }
    if (!co_await qCoro(reply).waitForFinished(outgoing.timeOut)) {
        // Abandoned, not cancelled: its late answer is dropped.
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        throw ApiException(QStringLiteral("Tiempo de espera agotado"));
    }
    // Freed only after the wait: deleting it while QCoro still waits on its
    // finished signal would leave the wait hanging.
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    const std::optional<int> status = ApiService::answeredStatus(*reply);
    if (!status)
        throw ApiException(QStringLiteral("Error de conexión a internet"));
    DirectAnswer answer{*status, reply->readAll()};
    co_return answer;
}

QCoro::Task<DirectAnswer> sendOutgoing(Outgoing outgoing) {
    DirectAnswer answer = co_await send(std::move(outgoing));
    co_return answer;
}

} // namespace

namespace DirectRequest {

QCoro::Task<DirectAnswer> get(QUrl address) {
    Outgoing outgoing{.request = QNetworkRequest(address), .verb = "GET", .body = {}, .parts = {}};
    // The caller reads a 3xx answer itself (a download answered with 302 and
    // the file's bytes), instead of Qt following or dropping it.
    outgoing.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                  QNetworkRequest::ManualRedirectPolicy);
    return sendOutgoing(std::move(outgoing));
}

QCoro::Task<DirectAnswer> postJson(QUrl address, QVariantMap body, JsonPostOptions options) {
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "POST",
                      .body = Json::encode(body),
                      .parts = {},
                      .timeOut = options.timeOut};
    outgoing.request.setHeader(QNetworkRequest::ContentTypeHeader,
                               QByteArrayLiteral("application/json"));
    if (options.acceptJson)
        outgoing.request.setRawHeader("Accept", QByteArrayLiteral("application/json"));
    return sendOutgoing(std::move(outgoing));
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
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "POST",
                      .body = formEncode(fields),
                      .parts = {}};
    outgoing.request.setHeader(
        QNetworkRequest::ContentTypeHeader,
        QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    return sendOutgoing(std::move(outgoing));
}

QCoro::Task<DirectAnswer> postMultipart(QUrl address, QList<MultipartPart> parts) {
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "POST",
                      .body = {},
                      .parts = parts,
                      .multipart = true};
    return sendOutgoing(std::move(outgoing));
}

} // namespace DirectRequest
