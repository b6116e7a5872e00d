#pragma once

#include "models/position_model.h"

#include <QCoroTask>
#include <QList>

class ApiService;

// The playing positions the server knows ("positions.php").
class PositionService {
public:
    explicit PositionService(ApiService& api);
    PositionService();

    // The server answers a bare list or {"ok": true, "posiciones": [...]}
    // ("data" in older versions). Every other answer raises ApiException
    // with the reason; the access layer's failures pass through.
    QCoro::Task<QList<PositionModel>> getPosiciones();

    // The positions of an answer already decoded, by the rule above.
    static QList<PositionModel> positionsFrom(const QVariant& answer);

private:
    ApiService& m_api;
};
