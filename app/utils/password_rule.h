#pragma once

#include <QString>

// One rule for every password the app sends, the same the server and the
// public sign-up page apply: white space at the ends is not part of it (it
// is trimmed, as the login trims it), inner spaces are kept, and what is
// left has at least eight characters.
namespace PasswordRule {

inline constexpr int kMinCharacters = 8;

// The hint every password form shows under its field.
QString hint();
// The password as it is sent: without the white space at its ends.
QString normalised(const QString& typed);
// The message for a new password that breaks the rule; empty when it is fine.
QString problem(const QString& typed);

} // namespace PasswordRule
