#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// The club's finance desk: ledger, players' accounts, charges and the
// gateway credentials; the family statement; the payment link and the
// gateway's event notifications.
void registerFinanceHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
