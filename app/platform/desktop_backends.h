#pragma once

#include "platform/link_launcher.h"
#include "platform/preference_store.h"
#include "platform/push_service.h"
#include "platform/secure_store.h"

#include <memory>

// Factories of the desktop implementations (Linux and Windows).
namespace DesktopBackends {
std::unique_ptr<PreferenceStore> createPreferenceStore();
std::unique_ptr<SecureStore> createSecureStore();
std::unique_ptr<PushService> createPushService();
std::unique_ptr<LinkLauncher> createLinkLauncher();
} // namespace DesktopBackends
