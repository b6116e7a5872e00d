#pragma once

#include "models/position_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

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

    // The same list read under the profile card's lenient rules, for the
    // name of one position: a bare list, else the map's "posiciones" when
    // the key is there, else its "data"; "ok" is not looked at and rows that
    // are not maps match nothing. The empty text when no row has the code;
    // the access layer's failures pass through.
    QCoro::Task<QString> nombrePosicion(qint64 codPos);
    static QString nombrePosicionIn(const QVariant& answer, qint64 codPos);

private:
    ApiService& m_api;
};
