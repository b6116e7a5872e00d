/*
 * Parses a URL-encoded form body into a map of decoded fields. The body is split at its separators
 * first and each piece decoded afterwards, so an escaped "&" or "=" stays part of its text.
 */
#include "http/form_urlencoded.h"

#include "http/api_error.h"
#include "http/text_checks.h"

namespace fulvane::http {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

ApiError malformed() {
    return badRequest("El formulario enviado no es válido.");
}

std::string decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both hex digits must be present: "%4" at the end of the text is refused.
            if (i + 2 >= text.size()) {
                throw malformed();
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                throw malformed();
            }
            // For "%2B" this is 2 * 16 + 11 = 43, a literal plus sign.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    // Checked on the finished text because one character may span several escapes, as "%C3%B1"
    // does.
    if (!isValidUtf8(out)) {
        throw badRequest("El formulario debe estar codificado en UTF-8.");
    }
    return out;
}

} // namespace

std::map<std::string, std::string> parseFormUrlEncoded(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            std::string name = decoded(pair.substr(0, equals));
            std::string value =
                equals == std::string_view::npos ? std::string() : decoded(pair.substr(equals + 1));
            // A repeated name keeps its first value, since emplace does not overwrite.
            fields.emplace(std::move(name), std::move(value));
        }
        // Without this exit npos + 1 would wrap to 0 and the loop would never end.
        if (amp == std::string_view::npos) {
            break;
        }
        body.remove_prefix(amp + 1);
    }
    return fields;
}

} // namespace fulvane::http
