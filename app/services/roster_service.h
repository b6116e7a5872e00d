#pragma once

#include "services/request_parts.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// The club's roster as the roster album and the "add a player" screen read
// it, sent directly: each screen reads the answer under its own rules (the
// album the status envelope only; the add screen also "ok" true), so the
// answers come back whole. A refusal with the server's reason raises
// ServerRefusal. (PlayerService sends the category moves through the access
// layer instead.)
class RosterService {
public:
    QCoro::Task<DirectAnswer> plantillaEquipo(qint64 codEqu);
    // codUsu travels as given: a number, or the code exactly as the roster
    // sent it.
    QCoro::Task<DirectAnswer> asociarJugadorCategoria(QVariant codUsu, qint64 codCat);
    // The new player's form fields, form-encoded in this order.
    QCoro::Task<DirectAnswer> crearJugador(QList<std::pair<QString, QString>> fields);
};
