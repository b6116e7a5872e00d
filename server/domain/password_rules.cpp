#include "domain/password_rules.h"

#include <array>

namespace fulvane::domain {

namespace {

// The UTF-8 forms of the non-ASCII characters Qt counts as space.
constexpr std::array<std::string_view, 19> kWideSpaces{
    "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
    "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};

std::size_t leadingSpace(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    if (std::string_view(" \t\n\r\f\v").find(text.front()) != std::string_view::npos) {
        return 1;
    }
    for (const auto space : kWideSpaces) {
        if (text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

std::size_t trailingSpace(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    if (std::string_view(" \t\n\r\f\v").find(text.back()) != std::string_view::npos) {
        return 1;
    }
    for (const auto space : kWideSpaces) {
        if (text.ends_with(space)) {
            return space.size();
        }
    }
    return 0;
}

} // namespace

std::string_view passwordWithoutEdgeSpaces(std::string_view password) {
    while (const std::size_t n = leadingSpace(password)) {
        password.remove_prefix(n);
    }
    while (const std::size_t n = trailingSpace(password)) {
        password.remove_suffix(n);
    }
    return password;
}

std::vector<std::string> legacyEdgeSpaceForms(std::string_view trimmedPassword) {
    const std::string password(trimmedPassword);
    return {password + " ", " " + password, " " + password + " "};
}

} // namespace fulvane::domain
