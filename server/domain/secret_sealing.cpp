/*
 * Encrypts short secrets into hex text and back with libsodium's secretbox. seal() writes nonce,
 * authentication tag and ciphertext in one buffer and hex-encodes it; open() decodes the text,
 * splits it at the same offsets and returns nothing on any failure. Both use the key held by the
 * object, so a text opens only under the key that sealed it.
 */
#include "domain/secret_sealing.h"

#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace fulvane::domain {

namespace {

std::string toHex(const std::vector<unsigned char>& bytes) {
    std::string text(bytes.size() * 2, '\0');
    sodium_bin2hex(text.data(), text.size() + 1, bytes.data(), bytes.size());
    return text;
}

std::optional<std::vector<unsigned char>> fromHex(std::string_view text) {
    std::vector<unsigned char> bytes(text.size() / 2);
    std::size_t length = 0;
    const char* end = nullptr;
    // Rejects odd lengths, and through `end` any text where decoding stopped early at a character
    // that is not hex.
    if (text.size() % 2 != 0 ||
        sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                       &end) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

} // namespace

SecretSealer::SecretSealer(std::string key) : key_(std::move(key)) {
    // The size must match exactly: a key file with a trailing newline is refused here, before any
    // secret is sealed.
    if (key_.size() != crypto_secretbox_KEYBYTES) {
        throw std::runtime_error("the sealing key file does not hold a secretbox key");
    }
}

std::string SecretSealer::seal(std::string_view secret) const {
    // With a 24-byte nonce and a 16-byte tag, a 10-byte secret takes 50 bytes, or 100 hex digits.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      secret.size());
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                          sealed.data(), reinterpret_cast<const unsigned char*>(key_.data()));
    return toHex(sealed);
}

std::optional<std::string> SecretSealer::open(std::string_view sealedHex) const {
    const auto sealed = fromHex(sealedHex);
    // Keeps the unsigned subtractions below from wrapping. Exactly nonce plus tag is allowed: that
    // is a sealed empty secret.
    if (!sealed || sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    const std::size_t boxSize = sealed->size() - crypto_secretbox_NONCEBYTES;
    std::string secret(boxSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                   sealed->data() + crypto_secretbox_NONCEBYTES, boxSize,
                                   sealed->data(),
                                   reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
        return std::nullopt;
    }
    return secret;
}

} // namespace fulvane::domain
