/*
 * Declares the owner of the platform backends: each sits in its own unique_ptr, is reached by
 * reference and can be swapped through a setter.
 */
#pragma once

#include "platform/biometric_auth.h"
#include "platform/link_launcher.h"
#include "platform/media_picker.h"
#include "platform/notifier.h"
#include "platform/preference_store.h"
#include "platform/push_service.h"
#include "platform/secure_store.h"
#include "platform/storage_permission.h"

#include <memory>

// The one place screens and services get the platform's facilities from.
// The desktop backends are created on first use; tests and the screenshot
// tool install fakes before anything asks.
class Platform {
public:
    static Platform& instance();

    // A returned reference stays valid until the matching setter is called. Asking again is cheap,
    // and it is the way to see a backend installed later.
    PreferenceStore& preferences();
    SecureStore& secureStore();
    PushService& push();
    LinkLauncher& links();
    BiometricAuth& biometrics();
    MediaPicker& mediaPicker();
    Notifier& notifier();
    StoragePermission& storagePermission();

    // Ownership passes to Platform. Whoever needs to reach a fake afterwards has to keep a raw
    // pointer to it before moving it in.
    void setPreferences(std::unique_ptr<PreferenceStore> store);
    void setSecureStore(std::unique_ptr<SecureStore> store);
    void setPush(std::unique_ptr<PushService> push);
    void setLinks(std::unique_ptr<LinkLauncher> links);
    void setBiometrics(std::unique_ptr<BiometricAuth> biometrics);
    void setMediaPicker(std::unique_ptr<MediaPicker> picker);
    void setNotifier(std::unique_ptr<Notifier> notifier);
    void setStoragePermission(std::unique_ptr<StoragePermission> permission);

private:
    // Private, so that instance() is the only way to get a Platform.
    Platform() = default;
    // Null means not asked for yet; the getter fills it.
    std::unique_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<SecureStore> m_secureStore;
    std::unique_ptr<PushService> m_push;
    std::unique_ptr<LinkLauncher> m_links;
    std::unique_ptr<BiometricAuth> m_biometrics;
    std::unique_ptr<MediaPicker> m_mediaPicker;
    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<StoragePermission> m_storagePermission;
};
