#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fulvane::http {

// A file written into the uploads folder for a request that has not
// finished yet: unless `keep` is called (after the database row that names
// it is committed), the file is removed again, so a failed request leaves
// no orphan behind.
class StoredUpload {
public:
    // Writes `content` to <uploadsDir>/<folder>/<random name>.<extension>:
    // a name of 128 random bits chosen here (never the sender's), written to
    // a temporary file and renamed into place, readable by the server's
    // account only (0600); the folder is synced so the name survives a
    // power cut.
    static StoredUpload write(const std::string& uploadsDir, std::string_view folder,
                              std::string_view content, std::string_view extension);

    StoredUpload(StoredUpload&& other) noexcept;
    StoredUpload& operator=(StoredUpload&&) = delete;
    StoredUpload(const StoredUpload&) = delete;
    StoredUpload& operator=(const StoredUpload&) = delete;
    ~StoredUpload();

    // The name relative to the uploads folder, e.g. "equipos/3fa9….png".
    const std::string& relativeName() const { return relativeName_; }
    void keep() { kept_ = true; }

private:
    StoredUpload(std::filesystem::path path, std::string relativeName)
        : path_(std::move(path)), relativeName_(std::move(relativeName)) {}

    std::filesystem::path path_;
    std::string relativeName_;
    bool kept_ = false;
};

} // namespace fulvane::http
