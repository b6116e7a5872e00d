/*
 * Builds the JSON bodies of both answer shapes, so that handlers and the dispatcher share one
 * definition of each.
 */
#include "http/envelope.h"

namespace fulvane::http {

Json okBody(Json fields) {
    Json body = {{"ok", true}};
    // Merged after "ok" is set, so a field of that name would override it.
    body.update(fields);
    return body;
}

Json statusSuccess(Json data, std::string_view message) {
    return {{"status", "success"}, {"message", message}, {"data", std::move(data)}};
}

Json statusEmpty(std::string_view message) {
    // An empty result carries an empty array, whereas an error carries null.
    return {{"status", "empty"}, {"message", message}, {"data", Json::array()}};
}

Json errorBody(Envelope envelope, std::string_view message) {
    if (envelope == Envelope::Status) {
        return {{"status", "error"}, {"message", message}, {"data", nullptr}};
    }
    return {{"ok", false}, {"error", message}};
}

Json busyBody(Envelope envelope) {
    return errorBody(envelope, "El servidor está ocupado. Inténtalo de nuevo en unos segundos.");
}

} // namespace fulvane::http
