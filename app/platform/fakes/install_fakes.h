#pragma once

// Replaces every platform backend with a fresh fake, so nothing run
// afterwards touches the user's settings, keyring or network identity
// (self-test, screenshots).
void installFakePlatform();
