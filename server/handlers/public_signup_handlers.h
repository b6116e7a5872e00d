#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The club's public sign-up page, "/registro.html" on the server itself (no
// token): GET shows the form, POST stores an inactive account that waits for
// the club's approval and answers with the page again.
void registerPublicSignupHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
