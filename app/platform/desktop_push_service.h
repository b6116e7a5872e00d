#pragma once

#include "platform/preference_store.h"
#include "platform/push_service.h"

#include <functional>

// Desktops have no push subscription of their own. A stable identifier of
// this installation stands in for it, so a desktop login is bound to the
// user at once instead of waiting out the retries for an identifier that
// never comes. The configuration calls only go to the debug log.
class DesktopPushService : public PushService {
public:
    // The identifier lives in the store `preferences` gives; asked on each use,
    // so a store swapped later (tests, screenshots) is the one used.
    explicit DesktopPushService(std::function<PreferenceStore&()> preferences);

    void setLogLevel(int level) override;
    void initialize(const QString& appId) override;
    void requestPermission(bool fallbackToSettings) override;
    std::optional<QString> subscriptionId() const override;

    static const QString installationIdKey;

private:
    std::function<PreferenceStore&()> m_preferences;
};
