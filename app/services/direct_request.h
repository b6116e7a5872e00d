#pragma once

#include "services/api_errors.h"
#include "services/request_parts.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <utility>

// Requests sent straight to the server instead of through the access layer's
// answer rules: the services read the status and the body themselves. They
// share the access layer's network manager (so its TLS trust), carry only the
// bearer header when a token is stored, and wait at most the access layer's
// time-out (ApiService::timeout(), 25 s, a setting tests shorten) unless the
// request names its own. A connection or transfer failure raises
// ApiException("Error de conexión a internet") and a time-out
// ApiException("Tiempo de espera agotado"), as the access layer does.
//
// A 4xx answer whose JSON object carries the server's reason ("message" of
// the status envelope, "error" of the ok envelope, or "detail") raises
// ServerRefusal with that reason, so every form shows why it was refused
// instead of a bare status; any other answer is handed back as it came.
namespace DirectRequest {

// Waits as long as the answer takes: only for long polls that end themselves.
inline constexpr std::chrono::milliseconds kNoTimeOut{-1};

struct Options {
    // None: the access layer's time-out.
    std::optional<std::chrono::milliseconds> timeOut = std::nullopt;
    // Adds "Accept: application/json" for the requests that send it.
    bool acceptJson = false;
    // Hands 4xx answers back instead of raising ServerRefusal, for callers
    // that act on the status itself (a long poll that stops on 401/403).
    bool refusalsAsAnswers = false;
};
using JsonPostOptions = Options;

QCoro::Task<DirectAnswer> get(QUrl address, Options options = {});
// Content-Type "application/json"; the body as UTF-8 JSON.
QCoro::Task<DirectAnswer> postJson(QUrl address, QVariantMap body, Options options = {});
// application/x-www-form-urlencoded, UTF-8, fields in the given order.
QCoro::Task<DirectAnswer> postForm(QUrl address, QList<std::pair<QString, QString>> fields,
                                   Options options = {});
QCoro::Task<DirectAnswer> postMultipart(QUrl address, QList<MultipartPart> parts,
                                        Options options = {});

// The server's reason in a refusal: the answer of a 4xx status is a JSON
// object with a non-empty "message", "error" or "detail"; none otherwise.
std::optional<QString> refusalReason(int status, const QByteArray& body);

// The form-encoded body postForm sends: "+" for a space, every other
// reserved character percent-encoded.
QByteArray formEncode(const QList<std::pair<QString, QString>>& fields);

} // namespace DirectRequest
