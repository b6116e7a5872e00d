/*
 * Prepares the short list of coming events on this dashboard. cargar() starts _cargar(), which
 * asks the service for the team's events from today on, and proximos() turns the records into
 * tiles. Events, error text and loading flag are announced together by eventosChanged. A team code
 * of at least 1 must be set first; without it nothing is loaded or signalled.
 */
#include "programador_view_state.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/event_service.h"

#include <QLocale>
#include <QPointer>
#include <algorithm>

namespace {

// A "PARTIDO" against "Tigres" reads "Partido vs Tigres", or just "Partido" without a rival; a
// type other than the two known ones shows the rival's name itself.
QString tituloDe(const QVariantMap& event) {
    const QString tipo = LenientFields::text(event.value(QStringLiteral("tipoEvento")));
    const QString rival = LenientFields::trimmedText(event.value(QStringLiteral("nomRivalExt")));
    if (tipo == QLatin1String("PARTIDO"))
        return rival.isEmpty() ? QStringLiteral("Partido") : QStringLiteral("Partido vs ") + rival;
    if (tipo == QLatin1String("ENTRENAMIENTO"))
        return QStringLiteral("Entrenamiento");
    return rival.isEmpty() ? QStringLiteral("Evento") : rival;
}

QString iconoDe(const QVariantMap& event) {
    const QString tipo = LenientFields::text(event.value(QStringLiteral("tipoEvento")));
    if (tipo == QLatin1String("PARTIDO"))
        return QStringLiteral("sports_soccer");
    if (tipo == QLatin1String("ENTRENAMIENTO"))
        return QStringLiteral("timer");
    return QStringLiteral("event");
}

} // namespace

ProgramadorViewState::ProgramadorViewState(QObject* parent) : QObject(parent) {}

QVariantList ProgramadorViewState::proximos(const QVariantList& records, const QDateTime& now) {
    QList<QVariantMap> upcoming;
    for (const QVariant& record : records) {
        const QVariantMap event = record.toMap();
        const QDateTime when = event.value(QStringLiteral("dateTime")).toDateTime();
        if (when.isValid() && when >= now)
            upcoming.append(event);
    }
    // Sorting has to come before the cut to kShown, or the nearest events could be left out. The
    // stable sort keeps events of the same moment in the order of the records.
    std::stable_sort(upcoming.begin(), upcoming.end(), [](const auto& a, const auto& b) {
        return a.value(QStringLiteral("dateTime")).toDateTime() <
               b.value(QStringLiteral("dateTime")).toDateTime();
    });
    const QLocale spanish(QLocale::Spanish, QLocale::Colombia);
    QVariantList tiles;
    for (const QVariantMap& event : upcoming.mid(0, kShown)) {
        const QDateTime when = event.value(QStringLiteral("dateTime")).toDateTime();
        QString day = spanish.toString(when.date(), QStringLiteral("ddd d MMM"));
        // Short Spanish names can carry dots: "sáb. 7 mar." becomes "Sáb 7 mar". The check below
        // protects day[0], which needs a first character.
        day.replace(QLatin1Char('.'), QString());
        if (!day.isEmpty())
            day[0] = day[0].toUpper();
        QString subtitle =
            day + QStringLiteral(" · ") + when.time().toString(QStringLiteral("hh:mm AP"));
        const QString lugar = LenientFields::trimmedText(event.value(QStringLiteral("lugar")));
        if (!lugar.isEmpty())
            subtitle += QStringLiteral(" · ") + lugar;
        tiles.append(QVariantMap{{QStringLiteral("titulo"), tituloDe(event)},
                                 {QStringLiteral("subtitle"), subtitle},
                                 {QStringLiteral("icon"), iconoDe(event)}});
    }
    return tiles;
}

void ProgramadorViewState::cargar() {
    QCoro::connect(_cargar(), this, [] {});
}

QCoro::Task<> ProgramadorViewState::_cargar() {
    // A call during a running load is dropped, not queued.
    if (m_codEqu < 1 || m_cargando)
        co_return;
    QPointer<ProgramadorViewState> self(this);
    m_cargando = true;
    m_error.clear();
    emit eventosChanged();
    const QDateTime now = QDateTime::currentDateTime();
    // "desde" carries only the day, so it cannot leave out what already passed today; at 15:00 a
    // 10:00 event is dropped by proximos, which gets the same now.
    EventService::FuturosQuery query{.equipos = {m_codEqu},
                                     .desde = now.date().toString(QStringLiteral("yyyy-MM-dd"))};
    if (m_codUsu > 0)
        query.codUsu = m_codUsu;
    QVariantList tiles;
    QString error;
    try {
        EventService events;
        const QVariantList records = co_await events.listarFuturos(query);
        tiles = proximos(records, now);
    } catch (const std::exception& failure) {
        error = refusalOr(failure, QStringLiteral("No se pudieron cargar los eventos."));
    }
    if (!self)
        co_return;
    // The catch block falls through to here, so m_cargando is lowered after a failure too. The
    // tiles are then still empty, and the error replaces the events shown before.
    m_eventos = tiles;
    m_error = error;
    m_cargando = false;
    emit eventosChanged();
}
