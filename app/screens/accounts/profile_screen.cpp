/*
 * Holds the state behind a user's profile: the cards and media addresses shown, the settings form,
 * and the uploads of a photo or a team video. The user record changes through setUser, which also
 * reloads the card's video when its address changes. Settings and new photos both end in
 * _updateUser, which sends the change and then brings the session and the record in line with the
 * reply. The work runs in coroutines that are started and not waited for; they can outlive the
 * object, so each one that touches it after a wait first checks a QPointer to it.
 */
#include "profile_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/photo_fit.h"
#include "services/position_service.h"
#include "services/profile_service.h"
#include "services/team_video_cache.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/password_rule.h"
#include "utils/session.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace {

constexpr int kPhotoQuality = 85;
// The server refuses larger team videos (server/README.md); we say so before
// sending them.
constexpr qint64 kMaxVideoBytes = 15 * 1024 * 1024;

// An empty name and the stock "default.png", in whatever letter case, both count as having no
// photo.
bool isNoPhoto(const QString& name) {
    return name.isEmpty() || name.compare(QLatin1String("default.png"), Qt::CaseInsensitive) == 0;
}

// Labels are read as UTF-8 because some carry accents ("Posición"); icon names are plain ASCII, so
// Latin-1 is enough.
QVariantMap card(const char* label, const QString& value, const char* icon) {
    return {{QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("value"), value},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
}

} // namespace

ProfileScreenState::ProfileScreenState(QObject* parent) : QObject(parent) {}

void ProfileScreenState::setUser(const UserModel& user) {
    // The old address has to be read before m_user is replaced, or the comparison below would find
    // no difference. Until open() has run, no video is loaded from here; open() starts the first
    // load itself.
    const QString video = videoUrl();
    m_user = user;
    emit userChanged();
    // Another video (or none) is prepared afresh: nothing plays until it does.
    if (m_opened && videoUrl() != video)
        QCoro::connect(_initCardVideo(), this, [] {});
}

// Clears the previous video at once, then fetches a local copy of the new one. The part before the
// first wait runs directly inside the caller, so views see the old source go before setUser
// returns.
QCoro::Task<> ProfileScreenState::_initCardVideo() {
    QPointer<ProfileScreenState> self(this);
    // Each call takes the next number, and only the latest may publish its result. If load 1 is
    // still waiting when load 2 starts, m_videoLoad is 2, so load 1 finds 1 != 2 on waking and
    // leaves without touching the newer state. The error path makes the same check.
    const int load = ++m_videoLoad;
    const QString address = videoUrl();
    m_videoReady = false;
    m_videoError.clear();
    emit videoReadyChanged();
    if (m_videoSource.isValid()) {
        m_videoSource = QUrl();
        emit videoSourceChanged();
    }
    if (address.isEmpty())
        co_return;
    try {
        const QUrl local = co_await TeamVideoCache::localCopy(QUrl(address));
        if (!self || load != m_videoLoad)
            co_return;
        // A source alone does not make the video ready: m_videoReady stays false until
        // videoPreparado is called.
        m_videoSource = local;
        emit videoSourceChanged();
    } catch (const std::exception& error) {
        if (!self || load != m_videoLoad)
            co_return;
        videoFallo(errorTextForUser(error));
    }
}

void ProfileScreenState::videoPreparado() {
    // A late call for a source that has since been cleared must not mark the video ready, and a
    // repeated one must not signal again.
    if (!m_videoSource.isValid() || m_videoReady)
        return;
    m_videoReady = true;
    m_videoError.clear();
    emit videoReadyChanged();
}

void ProfileScreenState::videoFallo(const QString& error) {
    // A player reports one failure several times over; the first says why.
    if (!m_videoError.isEmpty())
        return;
    qDebug().noquote() << QStringLiteral("Error cargando video: ") + error;
    m_videoReady = false;
    // The kept text blocks later reports until _initCardVideo or videoPreparado clears it.
    m_videoError = error;
    emit videoReadyChanged();
}

QString ProfileScreenState::_effectiveFotUsu() const {
    // The record's own photo wins over the session's. With "default.png" in the record and a real
    // file name in the session, the session's name is returned; with neither, the result is empty.
    for (const QString& candidate : {m_user.fotUsu(), Session::fotoUsu()}) {
        const QString name = UserModel::extractFilename(candidate.trimmed());
        if (!isNoPhoto(name))
            return name;
    }
    return {};
}

