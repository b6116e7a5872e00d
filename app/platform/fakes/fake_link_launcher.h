#pragma once

#include "platform/link_launcher.h"

#include <QList>

// Link launcher for tests: records what was launched; `launchable` decides
// what canLaunch and launch answer.
class FakeLinkLauncher : public LinkLauncher {
public:
    bool canLaunch(const QUrl& url) const override {
        checked.append(url);
        return launchable;
    }
    bool launch(const QUrl& url) override {
        launched.append(url);
        return launchable;
    }

    bool launchable = true;
    mutable QList<QUrl> checked;
    QList<QUrl> launched;
};
