/*
 * Posts a match code, or a category code with a year, and hands the server's answer back unread.
 * Nothing is checked or caught here, so callers must examine the answer's shape themselves and
 * handle what the request throws.
 */
#include "services/match_summary_service.h"

#include "services/api_service.h"

#include <QVariantMap>

MatchSummaryService::MatchSummaryService(ApiService& api) : m_api(api) {}

MatchSummaryService::MatchSummaryService() : MatchSummaryService(ApiService::instance()) {}

QCoro::Task<QVariant> MatchSummaryService::getResumenPartido(qint64 codPar) {
    const QString path = QStringLiteral("get_resumen_partido.php");
    const QVariantMap body{{QStringLiteral("codPar"), codPar}};
    co_return co_await m_api.post(path, body);
}

QCoro::Task<QVariant> MatchSummaryService::getMinutosTemporada(qint64 codCat, int anio) {
    const QString path = QStringLiteral("get_minutos_temporada.php");
    const QVariantMap body{{QStringLiteral("codCat"), codCat}, {QStringLiteral("anio"), anio}};
    co_return co_await m_api.post(path, body);
}
