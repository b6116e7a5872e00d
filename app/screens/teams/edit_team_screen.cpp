#include "edit_team_screen.h"

#include "services/api_errors.h"
#include "services/photo_fit.h"
#include "services/team_service.h"
#include "team_form_rules.h"
#include "utils/constants.h"

#include <QPointer>

namespace {

const QColor kErrorRed(0xFFF44336);
const QColor kSuccessGreen(0xFF4CAF50);

} // namespace

EditTeamScreenState::EditTeamScreenState(QObject* parent) : QObject(parent) {}

void EditTeamScreenState::setTeam(const TeamModel& team) {
    m_team = team;
    m_nombre = team.nomEqu();
    m_nit = team.nitEqu() > 0 ? QString::number(team.nitEqu()) : QString();
    m_representante = team.repEqu();
    m_lugar = team.lugEqu();
    m_fecha = team.anoCreEqu().left(10);
    m_logo.reset();
    emit teamChanged();
    emit camposChanged();
    emit logoChanged();
}

void EditTeamScreenState::setField(QString& field, const QString& text) {
    if (field == text)
        return;
    field = text;
    emit camposChanged();
}

void EditTeamScreenState::setNombre(const QString& text) {
    setField(m_nombre, text);
}
void EditTeamScreenState::setNit(const QString& text) {
    setField(m_nit, text);
}
void EditTeamScreenState::setRepresentante(const QString& text) {
    setField(m_representante, text);
}
void EditTeamScreenState::setLugar(const QString& text) {
    setField(m_lugar, text);
}
void EditTeamScreenState::setFecha(const QString& text) {
    setField(m_fecha, text);
}

QUrl EditTeamScreenState::logoUrl() const {
    if (m_logo)
        return m_logo->dataUrl();
    const QString stored = Constants::fotoEquipoUrl(m_team.fotEqu());
    return stored.isEmpty() ? QUrl() : QUrl(stored);
}

QDate EditTeamScreenState::primeraFecha() {
    return QDate(1900, 1, 1);
}

QDate EditTeamScreenState::ultimaFecha() {
    return QDate::currentDate();
}

QDate EditTeamScreenState::fechaInicial() const {
    const QDate typed = QDate::fromString(m_fecha.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return typed.isValid() && typed >= primeraFecha() && typed <= ultimaFecha() ? typed
                                                                                 : ultimaFecha();
}

void EditTeamScreenState::elegirFecha(QDate fecha) {
    if (fecha.isValid())
        setFecha(fecha.toString(QStringLiteral("yyyy-MM-dd")));
}

QCoro::Task<> EditTeamScreenState::_elegirLogo() {
    QPointer<EditTeamScreenState> self(this);
    std::optional<PickedImage> picked =
        co_await PhotoFit::pick(MediaPicker::Source::Gallery, imageQuality);
    if (!self || !picked)
        co_return;
    m_logo = std::move(picked);
    emit logoChanged();
}

void EditTeamScreenState::elegirLogo() {
    QCoro::connect(_elegirLogo(), this, [] {});
}

bool EditTeamScreenState::validarCampos() {
    m_nombreError = TeamFormRules::required(m_nombre, "El nombre es obligatorio");
    m_nitError = TeamFormRules::nit(m_nit);
    m_representanteError = TeamFormRules::required(m_representante, "Representante obligatorio");
    m_lugarError = TeamFormRules::required(m_lugar, "Lugar obligatorio");
    m_fechaError = TeamFormRules::fecha(m_fecha);
    emit validacionChanged();
    return m_nombreError.isEmpty() && m_nitError.isEmpty() && m_representanteError.isEmpty() &&
           m_lugarError.isEmpty() && m_fechaError.isEmpty();
}

QCoro::Task<> EditTeamScreenState::_guardar() {
    if (m_guardando || m_team.codEqu() < 1 || !validarCampos())
        co_return;
    QPointer<EditTeamScreenState> self(this);
    setGuardando(true);
    TeamService::NewClub club{.nomEqu = m_nombre,
                              .nitEqu = m_nit,
                              .repEqu = m_representante,
                              .lugEqu = m_lugar,
                              .anoCreEqu = m_fecha.trimmed(),
                              .logo = std::nullopt};
    if (m_logo)
        club.logo = MultipartPart{QStringLiteral("fotEqu"), m_logo->bytes, m_logo->fileName,
                                  m_logo->contentType()};
    const qint64 codEqu = m_team.codEqu();
    try {
        co_await TeamService().editarEquipo(codEqu, club);
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("Equipo actualizado ✔"), kSuccessGreen);
        setGuardando(false);
        emit guardado();
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, errorTextForUser(error)), kErrorRed);
    }
    setGuardando(false);
}

void EditTeamScreenState::guardar() {
    QCoro::connect(_guardar(), this, [] {});
}

void EditTeamScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}
