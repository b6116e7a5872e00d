#pragma once

#include "http/json.h"

#include <cstddef>
#include <optional>
#include <string>

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// Registering the club's events: "guardar_evento.php" (the scheduler's
// "Programar evento" form).
void registerEventHandlers(http::EndpointRegistry& api);

// The checks of a new event's fields, which a change of an event passes too.
inline constexpr std::size_t kMaxEventRivalCharacters = 120;
inline constexpr std::size_t kMaxEventPlaceCharacters = 200;
inline constexpr std::size_t kMaxEventNotesCharacters = 2000;
// A trimmed text of at most `maxCharacters`; none when absent, null or blank.
std::optional<std::string> optionalEventText(const http::Json& body, const char* key,
                                             std::size_t maxCharacters);
// The body's `fecPar`: a real local moment not before the current minute.
std::string requireComingEventMoment(const http::Json& body, std::string_view clubZone);

} // namespace fulvane::handlers
