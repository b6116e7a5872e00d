#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A player's own panel, for the player, the guardians and the staff that
// looks after him: attendance, progress, honours and the medical file.
void registerFamilyPanelHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
