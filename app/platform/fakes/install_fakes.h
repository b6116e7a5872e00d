#pragma once

#include "platform/fakes/fake_biometric_auth.h"
#include "platform/fakes/fake_link_launcher.h"
#include "platform/fakes/fake_media_picker.h"
#include "platform/fakes/fake_notifier.h"
#include "platform/fakes/fake_preference_store.h"
#include "platform/fakes/fake_push_service.h"
#include "platform/fakes/fake_secure_store.h"
#include "platform/fakes/fake_storage_permission.h"

// Fresh platform fakes in place of every backend, so nothing run afterwards
// touches the user's settings, keyring or network identity (tests, the
// self-test, screenshots). The pointers stay owned by Platform and valid
// until the next install.
struct PlatformFakes {
    FakePreferenceStore* preferences = nullptr;
    FakeSecureStore* secureStore = nullptr;
    FakePushService* push = nullptr;
    FakeLinkLauncher* links = nullptr;
    FakeBiometricAuth* biometrics = nullptr;
    FakeMediaPicker* mediaPicker = nullptr;
    FakeNotifier* notifier = nullptr;
    FakeStoragePermission* storagePermission = nullptr;

    static PlatformFakes install();
};
