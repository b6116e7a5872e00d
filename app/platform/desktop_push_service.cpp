/*
 * Keeps a random identifier in the preference store and hands it out as the subscription id, while
 * the configuration calls only write debug output.
 */
#include "platform/desktop_push_service.h"

#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcPush, "fulvane.push")

const QString DesktopPushService::installationIdKey = QStringLiteral("push_installation_id");

DesktopPushService::DesktopPushService(std::function<PreferenceStore&()> preferences)
    : m_preferences(std::move(preferences)) {}

void DesktopPushService::setLogLevel(int level) {
    qCDebug(lcPush) << "log level" << level;
}

void DesktopPushService::initialize(const QString& appId) {
    qCDebug(lcPush) << "initialised with application" << appId;
}

void DesktopPushService::requestPermission(bool fallbackToSettings) {
    qCDebug(lcPush) << "notification permission requested; fallback to settings:"
                    << fallbackToSettings << "(desktops need no permission)";
}

// The first call creates and stores a UUID, and later calls return that same one as long as the
// store keeps it. A missing and an empty entry are treated alike, so either leads to a new
// identifier.
std::optional<QString> DesktopPushService::subscriptionId() const {
    const QString stored = m_preferences().value(installationIdKey).toString();
    if (!stored.isEmpty())
        return stored;
    const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_preferences().setValue(installationIdKey, created);
    return created;
}
