#pragma once

// The HTML of the public sign-up page. Every value typed or stored is
// written escaped, so names with markup show as text.
#include "store/records.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::handlers {

std::string htmlEscaped(std::string_view text);

struct SignupPageState {
    std::vector<store::Team> clubs;
    std::string csrfToken;
    std::map<std::string, std::string> values = {};   // what was typed (no password)
    std::map<std::string, std::string> problems = {}; // the message of each failing field
    std::string notice = {};                          // a message for the whole form
    bool sent = false;                                // the confirmation instead of the form
};

std::string signupPage(const SignupPageState& state);

} // namespace fulvane::handlers
