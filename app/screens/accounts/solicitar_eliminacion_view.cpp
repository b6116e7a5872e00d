/*
 * Sends the account-deletion request from the four stored texts and reports the outcome through
 * signals. enviar() starts the coroutine, which keeps enviando true while the answer is awaited;
 * an accepted request also sets enviado. The texts are read when the request starts, so they must
 * be set before enviar().
 */
#include "solicitar_eliminacion_view.h"

#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/deletion_request_service.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr int kConnectionErrorMs = 4000;

} // namespace

SolicitarEliminacionViewState::SolicitarEliminacionViewState(QObject* parent) : QObject(parent) {}

void SolicitarEliminacionViewState::setDatos(const QString& codUsu, const QString& cuenta,
                                             const QString& documento, const QString& equipo) {
    m_codUsu = codUsu;
    m_cuenta = cuenta;
    m_documento = documento;
    m_equipo = equipo;
    emit argsChanged();
}

void SolicitarEliminacionViewState::setEnviando(bool enviando) {
    if (enviando == m_enviando)
        return;
    m_enviando = enviando;
    emit enviandoChanged();
}

void SolicitarEliminacionViewState::mostrarEnviado() {
    m_enviado = true;
    emit enviadoChanged();
}

void SolicitarEliminacionViewState::enviar() {
    _enviarSolicitud();
}

QCoro::Task<> SolicitarEliminacionViewState::_enviarSolicitud() {
    QPointer<SolicitarEliminacionViewState> self(this);
    setEnviando(true);
    try {
        DeletionRequestService service;
        const DeletionRequestService::Answer answer =
            co_await service.solicitarEliminacion(m_codUsu, m_cuenta, m_documento, m_equipo);
        // The object may be destroyed during the wait, so the guard is tested before any member is
        // touched.
        if (!self)
            co_return;
        const QString& mensaje = answer.mensaje;
        // A refusal can arrive as a normal answer instead of an exception; it leaves enviado as it
        // was.
        if (answer.ok) {
            m_enviado = true;
            emit enviadoChanged();
            emit snackBar(QStringLiteral("✅ ") + mensaje, FootballTheme::successGreen, 0);
        } else {
            emit snackBar(QStringLiteral("❌ ") + mensaje, FootballTheme::red600, 0);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error: " + errorText(error);
        emit snackBar(
            QStringLiteral("❌ ") +
                refusalOr(error, QStringLiteral("Error de conexión. Verifica tu internet.")),
            FootballTheme::red600, kConnectionErrorMs);
    }
    // Reached after acceptance, refusal and exception alike; only a destroyed object skips it.
    setEnviando(false);
}
