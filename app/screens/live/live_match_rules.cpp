/*
 * Holds the rules of the live match screen: reading times and codes, building request bodies, and
 * turning players and events into log rows and pitch places. The functions keep no state between
 * calls and return new values. Many rely on codeOf(), where 0 means no usable code and stands for
 * the rival or for nobody. The descriptions written by publication() are read back by isGoal(),
 * playerOf() and logRow(), so a change of wording there has to be followed in them.
 */
#include "screens/live/live_match_rules.h"

#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QSet>
#include <QTimeZone>

namespace LiveMatchRules {

// Accepts a space in place of the ISO "T" and reads a text with neither "Z" nor "+" as UTC, so
// "18:30:00" after a date means 18:30 UTC, not local time. Text that still cannot be parsed gives
// nullopt.
std::optional<QDateTime> kickOff(const QString& horaInicioReal) {
    QString text = horaInicioReal.trimmed();
    if (!text.contains(u'T'))
        text.replace(u' ', u'T');
    if (!text.contains(u'Z') && !text.contains(u'+'))
        text.append(u'Z');
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

std::optional<Clock> clockAt(const QString& horaInicioReal, const QDateTime& now) {
    const auto start = kickOff(horaInicioReal);
    if (!start)
        return std::nullopt;
    const qint64 elapsed = start->secsTo(now);
    // A kick-off still ahead, for instance because the device's clock is behind, shows 00:00 and
    // not a negative time. Otherwise 125 seconds give minute 2, second 5.
    if (elapsed < 0)
        return Clock{};
    return Clock{elapsed / 60, int(elapsed % 60)};
}

// Adds one second to a copy and carries at 60, so 4:59 becomes 5:00. Minutes have no upper limit.
Clock advanced(Clock clock) {
    if (++clock.segundo > 59) {
        ++clock.minuto;
        clock.segundo = 0;
    }
    return clock;
}

// Two is a minimum width: 7 and 5 give "07:05", while minute 105 is printed in full.
QString clockText(Clock clock) {
    return QStringLiteral("%1:%2")
        .arg(clock.minuto, 2, 10, QLatin1Char('0'))
        .arg(clock.segundo, 2, 10, QLatin1Char('0'));
}

// Reads a code that may arrive as a number or as text: " 42 " gives 42, while empty, missing or
// non-numeric text gives 0. Callers can therefore test for a usable code with a single comparison.
qint64 codeOf(const QVariant& value) {
    if (Json::isInteger(value))
        return value.toLongLong();
    bool ok = false;
    const qint64 code = value.toString().trimmed().toLongLong(&ok);
    return ok ? code : 0;
}

QList<QVariantMap> starterBodies(const QVariantList& players, qint64 codPar) {
    QList<QVariantMap> bodies;
    // The limit counts list positions, not bodies. A player without a code among the first eleven
    // is skipped and the twelfth does not move up, so fewer than eleven bodies may result.
    for (int i = 0; i < players.size() && i < 11; ++i) {
        const qint64 code = codeOf(players[i].toMap().value(QStringLiteral("codUsu")));
        if (code <= 0)
            continue;
        bodies.append({{QStringLiteral("codPar"), codPar},
                       {QStringLiteral("minuto"), 0},
                       {QStringLiteral("tipo"), QStringLiteral("TITULAR")},
                       {QStringLiteral("codUsu"), code},
                       {QStringLiteral("descripcion"), QStringLiteral("Arranca de Titular")}});
    }
    return bodies;
}

namespace {

QVariantMap eventBody(qint64 codPar, qint64 minuto, const QString& tipo, qint64 codUsu,
                      const QString& descripcion) {
    return {{QStringLiteral("codPar"), codPar},
            {QStringLiteral("minuto"), minuto},
            {QStringLiteral("tipo"), tipo},
            {QStringLiteral("codUsu"), codUsu},
            {QStringLiteral("descripcion"), descripcion}};
}

} // namespace

Publication publication(const QString& kind, const Choice& main, const Choice& off,
                        const Choice& on, const QString& penaltyResult, qint64 codPar,
                        qint64 minuto) {
    Publication out;
    if (kind == u"CAMBIO") {
        // The player going off comes first: lineup() frees the place before filling it, and
        // publicarEvento() waits for the last body to report the change.
        out.bodies = {eventBody(codPar, minuto, QStringLiteral("SALIDA"), off.code,
                                QStringLiteral("Sustitución - Sale del campo")),
                      eventBody(codPar, minuto, QStringLiteral("INGRESO"), on.code,
                                QStringLiteral("Sustitución - Entra al campo"))};
        return out;
    }
    // A penalty carries its result in the description, such as "Ana (GOL)", which is where
    // isGoal() looks for it. Other kinds carry the bare name, which playerOf() can match.
    const QString descripcion = kind == u"PENAL"
                                    ? main.name + QStringLiteral(" (") + penaltyResult + u')'
                                    : main.name;
    out.bodies = {eventBody(codPar, minuto, kind, main.code, descripcion)};
    return out;
}

qint64 eventId(const QVariantMap& event) {
    return codeOf(event.value(QStringLiteral("idEvento")));
}

std::optional<QVariantMap> newestUnseen(const QVariantList& events, qint64 highestSeen) {
    std::optional<QVariantMap> found;
    for (const QVariant& event : events) {
        const QVariantMap map = event.toMap();
        // An event without a readable id counts as 0, so it is never reported as new while
        // highestSeen is 0 or more.
        if (eventId(map) > highestSeen)
            found = map;
    }
    return found;
}

bool isGoal(const QVariantMap& event) {
    const QString tipo = event.value(QStringLiteral("tipo")).toString();
    if (tipo == u"GOL")
        return true;
    return tipo == u"PENAL" &&
           event.value(QStringLiteral("descripcion")).toString().contains(QStringLiteral("GOL"));
}

// Full addresses stay as they are, "uploads/a.jpg" is put behind the base URL, and a bare "a.jpg"
// behind the uploads URL. Null, blank and the word "null" give an empty string.
QString photoAddress(const QVariant& fotUsu) {
    const QString value = Json::isNull(fotUsu) ? QString() : fotUsu.toString().trimmed();
    if (value.isEmpty() || value == u"null")
        return {};
    if (value.startsWith(QStringLiteral("http")))
        return value;
    if (value.startsWith(QStringLiteral("uploads/")))
        return Constants::baseUrl() + u'/' + value;
    return Constants::uploadsBaseUrl() + u'/' + value;
}

namespace {

QString nameText(const QVariantMap& player) {
    const QVariant name = player.value(QStringLiteral("nomUsu"));
    const QString text = Json::isNull(name) ? QString() : name.toString().trimmed();
    return text.isEmpty() || text == u"null" ? QStringLiteral("Jugador") : text;
}

QVariantMap placeOf(const QVariantMap& player) {
    return {{QStringLiteral("codUsu"), codeOf(player.value(QStringLiteral("codUsu")))},
            {QStringLiteral("nomUsu"), nameText(player)},
            {QStringLiteral("foto"), photoAddress(player.value(QStringLiteral("fotUsu")))}};
}

QVariantMap playerByCode(const QVariantList& players, qint64 code) {
    for (const QVariant& player : players) {
        const QVariantMap map = player.toMap();
        // Code 0 never matches, otherwise the rival's events would be given to the first player
        // without a code.
        if (code > 0 && codeOf(map.value(QStringLiteral("codUsu"))) == code)
            return map;
    }
    return {};
}

} // namespace

QVariantMap playerOf(const QVariantMap& event, const QVariantList& players) {
    const qint64 code = codeOf(event.value(QStringLiteral("codUsu")));
    // With a real code the name is not tried: an unknown code gives an empty map. Only events
    // without a code are matched by their description.
    if (code >= 1)
        return playerByCode(players, code);
    const QString descripcion = event.value(QStringLiteral("descripcion")).toString();
    for (const QVariant& player : players) {
        const QVariantMap map = player.toMap();
        // The check for an empty description stops an event without text from matching a player
        // without a name.
        if (!descripcion.isEmpty() && map.value(QStringLiteral("nomUsu")).toString() == descripcion)
            return map;
    }
    return {};
}

// Replays the match from its start to find who stands where. The result always has eleven entries,
// with an empty map for a vacant place. Someone coming on takes over the index of the one who went
// off: if the player at index 3 leaves and player 12 enters, 12 stands at index 3.
QVariantList lineup(const QVariantList& players, const QVariantList& eventsNewestFirst) {
    constexpr int kPlaces = 11;
    QList<QVariantMap> oldestFirst;
    for (auto it = eventsNewestFirst.crbegin(); it != eventsNewestFirst.crend(); ++it)
        oldestFirst.append(it->toMap());
    // The starters are collected before the replay. If none are registered, the first eleven
    // players of the list are taken instead.
    QSet<qint64> starters;
    for (const QVariantMap& event : oldestFirst) {
        if (event.value(QStringLiteral("tipo")).toString() == u"TITULAR")
            starters.insert(codeOf(event.value(QStringLiteral("codUsu"))));
    }
    QVariantList places;
    for (const QVariant& player : players) {
        if (places.size() == kPlaces)
            break;
        const QVariantMap map = player.toMap();
        if (starters.isEmpty() || starters.contains(codeOf(map.value(QStringLiteral("codUsu")))))
            places.append(placeOf(map));
    }
    while (places.size() < kPlaces)
        places.append(QVariantMap());
    const auto placeOfCode = [&places](qint64 code) {
        for (int i = 0; i < places.size(); ++i) {
            // Vacant places have no code and read as 0, so without the check for a positive code
            // an event of the rival would match one of them.
            if (code > 0 && places[i].toMap().value(QStringLiteral("codUsu")).toLongLong() == code)
                return i;
        }
        return -1;
    };
    // Places left by a player going off, waiting for the one coming on.
    QList<int> freed;
    for (const QVariantMap& event : oldestFirst) {
        const QString tipo = event.value(QStringLiteral("tipo")).toString();
        const qint64 code = codeOf(event.value(QStringLiteral("codUsu")));
        const int at = placeOfCode(code);
        if ((tipo == u"SALIDA" || tipo == u"TARJETA_ROJA") && at >= 0) {
            places[at] = QVariantMap();
            // Only a substitution queues its place. After a red card the place is emptied but not
            // reserved for the next player coming on.
            if (tipo == u"SALIDA")
                freed.append(at);
        } else if (tipo == u"INGRESO" && at < 0) {
            const QVariantMap player = playerByCode(players, code);
            // Someone who is not in the player list cannot be drawn. Leaving before the queue is
            // touched keeps the freed place for the next entrant.
            if (player.isEmpty())
                continue;
            // First out, first filled: with two players off and then two on, the first to enter
            // gets the place vacated first.
            int into = freed.isEmpty() ? -1 : freed.takeFirst();
            if (into < 0) {
                // Coming on without a recorded player going off: the first
                // free place, if the side is short.
                for (int i = 0; i < places.size() && into < 0; ++i) {
                    if (places[i].toMap().isEmpty())
                        into = i;
                }
            }
            if (into >= 0)
                places[into] = placeOf(player);
        }
    }
    return places;
}

// Copies the event and adds what the log displays, so the original fields stay available to the
// view. An event of neither a known player nor the rival keeps an empty name and shows its
// description.
QVariantMap logRow(const QVariantMap& event, const QVariantList& players, bool pending) {
    QVariantMap row = event;
    const QVariantMap player = playerOf(event, players);
    const QString descripcion = event.value(QStringLiteral("descripcion")).toString();
    QString nombre;
    if (!player.isEmpty())
        nombre = nameText(player);
    else if (codeOf(event.value(QStringLiteral("codUsu"))) == 0 && descripcion.startsWith(QStringLiteral("Equipo Rival")))
        nombre = QStringLiteral("Equipo Rival");
    QString detalle = descripcion;
    // Avoids showing the name twice: "Ana (GOL)" becomes "(GOL)" beside the name Ana, and a
    // description that is only the name becomes empty.
    if (!nombre.isEmpty() && detalle.startsWith(nombre))
        detalle = detalle.mid(nombre.size()).trimmed();
    const QString tipo = event.value(QStringLiteral("tipo")).toString();
    // The substitution halves' own texts say "Sustitución - ..."; the kind's
    // title already says which half, so the name is what matters.
    if (tipo == u"SALIDA" || tipo == u"INGRESO" || tipo == u"TITULAR")
        detalle = tipo == u"SALIDA"    ? QStringLiteral("Sale del campo")
                  : tipo == u"INGRESO" ? QStringLiteral("Entra al campo")
                                       : QStringLiteral("Arranca de titular");
    // Keeps a row from being blank when neither the player nor the description says anything.
    if (nombre.isEmpty() && detalle.isEmpty())
        detalle = QStringLiteral("Jugador");
    row.insert(QStringLiteral("nombre"), nombre);
    row.insert(QStringLiteral("detalle"), detalle);
    // With no player found the value is missing, and photoAddress() turns that into an empty
    // string.
    row.insert(QStringLiteral("foto"), photoAddress(player.value(QStringLiteral("fotUsu"))));
    row.insert(QStringLiteral("pendiente"), pending);
    return row;
}

} // namespace LiveMatchRules
