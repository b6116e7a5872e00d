#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <utility>

// What the server answered to a direct request: any status, the whole body.
struct DirectAnswer {
    int status = 0;
    QByteArray body;
};

// One part of a multipart/form-data body; an empty fileName makes it a
// plain text field.
struct MultipartPart {
    QString name;
    QByteArray content;
    QString fileName;
    QString contentType;
};

// Requests some screens send straight to the server instead of through the
// access layer's answer rules: they read the status and the body themselves.
// They share the access layer's network manager (so its TLS trust), carry
// only the bearer header when a token is stored, and wait without a time-out
// unless one is given. A connection or transfer failure raises
// ApiException("Error de conexión a internet") and a time-out
// ApiException("Tiempo de espera agotado"), as the access layer does.
namespace DirectRequest {

inline constexpr std::chrono::milliseconds kNoTimeOut{-1};

struct JsonPostOptions {
    std::chrono::milliseconds timeOut = kNoTimeOut;
    // Adds "Accept: application/json" for the screens whose Part sends it.
    bool acceptJson = false;
};

QCoro::Task<DirectAnswer> get(QUrl address);
// Content-Type "application/json"; the body as UTF-8 JSON.
QCoro::Task<DirectAnswer> postJson(QUrl address, QVariantMap body, JsonPostOptions options = {});
// application/x-www-form-urlencoded, UTF-8, fields in the given order.
QCoro::Task<DirectAnswer> postForm(QUrl address, QList<std::pair<QString, QString>> fields);
QCoro::Task<DirectAnswer> postMultipart(QUrl address, QList<MultipartPart> parts);

// The form-encoded body postForm sends: "+" for a space, every other
// reserved character percent-encoded.
QByteArray formEncode(const QList<std::pair<QString, QString>>& fields);

} // namespace DirectRequest
