#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fulvane::http {

// One part of a multipart/form-data body: a text field, or a file when the
// sender gave a file name.
struct FormPart {
    std::string name;
    std::optional<std::string> filename;
    std::string contentType; // as the sender declared it; never trusted for files
    std::string content;
};

// A multipart/form-data body (RFC 7578). Parsing refuses anything malformed
// with a 400 that says what is wrong: the body is already bounded by the
// server's size limit, and the parts and their headers are bounded here.
class MultipartForm {
public:
    static MultipartForm parse(std::string_view contentType, std::string_view body);

    const FormPart* find(std::string_view name) const;
    const std::vector<FormPart>& parts() const { return parts_; }

    // A text field as sent (a missing or file field, text that is not UTF-8
    // or is longer than `maxLength` bytes gets a 400 naming the field).
    std::string requireText(const char* name, std::size_t maxLength = 1024) const;
    // The file part `name`, or none when the form has no such part.
    const FormPart* file(const char* name) const;

private:
    std::vector<FormPart> parts_;
};

} // namespace fulvane::http
