/*
 * Drives the form that registers a competition with its texts, category and logo. On completion it
 * may load the team's categories, which entradasDeCategorias() turns into drop-down entries with
 * integer codes. guardar() starts _registerCompetition(), which checks the fields, the image and
 * the category in that order, and only then lets typed() build the request. A refusal or an error
 * is shown and leaves the form filled in for another try, while success asks for the screen to be
 * closed.
 */
#include "register_competition_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/competition_service.h"
#include "services/photo_fit.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QPointer>

namespace {

// The messages are plain UTF-8 literals with accents, so they are decoded with fromUtf8. A text of
// spaces only counts as empty.
QString requiredMessage(const QString& text, const char* message) {
    return text.trimmed().isEmpty() ? QString::fromUtf8(message) : QString();
}

// Messages of this screen never show the error kind's prefix.
QString withoutPrefix(QString text) {
    return text.remove(QStringLiteral("Exception: "));
}

} // namespace

RegisterCompetitionScreenState::RegisterCompetitionScreenState(QObject* parent) : QObject(parent) {}

void RegisterCompetitionScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

// Empty for a team code of 0 or less; code 12 gives "Equipo ID: 12".
QString RegisterCompetitionScreenState::equipoTexto() const {
    return m_user.codEqu() > 0 ? QStringLiteral("Equipo ID: ") + QString::number(m_user.codEqu())
                               : QString();
}

// Shared by the three text setters: the caller passes the member to change, and camposChanged
// fires only when the text differs. Error messages are not cleared here; they last until the next
// save attempt.
void RegisterCompetitionScreenState::setField(QString& field, const QString& text) {
    if (field == text)
        return;
    field = text;
    emit camposChanged();
}

void RegisterCompetitionScreenState::setNomCom(const QString& text) {
    setField(m_nomCom, text);
}

void RegisterCompetitionScreenState::setOrgCom(const QString& text) {
    setField(m_orgCom, text);
}

void RegisterCompetitionScreenState::setInfCom(const QString& text) {
    setField(m_infCom, text);
}

void RegisterCompetitionScreenState::setCodCat(const QVariant& code) {
    // The drop-down hands its value back through JavaScript (5 as 5.0).
    const QVariant value = Json::fromScript(code);
    // A value that is not a whole number, such as null, clears the choice instead of being
    // ignored.
    const std::optional<qint64> chosen =
        Json::isInteger(value) ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
    // Comparing the optionals also covers clearing a choice that is already empty, which emits
    // nothing.
    if (chosen == m_codCat)
        return;
    m_codCat = chosen;
    emit camposChanged();
}

void RegisterCompetitionScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}

void RegisterCompetitionScreenState::setCargandoCategorias(bool cargando) {
    if (cargando == m_cargandoCategorias)
        return;
    m_cargandoCategorias = cargando;
    // The loading flag shares its signal with the category list, so both are read again together.
    emit categoriasChanged();
}

void RegisterCompetitionScreenState::showError(const QString& text) {
    emit snackBar(withoutPrefix(text), FootballTheme::red600);
}

QVariantList RegisterCompetitionScreenState::entradasDeCategorias(const QVariantList& rows) {
    QVariantList entries;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        const QVariant code = map.value(QStringLiteral("codCat"));
        // The code may arrive as a number or as text: 5 and "5" both give 5. Rows with anything
        // else are skipped, because a category without a code could not be sent. Entries therefore
        // always carry an integer, which is what setCodCat() stores.
        const std::optional<qint64> codCat =
            Json::isInteger(code)                 ? std::optional<qint64>(code.toLongLong())
            : code.typeId() == QMetaType::QString ? Json::parseInteger(code.toString())
                                                  : std::nullopt;
        if (!codCat)
            continue;
        entries.append(QVariantMap{
            {QStringLiteral("codCat"), *codCat},
            {QStringLiteral("nomCat"), LenientFields::text(map.value(QStringLiteral("nomCat")))}});
    }
    return entries;
}

void RegisterCompetitionScreenState::aplicarCategorias(int status, const QByteArray& body) {
    try {
        const CompetitionService::Categories answer =
            CompetitionService::categoriesIn(status, body);
        // Having rows, even none, counts as a valid answer and replaces the list. Without them the
        // earlier list stays and the answer's failure text is shown.
        if (answer.rows) {
            m_categorias = entradasDeCategorias(*answer.rows);
            emit categoriasChanged();
        } else {
            showError(answer.failure);
        }
    } catch (const std::exception& error) {
        showError(QStringLiteral("No se pudieron cargar las categorías: ") + errorTextForUser(error));
    }
    // Runs for usable, refused and unreadable answers alike, so a caller need not end the loading
    // state itself.
    setCargandoCategorias(false);
}

