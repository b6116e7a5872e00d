#include "domain/password_rules.h"

#include <array>

namespace fulvane::domain {

namespace {

// The UTF-8 forms of the non-ASCII characters Qt counts as space.
constexpr std::array<std::string_view, 19> kWideSpaces{
    "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
    "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};

// The length of the space character at the start (or, with `atEnd`, at the
// end) of `text`; 0 when there is none.
std::size_t edgeSpace(std::string_view text, bool atEnd) {
    if (text.empty()) {
        return 0;
    }
    if (std::string_view(" \t\n\r\f\v").find(atEnd ? text.back() : text.front()) !=
        std::string_view::npos) {
        return 1;
    }
    for (const auto space : kWideSpaces) {
        if (atEnd ? text.ends_with(space) : text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

} // namespace

std::string_view passwordWithoutEdgeSpaces(std::string_view password) {
    while (const std::size_t n = edgeSpace(password, false)) {
        password.remove_prefix(n);
    }
    while (const std::size_t n = edgeSpace(password, true)) {
        password.remove_suffix(n);
    }
    return password;
}

std::string legacyEdgeSpaceForm(std::string_view trimmedPassword) {
    return std::string(trimmedPassword) + " ";
}

} // namespace fulvane::domain
