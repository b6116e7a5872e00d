#pragma once

#include "platform/notifier.h"

// The desktop's notification service (the freedesktop one, over the session
// D-Bus). Where none answers (no session bus, Windows) the message goes to
// the development log only: the app itself still lists every notice.
class DesktopNotifier : public Notifier {
public:
    void notify(const QString& title, const QString& body) override;
};
