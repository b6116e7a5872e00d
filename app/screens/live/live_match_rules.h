#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The live match screen's rules that need no screen: the clock from the
// real kick-off, the starting eleven, the requests of one published event,
// the event to highlight after a poll.
namespace LiveMatchRules {

struct Clock {
    qint64 minuto = 0;
    int segundo = 0;
};

// The kick-off as the server writes it: a blank for the "T" and no zone
// mean UTC. None when the text does not read as a date-time.
std::optional<QDateTime> kickOff(const QString& horaInicioReal);
// Whole minutes (no upper limit) and seconds since the kick-off; 0:00
// before it. None when the text does not read.
std::optional<Clock> clockAt(const QString& horaInicioReal, const QDateTime& now);
// One second more on the local clock.
Clock advanced(Clock clock);
// "mm:ss", each part at least two digits.
QString clockText(Clock clock);

// A code as the lists carry it: a number or a text of digits; 0 otherwise.
qint64 codeOf(const QVariant& value);

// The "TITULAR" bodies for the first eleven players, in order; a player
// whose code is not a number above 0 is skipped, not replaced.
QList<QVariantMap> starterBodies(const QVariantList& players, qint64 codPar);

struct Choice {
    qint64 code = 0;
    QString name;
};
// The server tells the families of each stored event itself.
struct Publication {
    QList<QVariantMap> bodies; // in the order they are sent
};
// The requests of one event of the sheet. `CAMBIO` is two: SALIDA of the
// player going off, then INGRESO of the one coming on. `PENAL` carries its
// result ("GOL", "ATAJADA", "FALLO") in the description.
Publication publication(const QString& kind, const Choice& main, const Choice& off,
                        const Choice& on, const QString& penaltyResult, qint64 codPar,
                        qint64 minuto);

// "idEvento" as a number (text or number; 0 when neither).
qint64 eventId(const QVariantMap& event);
// The event a poll brings to highlight: the last, in the answer's order,
// with an id above `highestSeen`. None on the first load.
std::optional<QVariantMap> newestUnseen(const QVariantList& events, qint64 highestSeen);

// Whether the event is a goal: "GOL", or a "PENAL" whose description holds "GOL".
bool isGoal(const QVariantMap& event);

// Where a player's photo ("fotUsu") is fetched from: an "http" address as it
// is, "uploads/..." under the API base address, a bare file name in the
// users' upload folder; empty when there is no photo ("null" included).
QString photoAddress(const QVariant& fotUsu);

// The player an event names: by its code when above 0, else the player whose
// name is the event's description. Empty when none of `players` is it.
QVariantMap playerOf(const QVariantMap& event, const QVariantList& players);

// The eleven places of the pitch, in formation order (goalkeeper first),
// after the log's events: the starters (those with a "TITULAR" event, in
// the players' order; the first eleven players while none is registered),
// a "SALIDA" leaves its place to the next "INGRESO", a red card empties the
// place. Each place is {"codUsu", "nomUsu", "foto"}, or empty when nobody
// stands there. `eventsNewestFirst` is the log as the server answers it.
QVariantList lineup(const QVariantList& players, const QVariantList& eventsNewestFirst);

// One row of the log as the screen shows it: the event with "nombre" (the
// player's name, "Equipo Rival" for code 0, empty when unknown), "detalle"
// (what happened to them, without repeating the name), "foto" and
// "pendiente" (still only on this device).
QVariantMap logRow(const QVariantMap& event, const QVariantList& players, bool pending);

} // namespace LiveMatchRules
