/*
 * Holds the typed data of a new club, validates it and sends it to the service. guardar starts
 * _guardarEquipo, which runs validarCampos, then checks the date, then packs the fields with typed
 * and awaits crearEquipo. Picking a logo is a separate coroutine that only stores the image for
 * the next save. Both coroutines test a QPointer after waiting, because the screen may close in
 * the meantime.
 */
#include "register_team_screen.h"

#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/photo_fit.h"
#include "services/team_service.h"

#include <QPointer>

namespace {

// An empty result means the field is valid, which is what validarCampos tests. Text made of spaces
// alone counts as missing.
QString requiredMessage(const QString& text, const char* message) {
    return text.trimmed().isEmpty() ? QString::fromUtf8(message) : QString();
}

} // namespace

RegisterTeamScreenState::RegisterTeamScreenState(QObject* parent) : QObject(parent) {}

// The text setters all pass through here and share camposChanged, so a change to one field makes
// bindings on the others read again too. Setting an equal text emits nothing.
void RegisterTeamScreenState::setField(QString& field, const QString& text) {
    if (field == text)
        return;
    field = text;
    emit camposChanged();
}

void RegisterTeamScreenState::setNomEqu(const QString& text) {
    setField(m_nomEqu, text);
}

void RegisterTeamScreenState::setNitEqu(const QString& text) {
    setField(m_nitEqu, text);
}

void RegisterTeamScreenState::setRepEqu(const QString& text) {
    setField(m_repEqu, text);
}

void RegisterTeamScreenState::setLugEqu(const QString& text) {
    setField(m_lugEqu, text);
}

void RegisterTeamScreenState::setZonaHoraria(const QString& text) {
    setField(m_zonaHoraria, text);
}

// These are suggestions, not a limit: validarCampos accepts any zone text that is not blank.
QStringList RegisterTeamScreenState::zonasSugeridas() {
    return {QStringLiteral("America/Bogota"),     QStringLiteral("America/Lima"),
            QStringLiteral("America/Guayaquil"),  QStringLiteral("America/Panama"),
            QStringLiteral("America/Caracas"),    QStringLiteral("America/Mexico_City"),
            QStringLiteral("America/Santiago"),   QStringLiteral("America/Argentina/Buenos_Aires"),
            QStringLiteral("America/New_York"),   QStringLiteral("Europe/Madrid"),
            QStringLiteral("UTC")};
}

void RegisterTeamScreenState::setFecha(QDate fecha) {
    if (fecha == m_fecha)
        return;
    m_fecha = fecha;
    emit fechaChanged();
}

QString RegisterTeamScreenState::fechaTexto() const {
    // 5 March 2010 reads "Creado el: 05/03/2010" here, while typed sends the same day as
    // "2010-03-05".
    return m_fecha.isValid()
               ? QStringLiteral("Creado el: ") + m_fecha.toString(QStringLiteral("dd/MM/yyyy"))
               : QStringLiteral("Seleccionar año de creación");
}

QDate RegisterTeamScreenState::primeraFecha() {
    return QDate(1900, 1, 1);
}

QDate RegisterTeamScreenState::ultimaFecha() {
    // Read from the clock on each call, so the limit moves on if the form stays open past
    // midnight.
    return QDate::currentDate();
}

QCoro::Task<> RegisterTeamScreenState::_elegirLogo() {
    QPointer<RegisterTeamScreenState> self(this);
    std::optional<PickedImage> picked =
        co_await PhotoFit::pick(MediaPicker::Source::Gallery, imageQuality);
    // When no image comes back, the logo chosen earlier stays.
    if (!self || !picked)
        co_return;
    m_logo = std::move(picked);
    emit logoChanged();
}

void RegisterTeamScreenState::elegirLogo() {
    QCoro::connect(_elegirLogo(), this, [] {});
}

bool RegisterTeamScreenState::validarCampos() {
    // Each field is checked before the result is put together, so the user sees all the errors at
    // once. Assigning the empty text also clears the error of a field that has been corrected.
    m_nomError = requiredMessage(m_nomEqu, "El nombre es obligatorio");
    m_nitError = requiredMessage(m_nitEqu, "El NIT es obligatorio");
    m_repError = requiredMessage(m_repEqu, "Este campo es obligatorio");
    m_lugError = requiredMessage(m_lugEqu, "Este campo es obligatorio");
    // The server holds the list of zones and says when a name is not one.
    m_zonaError = requiredMessage(m_zonaHoraria, "Indica la zona horaria, por ejemplo America/Bogota");
    emit validacionChanged();
    return m_nomError.isEmpty() && m_nitError.isEmpty() && m_repError.isEmpty() &&
           m_lugError.isEmpty() && m_zonaError.isEmpty();
}

// Only the zone is trimmed; the other texts go out as typed. An invalid date would become an empty
// string here, so _guardarEquipo checks the date before calling this.
TeamService::NewClub RegisterTeamScreenState::typed() const {
    TeamService::NewClub club{.nomEqu = m_nomEqu,
                              .nitEqu = m_nitEqu,
                              .repEqu = m_repEqu,
                              .lugEqu = m_lugEqu,
                              .anoCreEqu = m_fecha.toString(QStringLiteral("yyyy-MM-dd")),
                              .zonaHoraria = m_zonaHoraria.trimmed(),
                              .logo = std::nullopt};
    if (m_logo)
        club.logo = MultipartPart{QStringLiteral("fotEqu"), m_logo->bytes, m_logo->fileName,
                                  m_logo->contentType()};
    return club;
}

QCoro::Task<> RegisterTeamScreenState::_guardarEquipo() {
    // The saving flag is tested first, so a repeated call neither sends a second request nor
    // redoes the error texts.
    if (m_guardando || !validarCampos())
        co_return;
    // The date has no error text of its own in validarCampos. It is checked only once the text
    // fields pass, and reported by a snack bar.
    if (!m_fecha.isValid()) {
        emit snackBar(QStringLiteral("Por favor selecciona el año de creación"),
                      FootballTheme::redAccent);
        co_return;
    }

    QPointer<RegisterTeamScreenState> self(this);
    setGuardando(true);
    // Taken before the wait: what is typed while the request runs does not alter what is sent, and
    // the copy lives in the coroutine until the request ends.
    const TeamService::NewClub club = typed();
    try {
        co_await TeamService().crearEquipo(club);
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("¡Club registrado con éxito!"), FootballTheme::successGreen);
        setGuardando(false);
        // Emitted last, after the message and the saving state, because the receiver may close the
        // screen. The co_return then skips the shared ending below.
        emit closeRequested(true);
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, QStringLiteral("Error: ") + errorTextForUser(error)),
                      FootballTheme::redAccent);
    }
    // Reached only after a failure; the form keeps its contents and can be sent again.
    setGuardando(false);
}

void RegisterTeamScreenState::guardar() {
    // The empty callback is enough, since _guardarEquipo reports its outcome through signals.
    QCoro::connect(_guardarEquipo(), this, [] {});
}

void RegisterTeamScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}
