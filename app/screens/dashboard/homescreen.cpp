/*
 * Runs the home shell: turns the user's role code into a dashboard, picks the name and photo to
 * show, and handles the way to the profile and the logout. The user's record must be set before
 * start(), which hands it to the Session and then restores the stored session in the background.
 * Name and photo are worked out on each read from the record, the Session and the last restored
 * photo name, so displayChanged has to follow a change in them.
 */
#include "screens/dashboard/homescreen.h"

#include "services/api_errors.h"
#include "startup/qml_module_files.h"
#include "utils/constants.h"
#include "utils/session.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcHome, "fulvane.home")

namespace {

constexpr qint64 kGuardianRole = 4;

// The server's placeholder photo name: it means "no photo".
bool isDefaultPhoto(const QString& name) {
    return name.compare(QLatin1String("default.png"), Qt::CaseInsensitive) == 0;
}

// lastIndexOf gives -1 without a slash, so the slice starts at 0 and a bare "ana.jpg" comes back
// whole; "fotos/ana.jpg" gives "ana.jpg".
QString afterLastSlash(const QString& text) {
    return text.mid(text.lastIndexOf(u'/') + 1);
}

} // namespace

HomescreenState::HomescreenState(QObject* parent) : QObject(parent) {}

void HomescreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
    emit displayChanged();
}

QString HomescreenState::displayName() const {
    if (!m_user.nomUsu().trimmed().isEmpty())
        return m_user.nomUsu();
    return Session::nomUsu();
}

QString HomescreenState::dashboardFor(qint64 codRol) {
    switch (codRol) {
    case 1:
        return QStringLiteral("GerenteView");
    case 2:
        return QStringLiteral("JugadorView");
    case 3:
        return QStringLiteral("FormadorView");
    case 4:
        return QStringLiteral("AcudienteView");
    case 6:
        return QStringLiteral("ProgramadorView");
    case 7:
        return QStringLiteral("AdminView");
    default:
        return {};
    }
}

QUrl HomescreenState::dashboardSource() const {
    const QString view = dashboardView();
    return view.isEmpty() ? QUrl() : QmlModuleFiles::view(view);
}

QString HomescreenState::_onlyFilename(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(QLatin1String("http://")) ||
        trimmed.startsWith(QLatin1String("https://"))) {
        const QUrl address(trimmed, QUrl::StrictMode);
        // path() leaves out the query, so an address ending in "ana.jpg?ts=5" gives "ana.jpg";
        // cutting the raw text would keep the "?ts=5".
        const QString path = address.isValid() ? address.path() : QString();
        const QString last = afterLastSlash(path);
        if (!last.isEmpty())
            return last;
    }
    return afterLastSlash(trimmed);
}

// The first candidate with a real file name wins: the record, the Session, then the restored one.
// The placeholder is passed over like an empty name, so "default.png" in the record does not hide
// a photo the Session knows.
QString HomescreenState::_effectiveFotUsu() const {
    for (const QString& candidate : {m_user.fotUsu(), Session::fotoUsu(), m_restoredFoto}) {
        const QString name = _onlyFilename(candidate);
        if (!name.isEmpty() && !isDefaultPhoto(name))
            return name;
    }
    return {};
}

QString HomescreenState::_resolveFotoUrlNoCache() const {
    const QString address = Constants::fotoUrl(_effectiveFotUsu());
    if (address.isEmpty())
        return {};
    return address + QStringLiteral("?ts=") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

void HomescreenState::start() {
    // The home opens with the login's answer: the freshest record there is.
    Session::setUser(m_user);
    open();
}

void HomescreenState::_onProfileTap() {
    emit profileRequested(QVariant::fromValue(Session::adoptUser(m_user)));
}

bool HomescreenState::profileClosed() {
    // A saved profile change replaced the session's record; the home and
    // every screen opened from it from now on work with that one.
    const UserModel fresh = Session::adoptUser(m_user);
    // Compared before setUser overwrites m_user; afterwards both records would be the same and the
    // answer false.
    const bool replaced = !fresh.sameFieldsAs(m_user);
    if (replaced)
        setUser(fresh);
    restorePhoto();
    return replaced;
}

void HomescreenState::confirmLogout() {
    logout();
}

QCoro::Task<> HomescreenState::open() {
    if (m_user.codRol() == kGuardianRole && Session::hasToken())
        m_notices.start();
    co_await restorePhoto();
}

QCoro::Task<> HomescreenState::restorePhoto() {
    QPointer<HomescreenState> self(this);
    try {
        co_await Session::restore();
    } catch (const std::exception& error) {
        // The page still shows the record's own name and photo.
        qCDebug(lcHome).noquote() << "Error restaurando la sesión: " + errorText(error);
        co_return;
    }
    // The shell may be destroyed during the wait. m_restoredFoto and the signal belong to it, so
    // nothing of it is touched before this check.
    if (!self)
        co_return;
    const QString foto = Session::fotoUsu().trimmed();
    if (!foto.isEmpty())
        m_restoredFoto = foto;
    emit displayChanged();
}

QCoro::Task<> HomescreenState::logout() {
    QPointer<HomescreenState> self(this);
    // The watcher is a member, so it is stopped before the wait, while the shell still exists.
    m_notices.stop();
    try {
        co_await Session::clear();
    } catch (const std::exception& error) {
        // The session may still be stored: leaving now would pretend it ended.
        qCDebug(lcHome).noquote() << "Error cerrando la sesión: " + errorText(error);
        co_return;
    }
    if (self)
        emit loginRequested();
}
