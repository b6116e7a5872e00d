#pragma once

#include <QCoroTask>
#include <QVariantList>
#include <QVariantMap>

class ApiService;

// The players of a category and moving players in and out of categories.
// Player rows stay the server's maps; screens read their keys on the spot.
class PlayerService {
public:
    explicit PlayerService(ApiService& api);
    PlayerService();

    // The rows under "jugadores", else "usuarios", else "data" (older
    // servers use each); anything but a list there gives no rows, and
    // elements that are not maps are skipped.
    QCoro::Task<QVariantList> getJugadoresPorEquipoYCategoria(qint64 codCat, qint64 codUsuSolicita);

    // The server's answer map; an answer of another shape raises
    // UnexpectedAnswerError.
    QCoro::Task<QVariantMap> eliminarJugadorDeCategoria(qint64 codCat, qint64 codUsu);
    QCoro::Task<QVariantMap> asociarJugadorACategoria(qint64 codCat, qint64 codUsu);

    // The rows of an answer already decoded, by the rule above.
    static QVariantList playerRows(const QVariant& answer);

private:
    QCoro::Task<QVariantMap> postMembership(QString path, qint64 codCat, qint64 codUsu);

    ApiService& m_api;
};
