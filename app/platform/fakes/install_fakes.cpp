#include "platform/fakes/install_fakes.h"

#include "platform/fakes/fake_biometric_auth.h"
#include "platform/fakes/fake_link_launcher.h"
#include "platform/fakes/fake_preference_store.h"
#include "platform/fakes/fake_push_service.h"
#include "platform/fakes/fake_secure_store.h"
#include "platform/platform.h"

void installFakePlatform() {
    Platform& platform = Platform::instance();
    platform.setPreferences(std::make_unique<FakePreferenceStore>());
    platform.setSecureStore(std::make_unique<FakeSecureStore>());
    platform.setPush(std::make_unique<FakePushService>());
    platform.setLinks(std::make_unique<FakeLinkLauncher>());
    platform.setBiometrics(std::make_unique<FakeBiometricAuth>());
}
