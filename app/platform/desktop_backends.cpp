/*
 * Builds the desktop implementation behind each platform interface and hands its ownership to the
 * caller. Nothing is cached, so each call makes a new object. Only the secure store involves a
 * choice: an environment variable can force the encrypted file, otherwise a probing store receives
 * both options.
 */
#include "platform/desktop_backends.h"

#include "platform/desktop_biometric_auth.h"
#include "platform/desktop_link_launcher.h"
#include "platform/desktop_media_picker.h"
#include "platform/desktop_notifier.h"
#include "platform/desktop_push_service.h"
#include "platform/encrypted_file_secure_store.h"
#include "platform/keychain_secure_store.h"
#include "platform/platform.h"
#include "platform/probing_secure_store.h"
#include "platform/settings_preference_store.h"

namespace DesktopBackends {

bool fileSecureStoreForced() {
    return qEnvironmentVariable("FULVANE_SECURE_STORE") == QLatin1String("file");
}

std::unique_ptr<PreferenceStore> createPreferenceStore() {
    return std::make_unique<SettingsPreferenceStore>();
}

std::unique_ptr<SecureStore> createSecureStore() {
    auto fileStore = [] {
        return std::make_unique<EncryptedFileSecureStore>(
            EncryptedFileSecureStore::defaultFolder());
    };
    // The forced case returns before the probing store is built, so the keychain plays no part in
    // it.
    if (fileSecureStoreForced())
        return fileStore();
    // Receives the reachability check and two factories, not finished stores, so neither store is
    // created here.
    return std::make_unique<ProbingSecureStore>(
        &KeychainSecureStore::isReachable, [] { return std::make_unique<KeychainSecureStore>(); },
        fileStore);
}

std::unique_ptr<PushService> createPushService() {
    // Passed as a function so that this factory does not itself call Platform::instance().
    return std::make_unique<DesktopPushService>(
        []() -> PreferenceStore& { return Platform::instance().preferences(); });
}

std::unique_ptr<LinkLauncher> createLinkLauncher() {
    return std::make_unique<DesktopLinkLauncher>();
}

std::unique_ptr<BiometricAuth> createBiometricAuth() {
    return std::make_unique<DesktopBiometricAuth>();
}

std::unique_ptr<MediaPicker> createMediaPicker() {
    return std::make_unique<DesktopMediaPicker>();
}

std::unique_ptr<Notifier> createNotifier() {
    return std::make_unique<DesktopNotifier>();
}

} // namespace DesktopBackends
