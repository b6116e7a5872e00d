#pragma once

#include "platform/notification_routes.h"

#include <QStringList>

// The freedesktop notification service over the session D-Bus.
class DBusNotificationService : public NotificationService {
public:
    void send(const QString& title, const QString& body,
              std::function<void(bool shown)> shown) override;

    // A service that lists "body-markup" reads the body as markup (an <img>
    // in a notice would be fetched by some): for it the text is escaped, so
    // it shows as it was typed. Titles are never read as markup.
    static QString bodyFor(const QStringList& capabilities, const QString& body);
};
