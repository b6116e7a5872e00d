/*
 * Polls the club's live matches and publishes them as cards. The first load, the timer and the
 * user's reloads all run through cargar, which awaits the service and hands the answer to
 * aplicarRespuesta, where the list is replaced. cargar's flag decides only whether the spinner is
 * raised; both outcomes lower it.
 */
#include "live_matches_state.h"

#include "live_match_card.h"
#include "services/live/live_match_service.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>

LiveMatchesState::LiveMatchesState(QObject* parent) : QObject(parent) {
    m_timer.setInterval(15000);
    connect(&m_timer, &QTimer::timeout, this, &LiveMatchesState::reloadSilently);
}

void LiveMatchesState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

void LiveMatchesState::setIntervalMs(int interval) {
    if (interval == m_timer.interval())
        return;
    m_timer.setInterval(interval);
    emit intervalMsChanged();
}

void LiveMatchesState::setCargando(bool cargando) {
    if (m_cargando == cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

QCoro::Task<> LiveMatchesState::cargar(bool silencioso) {
    // Taken before the co_await: it turns null if the object is destroyed while the request is
    // pending, and members may be touched afterwards only once it has been checked.
    QPointer<LiveMatchesState> self(this);
    if (!silencioso)
        setCargando(true);
    // Read now: the state may be gone when the answer comes.
    const bool board = m_boardRequest;
    const qint64 codEqu = m_user.codEqu();
    LiveMatchService service;
    try {
        const QVariant answer = co_await service.getPartidosActivosClub(codEqu, board);
        if (board)
            qDebug().noquote() << QStringLiteral("📡 [MULTIPANEL] Respuesta del servidor: ") +
                                      QString::fromUtf8(Json::encode(answer));
        if (!self)
            co_return;
        aplicarRespuesta(answer);
    } catch (const std::exception& error) {
        qDebug().noquote() << (board ? QStringLiteral("❌ Error cargando partidos en vivo: ")
                                     : QStringLiteral("Error obteniendo partidos activos: "))
                           << QString::fromUtf8(error.what());
        // The list is left alone here, so the last good cards stay up after a failure.
        if (self)
            setCargando(false);
    }
}

void LiveMatchesState::aplicarRespuesta(const QVariant& answer) {
    setCargando(false);
    QVariantList partidos = LiveMatchCard::readAll(
        LiveMatchCard::partidosOf(answer).value_or(QVariantList()), m_user.nomEqu());
    // Polls mostly bring the same matches: a change signal would rebuild
    // every card for nothing.
    if (partidos == m_partidos)
        return;
    m_partidos = std::move(partidos);
    emit partidosChanged();
}

void LiveMatchesState::start() {
    // Loads at once because the timer first fires only after a full interval.
    reload();
    m_timer.start();
    emit runningChanged();
}

void LiveMatchesState::stop() {
    // Only the polling ends; a load already waiting for its answer still applies it.
    m_timer.stop();
    emit runningChanged();
}

void LiveMatchesState::reload() {
    // A QCoro task starts running when called, so the load proceeds although the returned task is
    // dropped.
    cargar(false);
}

void LiveMatchesState::reloadSilently() {
    cargar(true);
}
