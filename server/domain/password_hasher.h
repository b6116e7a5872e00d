#pragma once

#include <string>
#include <string_view>

namespace fulvane::domain {

// Argon2id password hashes. The cost is chosen once per process: the
// interactive cost for real use, the minimum for tests that make many logins.
class PasswordHasher {
public:
    enum class Cost { Interactive, Minimum };

    explicit PasswordHasher(Cost cost);

    std::string hash(std::string_view password) const;
    bool verify(const std::string& storedHash, std::string_view password) const;
    // Same work as a real check, for e-mails that match no account, so the
    // answer time does not reveal which accounts exist.
    void verifyAgainstDummy(std::string_view password) const;

private:
    unsigned long long opsLimit_;
    std::size_t memLimit_;
    std::string dummyHash_;
};

} // namespace fulvane::domain
