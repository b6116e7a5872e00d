#pragma once

#include "platform/link_launcher.h"

// Hands links to the desktop's default applications.
class DesktopLinkLauncher : public LinkLauncher {
public:
    bool canLaunch(const QUrl& url) const override;
    bool launch(const QUrl& url) override;
};
