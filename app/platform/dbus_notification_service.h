#pragma once

#include "platform/notification_routes.h"

// The freedesktop notification service over the session D-Bus.
class DBusNotificationService : public NotificationService {
public:
    void send(const QString& title, const QString& body,
              std::function<void(bool shown)> shown) override;
};
