/*
 * Reads typed values out of a parsed request body: texts, single codes and lists of codes. An
 * absent key and a null count alike, and a value's type is checked before the value is read.
 * Single codes and list items both go through codeOf, so they accept the same forms, and requireId
 * is optionalId with absence turned into an error.
 */
#include "http/json_fields.h"

#include "http/api_error.h"

#include <charconv>
#include <unordered_set>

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
    // The type test must run first, since get_ref throws an error of its own on any other type.
    // The limit counts bytes, and an empty text passes.
    if (!found->is_string() || found->get_ref<const std::string&>().size() > maxLength) {
        throw invalid(key);
    }
    return found->get<std::string>();
}

namespace {

// A code as the app writes it: a JSON integer or a text of digits, at least 1.
// Only scalars are looked at, so a list or object is refused without copying it.
std::optional<store::Id> codeOf(const Json& value) {
    store::Id code = 0;
    if (value.is_number_integer()) {
        code = value.get<store::Id>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        // The number must fill the whole text: "12a" stops early and "+5" or " 5" fails at once,
        // while "007" reads as 7.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return code >= 1 ? std::optional(code) : std::nullopt;
}

} // namespace

std::optional<store::Id> optionalId(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        return std::nullopt;
    }
    if (const auto code = codeOf(*found)) {
        return code;
    }
    throw invalid(key);
}

std::vector<store::Id> optionalIdList(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        return {};
    }
    if (!found->is_array()) {
        throw badRequest(std::string("El campo ") + key + " debe ser una lista de códigos.");
    }
    // Counted before repeats are dropped, so 401 copies of one code are refused too.
    if (found->size() > kMaxCodeListLength) {
        throw badRequest(std::string("El campo ") + key + " admite como máximo " +
                         std::to_string(kMaxCodeListLength) + " códigos.");
    }
    std::vector<store::Id> codes;
    codes.reserve(found->size());
    std::unordered_set<store::Id> seen;
    seen.reserve(found->size());
    for (const auto& item : *found) {
        const auto code = codeOf(item);
        if (!code) {
            throw invalid(key);
        }
        // insert tells whether the code is new, so [7, "7", 3] gives 7, 3.
        if (seen.insert(*code).second) {
            codes.push_back(*code);
        }
    }
    return codes;
}

store::Id requireId(const Json& body, const char* key) {
    if (auto value = optionalId(body, key)) {
        return *value;
    }
    throw missing(key);
}

} // namespace fulvane::http
