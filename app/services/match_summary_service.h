#pragma once

#include <QCoroTask>
#include <QVariant>

class ApiService;

// What a finished match and a season leave: a match's summary and the
// minutes each player of a category played in a year. Both hand back the
// server's answer as it came; the access layer's failures and refusals
// raise.
class MatchSummaryService {
public:
    explicit MatchSummaryService(ApiService& api);
    MatchSummaryService();

    QCoro::Task<QVariant> getResumenPartido(qint64 codPar);
    QCoro::Task<QVariant> getMinutosTemporada(qint64 codCat, int anio);

private:
    ApiService& m_api;
};
