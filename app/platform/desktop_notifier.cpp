#include "platform/desktop_notifier.h"

#include "platform/dbus_notification_service.h"

#include <QLoggingCategory>

// Info, not debug: a notice nobody saw outside the window must leave a trace
// even where debug output is switched off. The title only: the message may
// speak of a child, and the app lists it anyway.
Q_LOGGING_CATEGORY(lcDesktopNotices, "fulvane.notices")

DesktopNotifier::DesktopNotifier()
    : DesktopNotifier(std::make_shared<DBusNotificationService>(), nullptr) {}

DesktopNotifier::DesktopNotifier(std::shared_ptr<NotificationService> service,
                                 std::shared_ptr<TrayMessages> tray)
    : m_service(std::move(service)), m_tray(std::move(tray)) {}

void DesktopNotifier::notify(const QString& title, const QString& body) {
    m_service->send(title, body, [tray = m_tray, title, body](bool shown) {
        if (shown)
            return;
        if (tray && tray->available())
            tray->show(title, body);
        else
            qCInfo(lcDesktopNotices).noquote()
                << "Aviso sin servicio de notificaciones ni bandeja:" << title;
    });
}
