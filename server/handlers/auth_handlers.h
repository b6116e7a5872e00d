#pragma once

#include <string_view>

namespace fulvane::http {
class EndpointRegistry;
struct RequestContext;
} // namespace fulvane::http
namespace fulvane::store {
struct Credentials;
}

namespace fulvane::handlers {

// Whether `typed` (as typed: the password rule drops its edge spaces) is the
// password of `credentials`. A password stored before that rule may still
// end in a space: that form is tried too, and once it matches the password
// is stored trimmed. A refusal always costs two hash checks.
bool passwordMatches(http::RequestContext& request, const store::Credentials& credentials,
                     std::string_view typed);

// "login.php" and "actualizar_onesignal.php".
void registerAuthHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
