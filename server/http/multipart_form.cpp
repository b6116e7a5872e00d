/*
 * Splits a multipart/form-data body into named parts held in memory and lets handlers look them up
 * by name. The boundary comes from the request's Content-Type; parse then walks the body with one
 * position, going from delimiter to headers to content to the next delimiter, and returns only at
 * the close delimiter, so a cut-off body is an error and not a shorter form. The same header
 * reader serves the request's Content-Type and each part's Content-Disposition. Whether a part has
 * a file name decides if it is read as text or as a file.
 */
#include "http/multipart_form.h"

#include "http/api_error.h"
#include "http/text_checks.h"

#include <algorithm>
#include <cctype>

namespace fulvane::http {

namespace {

// Bounds on what one form may hold, beyond the body limit: a form of the app
// has a handful of fields, so these only stop abuse.
constexpr std::size_t kMaxParts = 32;
constexpr std::size_t kMaxPartHeaderBytes = 4 * 1024;
constexpr std::size_t kMaxBoundaryLength = 70; // RFC 2046
constexpr std::string_view kCrlf = "\r\n";

ApiError malformed(const std::string& what) {
    return badRequest("El formulario multipart no es válido: " + what + ".");
}

// Takes each byte as unsigned char because tolower is undefined for negative values, which bytes
// above 0x7F would give where char is signed.
std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

std::string_view trimmedSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Header parameters "; key=value" or "; key="quoted value"", with the keys in
// lower case. A quoted value may escape a quote or backslash with "\".
struct HeaderValue {
    std::string value;
    std::vector<std::pair<std::string, std::string>> parameters;

    // The first parameter of that name wins. The key must be given in lower case, as the names are
    // stored.
    std::optional<std::string> parameter(std::string_view key) const {
        for (const auto& [name, value] : parameters) {
            if (name == key) {
                return value;
            }
        }
        return std::nullopt;
    }
};

// Splits at the first semicolon and then reads one parameter per round, with `at` on the semicolon
// before it, or npos when none is left. A semicolon inside quotes belongs to the value: form-data;
// name="foto"; filename="a;b.png" gives two parameters, the second being a;b.png. A single
// trailing semicolon is accepted.
HeaderValue parseHeaderValue(std::string_view text) {
    HeaderValue result;
    const auto firstSemicolon = text.find(';');
    result.value = lowered(trimmedSpace(text.substr(0, firstSemicolon)));
    std::size_t at = firstSemicolon;
    while (at != std::string_view::npos && at < text.size()) {
        ++at; // past ';'
        const auto equals = text.find('=', at);
        if (equals == std::string_view::npos) {
            if (!trimmedSpace(text.substr(at)).empty()) {
                throw malformed("un parámetro de cabecera no tiene valor");
            }
            break;
        }
        std::string key = lowered(trimmedSpace(text.substr(at, equals - at)));
        at = equals + 1;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
            ++at;
        }
        std::string value;
        if (at < text.size() && text[at] == '"') {
            ++at;
            bool closed = false;
            while (at < text.size()) {
                const char c = text[at++];
                // Must be tested before the quote, so that an escaped quote joins the value and
                // does not close it.
                if (c == '\\' && at < text.size()) {
                    value += text[at++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    value += c;
                }
            }
            if (!closed) {
                throw malformed("un parámetro de cabecera no cierra sus comillas");
            }
            // Resumes at the semicolon after the closing quote; one inside the quotes has already
            // been passed.
            at = text.find(';', at);
        } else {
            const auto end = text.find(';', at);
            // For the last parameter `end` is npos, and end - at is then still larger than what is
            // left, so substr takes the rest of the text.
            value = std::string(trimmedSpace(text.substr(at, end - at)));
            at = end;
        }
        if (key.empty()) {
            throw malformed("un parámetro de cabecera no tiene nombre");
        }
        result.parameters.emplace_back(std::move(key), std::move(value));
    }
    return result;
}

std::string boundaryOf(std::string_view contentType) {
    const HeaderValue header = parseHeaderValue(contentType);
    if (header.value != "multipart/form-data") {
        throw badRequest("La solicitud debe enviarse como multipart/form-data.");
    }
    const auto boundary = header.parameter("boundary");
    if (!boundary || boundary->empty()) {
        throw malformed("falta el separador (boundary)");
    }
    // The longest boundary accepted is 70 bytes, without the two dashes that parse puts before it.
    if (boundary->size() > kMaxBoundaryLength) {
        throw malformed("el separador (boundary) es demasiado largo");
    }
    return *boundary;
}

// The headers of one part, from its first line to the blank line.
FormPart parsePartHeaders(std::string_view block) {
    FormPart part;
    bool hasDisposition = false;
    std::size_t at = 0;
    while (at < block.size()) {
        auto end = block.find(kCrlf, at);
        if (end == std::string_view::npos) {
            end = block.size();
        }
        const std::string_view line = block.substr(at, end - at);
        // The last line has no line break within the block, so this may step past the end, which
        // simply ends the loop.
        at = end + kCrlf.size();
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            throw malformed("una cabecera de parte no tiene la forma nombre: valor");
        }
        const std::string name = lowered(trimmedSpace(line.substr(0, colon)));
        const std::string_view value = line.substr(colon + 1);
        // Header names are compared in lower case, and headers other than these two are skipped.
        // If one is repeated, the last sets the field.
        if (name == "content-disposition") {
            const HeaderValue disposition = parseHeaderValue(value);
            if (disposition.value != "form-data") {
                throw malformed("una parte no es form-data");
            }
            const auto fieldName = disposition.parameter("name");
            if (!fieldName || fieldName->empty()) {
                throw malformed("una parte no tiene nombre");
            }
            part.name = *fieldName;
            part.filename = disposition.parameter("filename");
            hasDisposition = true;
        } else if (name == "content-type") {
            part.contentType = std::string(trimmedSpace(value));
        }
    }
    if (!hasDisposition) {
        throw malformed("una parte no tiene Content-Disposition");
    }
    return part;
}

} // namespace

