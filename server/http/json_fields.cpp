#include "http/json_fields.h"

#include "http/api_error.h"

#include <charconv>

namespace fulvane::http {

namespace {

ApiError invalid(const char* key) {
    return badRequest(std::string("El campo ") + key + " no es válido.");
}

ApiError missing(const char* key) {
    return badRequest(std::string("Falta el campo obligatorio ") + key + ".");
}

} // namespace

std::string requireText(const Json& body, const char* key, std::size_t maxLength) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        throw missing(key);
    }
    if (!found->is_string() || found->get_ref<const std::string&>().size() > maxLength) {
        throw invalid(key);
    }
    return found->get<std::string>();
}

std::optional<store::Id> optionalId(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        return std::nullopt;
    }
    if (found->is_number_integer()) {
        return found->get<store::Id>();
    }
    if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        store::Id value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return value;
        }
    }
    throw invalid(key);
}

store::Id requireId(const Json& body, const char* key) {
    if (auto value = optionalId(body, key)) {
        return *value;
    }
    throw missing(key);
}

} // namespace fulvane::http
