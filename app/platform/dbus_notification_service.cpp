/*
 * Sends a desktop notice in two chained D-Bus calls, GetCapabilities and then Notify, and reports
 * the outcome through the caller's callback. The first answer decides whether the body is escaped;
 * the second decides whether the notice counts as shown. The pending handlers hold copies of what
 * they need, not the service object, so an answer may come after that object is gone. Without
 * D-Bus support or a connected session bus, the callback gets false before send returns.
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
#include <QDBusPendingReply>
#include <QVariantMap>
#endif

namespace {

constexpr int kShownMilliseconds = 10000;

#if QT_CONFIG(dbus)
QDBusMessage notificationsCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

void notify(QDBusConnection bus, const QString& title, const QString& body,
            std::function<void(bool shown)> shown) {
    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    // Notify matches arguments by position and D-Bus type, hence the explicit quint32 and qint32.
    // The 0 replaces no earlier notice; the empty string, list and map mean no icon, actions or
    // hints.
    call << QCoreApplication::applicationName() << quint32(0) << QString() << title << body
         << QStringList() << QVariantMap() << qint32(kShownMilliseconds);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [shown = std::move(shown)](QDBusPendingCallWatcher* done) {
                         if (done->isError())
                             qInfo() << "Servicio de notificaciones sin respuesta:"
                                     << done->error().message();
                         shown(!done->isError());
                         done->deleteLater();
                     });
}
#endif

} // namespace

QString DBusNotificationService::bodyFor(const QStringList& capabilities, const QString& body) {
    return capabilities.contains(QLatin1String("body-markup")) ? body.toHtmlEscaped() : body;
}

void DBusNotificationService::send(const QString& title, const QString& body,
                                   std::function<void(bool shown)> shown) {
#if QT_CONFIG(dbus)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Asynchronous, both calls: a notification service that is slow to
        // start must not hold the interface thread.
        auto* asked = new QDBusPendingCallWatcher(
            bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities"))));
        QObject::connect(
            asked, &QDBusPendingCallWatcher::finished, asked,
            [bus, title, body,
             shown = std::move(shown)](QDBusPendingCallWatcher* answered) mutable {
                const QDBusPendingReply<QStringList> capabilities = *answered;
                answered->deleteLater();
                // A failed capabilities query counts as an empty list: the body goes out as typed
                // and Notify is still tried.
                notify(bus, title,
                       bodyFor(capabilities.isError() ? QStringList() : capabilities.value(), body),
                       std::move(shown));
            });
        // The pending answer now owns the callback; falling through would call a moved-from
        // function.
        return;
    }
#endif
    Q_UNUSED(title)
    Q_UNUSED(body)
    shown(false);
}
