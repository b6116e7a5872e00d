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

// The club's public pages share one look: the brand header with a subtitle
// and one card holding `cardHtml` (already escaped).
std::string publicPage(std::string_view title, std::string_view subtitle,
                       std::string_view cardHtml);

// The headers of every public page: no script at all, styles only from the
// page itself, forms post only here, nobody may frame it.
std::vector<std::pair<std::string, std::string>> publicPageHeaders();

} // namespace fulvane::handlers
