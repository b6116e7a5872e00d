#pragma once

#include "models/user_model.h"
#include "services/family_notice_watcher.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQmlIntegration>

// The home shell: which dashboard the user's role gets, the name and photo
// it shows, the way to the profile and logout. The view starts it with
// start() when it opens.
class HomescreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayChanged)
    // A fresh address on every read: "?ts=" with the current time, so the
    // image loader fetches the photo again instead of using its cache.
    Q_PROPERTY(QString photoUrl READ _resolveFotoUrlNoCache NOTIFY displayChanged)
    // The dashboard's name ("AdminView", ...); empty for a role without one.
    Q_PROPERTY(QString dashboardView READ dashboardView NOTIFY userChanged)
    // The dashboard's QML file; empty while the module has none yet.
    Q_PROPERTY(QUrl dashboardSource READ dashboardSource NOTIFY userChanged)
    Q_PROPERTY(QString restoredFoto READ restoredFoto NOTIFY displayChanged)

public:
    explicit HomescreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    QString displayName() const;
    QString dashboardView() const { return dashboardFor(m_user.codRol()); }
    QUrl dashboardSource() const;
    QString restoredFoto() const { return m_restoredFoto; }

    static QString dashboardFor(qint64 codRol);

    QString _effectiveFotUsu() const;
    static QString _onlyFilename(const QString& text);
    QString _resolveFotoUrlNoCache() const;

    // Taps and the opening, forwarded by the view.
    Q_INVOKABLE void start();
    // The dashboard asked for the profile: profileRequested tells the view
    // to open it; the view calls profileClosed() when it is back, which
    // tells whether the user record changed meanwhile (the view then gives
    // the dashboard the new one).
    Q_INVOKABLE void _onProfileTap();
    Q_INVOKABLE bool profileClosed();
    // The user confirmed the logout dialog.
    Q_INVOKABLE void confirmLogout();

    // Restores the session and the photo name it holds.
    QCoro::Task<> open();
    // Clears the session, then asks the view for the login screen.
    QCoro::Task<> logout();

signals:
    void userChanged();
    void displayChanged();
    // The "/profile" route with this user record (a UserModel).
    void profileRequested(const QVariant& user);
    // The "/login" route as the only page.
    void loginRequested();

private:
    QCoro::Task<> restorePhoto();

    UserModel m_user;
    QString m_restoredFoto;
    // A guardian's family notices reach the desktop while this shell is open.
    FamilyNoticeWatcher m_notices;
};
