/*
 * Maps the part of a request path below the uploads address to a real file and its content type.
 * find() chooses the folder, and resolve() first judges the name as plain text, then touches the
 * disk and compares real paths. Each refusal gives the same empty result, whether the name is
 * malformed, the type unknown or the file absent.
 */
#include "http/upload_folder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace fulvane::http {

namespace {

constexpr std::size_t kMaxNameLength = 255;

struct MediaType {
    std::string_view extension;
    std::string_view contentType;
};
constexpr std::array kMediaTypes{
    MediaType{"png", "image/png"},   MediaType{"jpg", "image/jpeg"},
    MediaType{"jpeg", "image/jpeg"}, MediaType{"webp", "image/webp"},
    MediaType{"mp4", "video/mp4"},   MediaType{"webm", "video/webm"},
};

// Sub-folders below the uploads folder, as the app's addresses name them.
constexpr std::array<std::string_view, 3> kFolders{"usuarios", "competiciones", "equipos"};
// The roster album drops the folder of the club's logo ("equipos/x.png"
// becomes "uploads/x.png"), so a name not found at the top is looked up there.
constexpr std::string_view kLogoFolder = "equipos";

// A slash or a percent sign is outside the permitted set, so nested paths and encoded characters
// fail here. The lambda takes unsigned char because std::isalnum is undefined for negative values.
bool isSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

// The last dot decides, in either letter case: "a.b.PNG" is image/png. A name ending in a dot has
// an empty extension, which matches no entry.
std::optional<std::string_view> contentTypeOf(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& type : kMediaTypes) {
        if (type.extension == extension) {
            return type.contentType;
        }
    }
    return std::nullopt;
}

// Compares whole path components, not characters, so "/srv/uploads2/a.png" is not inside
// "/srv/uploads". The folder is not inside itself either, as the file must have at least one
// component left over.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto [folderEnd, fileAt] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

} // namespace

std::optional<UploadFile> UploadFolder::find(std::string_view relative) const {
    const auto slash = relative.find('/');
    if (slash == std::string_view::npos) {
        if (auto file = resolve({}, relative)) {
            return file;
        }
        return resolve(kLogoFolder, relative);
    }
    const std::string_view folder = relative.substr(0, slash);
    if (std::find(kFolders.begin(), kFolders.end(), folder) == kFolders.end()) {
        return std::nullopt;
    }
    // Only the first slash splits the path: "equipos/a/b.png" passes "a/b.png" as the name, which
    // isSafeName() refuses.
    return resolve(folder, relative.substr(slash + 1));
}

std::optional<UploadFile> UploadFolder::resolve(std::string_view folder,
                                                std::string_view name) const {
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    const auto contentType = contentTypeOf(name);
    if (!contentType) {
        return std::nullopt;
    }
    std::error_code error;
    // The root is resolved too, so that both sides of the later comparison are real paths. Without
    // this, a root that is itself a symbolic link would make each file look as if it lay outside.
    const auto root = std::filesystem::canonical(root_, error);
    if (error) {
        return std::nullopt;
    }
    auto candidate = root;
    if (!folder.empty()) {
        candidate /= std::string(folder);
    }
    // Appending an absolute path would replace the root instead of extending it; the name check
    // has already ruled out slashes.
    candidate /= std::string(name);
    // canonical() follows every symbolic link, so a link that leads out of
    // the folder ends up outside it here and is refused.
    const auto real = std::filesystem::canonical(candidate, error);
    // canonical() reports an error for a file that does not exist, and a directory with a name
    // such as "x.png" fails the last test.
    if (error || !isInside(real, root) || !std::filesystem::is_regular_file(real, error)) {
        return std::nullopt;
    }
    return UploadFile{real, std::string(*contentType)};
}

} // namespace fulvane::http
