#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Private calendar feeds: "calendario_suscripcion.php" gives the caller a
// new feed address (the previous one stops answering) and
// "calendario/<secret>.ics" serves the feed to any calendar application.
void registerCalendarFeedHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
