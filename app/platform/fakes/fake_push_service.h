#pragma once

#include "platform/push_service.h"

#include <QStringList>

// Push service for tests: records the start-up calls and hands out scripted
// subscription identifiers, one per read; an empty script means "none yet".
class FakePushService : public PushService {
public:
    void setLogLevel(int level) override { logLevel = level; }
    void initialize(const QString& id) override { appId = id; }
    void requestPermission(bool fallback) override {
        permissionRequests++;
        fallbackToSettings = fallback;
    }
    std::optional<QString> subscriptionId() const override {
        reads++;
        if (scriptedIds.isEmpty())
            return std::nullopt;
        const QString id = scriptedIds.takeFirst();
        if (id.isNull())
            return std::nullopt;
        return id;
    }

    int logLevel = -1;
    QString appId;
    int permissionRequests = 0;
    bool fallbackToSettings = false;
    mutable QStringList scriptedIds;
    mutable int reads = 0;
};
