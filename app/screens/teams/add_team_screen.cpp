/*
 * Registers a team with its photo and plays the outcome in an overlay driven by two chained
 * timers. doSaveTeam checks the fields and the photo, awaits createTeam and gives the outcome to
 * _showResult. That starts m_markTimer, whose end starts m_outcomeTimer, whose end calls
 * endResult: a success asks to close the form, a failure only hides the overlay.
 */
#include "add_team_screen.h"

#include "services/api_errors.h"
#include "services/team_service.h"
#include "utils/json_codec.h"

#include <QPointer>

AddTeamScreenState::AddTeamScreenState(QObject* parent) : TeamFormState(parent) {
    m_markTimer.setSingleShot(true);
    m_markTimer.setInterval(markDelay);
    m_outcomeTimer.setSingleShot(true);
    m_outcomeTimer.setInterval(outcomeDelay);
    // The second timer starts when the first fires, so the delays add up: the overlay ends 350 +
    // 1500 = 1850 ms after _showResult.
    connect(&m_markTimer, &QTimer::timeout, this, [this] {
        m_resultadoMarca = true;
        emit resultadoChanged();
        m_outcomeTimer.start();
    });
    connect(&m_outcomeTimer, &QTimer::timeout, this, &AddTeamScreenState::endResult);
}

QString AddTeamScreenState::nombreArchivo(qint64 nit, const QString& pickedFileName) {
    const int dot = pickedFileName.lastIndexOf(QLatin1Char('.'));
    // With nit 900, "escudo.PNG" gives "equipo_900.png", while "foto.webp" and a name without a
    // dot both give "equipo_900.jpg".
    const QString extension = dot < 0 ? QString() : pickedFileName.mid(dot + 1).toLower();
    return QStringLiteral("equipo_") + QString::number(nit) +
           (extension == QLatin1String("png") ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}

QCoro::Task<> AddTeamScreenState::doSaveTeam() {
    // A second call during a pending save ends here, before validation, so one press cannot
    // register the team twice.
    if (guardando() || !validarCampos())
        co_return;
    if (!m_foto) {
        _showResult(false, QStringLiteral("Selecciona una imagen del equipo"));
        co_return;
    }

    QPointer<AddTeamScreenState> self(this);
    setGuardando(true);
    const qint64 nit = Json::parseInteger(m_nit.trimmed()).value_or(0);
    try {
        const QVariantMap answer = co_await TeamService().createTeam(
            m_fecha.trimmed(), m_foto->bytes, nombreArchivo(nit, m_foto->fileName),
            m_lugar.trimmed(), nit, m_nombre.trimmed(), m_representante.trimmed());
        if (!self)
            co_return;
        _showResult(true, QStringLiteral("Equipo registrado ✅ ID: ") +
                              Json::textForm(answer.value(QStringLiteral("codEqu"))));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _showResult(false, errorTextForUser(error));
    }
    setGuardando(false);
}

void AddTeamScreenState::guardar() {
    QCoro::connect(doSaveTeam(), this, [] {});
}

void AddTeamScreenState::_showResult(bool success, const QString& message) {
    m_resultadoVisible = true;
    m_resultadoExito = success;
    m_resultadoMensaje = message;
    m_resultadoMarca = false;
    // A new result can arrive while the last one is still showing. Without this stop, the old
    // outcome timer could end the new overlay early.
    m_outcomeTimer.stop();
    m_markTimer.start();
    emit resultadoChanged();
}

void AddTeamScreenState::endResult() {
    if (m_resultadoExito) {
        // The overlay is left up on success, so the form does not reappear before the screen
        // closes.
        emit closeRequested(true);
        return;
    }
    m_resultadoVisible = false;
    m_resultadoMarca = false;
    emit resultadoChanged();
}