QCoro::Task<> RegisterCompetitionScreenState::_cargarCategoriasDelEquipo() {
    // The screen can be destroyed while the request is pending; this pointer is checked after the
    // wait, on the error path too, before any member is used.
    QPointer<RegisterCompetitionScreenState> self(this);
    setCargandoCategorias(true);
    try {
        const DirectAnswer answer =
            co_await CompetitionService().categoriasDelEquipo(m_user.codEqu());
        if (!self)
            co_return;
        aplicarCategorias(answer.status, answer.body);
        // aplicarCategorias() has already ended the loading state, so the last line of this
        // coroutine serves only the error path.
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(refusalOr(error, QStringLiteral("No se pudieron cargar las categorías: ") +
                                       errorTextForUser(error)));
    }
    setCargandoCategorias(false);
}

// QML calls this once the initial properties are set, so the user's team code and the loading
// switch are already in place. In the constructor they would not be.
void RegisterCompetitionScreenState::componentComplete() {
    if (m_loadOnOpen)
        QCoro::connect(_cargarCategoriasDelEquipo(), this, [] {});
}

QCoro::Task<> RegisterCompetitionScreenState::_seleccionarImagen() {
    QPointer<RegisterCompetitionScreenState> self(this);
    std::optional<PickedImage> picked =
        co_await PhotoFit::pick(MediaPicker::Source::Gallery, imageQuality);
    // Picking nothing keeps the image chosen before. The pointer is tested as well, since the
    // gallery can stay open longer than the screen lives.
    if (!self || !picked)
        co_return;
    m_imagen = std::move(picked);
    emit imagenChanged();
}

void RegisterCompetitionScreenState::seleccionarImagen() {
    QCoro::connect(_seleccionarImagen(), this, [] {});
}

// Every field is checked before the signal goes out, so all messages appear in one attempt. A true
// result does not guarantee a category or an image; the caller checks those itself.
bool RegisterCompetitionScreenState::validarCampos() {
    m_nomError = requiredMessage(m_nomCom, "El nombre es obligatorio");
    m_orgError = requiredMessage(m_orgCom, "El organizador es obligatorio");
    m_infError = requiredMessage(m_infCom, "La información es obligatoria");
    // Without categories there is no drop-down to check; the save is
    // stopped below with the hint to create one.
    m_catError = !m_categorias.isEmpty() && !m_codCat
                     ? QStringLiteral("Por favor selecciona una categoría")
                     : QString();
    emit validacionChanged();
    return m_nomError.isEmpty() && m_orgError.isEmpty() && m_infError.isEmpty() &&
           m_catError.isEmpty();
}

// Reads m_codCat and m_imagen without testing them, so it may be called only after
// _registerCompetition() has made sure that both are set.
CompetitionService::NewCompetition RegisterCompetitionScreenState::typed() const {
    return {.nomCom = m_nomCom,
            .orgCom = m_orgCom,
            .infCom = m_infCom,
            .codCat = *m_codCat,
            .codEqu = m_user.codEqu(),
            .logo = MultipartPart{QStringLiteral("fotCom"), m_imagen->bytes, m_imagen->fileName,
                                  m_imagen->contentType()}};
}

QCoro::Task<> RegisterCompetitionScreenState::_registerCompetition() {
    // The saving flag is tested first, so a second tap during a request neither validates again
    // nor sends the competition twice.
    if (m_guardando || !validarCampos())
        co_return;
    if (!m_imagen) {
        showError(QStringLiteral("Por favor selecciona un logo o foto"));
        co_return;
    }
    // A team without categories would send "null" as the category, which
    // the server refuses: the user is told to create one first instead.
    if (!m_codCat) {
        showError(QStringLiteral("No se encontraron categorías. Crea una primero."));
        co_return;
    }

    QPointer<RegisterCompetitionScreenState> self(this);
    setGuardando(true);
    // Built before the wait and kept as a local of the coroutine, so it stays alive for the whole
    // request even if the screen is destroyed.
    const CompetitionService::NewCompetition competition = typed();
    try {
        // The result reads in reverse: a text is the reason for the refusal, and no value means
        // the competition was registered.
        const std::optional<QString> refused = co_await CompetitionService().insertar(competition);
        if (!self)
            co_return;
        if (!refused) {
            emit snackBar(QStringLiteral("🏆 Competición registrada con éxito"),
                          FootballTheme::darkEmerald);
            // Reset before the close request, because its handler may discard the screen; no
            // member is used after the signal.
            setGuardando(false);
            emit closeRequested();
            co_return;
        }
        showError(*refused);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(refusalOr(error, QStringLiteral("Error de conexión: ") + errorTextForUser(error)));
    }
    // Reached after a refusal or an exception, so that the user can correct the form and save
    // again.
    setGuardando(false);
}

void RegisterCompetitionScreenState::guardar() {
    // The task is tied to this object, so the empty callback is not run once the screen is gone;
    // the coroutine itself goes on and relies on its own pointer check.
    QCoro::connect(_registerCompetition(), this, [] {});
}
