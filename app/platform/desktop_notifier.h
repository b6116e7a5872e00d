#pragma once

#include "platform/notification_routes.h"
#include "platform/notifier.h"

#include <memory>

// The desktop's notification service first; where none answers, a message of
// the system tray; where there is no tray either, the log (the app itself
// still lists every notice). Each message goes exactly one way.
class DesktopNotifier : public Notifier {
public:
    // The freedesktop service over D-Bus, without a tray: the tray needs a
    // widgets application, which only the app's executable makes.
    DesktopNotifier();
    // `tray` may be null: no tray.
    DesktopNotifier(std::shared_ptr<NotificationService> service,
                    std::shared_ptr<TrayMessages> tray);

    void notify(const QString& title, const QString& body) override;

private:
    // Shared with the service's pending answers, which may come after the
    // notifier is gone (the platform swapped it).
    std::shared_ptr<NotificationService> m_service;
    std::shared_ptr<TrayMessages> m_tray;
};
