/*
 * Runs the actions on one event: cancelling it, managing its reminders, and reading or answering
 * its availability. A request sets the busy flag and clears the last error through empezar, awaits
 * EventChangeService, and turns a failure into m_error through fallo. The object may be destroyed
 * during a wait, so the coroutines hold a QPointer and test it before touching members. Adding or
 * deleting a reminder ends by reading the list again.
 */
#include "evento_acciones_state.h"

#include "services/api_errors.h"
#include "services/event_change_service.h"

#include <QPointer>

EventoAccionesState::EventoAccionesState(QObject* parent) : QObject(parent) {}

// Everything read for the previous event is cleared before the signals go out, so its players or
// reminders are not shown under the new one. Setting the same event again keeps what is loaded.
void EventoAccionesState::setCodPar(qint64 codPar) {
    if (codPar == m_codPar)
        return;
    m_codPar = codPar;
    m_error.clear();
    m_recordatorios.clear();
    m_jugadores.clear();
    m_conteo.clear();
    m_sinResponder.clear();
    m_cancelado = false;
    emit eventoChanged();
    emit changed();
}

void EventoAccionesState::empezar() {
    m_ocupado = true;
    m_error.clear();
    emit changed();
}

// The fallback text joins the failed action and the reason, as in "No se pudo cancelar el evento:
// " followed by the error's text.
void EventoAccionesState::fallo(const std::exception& error, const QString& otherwise) {
    m_error = refusalOr(error, otherwise + QStringLiteral(": ") + errorTextForUser(error));
}

// Whole minutes, rounded down: a start at 18:00 and a sending time of 17:15 are 2700 seconds apart
// and give 45, while 30 seconds apart gives 0. -1 marks an invalid time or one not before the
// start, so 0 is still a valid result.
qint64 EventoAccionesState::minutosAntesDe(const QDateTime& inicio, const QDateTime& envio) {
    if (!inicio.isValid() || !envio.isValid() || envio >= inicio)
        return -1;
    return envio.secsTo(inicio) / 60;
}

QCoro::Task<bool> EventoAccionesState::_cancelar(QString motivo) {
    // Checked before empezar, so a blank reason neither sets the busy flag nor reaches the server.
    if (motivo.trimmed().isEmpty()) {
        m_error = QStringLiteral("Escribe el motivo de la cancelación");
        emit changed();
        co_return false;
    }
    QPointer<EventoAccionesState> self(this);
    empezar();
    bool done = false;
    QString mensaje;
    try {
        mensaje = co_await EventChangeService::cancelar(m_codPar, motivo);
        done = true;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        fallo(error, QStringLiteral("No se pudo cancelar el evento"));
    }
    if (!self)
        co_return done;
    m_ocupado = false;
    emit changed();
    // Sent after changed, so listeners find the busy flag already cleared.
    if (done)
        emit cancelado(mensaje);
    co_return done;
}

QCoro::Task<> EventoAccionesState::_cargarRecordatorios() {
    QPointer<EventoAccionesState> self(this);
    const qint64 codPar = m_codPar;
    empezar();
    QVariantList rows;
    try {
        rows = co_await EventChangeService::recordatorios(codPar);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        fallo(error, QStringLiteral("No se pudieron leer los recordatorios"));
    }
    // The event may have changed during the wait. The id copied at the start tells whether this
    // answer still belongs to the one on screen; a late one is dropped.
    if (!self || codPar != m_codPar)
        co_return;
    // After a failed read rows is empty, so the list is cleared while m_error says why.
    m_recordatorios = rows;
    m_ocupado = false;
    emit changed();
}