QString ProfileScreenState::fotoUrl() const {
    const QString name = _effectiveFotUsu();
    if (isNoPhoto(name))
        return {};
    // A full web address passes through unchanged. Otherwise only the part after the last slash is
    // used, so "fotos/7.jpg" becomes "7.jpg" before the media address is built.
    if (name.startsWith(QLatin1String("http")))
        return name;
    return Constants::mediaFotoUsuarioUrl(name.section(QLatin1Char('/'), -1));
}

QString ProfileScreenState::videoUrl() const {
    const QString video = m_user.vidEqu().trimmed();
    // The text "null" counts as no video too, so that no address is built from it.
    if (video.isEmpty() || video.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return {};
    return Constants::mediaVideoEquipoUrl(video);
}

// Decides whether _guardarCambios checks and sends the name and birth date. It lists the roles
// that may not edit them, so a role code not named here, 0 included, may.
bool ProfileScreenState::editaDatosPersonales() const {
    const qint64 role = m_user.codRol();
    return role != 2 && role != 3 && role != 4 && role != 6;
}

// The name in the record comes first, then the one fetched by _fetchPositionName. The loading flag
// matters only while both are blank.
QString ProfileScreenState::_positionLabel() const {
    if (!m_user.nomPos().trimmed().isEmpty())
        return m_user.nomPos().trimmed();
    if (!m_positionName.trimmed().isEmpty())
        return m_positionName.trimmed();
    return m_positionLoading ? QStringLiteral("Cargando...") : QStringLiteral("Sin posición");
}

QVariantList ProfileScreenState::tarjetas() const {
    const QString birth = m_user.fecNacUsu();
    QVariantList cards{
        card("Nacimiento",
             birth.isEmpty() || birth == QLatin1String("null") ? QStringLiteral("Sin registrar")
                                                               : birth,
             "cake"),
        card("Rol", m_user.nomRol(), "badge"),
    };
    // Roles without a case keep just the two common cards, birth date and role.
    switch (m_user.codRol()) {
    case 2:
        cards.append(card("Posición", _positionLabel(), "sports_soccer"));
        cards.append(card("Goles", QString::number(m_user.goles()), "emoji_events"));
        break;
    case 3:
        cards.append(card(
            "Categorías",
            QString::number(m_user.categorias().size()) + QStringLiteral(" asignadas"), "groups"));
        cards.append(card("Juegos Dirigidos", QStringLiteral("0"), "sports"));
        break;
    case 1:
    case 7:
        cards.append(card(
            "Club Asignado",
            m_user.nomEqu().isEmpty() ? QStringLiteral("No asignado") : m_user.nomEqu(), "shield"));
        break;
    default:
        break;
    }
    return cards;
}

// Codes below 1 mean that the record has none, and the session's is used instead. docUsuToSend
// follows the same rule.
qint64 ProfileScreenState::codUsuToSend() const {
    return m_user.codUsu() >= 1 ? m_user.codUsu() : Session::codUsu();
}

qint64 ProfileScreenState::docUsuToSend() const {
    return m_user.docUsu() >= 1 ? m_user.docUsu() : Session::docUsu();
}

void ProfileScreenState::open() {
    if (!m_loadOnOpen)
        return;
    // Set before the tasks start, because _restoreSessionBasics ends in setUser, which reloads a
    // changed video only when this is true. The three tasks run side by side, and none waits for
    // another.
    m_opened = true;
    QCoro::connect(_initCardVideo(), this, [] {});
    QCoro::connect(_restoreSessionBasics(), this, [] {});
    QCoro::connect(_fetchPositionName(), this, [] {});
}

QCoro::Task<> ProfileScreenState::_restoreSessionBasics() {
    QPointer<ProfileScreenState> self(this);
    co_await Session::restore();
    if (!self)
        co_return;
    // Only what the record lacks is taken from the session; values it already has are kept.
    UserModel::Changes changes;
    if (m_user.docUsu() < 1 && Session::docUsu() > 0)
        changes.docUsu = Session::docUsu();
    if (m_user.codUsu() < 1 && Session::codUsu() > 0)
        changes.codUsu = Session::codUsu();
    if (isNoPhoto(UserModel::extractFilename(m_user.fotUsu())) &&
        !Session::fotoUsu().trimmed().isEmpty())
        changes.fotUsu = Session::fotoUsu();
    // Called even when nothing was filled in, so userChanged goes out once the session is
    // restored: fotoUrl falls back on session values that may have just arrived. An unchanged
    // video address does not restart the video.
    setUser(m_user.copyWith(changes));
}

QCoro::Task<> ProfileScreenState::_fetchPositionName() {
    // Only role 2 has a position card. The last test also guards the dereference of codPos()
    // further down.
    if (m_user.codRol() != 2 || !m_user.nomPos().trimmed().isEmpty() || !m_user.codPos())
        co_return;
    QPointer<ProfileScreenState> self(this);
    m_positionLoading = true;
    emit userChanged();
    QString found;
    PositionService positions;
    try {
        found = co_await positions.nombrePosicion(*m_user.codPos());
    } catch (const std::exception&) {
        // The card then reads "Sin posición".
    }
    if (!self)
        co_return;
    // After a failure the name is empty. The flag is lowered in either case, or the card would
    // stay at "Cargando...".
    m_positionName = found;
    m_positionLoading = false;
    emit userChanged();
}

// Takes the body by value, since the coroutine still needs it after its caller has moved on.
// Returns true when the update went through; on failure it shows the error itself and returns
// false, so callers need no message of their own. Session values are written even if the screen
// has gone meanwhile, while the screen's own record is touched only if it still exists.
QCoro::Task<bool> ProfileScreenState::_updateUser(QVariantMap body) {
    QPointer<ProfileScreenState> self(this);
    auto fill = [&](const char* key, const QVariant& value) {
        const QString name = QString::fromLatin1(key);
        // Values given by the caller win; only missing or null ones are filled in. A body holding
        // just "fotUsu" thus gains both codes and the e-mail.
        if (Json::isNull(body.value(name)))
            body.insert(name, value);
    };
    fill("codUsu", codUsuToSend());
    fill("docUsu", docUsuToSend());
    fill("emaUsu", m_user.emaUsu());
    const bool sendsPhoto = body.contains(QStringLiteral("fotUsu"));
    // Reduced to a file name once, so that the request, the session and the record all use the
    // same one.
    const QString sentPhoto =
        UserModel::extractFilename(LenientFields::text(body.value(QStringLiteral("fotUsu"))));
    if (sendsPhoto)
        body.insert(QStringLiteral("fotUsu"), sentPhoto);
    // Read back from the body rather than from the record, because the caller may have supplied
    // its own. They stand in for codes that the reply leaves out.
    const qint64 sentCodUsu = LenientFields::integer(body.value(QStringLiteral("codUsu")));
    const qint64 sentDocUsu = LenientFields::integer(body.value(QStringLiteral("docUsu")));
    try {
        ProfileService profile;
        const QVariantMap map = co_await profile.updateUser(body);
        if (sendsPhoto) {
            Session::updateFoto(Constants::mediaFotoUsuarioUrl(sentPhoto));
            if (self)
                setUser(m_user.copyWith({.fotUsu = sentPhoto}));
        }
        // A new e-mail or password ends every earlier session of the account,
        // this one's too: the server hands this device its new token.
        const QString token = LenientFields::text(map.value(QStringLiteral("token")));
        if (!token.isEmpty()) {
            Session::setToken(token);
            co_await Session::persist();
        }
        QVariant updated = map.value(QStringLiteral("data"));
        // The record may come under either key. If neither holds a map, m_user keeps its values
        // apart from a photo just sent.
        if (!Json::isMap(updated))
            updated = map.value(QStringLiteral("usuario"));
        if (Json::isMap(updated)) {
            const UserModel read = UserModel::fromJson(updated.toMap());
            // The photo comes from the reply, else from what was sent, else from the session, so a
            // reply without one does not blank the picture.
            QString photo = read.fotUsu();
            if (photo.isEmpty())
                photo = sentPhoto.isEmpty() ? Session::fotoUsu() : sentPhoto;
            const UserModel record =
                read.copyWith({.codUsu = read.codUsu() > 0 ? read.codUsu() : sentCodUsu,
                               .docUsu = read.docUsu() > 0 ? read.docUsu() : sentDocUsu,
                               .fotUsu = photo});
            Session::setCodUsu(sentCodUsu);
            Session::setDocUsu(sentDocUsu);
            Session::setNomUsu(record.nomUsu());
            Session::setFotoUsu(Constants::mediaFotoUsuarioUrl(record.fotUsu()));
            if (self)
                setUser(record);
        }
        // What the server now holds is what the next screen starts from.
        if (self)
            Session::setUser(m_user);
        co_return true;
    } catch (const std::exception& error) {
        if (self)
            showError(error);
    }
    co_return false;
}

// Fills the form with copies, so edits that are abandoned leave m_user alone. The password fields
// start empty each time.
void ProfileScreenState::abrirAjustes() {
    m_correoEdit = m_user.emaUsu();
    m_passwordActual.clear();
    m_nuevaPassword.clear();
    m_confirmarPassword.clear();
    m_nombreEdit = m_user.nomUsu();
    m_fechaEdit = m_user.fecNacUsu();
    emit sheetChanged();
}

QString ProfileScreenState::passwordHint() {
    return PasswordRule::hint();
}

// Checks the form, stopping at the first problem with one message, then sends it. The saving flag
// goes up only after the last check, so the early returns have nothing to undo.
QCoro::Task<> ProfileScreenState::_guardarCambios() {
    if (m_saving)
        co_return;
    const QString correo = m_correoEdit.trimmed();
    const QString nueva = m_nuevaPassword.trimmed();
    const QString confirmacion = m_confirmarPassword.trimmed();
    const QString actual = m_passwordActual.trimmed();
    if (correo.isEmpty() || !correo.contains(QLatin1Char('@'))) {
        emit snackBar(QStringLiteral("Correo inválido"), FootballTheme::red600);
        co_return;
    }
    if (!nueva.isEmpty() && nueva != confirmacion) {
        emit snackBar(QStringLiteral("Las contraseñas no coinciden"), FootballTheme::red600);
        co_return;
    }
    // An empty new password means that it stays as it is, so the rule's verdict counts only when
    // something was typed.
    if (const QString problem = PasswordRule::problem(nueva);
        !nueva.isEmpty() && !problem.isEmpty()) {
        emit snackBar(problem, FootballTheme::red600);
        co_return;
    }
    // A new password or another e-mail needs the current password. Changing only the letter case
    // of the e-mail does not count as another one.
    const bool protectedChange =
        !nueva.isEmpty() || correo.compare(m_user.emaUsu().trimmed(), Qt::CaseInsensitive) != 0;
    if (protectedChange && actual.isEmpty()) {
        emit snackBar(QStringLiteral("Ingresa tu contraseña actual"), FootballTheme::red600);
        co_return;
    }
    QVariantMap body{{QStringLiteral("codUsu"), codUsuToSend()},
                     {QStringLiteral("docUsu"), docUsuToSend()},
                     {QStringLiteral("emaUsu"), correo},
                     {QStringLiteral("fotUsu"), _effectiveFotUsu()}};
    if (!nueva.isEmpty())
        body.insert(QStringLiteral("passUsu"), nueva);
    if (protectedChange)
        body.insert(QStringLiteral("passActual"), actual);
    if (editaDatosPersonales()) {
        const QString nombre = m_nombreEdit.trimmed();
        if (nombre.isEmpty()) {
            emit snackBar(QStringLiteral("Nombre vacío"), FootballTheme::red600);
            co_return;
        }
        body.insert(QStringLiteral("nomUsu"), nombre);
        body.insert(QStringLiteral("fecNacUsu"), m_fechaEdit.trimmed());
        // Role and team are sent with their current values; the form does not edit them.
        body.insert(QStringLiteral("codRol"), m_user.codRol());
        body.insert(QStringLiteral("codEqu"), m_user.codEqu());
    }
    QPointer<ProfileScreenState> self(this);
    setSaving(true);
    const bool saved = co_await _updateUser(body);
    if (!self)
        co_return;
    // Reached after a failure too, because _updateUser turns exceptions into false; the form can
    // then be sent again.
    setSaving(false);
    if (saved) {
        emit ajustesGuardados();
        emit snackBar(QStringLiteral("Perfil actualizado ✔"), FootballTheme::grassGreen);
    }
}

void ProfileScreenState::guardarCambios() {
    QCoro::connect(_guardarCambios(), this, [] {});
}

// Works in two steps: the file is uploaded, which yields its name, and then _updateUser sends that
// name as a change to the user.
QCoro::Task<> ProfileScreenState::_pickAndUploadPhoto(MediaPicker::Source source) {
    QPointer<ProfileScreenState> self(this);
    const std::optional<PickedImage> picked = co_await PhotoFit::pick(source, kPhotoQuality);
    if (!self || !picked)
        co_return;
    // Arguments live in named values: GCC 12 mishandles temporaries in an
    // expression that suspends.
    const QString effective = _effectiveFotUsu();
    // Read before setUser puts the new name in the record, so the upload is told which photo it
    // replaces; empty when there was none.
    const QString old = isNoPhoto(effective) ? QString() : effective;
    const qint64 codUsu = codUsuToSend();
    const qint64 docUsu = docUsuToSend();
    const MultipartPart foto{{}, picked->bytes, picked->fileName, picked->contentType()};
    try {
        ProfileService profile;
        const QString name = co_await profile.uploadFoto(codUsu, docUsu, old, foto);
        if (name.isEmpty() || !self)
            co_return;
        setUser(m_user.copyWith({.fotUsu = name}));
        Session::updateFoto(Constants::mediaFotoUsuarioUrl(name));
        const QVariantMap body{{QStringLiteral("fotUsu"), name}};
        co_await _updateUser(body);
    } catch (const std::exception& error) {
        if (self)
            showError(error);
    }
}

void ProfileScreenState::cambiarFoto(bool camera) {
    QCoro::connect(
        _pickAndUploadPhoto(camera ? MediaPicker::Source::Camera : MediaPicker::Source::Gallery),
        this, [] {});
}

QCoro::Task<> ProfileScreenState::_pickAndUploadTeamVideo() {
    if (m_videoUploading)
        co_return;
    QPointer<ProfileScreenState> self(this);
    const std::optional<PickedVideo> picked =
        co_await Platform::instance().mediaPicker().pickVideo(kMaxVideoBytes);
    if (!self || !picked)
        co_return;
    // The limit went to the picker as well, but the size that came back is what counts here.
    // Exactly 15 * 1024 * 1024 = 15728640 bytes still passes; one byte more is refused.
    if (picked->size > kMaxVideoBytes) {
        emit snackBar(QStringLiteral("El video no puede superar los 15 MB."),
                      FootballTheme::red600);
        co_return;
    }
    const MultipartPart video{{}, picked->bytes, picked->fileName, picked->contentType()};
    setVideoUploading(true);
    try {
        ProfileService profile;
        const ProfileService::VideoUpload upload =
            co_await profile.uploadTeamVideo(m_user.codEqu(), video);
        if (self) {
            // A refusal can arrive as a reply with ok false or as an exception, and both end in a
            // message. On success setUser sees the new address and reloads the card's video.
            if (upload.ok) {
                setUser(m_user.copyWith({.vidEqu = upload.vidEqu}));
                emit snackBar(QStringLiteral("Video actualizado correctamente ✔"),
                              FootballTheme::grassGreen);
            } else {
                emit snackBar(upload.error.isEmpty() ? QStringLiteral("Error al subir video")
                                                     : upload.error,
                              FootballTheme::red600);
            }
        }
    } catch (const std::exception& error) {
        if (self)
            showError(error);
    }
    // Placed after the try block so that success, refusal and exception all lower the flag; left
    // up, it would block every later upload.
    if (self)
        setVideoUploading(false);
}

void ProfileScreenState::cambiarVideo() {
    QCoro::connect(_pickAndUploadTeamVideo(), this, [] {});
}

void ProfileScreenState::setVideoUploading(bool uploading) {
    if (uploading == m_videoUploading)
        return;
    m_videoUploading = uploading;
    emit videoUploadingChanged();
}

QVariantMap ProfileScreenState::datosEliminacion() const {
    QString equipo = m_user.nomEqu().trimmed();
    // A team without a name is shown by its code, 12 as "12", and a code below 1 as "Sin equipo".
    if (equipo.isEmpty())
        equipo =
            m_user.codEqu() < 1 ? QStringLiteral("Sin equipo") : QString::number(m_user.codEqu());
    return {{QStringLiteral("codUsu"), QString::number(codUsuToSend())},
            {QStringLiteral("cuenta"), m_user.emaUsu()},
            {QStringLiteral("documento"), QString::number(m_user.docUsu())},
            {QStringLiteral("equipo"), equipo}};
}

void ProfileScreenState::showError(const std::exception& error) {
    emit snackBar(errorTextForUser(error), FootballTheme::red600);
}

void ProfileScreenState::setSaving(bool saving) {
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}
