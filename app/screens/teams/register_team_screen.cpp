/*
 * Checks the club form and posts it as multipart data to "crear_equipo.php", reporting through
 * snackBar and closeRequested. guardar() starts _guardarEquipo(), which validates the texts, then
 * the date, builds the parts with formParts() and awaits the answer. requireSuccess() turns a
 * refused answer into an exception, so refusals and failed requests end in the same catch block.
 * m_guardando blocks a second send while one is running, and a QPointer guards each resumption
 * against a destroyed screen.
 */
#include "register_team_screen.h"

#include "platform/platform.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QPointer>

namespace {

// Written as 0xAARRGGBB; this QColor constructor ignores the alpha byte and makes the colour
// opaque.
const QColor kErrorRed(0xFFFF5252);
const QColor kSuccessGreen(0xFF00C853);

QString requiredMessage(const QString& text, const char* message) {
    return text.trimmed().isEmpty() ? QString::fromUtf8(message) : QString();
}

// Only a 200 answer whose "ok" is the boolean true registered the club.
void requireSuccess(int status, const QVariant& answer) {
    // An answer that is not a map becomes an empty one, so it fails the test below instead of
    // needing its own case.
    const QVariantMap map = answer.toMap();
    const QVariant ok = map.value(QStringLiteral("ok"));
    // The type test matters because QVariant would also convert 1 or "true" to true; with it,
    // {"ok": 1} counts as a refusal even with status 200.
    if (status == 200 && ok.typeId() == QMetaType::Bool && ok.toBool())
        return;
    const QVariant error = map.value(QStringLiteral("error"));
    // The server's own "error" value is passed on as it came, and the general text stands in when
    // it is null.
    throw ApiException(
        Json::isNull(error) ? QVariant(QStringLiteral("Error desconocido en el servidor")) : error);
}

} // namespace

RegisterTeamScreenState::RegisterTeamScreenState(QObject* parent) : QObject(parent) {}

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

void RegisterTeamScreenState::setFecha(QDate fecha) {
    // Choosing the same day again emits nothing.
    if (fecha == m_fecha)
        return;
    m_fecha = fecha;
    emit fechaChanged();
}

QString RegisterTeamScreenState::fechaTexto() const {
    // The same signal serves the prompt and the chosen date: 5 March 2024 shows as "Creado el:
    // 05/03/2024", an invalid date as the prompt.
    return m_fecha.isValid()
               ? QStringLiteral("Creado el: ") + m_fecha.toString(QStringLiteral("dd/MM/yyyy"))
               : QStringLiteral("Seleccionar año de creación");
}

QDate RegisterTeamScreenState::primeraFecha() {
    return QDate(1900, 1, 1);
}

QDate RegisterTeamScreenState::ultimaFecha() {
    return QDate::currentDate();
}

QCoro::Task<> RegisterTeamScreenState::_elegirLogo() {
    QPointer<RegisterTeamScreenState> self(this);
    std::optional<PickedImage> picked = co_await Platform::instance().mediaPicker().pickImage(
        MediaPicker::Source::Gallery, imageQuality);
    // The screen may have been destroyed while the gallery was open, so self is tested before
    // m_logo is written.
    if (!self || !picked)
        co_return;
    m_logo = std::move(picked);
    emit logoChanged();
}

void RegisterTeamScreenState::elegirLogo() {
    QCoro::connect(_elegirLogo(), this, [] {});
}

bool RegisterTeamScreenState::validarCampos() {
    // Each message is renewed before the result is decided, so all empty fields are marked at
    // once. The date has no message here; _guardarEquipo() checks it separately.
    m_nomError = requiredMessage(m_nomEqu, "El nombre es obligatorio");
    m_nitError = requiredMessage(m_nitEqu, "El NIT es obligatorio");
    m_repError = requiredMessage(m_repEqu, "Este campo es obligatorio");
    m_lugError = requiredMessage(m_lugEqu, "Este campo es obligatorio");
    emit validacionChanged();
    return m_nomError.isEmpty() && m_nitError.isEmpty() && m_repError.isEmpty() &&
           m_lugError.isEmpty();
}

QList<MultipartPart> RegisterTeamScreenState::formParts() const {
    // Text parts leave the last two members empty; the logo part below fills them with its file
    // name and content type.
    auto text = [](const char* name, const QString& value) {
        return MultipartPart{QString::fromLatin1(name), value.toUtf8(), {}, {}};
    };
    QList<MultipartPart> parts;
    parts.append(text("nomEqu", m_nomEqu.trimmed()));
    parts.append(text("nitEqu", m_nitEqu.trimmed()));
    parts.append(text("repEqu", m_repEqu.trimmed()));
    parts.append(text("lugEqu", m_lugEqu.trimmed()));
    // The server gets year first, "2024-03-05", unlike the text on screen. The caller must have
    // checked the date, since an invalid one would give an empty string.
    parts.append(text("anoCreEqu", m_fecha.toString(QStringLiteral("yyyy-MM-dd"))));
    // Without a logo the "fotEqu" part is left out altogether rather than sent empty.
    if (m_logo)
        parts.append(MultipartPart{QStringLiteral("fotEqu"), m_logo->bytes, m_logo->fileName,
                                   m_logo->contentType()});
    return parts;
}

QCoro::Task<> RegisterTeamScreenState::_guardarEquipo() {
    if (m_guardando || !validarCampos())
        co_return;
    if (!m_fecha.isValid()) {
        emit snackBar(QStringLiteral("Por favor selecciona el año de creación"), kErrorRed);
        co_return;
    }

    QPointer<RegisterTeamScreenState> self(this);
    setGuardando(true);
    // Built before the wait and kept in the coroutine, so edits made during the upload do not
    // alter what is sent.
    const QList<MultipartPart> parts = formParts();
    try {
        const DirectAnswer answer = co_await DirectRequest::postMultipart(
            QUrl(Constants::baseUrl() + QStringLiteral("/crear_equipo.php")), parts);
        if (!self)
            co_return;
        // Throws into the catch below, so the success message and the closing are reached only by
        // an accepted answer.
        requireSuccess(answer.status, Json::decode(answer.body));
        emit snackBar(QStringLiteral("¡Club registrado con éxito!"), kSuccessGreen);
        // Released before closeRequested, whose receiver may destroy this screen; the co_return
        // that follows keeps members from being touched afterwards.
        setGuardando(false);
        emit closeRequested(true);
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("Error: ") + errorText(error), kErrorRed);
    }
    // Reached only after a failure, so that the form can be sent again.
    setGuardando(false);
}

void RegisterTeamScreenState::guardar() {
    QCoro::connect(_guardarEquipo(), this, [] {});
}

void RegisterTeamScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}
