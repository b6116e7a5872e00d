#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fulvane::domain {

// One rule for every place a password is typed (the app's login, profile and
// staff forms, the public sign-up page and every endpoint that takes one):
// white space at its ends is not part of it and is dropped, inner spaces are
// kept, and what is left has at least this many characters.
inline constexpr std::size_t kMinPasswordCharacters = 8;
// The rule as every form shows it under its password field.
inline constexpr std::string_view kPasswordRuleHint =
    "Mínimo 8 caracteres. Los espacios al inicio y al final no cuentan.";

// `password` without the white space at its ends: the same characters the
// app's trimming drops (ASCII white space, U+0085, U+00A0 and the Unicode
// space and line separators), so both sides read one password alike.
std::string_view passwordWithoutEdgeSpaces(std::string_view password);

// Passwords stored before that rule may end in the space a phone keyboard
// adds after a word; the login also tries this form of a trimmed password
// for such an account, and stores it trimmed once it matches.
std::string legacyEdgeSpaceForm(std::string_view trimmedPassword);

} // namespace fulvane::domain
