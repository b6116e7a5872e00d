#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::http {

struct UploadFile {
    std::filesystem::path path; // resolved, inside the uploads folder
    std::string contentType;
};

// The read-only view of the uploads folder that photos, logos and videos are
// served from. Only a single file name of [A-Za-z0-9._-] (no leading dot, no
// "..") in one of the known sub-folders is ever looked up, and the file's
// real path (symbolic links resolved) must lie inside the folder.
class UploadFolder {
public:
    explicit UploadFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // `relative` is the request path below ".../uploads/", still
    // percent-encoded: an encoded character is never part of a valid name.
    std::optional<UploadFile> find(std::string_view relative) const;

private:
    std::optional<UploadFile> resolve(std::string_view folder, std::string_view name) const;

    std::filesystem::path root_;
};

} // namespace fulvane::http
