#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// "login.php" and "actualizar_onesignal.php".
void registerAuthHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
