/*
 * Holds one card's mark. The setters take values from outside and emit only change notifications,
 * while the chips and the excuse dialog go through marcar, which also emits cambiado, so a value
 * put in is not reported back as a choice.
 */
#include "tarjeta_jugador_asistencia.h"

void TarjetaJugadorAsistenciaState::setEstadoInicial(int estado) {
    if (estado == m_estado)
        return;
    m_estado = estado;
    emit estadoChanged();
}

void TarjetaJugadorAsistenciaState::setExcusaInicial(const QString& excusa) {
    if (excusa == m_excusa)
        return;
    m_excusa = excusa;
    emit estadoChanged();
}

void TarjetaJugadorAsistenciaState::setBloqueada(bool bloqueada) {
    if (bloqueada == m_bloqueada)
        return;
    m_bloqueada = bloqueada;
    emit bloqueadaChanged();
}

bool TarjetaJugadorAsistenciaState::guardarExcusa(const QString& texto) {
    const QString limpio = texto.trimmed();
    if (m_bloqueada || limpio.isEmpty())
        return false;
    marcar(3, limpio);
    return true;
}

// Marking the same state again is still reported, unlike in the setters.
void TarjetaJugadorAsistenciaState::marcar(int estado, const QString& excusa) {
    if (m_bloqueada)
        return;
    m_estado = estado;
    m_excusa = excusa;
    emit estadoChanged();
    emit cambiado(estado, estado == 3 ? excusa : QString());
}
