/*
 * Fills the shared team form from an existing record and sends the changes. setTeam copies the
 * record into the fields and has to come first, as _guardar does nothing for a team without a
 * valid codEqu. guardar starts _guardar, which awaits the service and ends in guardado, or in a
 * snackBar that leaves the fields as typed.
 */
#include "edit_team_screen.h"

#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/team_service.h"
#include "utils/constants.h"

#include <QPointer>

void EditTeamScreenState::setTeam(const TeamModel& team) {
    m_team = team;
    m_nombre = team.nomEqu();
    // A number of zero or less is shown as an empty field.
    m_nit = team.nitEqu() > 0 ? QString::number(team.nitEqu()) : QString();
    m_representante = team.repEqu();
    m_lugar = team.lugEqu();
    // Keeps the date part of a longer timestamp: "2015-03-20T00:00:00" becomes "2015-03-20", the
    // form fechaInicial parses.
    m_fecha = team.anoCreEqu().left(10);
    // Drops a logo picked for the previous record, which would otherwise be uploaded for this
    // team.
    m_foto.reset();
    emit teamChanged();
    emit camposChanged();
    // logoUrl is announced through fotoChanged, so the signal is needed even when no photo had
    // been picked.
    emit fotoChanged();
}

QUrl EditTeamScreenState::logoUrl() const {
    if (m_foto)
        return m_foto->dataUrl();
    const QString stored = Constants::fotoEquipoUrl(m_team.fotEqu());
    return stored.isEmpty() ? QUrl() : QUrl(stored);
}

QDate EditTeamScreenState::fechaInicial() const {
    const QDate typed = QDate::fromString(m_fecha.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // An unparsable date such as "2015-02-30", or one outside the limits, makes the picker start
    // at the last allowed date.
    return typed.isValid() && typed >= primeraFecha() && typed <= ultimaFecha() ? typed
                                                                                 : ultimaFecha();
}

QCoro::Task<> EditTeamScreenState::_guardar() {
    if (guardando() || m_team.codEqu() < 1 || !validarCampos())
        co_return;
    QPointer<EditTeamScreenState> self(this);
    setGuardando(true);
    TeamService::NewClub club{.nomEqu = m_nombre,
                              .nitEqu = m_nit,
                              .repEqu = m_representante,
                              .lugEqu = m_lugar,
                              .anoCreEqu = m_fecha.trimmed(),
                              .logo = std::nullopt};
    // Without a new pick, logo stays nullopt and no image goes with the request.
    if (m_foto)
        club.logo = MultipartPart{QStringLiteral("fotEqu"), m_foto->bytes, m_foto->fileName,
                                  m_foto->contentType()};
    const qint64 codEqu = m_team.codEqu();
    try {
        co_await TeamService().editarEquipo(codEqu, club);
        if (!self)
            co_return;
        // guardado makes the screen close, so the saving state is settled first and nothing
        // touches the object after the signal.
        setGuardando(false);
        emit guardado();
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, errorTextForUser(error)), QColor(FootballTheme::red500));
    }
    setGuardando(false);
}

void EditTeamScreenState::guardar() {
    QCoro::connect(_guardar(), this, [] {});
}
