#pragma once

#include "models/team_model.h"
#include "services/request_parts.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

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

    // The club registration form ("Registrar Nuevo Club"): the texts are sent
    // trimmed, the year as "yyyy-MM-dd", the logo only when one was picked.
    struct NewClub {
        QString nomEqu;
        QString nitEqu;
        QString repEqu;
        QString lugEqu;
        QString anoCreEqu;
        // The club's time zone, an IANA name ("America/Bogota"); sent as
        // "zonaHoraria" when not blank (the server's default otherwise).
        QString zonaHoraria;
        std::optional<MultipartPart> logo; // sent as "fotEqu"
    };
    static QList<MultipartPart> partsOf(const NewClub& club);
    // Registered only by a 200 answer whose "ok" is true; otherwise
    // ApiException with the server's "error" or "Error desconocido en el
    // servidor". Sent directly, so a refusal with its reason raises
    // ServerRefusal.
    QCoro::Task<> crearEquipo(NewClub club);

    // Edits the team `codEqu` ("editar_equipo.php"): the registration's
    // fields, the logo only when a new one was picked. The same answer rules
    // as crearEquipo.
    QCoro::Task<> editarEquipo(qint64 codEqu, NewClub club);

    // Archives the team on the server ("eliminar_equipo.php"); its refusal
    // arrives as the access layer's ApiException with the server's text.
    QCoro::Task<QVariantMap> eliminarEquipo(qint64 codEqu);

private:
    ApiService& m_api;
};
