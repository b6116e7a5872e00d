/*
 * Builds the body of a new announcement, sends it through ApiService and reads back the active
 * ones. Failures raised by the access layer pass through uncaught; the optionals cover only
 * answers that did arrive.
 */
#include "services/announcement_service.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

QVariantMap AnnouncementService::bodyOf(const Anuncio& anuncio) {
    return {
        {QStringLiteral("codRolUsu"), QString::number(anuncio.codRolUsu)},
        {QStringLiteral("titulo"), anuncio.titulo.trimmed()},
        {QStringLiteral("mensaje"), anuncio.mensaje.trimmed()},
        {QStringLiteral("roles_destino"),
         anuncio.todos ? QStringLiteral("TODOS") : anuncio.roles.join(QLatin1Char(','))},
        {QStringLiteral("tipo_alerta"), anuncio.tipoAlerta},
        {QStringLiteral("fecha_expiracion"),
         anuncio.expira.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
}

QCoro::Task<std::optional<QString>> AnnouncementService::publicar(QVariantMap anuncio) {
    const QVariant answer =
        co_await ApiService::instance().post(QStringLiteral("crear_anuncio_global.php"), anuncio);
    const QVariantMap map = answer.toMap();
    // processResponse has already raised an "ok" that counts as false, so the text below serves
    // answers such as one with no "ok" at all.
    if (LenientFields::okIsTrue(map))
        co_return std::nullopt;
    co_return LenientFields::textOr(map, QStringLiteral("error"),
                                    QStringLiteral("Error al publicar"));
}

std::optional<QVariantList> AnnouncementService::activosIn(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    const QVariant data = map.value(QStringLiteral("data"));
    // These cases come before the type check, so a null "data" gives none while a map there
    // raises. An empty list is still a list and is returned as such.
    if (!Json::isMap(answer) || !LenientFields::okIsTrue(map) || Json::isNull(data))
        return std::nullopt;
    if (data.typeId() != QMetaType::QVariantList)
        throw UnexpectedAnswerError("los anuncios del servidor no son una lista");
    return data.toList();
}

QCoro::Task<std::optional<QVariantList>> AnnouncementService::activos(qint64 codRol) {
    const QString path =
        QStringLiteral("obtener_anuncios_activos.php?codRol=") + QString::number(codRol);
    const QVariant answer = co_await ApiService::instance().get(path);
    co_return activosIn(answer);
}
