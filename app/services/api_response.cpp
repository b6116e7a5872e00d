/*
 * Turns a status and body into a decoded answer or an ApiException. The checks run from the raw
 * text to the decoded content, so each later step can rely on the earlier ones.
 */
#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

// Kept apart from the network code so that fuzzers and benchmarks can build
// the reading of answers alone.
QVariant ApiService::processResponse(int status, const QByteArray& body) {
    const QString text = QString::fromUtf8(body).trimmed();
    // Applies to successful statuses too: a 204 without a body raises here.
    if (text.isEmpty())
        throw ApiException(QStringLiteral("Respuesta vacía del servidor (HTTP %1)").arg(status));
    if (text.startsWith(QStringLiteral("<!DOCTYPE")) || text.startsWith(QStringLiteral("<html")))
        throw ApiException(QStringLiteral("El servidor devolvió HTML en lugar de JSON."));

    const QVariant answer = Json::decode(text.toUtf8());
    const bool isMap = Json::isMap(answer);
    const QVariantMap map = isMap ? answer.toMap() : QVariantMap();

    if (status < 200 || status > 299) {
        if (!isMap)
            throw ApiException(QStringLiteral("Error del servidor (%1)").arg(status));
        // "error" wins over "detail", and null counts as absent: a 404 with {"error": null,
        // "detail": "x"} raises "x". With neither, the message is "Error 404".
        for (const char* key : {"error", "detail"}) {
            const QVariant message = map.value(QString::fromLatin1(key));
            if (!Json::isNull(message))
                throw ApiException(message);
        }
        throw ApiException(QStringLiteral("Error %1").arg(status));
    }

    // Only an "ok" that counts as false is refused; lists and maps without "ok" are returned to
    // the caller.
    if (isMap && LenientFields::isFalse(map.value(QStringLiteral("ok")))) {
        const QVariant message = map.value(QStringLiteral("error"));
        throw ApiException(Json::isNull(message) ? QVariant(QStringLiteral("Error en la operación"))
                                                 : message);
    }
    return answer;
}
