/*
 * Keeps the entries of one event form and the messages shown beside its fields. Setters store a
 * value and emit changed() only when it differs from the old one, and that single signal refreshes
 * every property that can change, the picker texts included. A save attempt puts its messages in
 * with setErrors(); later edits take them away one by one.
 */
#include "evento_form_state.h"

#include <QLocale>

namespace {

// The result tells a setter whether to go on, so writing the same value back emits nothing.
template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

// A field's message goes once what it asked for is there: a text that is
// not blank and not over its limit.
void clearWhenFilled(QString& error, const QString& text, int max) {
    if (!error.isEmpty() && !text.trimmed().isEmpty() && EventoFormState::excesoDe(text, max).isEmpty())
        error.clear();
}

} // namespace

// Trims before counting, so 120 letters followed by a space still fit a limit of 120, while 121
// letters do not.
QString EventoFormState::excesoDe(const QString& text, int max) {
    return caracteres(text.trimmed()) > max
               ? QStringLiteral("Máximo %1 caracteres").arg(max)
               : QString();
}

void EventoFormState::setNombre(const QString& value) {
    if (!assign(m_nombre, value))
        return;
    clearWhenFilled(m_nombreError, value, kMaxNombre);
    emit changed();
}

void EventoFormState::setLugar(const QString& value) {
    if (!assign(m_lugar, value))
        return;
    clearWhenFilled(m_lugarError, value, kMaxLugar);
    emit changed();
}

void EventoFormState::setNotas(const QString& value) {
    if (!assign(m_notas, value))
        return;
    // Notes may be left blank, so emptying them also removes the message, unlike the name and the
    // place.
    if (excesoDe(value, kMaxNotas).isEmpty())
        m_notasError.clear();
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
    return m_hora.isValid() ? QLocale().toString(m_hora, QLocale::ShortFormat)
                            : QStringLiteral("Seleccionar");
}

void EventoFormState::setCodCategoria(qint64 value) {
    if (!assign(m_codCategoria, value))
        return;
    if (value != 0)
        m_categoriaError.clear();
    emit changed();
}

void EventoFormState::setGuardando(bool value) {
    if (assign(m_guardando, value))
        emit changed();
}

void EventoFormState::setErrors(const QString& nombre, const QString& lugar,
                                const QString& categoria, const QString& notas) {
    m_nombreError = nombre;
    m_lugarError = lugar;
    m_categoriaError = categoria;
    m_notasError = notas;
    emit changed();
}

// 9 March 2025 at 18:05 gives "2025-03-09 18:05:00". Both values must be valid: an invalid one
// formats as an empty text and leaves a broken timestamp.
QString EventoFormState::fecPar(QDate fecha, QTime hora) {
    return fecha.toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
           hora.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00");
}
