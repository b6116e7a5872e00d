/*
 * Wraps libsodium's password hashing. The constructor fixes the cost limits, initialises the
 * library and makes one dummy hash, which checks for unknown accounts then run against. A hash
 * text carries its own salt and limits, so checking reads neither opsLimit_ nor memLimit_.
 */
#include "domain/password_hasher.h"

#include <sodium.h>
#include <stdexcept>

namespace fulvane::domain {

PasswordHasher::PasswordHasher(Cost cost)
    : opsLimit_(cost == Cost::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE
                                          : crypto_pwhash_OPSLIMIT_MIN),
      memLimit_(cost == Cost::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE
                                          : crypto_pwhash_MEMLIMIT_MIN) {
    // Only a negative result is a failure: 1 means another caller has already initialised the
    // library.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
    // Must come last, as hash() needs the limits and the initialised library.
    dummyHash_ = hash("fulvane-no-such-account");
}

std::string PasswordHasher::hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), opsLimit_, memLimit_) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) const {
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyAgainstDummy(std::string_view password) const {
    (void)verify(dummyHash_, password);
}

} // namespace fulvane::domain
