#pragma once

#include "platform/notification_routes.h"
#include "platform/notifier.h"

#include <QPointer>
#include <memory>

class QSystemTrayIcon;

// Messages of an icon of the app in the system tray, made on first use. The
// tray is made of widgets: without a widgets application (tests, tools) there
// is none.
class SystemTrayMessages : public TrayMessages {
public:
    bool available() override;
    void show(const QString& title, const QString& body) override;

    // The app's notifier: the desktop's notification service, falling back to
    // this tray.
    static std::unique_ptr<Notifier> desktopNotifier();

private:
    // Owned by the application, so it goes before the application does.
    QPointer<QSystemTrayIcon> m_icon;
};
