#include "services/live/previa_partido_service.h"

#include "services/api_service.h"

PreviaPartidoService::PreviaPartidoService(ApiService& api) : m_api(api) {}
PreviaPartidoService::PreviaPartidoService() : m_api(ApiService::instance()) {}

QVariantList PreviaPartidoService::jugadoresFrom(const QVariant& answer) {
    if (answer.typeId() == QMetaType::QVariantList)
        return answer.toList();
    if (answer.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = answer.toMap();
    if (map.contains(QStringLiteral("error")))
        return {};
    const QVariant ok = map.value(QStringLiteral("ok"));
    const QVariant jugadores = map.value(QStringLiteral("jugadores"));
    if (ok.typeId() == QMetaType::Bool && ok.toBool() &&
        jugadores.typeId() == QMetaType::QVariantList)
        return jugadores.toList();
    return {};
}

QCoro::Task<QVariantList> PreviaPartidoService::getJugadoresPorCategoria(qint64 codEqu,
                                                                         qint64 codCategoria) {
    const QVariantMap body{{QStringLiteral("codEqu"), codEqu},
                           {QStringLiteral("codCategoria"), codCategoria}};
    try {
        const QVariant answer =
            co_await m_api.post(QStringLiteral("obtener_jugadores_categoria.php"), body);
        co_return jugadoresFrom(answer);
    } catch (const std::exception&) {
        co_return QVariantList{};
    }
}

QVariantList PreviaPartidoService::jugadoresEnCanchaFrom(const QVariant& answer) {
    const QVariantList rows = answer.toMap().value(QStringLiteral("data")).toList();
    QVariantList present;
    for (const QVariant& row : rows) {
        if (row.toMap().value(QStringLiteral("presente")).toBool())
            present.append(row);
    }
    return present.isEmpty() ? rows : present;
}

QCoro::Task<QVariantList> PreviaPartidoService::getJugadoresEnCancha(qint64 codPar) {
    const QVariantMap body{{QStringLiteral("codPar"), codPar}};
    const QVariant answer = co_await m_api.post(QStringLiteral("obtener_convocados.php"), body);
    co_return jugadoresEnCanchaFrom(answer);
}
