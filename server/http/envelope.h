#pragma once

#include "http/json.h"

#include <string_view>

namespace fulvane::http {

// The two answer shapes the app reads: {"ok", "error"} for most endpoints and
// {"status": "success"|"empty"|"error", "message", "data"} for the roster,
// staff and finance ones. Each endpoint declares which it speaks, so that
// even its authorisation and input errors come in the shape it expects.
enum class Envelope { Ok, Status };

Json okBody(Json fields = Json::object());
Json statusSuccess(Json data, std::string_view message = "");
Json statusEmpty(std::string_view message);
Json errorBody(Envelope envelope, std::string_view message);
// The 503 body, whatever keeps the server from serving the request now.
Json busyBody(Envelope envelope);

} // namespace fulvane::http
