#include "add_team_screen.h"

#include "team_form_rules.h"

#include "platform/platform.h"
#include "services/api_errors.h"
#include "services/photo_fit.h"
#include "services/team_service.h"
#include "utils/json_codec.h"

#include <QPointer>


AddTeamScreenState::AddTeamScreenState(QObject* parent) : QObject(parent) {
    m_markTimer.setSingleShot(true);
    m_markTimer.setInterval(markDelay);
    m_outcomeTimer.setSingleShot(true);
    m_outcomeTimer.setInterval(outcomeDelay);
    connect(&m_markTimer, &QTimer::timeout, this, [this] {
        m_resultadoMarca = true;
        emit resultadoChanged();
        m_outcomeTimer.start();
    });
    connect(&m_outcomeTimer, &QTimer::timeout, this, &AddTeamScreenState::endResult);
}

void AddTeamScreenState::setField(QString& field, const QString& text) {
    if (field == text)
        return;
    field = text;
    emit camposChanged();
}

void AddTeamScreenState::setNombre(const QString& text) {
    setField(m_nombre, text);
}

void AddTeamScreenState::setNit(const QString& text) {
    setField(m_nit, text);
}

void AddTeamScreenState::setRepresentante(const QString& text) {
    setField(m_representante, text);
}

void AddTeamScreenState::setLugar(const QString& text) {
    setField(m_lugar, text);
}

void AddTeamScreenState::setFecha(const QString& text) {
    setField(m_fecha, text);
}

QDate AddTeamScreenState::primeraFecha() {
    return QDate(1900, 1, 1);
}

QDate AddTeamScreenState::ultimaFecha() {
    return QDate::currentDate();
}

void AddTeamScreenState::elegirFecha(QDate fecha) {
    if (fecha.isValid())
        setFecha(fecha.toString(QStringLiteral("yyyy-MM-dd")));
}

QString AddTeamScreenState::nombreArchivo(qint64 nit, const QString& pickedFileName) {
    const int dot = pickedFileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : pickedFileName.mid(dot + 1).toLower();
    return QStringLiteral("equipo_") + QString::number(nit) +
           (extension == QLatin1String("png") ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}

QCoro::Task<> AddTeamScreenState::_elegirFoto() {
    QPointer<AddTeamScreenState> self(this);
    std::optional<PickedImage> picked =
        co_await PhotoFit::pick(MediaPicker::Source::Gallery, imageQuality);
    if (!self || !picked)
        co_return;
    m_foto = std::move(picked);
    emit fotoChanged();
}

void AddTeamScreenState::elegirFoto() {
    QCoro::connect(_elegirFoto(), this, [] {});
}

bool AddTeamScreenState::validarCampos() {
    m_nombreError = TeamFormRules::required(m_nombre, "El nombre es obligatorio");
    m_nitError = TeamFormRules::nit(m_nit);
    m_representanteError = TeamFormRules::required(m_representante, "Representante obligatorio");
    m_lugarError = TeamFormRules::required(m_lugar, "Lugar obligatorio");
    m_fechaError = TeamFormRules::fecha(m_fecha);
    emit validacionChanged();
    return m_nombreError.isEmpty() && m_nitError.isEmpty() && m_representanteError.isEmpty() &&
           m_lugarError.isEmpty() && m_fechaError.isEmpty();
}

QCoro::Task<> AddTeamScreenState::doSaveTeam() {
    if (m_guardando || !validarCampos())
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
    m_outcomeTimer.stop();
    m_markTimer.start();
    emit resultadoChanged();
}

void AddTeamScreenState::endResult() {
    if (m_resultadoExito) {
        emit closeRequested(true);
        return;
    }
    m_resultadoVisible = false;
    m_resultadoMarca = false;
    emit resultadoChanged();
}

void AddTeamScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}
