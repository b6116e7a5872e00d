/*
 * Creates one fake per platform service, installs them all in the Platform singleton and returns
 * plain pointers to them, so a test can script and inspect what the app uses.
 */
#include "platform/fakes/install_fakes.h"

#include "platform/platform.h"

PlatformFakes PlatformFakes::install() {
    PlatformFakes fakes;
    auto preferences = std::make_unique<FakePreferenceStore>();
    auto secureStore = std::make_unique<FakeSecureStore>();
    auto push = std::make_unique<FakePushService>();
    auto links = std::make_unique<FakeLinkLauncher>();
    auto biometrics = std::make_unique<FakeBiometricAuth>();
    auto mediaPicker = std::make_unique<FakeMediaPicker>();
    auto notifier = std::make_unique<FakeNotifier>();
    // The pointers are taken before the moves below, after which the local unique_ptrs are null.
    // They do not own the fakes, so they must not be used once Platform has let go of the object
    // behind them.
    fakes.preferences = preferences.get();
    fakes.secureStore = secureStore.get();
    fakes.push = push.get();
    fakes.links = links.get();
    fakes.biometrics = biometrics.get();
    fakes.mediaPicker = mediaPicker.get();
    fakes.notifier = notifier.get();
    Platform& platform = Platform::instance();
    platform.setPreferences(std::move(preferences));
    platform.setSecureStore(std::move(secureStore));
    platform.setPush(std::move(push));
    platform.setLinks(std::move(links));
    platform.setBiometrics(std::move(biometrics));
    platform.setMediaPicker(std::move(mediaPicker));
    platform.setNotifier(std::move(notifier));
    auto storagePermission = std::make_unique<FakeStoragePermission>();
    fakes.storagePermission = storagePermission.get();
    platform.setStoragePermission(std::move(storagePermission));
    return fakes;
}
