#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fulvane::domain {

// Secrets at rest (the clubs' gateway secrets) are sealed with the server's
// sealing key (secretbox: XSalsa20-Poly1305) under a fresh random nonce.
// The sealed form is lower-case hex of nonce + box, so both engines store
// it through the same text parameter.
class SecretSealer {
public:
    // `key`: the raw bytes of the sealing key file (crypto_secretbox_KEYBYTES).
    explicit SecretSealer(std::string key);

    std::string seal(std::string_view secret) const;
    // None when the box was not sealed with this key or was altered.
    std::optional<std::string> open(std::string_view sealedHex) const;

private:
    std::string key_;
};

} // namespace fulvane::domain
