#pragma once

#include <QString>

#include <optional>

// The push notification service as the app uses it: start-up configuration
// and the device's current subscription identifier.
class PushService {
public:
    virtual ~PushService() = default;
    // 0 (none) to 6 (most verbose).
    virtual void setLogLevel(int level) = 0;
    virtual void initialize(const QString& appId) = 0;
    // Asks for permission to show notifications; the answer is not reported.
    virtual void requestPermission(bool fallbackToSettings) = 0;
    // The current subscription identifier, or none while there is none yet.
    virtual std::optional<QString> subscriptionId() const = 0;
};
