#pragma once

#include <QUrl>

// Opens links in other apps: the browser, the phone dialler, messaging.
class LinkLauncher {
public:
    virtual ~LinkLauncher() = default;
    virtual bool canLaunch(const QUrl& url) const = 0;
    virtual bool launch(const QUrl& url) = 0;
};
