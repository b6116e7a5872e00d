#pragma once

#include "services/request_parts.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <utility>

// The club's roster as the roster album and the "add a player" screen read
// it, sent directly: each screen reads the answer under its own rules (the
// album the status envelope only; the add screen also "ok" true), so the
// answers come back whole. A refusal with the server's reason raises
// ServerRefusal. (PlayerService sends the category moves through the access
// layer instead.)
class RosterService {
public:
    // How an answer ended: done, and the text the screen shows.
    struct Outcome {
        bool done = false;
        QString message;
    };

    // The album's reading of the roster: the "data" rows of a 200 answer
    // whose status is "success"; otherwise no rows and the text the album
    // shows instead. JsonDecodeError or UnexpectedAnswerError for an answer
    // it cannot read (not an object, "data" not a list).
    struct AlbumRoster {
        std::optional<QVariantList> rows;
        QString mensaje;
    };
    static AlbumRoster albumRosterIn(int status, const QByteArray& body);
    // The add-player screen's reading: the rows of a 200 answer whose status
    // is "success" or whose "ok" is true (no "data" is no rows); none for any
    // other answer. UnexpectedAnswerError when "data" is not a list.
    static std::optional<QVariantList> candidatesIn(int status, const QByteArray& body);

    // The album's assignment: "ok" true gives its "msg" (any value's text) or
    // "¡Operación exitosa!"; otherwise its "error" or "Error desconocido al
    // asignar.". A body that is no JSON object raises.
    static Outcome albumAssignmentIn(const QByteArray& body);
    // The add-player screen's assignment: "ok" true gives its "msg" or the
    // success text; otherwise "error" or "Error al asignar jugador.". Messages
    // must be texts (LenientFields::message).
    static Outcome assignmentIn(const QByteArray& body, const QString& success);
    // A new player: "ok" true or status "success" is done; otherwise the
    // "error" or "message" text, or "Error al crear jugador".
    static Outcome creationIn(const QByteArray& body);

    QCoro::Task<DirectAnswer> plantillaEquipo(qint64 codEqu);
    // codUsu travels as given: a number, or the code exactly as the roster
    // sent it.
    QCoro::Task<DirectAnswer> asociarJugadorCategoria(QVariant codUsu, qint64 codCat);
    // A new player as the add-player form sends it, form-encoded in this
    // order; the birth date as "yyyy-MM-dd 00:00:00.000".
    struct NuevoJugador {
        qint64 codEqu = 0;
        qint64 codCat = 0;
        QString nomUsu;
        QString docUsu;
        QDate fecNacUsu;
        QString nomPos;
        QString telUsu;
        QString emaUsu;
        QString numDorsal;
    };
    static QList<std::pair<QString, QString>> fieldsOf(const NuevoJugador& jugador);
    QCoro::Task<DirectAnswer> crearJugador(NuevoJugador jugador);
};
