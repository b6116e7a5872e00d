#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A family's statement, its payment links and the gateway's confirmations.
void registerFamilyPaymentHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
