#pragma once

#include <QString>
#include <functional>

// The ways the desktop can show a notice outside the app's window, tried in
// turn by the desktop notifier.

// The desktop's own notification service.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Hands the message over; `shown` is called once, with false when no
    // service took it (no session bus, no service on it, an error answer).
    virtual void send(const QString& title, const QString& body,
                      std::function<void(bool shown)> shown) = 0;
};

// The system tray's messages: the fallback where no service answers.
class TrayMessages {
public:
    virtual ~TrayMessages() = default;
    virtual bool available() = 0;
    virtual void show(const QString& title, const QString& body) = 0;
};
