/*
 * Holds what the user enters in an announcement form and publishes it. Input passes through
 * setters that clip the texts to their limits and ignore kinds and roles outside the offered
 * lists. publicar() starts a coroutine that validates, checks expiry and target, builds the body
 * with cuerpo(), awaits the service and reports the outcome through snackBar. m_publicando spans
 * the request and turns away a second one, and after the await the code checks that the object
 * still exists before touching it.
 */
#include "crear_anuncio_global_screen.h"

#include "qml/football_theme.h"
#include "screens/dashboard/widgets/alert_kinds.h"
#include "services/announcement_service.h"
#include "services/api_errors.h"
#include "utils/json_codec.h"
#include "utils/spanish_time.h"

#include <QDateTime>
#include <QPointer>

namespace {

struct RolDestino {
    const char* code;
    const char* label;
};

// The one list behind both the choices rolesDestino() offers and the codes toggleRol() accepts, so
// a role added here is shown and selectable at once.
constexpr RolDestino kRoles[] = {
    {"1", "Gerente Deportivo"},
    {"2", "Jugadores"},
    {"3", "Formadores"},
    {"4", "Acudientes"},
};

// The fields stop at their length; the state holds no more than they show.
// True when the field changed.
bool keepAtMost(QString& field, const QString& typed, int length) {
    // With a length of 50, a typed text of 53 characters keeps its first 50; if the field already
    // held those 50, the result is false and the caller emits nothing.
    const QString kept = typed.left(length);
    if (kept == field)
        return false;
    field = kept;
    return true;
}

bool isOfferedRole(const QString& code) {
    return std::any_of(std::begin(kRoles), std::end(kRoles),
                       [&](const RolDestino& rol) { return code == QLatin1String(rol.code); });
}

} // namespace

CrearAnuncioGlobalScreenState::CrearAnuncioGlobalScreenState(QObject* parent) : QObject(parent) {}

void CrearAnuncioGlobalScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

void CrearAnuncioGlobalScreenState::setTipoAlerta(const QString& tipo) {
    const auto& kinds = AlertKinds::all();
    const bool known = std::any_of(kinds.begin(), kinds.end(),
                                   [&](const AlertKind& kind) { return kind.value == tipo; });
    // An unknown kind is dropped without a signal, so the previous choice stays.
    if (!known || tipo == m_tipoAlerta)
        return;
    m_tipoAlerta = tipo;
    emit tipoAlertaChanged();
}

void CrearAnuncioGlobalScreenState::setTitulo(const QString& titulo) {
    if (keepAtMost(m_titulo, titulo, maxTitulo))
        emit tituloChanged();
}

void CrearAnuncioGlobalScreenState::setMensaje(const QString& mensaje) {
    if (keepAtMost(m_mensaje, mensaje, maxMensaje))
        emit mensajeChanged();
}

void CrearAnuncioGlobalScreenState::setEnviarATodos(bool todos) {
    if (todos == m_enviarATodos)
        return;
    m_enviarATodos = todos;
    // Sending to all and choosing roles exclude each other, so switching to all forgets the chosen
    // roles; switching back starts with none, which _publicarAnuncio() refuses until one is
    // picked.
    if (todos)
        m_roles.clear();
    emit destinoChanged();
}

void CrearAnuncioGlobalScreenState::toggleRol(const QString& code) {
    if (!isOfferedRole(code))
        return;
    // removeOne() reports whether the code was there, so one call both tests and removes. Toggling
    // "2", "3", "2" leaves just "3", and a role chosen again goes to the end.
    if (!m_roles.removeOne(code))
        m_roles.append(code);
    emit destinoChanged();
}

void CrearAnuncioGlobalScreenState::setFechaExpiracion(QDate fecha) {
    m_fecha = fecha;
    emit expiracionChanged();
}

void CrearAnuncioGlobalScreenState::setHoraExpiracion(QTime hora) {
    m_hora = hora;
    emit expiracionChanged();
}

// An invalid date means none was chosen yet, and the prompt takes its place; 5 March 2025 reads
// "05/03/2025".
QString CrearAnuncioGlobalScreenState::fechaTexto() const {
    return m_fecha.isValid() ? m_fecha.toString(QStringLiteral("dd/MM/yyyy"))
                             : QStringLiteral("Elegir Fecha");
}

QString CrearAnuncioGlobalScreenState::horaTexto() const {
    return m_hora.isValid() ? SpanishTime::format(m_hora) : QStringLiteral("Elegir Hora");
}

