#include "screens/live/live_match_rules.h"

#include "utils/json_codec.h"

#include <QTimeZone>

namespace LiveMatchRules {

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
    if (elapsed < 0)
        return Clock{};
    return Clock{elapsed / 60, int(elapsed % 60)};
}

Clock advanced(Clock clock) {
    if (++clock.segundo > 59) {
        ++clock.minuto;
        clock.segundo = 0;
    }
    return clock;
}

QString clockText(Clock clock) {
    return QStringLiteral("%1:%2")
        .arg(clock.minuto, 2, 10, QLatin1Char('0'))
        .arg(clock.segundo, 2, 10, QLatin1Char('0'));
}

qint64 codeOf(const QVariant& value) {
    if (Json::isInteger(value))
        return value.toLongLong();
    bool ok = false;
    const qint64 code = value.toString().trimmed().toLongLong(&ok);
    return ok ? code : 0;
}

QList<QVariantMap> starterBodies(const QVariantList& players, qint64 codPar) {
    QList<QVariantMap> bodies;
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
        out.bodies = {eventBody(codPar, minuto, QStringLiteral("SALIDA"), off.code,
                                QStringLiteral("Sustitución - Sale del campo")),
                      eventBody(codPar, minuto, QStringLiteral("INGRESO"), on.code,
                                QStringLiteral("Sustitución - Entra al campo"))};
        return out;
    }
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

} // namespace LiveMatchRules
