#pragma once

#include <QString>

// Shows a message outside the app's window, as the desktop shows its own
// notifications, so it is seen while the app is in the background.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString& title, const QString& body) = 0;
};
