/*
 * Holds one backend of each kind behind a process-wide object. A getter creates the desktop
 * backend if its slot is empty and then hands out a reference to what the slot holds. A setter
 * puts another backend in the slot, so a fake installed before the first request keeps the desktop
 * one from being created at all. The getters and setters take no lock.
 */
#include "platform/platform.h"

#include "platform/desktop_backends.h"

Platform& Platform::instance() {
    // Built on the first call and kept until the process ends, so backends still held then are
    // destroyed during static destruction.
    static Platform platform;
    return platform;
}

PreferenceStore& Platform::preferences() {
    if (!m_preferences)
        m_preferences = DesktopBackends::createPreferenceStore();
    return *m_preferences;
}

SecureStore& Platform::secureStore() {
    if (!m_secureStore)
        m_secureStore = DesktopBackends::createSecureStore();
    return *m_secureStore;
}

PushService& Platform::push() {
    if (!m_push)
        m_push = DesktopBackends::createPushService();
    return *m_push;
}

LinkLauncher& Platform::links() {
    if (!m_links)
        m_links = DesktopBackends::createLinkLauncher();
    return *m_links;
}

BiometricAuth& Platform::biometrics() {
    if (!m_biometrics)
        m_biometrics = DesktopBackends::createBiometricAuth();
    return *m_biometrics;
}

MediaPicker& Platform::mediaPicker() {
    if (!m_mediaPicker)
        m_mediaPicker = DesktopBackends::createMediaPicker();
    return *m_mediaPicker;
}

// Replacing a store destroys the one before it, so references taken from preferences() earlier
// must not be used afterwards. Passing null empties the slot, and the next request creates the
// desktop store again. The other setters work the same way.
void Platform::setPreferences(std::unique_ptr<PreferenceStore> store) {
    m_preferences = std::move(store);
}

void Platform::setSecureStore(std::unique_ptr<SecureStore> store) {
    m_secureStore = std::move(store);
}

void Platform::setPush(std::unique_ptr<PushService> push) {
    m_push = std::move(push);
}

void Platform::setLinks(std::unique_ptr<LinkLauncher> links) {
    m_links = std::move(links);
}

void Platform::setBiometrics(std::unique_ptr<BiometricAuth> biometrics) {
    m_biometrics = std::move(biometrics);
}

void Platform::setMediaPicker(std::unique_ptr<MediaPicker> picker) {
    m_mediaPicker = std::move(picker);
}

Notifier& Platform::notifier() {
    if (!m_notifier)
        m_notifier = DesktopBackends::createNotifier();
    return *m_notifier;
}

void Platform::setNotifier(std::unique_ptr<Notifier> notifier) {
    m_notifier = std::move(notifier);
}

StoragePermission& Platform::storagePermission() {
    if (!m_storagePermission)
        m_storagePermission = std::make_unique<DesktopStoragePermission>();
    return *m_storagePermission;
}

void Platform::setStoragePermission(std::unique_ptr<StoragePermission> permission) {
    m_storagePermission = std::move(permission);
}
