#pragma once

#include "models/team_model.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

class ApiService;

// The teams (clubs) using the app: listing, registering with a logo and
// archiving.
class TeamService {
public:
    explicit TeamService(ApiService& api);
    TeamService();

    // Every team the server lists under "equipos" (else "data"), in its
    // order; entries that are not maps are skipped, and an answer without a
    // list gives no teams. Raises what the access layer raises.
    QCoro::Task<QList<TeamModel>> getEquipos();

    // Registers a team with its logo as a multipart upload to
    // "agregar_equipo.php" and gives the server's answer map. The answer is
    // read by the access layer's rules; an answer that is not a map raises
    // UnexpectedAnswerError.
    QCoro::Task<QVariantMap> createTeam(QString anoCreEqu, QByteArray photo, QString photoFileName,
                                        QString lugEqu, qint64 nitEqu, QString nomEqu,
                                        QString repEqu);

    // Archives the team on the server ("eliminar_equipo.php"); its refusal
    // arrives as the access layer's ApiException with the server's text.
    QCoro::Task<QVariantMap> eliminarEquipo(qint64 codEqu);

private:
    ApiService& m_api;
};
