#include "http/envelope.h"

namespace fulvane::http {

Json okBody(Json fields) {
    Json body = {{"ok", true}};
    body.update(fields);
    return body;
}

Json statusSuccess(Json data, std::string_view message) {
    return {{"status", "success"}, {"message", message}, {"data", std::move(data)}};
}

Json statusEmpty(std::string_view message) {
    return {{"status", "empty"}, {"message", message}, {"data", Json::array()}};
}

Json errorBody(Envelope envelope, std::string_view message) {
    if (envelope == Envelope::Status) {
        return {{"status", "error"}, {"message", message}, {"data", nullptr}};
    }
    return {{"ok", false}, {"error", message}};
}

} // namespace fulvane::http