QVariantList CrearAnuncioGlobalScreenState::tiposAlerta() {
    QVariantList kinds;
    for (const AlertKind& kind : AlertKinds::all())
        kinds.append(QVariantMap{{QStringLiteral("value"), kind.value},
                                 {QStringLiteral("label"), kind.label},
                                 {QStringLiteral("icon"), kind.icon},
                                 {QStringLiteral("color"), kind.color}});
    return kinds;
}

QVariantList CrearAnuncioGlobalScreenState::rolesDestino() {
    QVariantList roles;
    for (const RolDestino& rol : kRoles)
        roles.append(QVariantMap{{QStringLiteral("code"), QString::fromUtf8(rol.code)},
                                 {QStringLiteral("label"), QString::fromUtf8(rol.label)}});
    return roles;
}

QDate CrearAnuncioGlobalScreenState::primeraFecha() {
    return QDate::currentDate();
}

QDate CrearAnuncioGlobalScreenState::ultimaFecha() {
    // A fixed 365 days: from 1 June 2027 the range ends on 31 May 2028, because a leap day falls
    // in between.
    return QDateTime::currentDateTime().addDays(365).date();
}

QDate CrearAnuncioGlobalScreenState::fechaInicial() {
    return QDateTime::currentDateTime().addSecs(24 * 60 * 60).date();
}

QTime CrearAnuncioGlobalScreenState::horaInicial() {
    return QTime::currentTime();
}

// Expects a valid date and time, which _publicarAnuncio() checks before calling. The seconds are
// set to 0 here, so 18:30:45 expires at 18:30:00 whichever setter supplied the time.
QVariantMap CrearAnuncioGlobalScreenState::cuerpo() const {
    const QTime hora(m_hora.hour(), m_hora.minute(), 0);
    return AnnouncementService::bodyOf({.codRolUsu = m_user.codRol(),
                                        .titulo = m_titulo,
                                        .mensaje = m_mensaje,
                                        .todos = m_enviarATodos,
                                        .roles = m_roles,
                                        .tipoAlerta = m_tipoAlerta,
                                        .expira = QDateTime(m_fecha, hora)});
}

bool CrearAnuncioGlobalScreenState::validarCampos() {
    // Both fields are judged before returning, so two blank fields show both messages at once.
    // Trimming serves the test alone; the held text keeps its spaces.
    m_tituloError = m_titulo.trimmed().isEmpty() ? QStringLiteral("Ingresa un título") : QString();
    m_mensajeError =
        m_mensaje.trimmed().isEmpty() ? QStringLiteral("Ingresa el mensaje") : QString();
    emit validacionChanged();
    return m_tituloError.isEmpty() && m_mensajeError.isEmpty();
}

void CrearAnuncioGlobalScreenState::showError(const QString& text) {
    emit snackBar(text, FootballTheme::redAccent);
}

QCoro::Task<> CrearAnuncioGlobalScreenState::_publicarAnuncio() {
    // The busy test comes first, so a repeated call during a request leaves the field messages as
    // they are.
    if (m_publicando || !validarCampos())
        co_return;
    if (!m_fecha.isValid() || !m_hora.isValid()) {
        showError(QStringLiteral("Debes seleccionar una fecha y hora de expiración"));
        co_return;
    }
    if (!m_enviarATodos && m_roles.isEmpty()) {
        showError(QStringLiteral("Debes seleccionar al menos un rol de destino"));
        co_return;
    }

    // The form may be destroyed while the request is pending; the pointer then turns null and the
    // coroutine must leave without using a member.
    QPointer<CrearAnuncioGlobalScreenState> self(this);
    setPublicando(true);
    try {
        const QVariantMap anuncio = cuerpo();
        // An empty optional means the announcement was accepted; otherwise it carries the text to
        // show.
        const std::optional<QString> refused = co_await AnnouncementService().publicar(anuncio);
        if (!self)
            co_return;
        if (!refused) {
            emit snackBar(QStringLiteral("📢 Anuncio publicado con éxito"), FootballTheme::emerald);
            // The busy state ends before closeRequested, since its receiver may destroy this
            // object; nothing of it is used afterwards.
            setPublicando(false);
            emit closeRequested(true);
            co_return;
        }
        showError(*refused);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(QStringLiteral("Error de red: ") + errorTextForUser(error));
    }
    // Reached after a refusal or an exception: the form stays open with its contents and can be
    // sent again.
    setPublicando(false);
}

void CrearAnuncioGlobalScreenState::publicar() {
    QCoro::connect(_publicarAnuncio(), this, [] {});
}

void CrearAnuncioGlobalScreenState::setPublicando(bool publicando) {
    if (publicando == m_publicando)
        return;
    m_publicando = publicando;
    emit publicandoChanged();
}
