#pragma once

#include "platform/biometric_auth.h"
#include "platform/link_launcher.h"
#include "platform/media_picker.h"
#include "platform/notifier.h"
#include "platform/preference_store.h"
#include "platform/push_service.h"
#include "platform/secure_store.h"

#include <memory>

// Factories of the desktop implementations (Linux and Windows).
namespace DesktopBackends {
// The secure store is the system keyring when one answers, else an encrypted
// file in the app's data folder. FULVANE_SECURE_STORE=file skips the keyring
// (CI, machines whose keyring prompts).
bool fileSecureStoreForced();
std::unique_ptr<PreferenceStore> createPreferenceStore();
std::unique_ptr<SecureStore> createSecureStore();
std::unique_ptr<PushService> createPushService();
std::unique_ptr<LinkLauncher> createLinkLauncher();
std::unique_ptr<BiometricAuth> createBiometricAuth();
std::unique_ptr<MediaPicker> createMediaPicker();
std::unique_ptr<Notifier> createNotifier();
} // namespace DesktopBackends
