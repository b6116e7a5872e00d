#pragma once

// Records of people and their accounts: guardians found for a registration,
// profile changes, sign-ups waiting for approval and deletion requests.
#include "store/records.h"

#include <optional>
#include <string>

namespace fulvane::store {

struct GuardianMatch {
    Id codUsu;
    Id docUsu;
    std::string nomUsu;
    std::string emaUsu;
    std::string telUsu;
    std::string fotUsu;
    std::optional<Id> codEqu;
};

// Only the values present are changed.
struct ProfileChanges {
    Id codUsu;
    std::optional<std::string> emaUsu = std::nullopt;
    std::optional<std::string> passHash = std::nullopt;
    std::optional<std::string> nomUsu = std::nullopt;
    std::optional<std::string> fecNacUsu = std::nullopt;
};

// A person who signed up on the public page and waits for the club.
struct SignUpRequest {
    Id codUsu;
    std::string nomUsu;
    Id docUsu;
    Id codRol;
    std::string fotUsu;
    std::optional<Id> codEqu;
    std::string createdAt;
};

struct DeletionRequest {
    Id id;
    Id codUsu;
    std::string nomUsu;
    std::string emaUsu;
    Id docUsu;
    Id codRol;
    std::string nomRol;
    std::optional<Id> codEqu;
    std::string nomEqu;
    std::string createdAt;
};

} // namespace fulvane::store
