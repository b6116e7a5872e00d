/*
 * Builds GET, JSON, form and multipart requests and sends them through one shared path. Each
 * public function fills an Outgoing and moves it into sendOutgoing, and send then adds the
 * headers, posts or gets through ApiService's network manager, waits, and turns the reply into a
 * DirectAnswer or an exception. The reply belongs to send, which copies out the status and body
 * before releasing it. refusalReason decides which 4xx answers become a ServerRefusal.
 */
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
    // Backslashes are doubled first; done later, this would also double the ones added before
    // quotes. A file name a"b becomes "a\"b". Line breaks turn into spaces because they would end
    // the header line.
    utf8.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + utf8 + '"';
}

QByteArray encodeFormValue(const QString& text) {
    // Spaces are spared from percent-encoding and then become "+". A real plus is already "%2B" by
    // then, so the two stay distinct: "a b+c" gives "a+b%2Bc".
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

QHttpMultiPart* multipartOf(const QList<MultipartPart>& parts) {
    // Created without a parent, so the caller has to give it an owner.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const MultipartPart& part : parts) {
        QHttpPart httpPart;
        QByteArray disposition = "form-data; name=" + quotedHeaderValue(part.name);
        // The file name decides the kind of part: without one, neither a file name nor a content
        // type is written, even if the part carries a content type.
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
    // Used by a POST that is not multipart; a multipart POST sends the parts instead, and a GET
    // ignores both.
    QByteArray body;
    QList<MultipartPart> parts;
    bool multipart = false;
    DirectRequest::Options options = {};
};

QCoro::Task<DirectAnswer> send(Outgoing outgoing) {
    ApiService& api = ApiService::instance();
    // Awaited before the request is started, so a failure here leaves no reply to release. With no
    // value the request goes out without the bearer header.
    const std::optional<QByteArray> authorization = co_await api.authorizationHeader();
    if (authorization)
        outgoing.request.setRawHeader("Authorization", *authorization);
    if (outgoing.options.acceptJson)
        outgoing.request.setRawHeader("Accept", QByteArrayLiteral("application/json"));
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
    // The request's own limit wins over the access layer's. kNoTimeOut is a value too, so it
    // passes through as -1 ms and the wait has no limit.
    const std::chrono::milliseconds timeOut = outgoing.options.timeOut.value_or(api.timeout());
    // A false result means the time ran out. The scope guard below is not set yet, so this branch
    // arranges the reply's deletion itself.
    if (!co_await qCoro(reply).waitForFinished(timeOut)) {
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
    // A 409 with {"error":"Duplicado"} raises ServerRefusal(409, "Duplicado"), while a 500 with
    // the same body is returned to the caller.
    if (!outgoing.options.refusalsAsAnswers) {
        if (const std::optional<QString> reason =
                DirectRequest::refusalReason(answer.status, answer.body))
            throw ServerRefusal(answer.status, *reason);
    }
    co_return answer;
}

QCoro::Task<DirectAnswer> sendOutgoing(Outgoing outgoing) {
    // The move puts the request into send's own frame, where it stays alive across the
    // suspensions.
    DirectAnswer answer = co_await send(std::move(outgoing));
    co_return answer;
}

} // namespace

namespace DirectRequest {

std::optional<QString> refusalReason(int status, const QByteArray& body) {
    // Both ends belong to the range: 400 and 499 are refusals, 399 and 500 are not.
    if (status < 400 || status > 499)
        return std::nullopt;
    QVariant decoded;
    try {
        decoded = Json::decode(body);
    } catch (const JsonDecodeError&) {
        // A 404 with an HTML page simply has no reason, so the caller receives the answer instead
        // of a decoding error.
        return std::nullopt;
    }
    if (!Json::isMap(decoded))
        return std::nullopt;
    const QVariantMap answer = decoded.toMap();
    // The order is the priority, and a key without usable text passes the turn to the next:
    // {"message":" ","error":"Exception: Sin permiso"} gives "Sin permiso".
    for (const char* key : {"message", "error", "detail"}) {
        const QVariant value = answer.value(QLatin1String(key));
        // Numbers, nulls and nested objects are skipped, not converted to text.
        if (value.typeId() != QMetaType::QString)
            continue;
        // The server's texts sometimes carry the error kind's prefix already.
        const QString reason = value.toString().remove(QStringLiteral("Exception: ")).trimmed();
        if (!reason.isEmpty())
            return reason;
    }
    return std::nullopt;
}

QCoro::Task<DirectAnswer> get(QUrl address, Options options) {
    // This function is no coroutine: the request is complete before anything can suspend, then
    // moves into the task.
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "GET",
                      .body = {},
                      .parts = {},
                      .options = options};
    // The caller reads a 3xx answer itself (a download answered with 302 and
    // the file's bytes), instead of Qt following or dropping it.
    outgoing.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                  QNetworkRequest::ManualRedirectPolicy);
    return sendOutgoing(std::move(outgoing));
}

QCoro::Task<DirectAnswer> postJson(QUrl address, QVariantMap body, Options options) {
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "POST",
                      .body = Json::encode(body),
                      .parts = {},
                      .options = options};
    outgoing.request.setHeader(QNetworkRequest::ContentTypeHeader,
                               QByteArrayLiteral("application/json"));
    return sendOutgoing(std::move(outgoing));
}

QByteArray formEncode(const QList<std::pair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // The test works as "not the first pair" because each pair adds at least its "=". The
        // pairs ("a", "1 2") and ("b", "") give "a=1+2&b=".
        if (!body.isEmpty())
            body.append('&');
        body.append(encodeFormValue(name)).append('=').append(encodeFormValue(value));
    }
    return body;
}

QCoro::Task<DirectAnswer> postForm(QUrl address, QList<std::pair<QString, QString>> fields,
                                   Options options) {
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "POST",
                      .body = formEncode(fields),
                      .parts = {},
                      .options = options};
    outgoing.request.setHeader(
        QNetworkRequest::ContentTypeHeader,
        QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    return sendOutgoing(std::move(outgoing));
}

QCoro::Task<DirectAnswer> postMultipart(QUrl address, QList<MultipartPart> parts, Options options) {
    // No Content-Type is set here: Qt writes it from the QHttpMultiPart, including the boundary
    // that separates the parts.
    Outgoing outgoing{.request = QNetworkRequest(address),
                      .verb = "POST",
                      .body = {},
                      .parts = parts,
                      .multipart = true,
                      .options = options};
    return sendOutgoing(std::move(outgoing));
}

} // namespace DirectRequest
