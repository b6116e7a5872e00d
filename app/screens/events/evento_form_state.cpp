/*
 * Keeps the values of one event form and announces changes through a single shared signal. Setters
 * for single values stay silent when the value is equal to the stored one, while setErrors
 * replaces its three messages together and signals once.
 */
#include "evento_form_state.h"

#include <QLocale>

namespace {

// The result tells the setter whether to emit, so a QML field that writes back the value it just
// read does not cause another signal.
template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void EventoFormState::setNombre(const QString& value) {
    if (assign(m_nombre, value))
        emit changed();
}

void EventoFormState::setLugar(const QString& value) {
    if (assign(m_lugar, value))
        emit changed();
}

void EventoFormState::setNotas(const QString& value) {
    if (assign(m_notas, value))
        emit changed();
}

void EventoFormState::setFecha(QDate value) {
    if (assign(m_fecha, value))
        emit changed();
}

void EventoFormState::setHora(QTime value) {
    if (assign(m_hora, value))
        emit changed();
}

QString EventoFormState::fechaTexto() const {
    return m_fecha.isValid() ? m_fecha.toString(QStringLiteral("yyyy-MM-dd"))
                             : QStringLiteral("Seleccionar");
}

QString EventoFormState::horaTexto() const {
    // Display text follows the locale, so 18:30 may read 6:30 PM; fecPar keeps a fixed 24-hour
    // form.
    return m_hora.isValid() ? QLocale().toString(m_hora, QLocale::ShortFormat)
                            : QStringLiteral("Seleccionar");
}

void EventoFormState::setCodCategoria(qint64 value) {
    if (assign(m_codCategoria, value))
        emit changed();
}

void EventoFormState::setGuardando(bool value) {
    if (assign(m_guardando, value))
        emit changed();
}

void EventoFormState::setErrors(const QString& nombre, const QString& lugar,
                                const QString& categoria) {
    m_nombreError = nombre;
    m_lugarError = lugar;
    m_categoriaError = categoria;
    emit changed();
}

// Seconds are dropped: 5 March 2025 at 18:30:45 gives "2025-03-05 18:30:00". Both arguments must
// be valid, since Qt formats an invalid date or time as empty text.
QString EventoFormState::fecPar(QDate fecha, QTime hora) {
    return fecha.toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
           hora.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00");
}