// The text is taken by value because the coroutine can outlive its caller's string. The result
// tells whether the reminder was stored; if the read that follows fails, that sets m_error but the
// result stays true.
QCoro::Task<bool> EventoAccionesState::_programar(qint64 minutosAntes, QString mensaje) {
    QPointer<EventoAccionesState> self(this);
    empezar();
    bool done = false;
    try {
        co_await EventChangeService::programarRecordatorio(m_codPar, minutosAntes, mensaje);
        done = true;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        fallo(error, QStringLiteral("No se pudo programar el recordatorio"));
    }
    if (!self)
        co_return done;
    m_ocupado = false;
    emit changed();
    if (done) {
        emit hecho(QStringLiteral("⏰ Recordatorio programado"));
        co_await _cargarRecordatorios();
    }
    co_return done;
}

void EventoAccionesState::programarEn(const QString& dia, int hora, int minuto,
                                      const QString& mensaje) {
    const QDateTime envio(QDate::fromString(dia, Qt::ISODate), QTime(hora, minuto));
    const qint64 minutos = minutosAntesDe(m_inicio, envio);
    // An unreadable day also ends here, since it makes the sending time invalid and minutosAntesDe
    // answers -1.
    if (minutos < 0) {
        m_error = QStringLiteral("Elige una hora antes del inicio del evento");
        emit changed();
        return;
    }
    _programar(minutos, mensaje);
}

QCoro::Task<bool> EventoAccionesState::_eliminarRecordatorio(qint64 idRecordatorio) {
    QPointer<EventoAccionesState> self(this);
    empezar();
    bool done = false;
    try {
        co_await EventChangeService::eliminarRecordatorio(idRecordatorio);
        done = true;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        fallo(error, QStringLiteral("No se pudo eliminar el recordatorio"));
    }
    if (!self)
        co_return done;
    m_ocupado = false;
    emit changed();
    if (done) {
        emit hecho(QStringLiteral("Recordatorio eliminado"));
        co_await _cargarRecordatorios();
    }
    co_return done;
}

QCoro::Task<> EventoAccionesState::_cargarDisponibilidad() {
    QPointer<EventoAccionesState> self(this);
    const qint64 codPar = m_codPar;
    empezar();
    try {
        const EventChangeService::Disponibilidad answer =
            co_await EventChangeService::disponibilidad(codPar);
        if (!self || codPar != m_codPar)
            co_return;
        m_jugadores = answer.jugadores;
        m_cancelado = answer.cancelado;
        // Without a summary in the answer the count is emptied rather than left from an earlier
        // read.
        m_conteo = answer.conResumen ? EventChangeService::conteo(answer) : QString();
        m_sinResponder = answer.sinResponder.isEmpty()
                             ? QString()
                             : QStringLiteral("Sin responder: ") +
                                   answer.sinResponder.join(QStringLiteral(", "));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        fallo(error, QStringLiteral("No se pudo leer la disponibilidad"));
    }
    m_ocupado = false;
    emit changed();
}

// On success the player's line is updated in place instead of reading the whole list again; on
// failure the list keeps the earlier answer.
QCoro::Task<bool> EventoAccionesState::_responder(qint64 codUsu, int estado, QString motivo) {
    QPointer<EventoAccionesState> self(this);
    empezar();
    bool done = false;
    QVariantMap stored;
    try {
        stored = co_await EventChangeService::guardarDisponibilidad(m_codPar, codUsu, estado, motivo);
        done = true;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        fallo(error, QStringLiteral("No se pudo guardar la respuesta"));
    }
    if (!self)
        co_return done;
    if (done) {
        for (QVariant& value : m_jugadores) {
            // toMap gives a copy, so the edited line has to be assigned back to value for the list
            // to change.
            QVariantMap line = value.toMap();
            if (line.value(QStringLiteral("codUsu")).toLongLong() != codUsu)
                continue;
            line[QStringLiteral("estado")] = estado;
            line[QStringLiteral("estadoTexto")] = EventChangeService::estadoTexto(estado);
            line[QStringLiteral("motivo")] = motivo.trimmed();
            value = line;
        }
    }
    m_ocupado = false;
    emit changed();
    if (done)
        emit hecho(QStringLiteral("Respuesta guardada: ") + EventChangeService::estadoTexto(estado));
    co_return done;
}
