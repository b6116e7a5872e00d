/*
 * Sends a notification to the desktop's service over the session bus and reports through the
 * callback whether the service accepted it. The answer comes later from the event loop when the
 * bus is connected, and at once with false when it is not or when Qt was built without D-Bus.
 */
#include "platform/dbus_notification_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtGlobal>

#if QT_CONFIG(dbus)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>
#endif

namespace {

constexpr int kShownMilliseconds = 10000;

} // namespace

void DBusNotificationService::send(const QString& title, const QString& body,
                                   std::function<void(bool shown)> shown) {
#if QT_CONFIG(dbus)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // Notify checks argument types and order, hence the explicit quint32 and qint32. The 0
        // asks for a new notification instead of replacing an earlier one.
        call << QCoreApplication::applicationName() << quint32(0) << QString() << title << body
             << QStringList() << QVariantMap() << qint32(kShownMilliseconds);
        // Asynchronous: a notification service that is slow to start must
        // not hold the interface thread.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [shown = std::move(shown)](QDBusPendingCallWatcher* done) {
                             if (done->isError())
                                 qInfo() << "Servicio de notificaciones sin respuesta:"
                                         << done->error().message();
                             shown(!done->isError());
                             // Deleted later because the watcher is still emitting this signal.
                             done->deleteLater();
                         });
        // Keeps the fallback below from calling shown a second time.
        return;
    }
#endif
    Q_UNUSED(title)
    Q_UNUSED(body)
    shown(false);
}
