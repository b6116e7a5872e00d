/*
 * Shared behaviour of the team forms: setters funnel through one change check, pickers fill the
 * date and the photo, and validation refreshes the messages. Each change is announced by a signal
 * that makes QML read the properties again.
 */
#include "team_form_state.h"

#include "services/photo_fit.h"
#include "team_form_rules.h"

#include <QPointer>

QDate TeamFormState::primeraFecha() {
    return QDate(1900, 1, 1);
}

QDate TeamFormState::ultimaFecha() {
    return QDate::currentDate();
}

void TeamFormState::elegirFecha(QDate fecha) {
    // An invalid date leaves the current text alone; 5 March 2024 is stored as "2024-03-05", the
    // shape TeamFormRules::fecha accepts.
    if (fecha.isValid())
        setFecha(fecha.toString(QStringLiteral("yyyy-MM-dd")));
}

QCoro::Task<> TeamFormState::_elegirFoto() {
    // The form may be destroyed while the gallery is open, so members are touched only after this
    // pointer is checked.
    QPointer<TeamFormState> self(this);
    std::optional<PickedImage> picked =
        co_await PhotoFit::pick(MediaPicker::Source::Gallery, imageQuality);
    if (!self || !picked)
        co_return;
    m_foto = std::move(picked);
    emit fotoChanged();
}

void TeamFormState::elegirFoto() {
    QCoro::connect(_elegirFoto(), this, [] {});
}

bool TeamFormState::validarCampos() {
    // All messages are assigned before the && chain, which stops at the first failure and would
    // otherwise leave later fields with old messages.
    m_nombreError = TeamFormRules::required(m_nombre, "El nombre es obligatorio");
    m_nitError = TeamFormRules::nit(m_nit);
    m_representanteError = TeamFormRules::required(m_representante, "Representante obligatorio");
    m_lugarError = TeamFormRules::required(m_lugar, "Lugar obligatorio");
    m_fechaError = TeamFormRules::fecha(m_fecha);
    emit validacionChanged();
    return m_nombreError.isEmpty() && m_nitError.isEmpty() && m_representanteError.isEmpty() &&
           m_lugarError.isEmpty() && m_fechaError.isEmpty();
}

void TeamFormState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}

void TeamFormState::setField(QString& field, const QString& text) {
    if (field == text)
        return;
    field = text;
    emit camposChanged();
}
