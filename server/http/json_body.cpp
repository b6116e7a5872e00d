/*
 * Turns request text into a JSON tree while holding it to fixed limits on nesting and container
 * size. Both entry points feed the parser's events through a builder that checks each new value,
 * key or container before passing it on to nlohmann's, so a false return stops the parse midway.
 * Two flags record which limit was hit. One entry point reduces every failure to an empty
 * optional, the other throws a separate 400 for each cause.
 */
#include "http/json_body.h"

#include "http/api_error.h"

#include <array>
#include <cctype>
#include <string>

namespace fulvane::http {

namespace {

// nlohmann's own tree builder, with a count of open objects and lists and of
// the elements of each, that ends the parse as soon as one goes past its limit.
class DepthLimitedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The tree is written into `result` through a reference, so the caller's value must outlive
    // this builder. With exceptions off, a syntax error comes back as a false result.
    explicit DepthLimitedBuilder(Json& result) : builder_(result, /*allow_exceptions=*/false) {}

    bool tooDeep() const { return tooDeep_; }
    bool tooLarge() const { return tooLarge_; }

    bool null() { return listElement() && builder_.null(); }
    bool boolean(bool value) { return listElement() && builder_.boolean(value); }
    bool number_integer(number_integer_t value) {
        return listElement() && builder_.number_integer(value);
    }
    bool number_unsigned(number_unsigned_t value) {
        return listElement() && builder_.number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text) {
        return listElement() && builder_.number_float(value, text);
    }
    bool string(string_t& value) { return listElement() && builder_.string(value); }
    bool binary(binary_t& value) { return listElement() && builder_.binary(value); }
    bool key(string_t& value) { return count() && builder_.key(value); }
    // The order matters: the new container is first counted in the list around it, while depth_
    // still points there, and only then entered. In [[1],[2]] the outer list counts 2 and each
    // inner list 1.
    bool start_object(std::size_t size) {
        return listElement() && enter(false) && builder_.start_object(size);
    }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t size) {
        return listElement() && enter(true) && builder_.start_array(size);
    }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return builder_.parse_error(position, token, error);
    }

private:
    bool enter(bool isList) {
        if (++depth_ > kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        // The slot is reset because siblings at the same depth reuse it. The check above keeps the
        // index at 16 or less, within the array's 17 slots; slot 0 stays unused, as a top-level
        // value has no container.
        open_[depth_] = {.isList = isList, .elements = 0};
        return true;
    }
    // A value counts as an element of the list around it; an object's
    // elements are counted by their keys.
    bool listElement() { return depth_ == 0 || !open_[depth_].isList || count(); }
    // The 1000th element passes and the 1001st stops the parse. Repeated keys each count, since
    // the check sees key events and not the finished object.
    bool count() {
        if (++open_[depth_].elements > kMaxJsonContainerSize) {
            tooLarge_ = true;
            return false;
        }
        return true;
    }

    struct Container {
        bool isList = false;
        std::size_t elements = 0;
    };

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    std::array<Container, kMaxJsonDepth + 1> open_{};
    int depth_ = 0;
    bool tooDeep_ = false;
    bool tooLarge_ = false;
};

bool isBlank(std::string_view text) {
    // The unsigned type matters: std::isspace is undefined for negative values, which bytes of
    // UTF-8 text can be as plain char.
    for (unsigned char c : text) {
        if (!std::isspace(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Json> parseLimitedJson(std::string_view text) {
    Json value;
    DepthLimitedBuilder builder(value);
    // Strict mode also refuses text left over after the value, such as `{} x`.
    const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json,
                                        /*strict=*/true);
    if (!parsed || builder.tooDeep() || builder.tooLarge() || value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

Json parseJsonObjectBody(std::string_view text) {
    if (isBlank(text)) {
        return Json::object();
    }
    Json body;
    DepthLimitedBuilder builder(body);
    const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json,
                                        /*strict=*/true);
    // The limits are tested before `parsed`, because stopping at a limit also makes the parse
    // return false and would otherwise be reported as invalid JSON.
    if (builder.tooDeep()) {
        throw badRequest("El cuerpo de la solicitud tiene demasiados niveles anidados.");
    }
    if (builder.tooLarge()) {
        throw badRequest("El cuerpo de la solicitud tiene una lista u objeto con demasiados "
                         "elementos.");
    }
    if (!parsed || body.is_discarded()) {
        throw badRequest("El cuerpo de la solicitud no es JSON válido.");
    }
    if (!body.is_object()) {
        throw badRequest("El cuerpo de la solicitud debe ser un objeto JSON.");
    }
    return body;
}

} // namespace fulvane::http
