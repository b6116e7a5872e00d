/*
 * Builds the JSON bodies of the attendance requests and turns the decoded answers into plain rows
 * and maps. The request coroutines share one path: a body helper, ApiService::post, then a static
 * answer reader. A save lets the access layer's failures through, while the two readings wrap them
 * in an ApiException with their own Spanish prefix. Callers use lineaAsistencia to prepare the
 * lines before a save and nuevosAusentes to read its result afterwards. The only state is the
 * reference to the ApiService, which must outlive this object.
 */
#include "services/asistencia_service.h"

#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

namespace {

// A row that is not a map comes out as an empty map, so the result keeps the length and order of
// the input.
QVariantList copiedMaps(const QVariantList& rows) {
    QVariantList copies;
    copies.reserve(rows.size());
    for (const QVariant& row : rows)
        copies.append(QVariantMap(row.toMap()));
    return copies;
}

// Compares the stored type instead of asking whether a conversion exists, so text or a string list
// does not pass as a JSON list.
bool isList(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantList;
}

// A map holding "error" stands for a failure with that value as message.
void raiseServerError(const QVariant& answer) {
    // The key's presence decides, not its value: {"error": null} raises too. An answer that is not
    // a map passes through.
    if (Json::isMap(answer) && answer.toMap().contains(QStringLiteral("error")))
        throw ApiException(answer.toMap().value(QStringLiteral("error")));
}

// Bodies are built outside the coroutines (GCC 12 and braced lists).
QVariantMap guardarBody(const QVariantList& asistencias, qint64 codReg, qint64 docReg,
                        const QString& fecha, const QString& informacion) {
    // Only the date and the information are trimmed; the attendance lines go out as the caller
    // built them.
    return {{QStringLiteral("fecEveAsi"), fecha.trimmed()},
            {QStringLiteral("codReg"), codReg},
            {QStringLiteral("docReg"), docReg},
            {QStringLiteral("codTipAct"), 1},
            {QStringLiteral("infEveAsi"), informacion.trimmed()},
            {QStringLiteral("asistencias"), asistencias}};
}

QVariantMap categoriaBody(qint64 codEqu, qint64 codCategoria) {
    return {{QStringLiteral("codEqu"), codEqu}, {QStringLiteral("codCategoria"), codCategoria}};
}

QVariantMap detalleBody(qint64 codEqu, qint64 codCategoria, const QString& fecha) {
    QVariantMap body = categoriaBody(codEqu, codCategoria);
    body.insert(QStringLiteral("fecha"), fecha);
    return body;
}

} // namespace

AsistenciaService::AsistenciaService(ApiService& api) : m_api(api) {}
AsistenciaService::AsistenciaService() : AsistenciaService(ApiService::instance()) {}

QVariantMap AsistenciaService::lineaAsistencia(qint64 codUsu, const QVariant& docUsu, int codEstAsi,
                                               const QString& excusa) {
    // Parsing starts from the text form, so one parser serves whatever type the document arrives
    // in.
    const qint64 documento = Json::parseInteger(Json::textForm(docUsu)).value_or(0);
    // An excuse typed before the state was changed is dropped: state 1 with "viaje" sends no
    // excuse, state 3 sends "viaje".
    return {
        {QStringLiteral("codUsu"), codUsu},
        {QStringLiteral("docUsu"), documento},
        {QStringLiteral("codEstAsi"), codEstAsi},
        {QStringLiteral("excusaObs"), codEstAsi == AsistenciaEstado::excusa ? excusa : QString()}};
}

QVariantMap AsistenciaService::resultadoGuardado(const QVariant& answer) {
    if (Json::isMap(answer))
        return answer.toMap();
    return {{QStringLiteral("msg"), QStringLiteral("Procesado correctamente")}};
}

QList<qint64> AsistenciaService::nuevosAusentes(const QVariantMap& resultado,
                                                const QList<qint64>& ausentesEnviados) {
    // A missing key gives an invalid value and so the fallback below. An empty list is still a
    // list and tells nobody.
    const QVariant listed = resultado.value(QStringLiteral("nuevosAusentes"));
    if (!isList(listed))
        return ausentesEnviados;
    QList<qint64> codes;
    for (const QVariant& item : listed.toList()) {
        // Going through text reads both 8 and "8" as 8, and whole turns false for text such as
        // "x". With 5 and 8 sent and [8, "8", 9, "x"] listed, the result is just 8: the second is
        // a repeat, 9 was not sent and "x" is no number.
        bool whole = false;
        const qint64 code = item.toString().toLongLong(&whole);
        // Only players of this save: the answer cannot add anyone.
        if (whole && ausentesEnviados.contains(code) && !codes.contains(code))
            codes << code;
    }
    return codes;
}

QVariantList AsistenciaService::historialDeRespuesta(const QVariant& answer) {
    if (isList(answer))
        return copiedMaps(answer.toList());
    // Must come before the search for rows, or a refusal would look like a category with no
    // trainings.
    raiseServerError(answer);
    if (!Json::isMap(answer))
        return {};
    const QVariantMap map = answer.toMap();
    // "historial" is read only when "data" is absent or null. An empty "data" list wins and gives
    // no rows, even beside a filled "historial".
    QVariant rows = map.value(QStringLiteral("data"));
    if (Json::isNull(rows) || !map.contains(QStringLiteral("data")))
        rows = map.value(QStringLiteral("historial"));
    return isList(rows) ? copiedMaps(rows.toList()) : QVariantList();
}

QVariantList AsistenciaService::detalleDeRespuesta(const QVariant& answer) {
    if (isList(answer))
        return copiedMaps(answer.toList());
    // Past this check no other key is looked at: for this request rows come only from a bare list,
    // and a map without "error" gives none.
    raiseServerError(answer);
    return {};
}

QCoro::Task<QVariantMap> AsistenciaService::guardarAsistenciaMasiva(QVariantList asistencias,
                                                                    qint64 codReg, qint64 docReg,
                                                                    QString fecha,
                                                                    QString informacion) {
    const QVariantMap body = guardarBody(asistencias, codReg, docReg, fecha, informacion);
    const QVariant answer =
        co_await m_api.post(QStringLiteral("guardar_asistencia_masiva.php"), body);
    co_return resultadoGuardado(answer);
}

QCoro::Task<QVariantList> AsistenciaService::obtenerHistorial(qint64 codEqu, qint64 codCategoria) {
    const QVariantMap body = categoriaBody(codEqu, codCategoria);
    // The try spans the reading of the answer as well as the post, so an "error" sent by the
    // server gets the same prefix as a time-out. The caught exception's own type is lost: callers
    // see an ApiException.
    try {
        const QVariant answer =
            co_await m_api.post(QStringLiteral("get_historial_asistencia.php"), body);
        co_return historialDeRespuesta(answer);
    } catch (const std::exception& error) {
        throw ApiException(QStringLiteral("Fallo al obtener el historial de asistencia: ") +
                           errorText(error));
    }
}

QCoro::Task<QVariantList>
AsistenciaService::obtenerDetalleAsistencia(qint64 codEqu, qint64 codCategoria, QString fecha) {
    const QVariantMap body = detalleBody(codEqu, codCategoria, fecha);
    // Same wrapping as in obtenerHistorial; only the prefix tells the two failures apart.
    try {
        const QVariant answer =
            co_await m_api.post(QStringLiteral("get_detalle_asistencia.php"), body);
        co_return detalleDeRespuesta(answer);
    } catch (const std::exception& error) {
        throw ApiException(QStringLiteral("Fallo al obtener detalle de asistencia: ") +
                           errorText(error));
    }
}