MultipartForm MultipartForm::parse(std::string_view contentType, std::string_view body) {
    const std::string delimiter = "--" + boundaryOf(contentType);
    // Later delimiters are searched with their leading line break, which belongs to the delimiter
    // and not to the content. With boundary abc the first may be --abc at the very start, and the
    // others are a line break and --abc.
    const std::string nextDelimiter = std::string(kCrlf) + delimiter;

    // A preamble before the first delimiter is allowed and ignored.
    std::size_t at = 0;
    if (!body.starts_with(delimiter)) {
        at = body.find(nextDelimiter);
        if (at == std::string_view::npos) {
            throw malformed("no contiene el separador declarado");
        }
        // Skips the line break just matched, to stand on the dashes as when the body starts with
        // the delimiter.
        at += kCrlf.size();
    }

    MultipartForm form;
    // Each round begins with `at` on the first dash of a delimiter already found in the body, so
    // adding its length cannot pass the end.
    for (;;) {
        at += delimiter.size();
        if (body.substr(at, 2) == "--") {
            return form; // the close delimiter; an epilogue after it is ignored
        }
        while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) {
            ++at; // transport padding
        }
        // Also refuses a line that only begins like the delimiter, such as --abcd for boundary
        // abc.
        if (body.substr(at, kCrlf.size()) != kCrlf) {
            throw malformed(at >= body.size() ? "termina sin el separador de cierre"
                                              : "un separador no termina la línea");
        }
        at += kCrlf.size();

        const auto headersEnd = body.find("\r\n\r\n", at);
        // A part without headers starts directly with the blank line.
        const bool noHeaders = body.substr(at, kCrlf.size()) == kCrlf;
        if (!noHeaders && headersEnd == std::string_view::npos) {
            throw malformed("una parte está incompleta");
        }
        const std::size_t headerBytes = noHeaders ? 0 : headersEnd - at;
        // The limit is per part and leaves out the blank line; exactly 4096 bytes still pass.
        if (headerBytes > kMaxPartHeaderBytes) {
            throw malformed("las cabeceras de una parte son demasiado largas");
        }
        // A part without headers passes an empty block and is refused there for lacking a
        // Content-Disposition.
        FormPart part = parsePartHeaders(body.substr(at, headerBytes));
        at += headerBytes + (noHeaders ? kCrlf.size() : 2 * kCrlf.size());

        const auto contentEnd = body.find(nextDelimiter, at);
        if (contentEnd == std::string_view::npos) {
            throw malformed("termina sin el separador de cierre");
        }
        part.content = std::string(body.substr(at, contentEnd - at));
        // Names must be unique because find returns a single part, so a repeated one would be
        // hidden.
        if (form.find(part.name) != nullptr) {
            throw malformed("el campo " + part.name + " aparece más de una vez");
        }
        // Tested before adding, so 32 parts fit and the 33rd is refused.
        if (form.parts_.size() == kMaxParts) {
            throw malformed("tiene demasiadas partes");
        }
        form.parts_.push_back(std::move(part));
        at = contentEnd + kCrlf.size();
    }
}

const FormPart* MultipartForm::find(std::string_view name) const {
    const auto found = std::find_if(parts_.begin(), parts_.end(),
                                    [&](const FormPart& part) { return part.name == name; });
    // Points into the form's own list, so it is valid only while the form lives.
    return found == parts_.end() ? nullptr : &*found;
}

std::string MultipartForm::requireText(const char* name, std::size_t maxLength) const {
    const FormPart* part = find(name);
    if (part == nullptr) {
        throw badRequest(std::string("Falta el campo obligatorio ") + name + ".");
    }
    // The limit counts bytes, not characters, and an empty text passes. Even an empty file name
    // makes the part a file.
    if (part->filename || part->content.size() > maxLength || !isValidUtf8(part->content)) {
        throw badRequest(std::string("El campo ") + name + " no es válido.");
    }
    return part->content;
}

// An absent part gives null, which the caller must check; a text field under this name is a 400
// instead.
const FormPart* MultipartForm::file(const char* name) const {
    const FormPart* part = find(name);
    if (part != nullptr && !part->filename) {
        throw badRequest(std::string("El campo ") + name + " debe ser un archivo.");
    }
    return part;
}

} // namespace fulvane::http
