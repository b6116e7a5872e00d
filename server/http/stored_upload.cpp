#include "http/stored_upload.h"

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fulvane::http {

namespace {

constexpr std::size_t kNameBytes = 16;
// Minors' photos: the server serves them itself, no other account reads them.
constexpr mode_t kOwnerOnly = 0600;

std::string randomHex() {
    unsigned char bytes[kNameBytes];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * kNameBytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void writeWhole(int fd, std::string_view content, const std::filesystem::path& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write", path);
        }
        content.remove_prefix(std::size_t(written));
    }
}

// A rename is only durable once the folder's entry is on disk: without this
// a power cut after the answer can lose a file its committed row names.
void syncFolder(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail("cannot open", directory);
    }
    const int synced = ::fsync(fd);
    const int savedErrno = errno;
    ::close(fd);
    if (synced != 0) {
        errno = savedErrno;
        fail("cannot sync", directory);
    }
}

} // namespace

StoredUpload StoredUpload::write(const std::string& uploadsDir, std::string_view folder,
                                 std::string_view content, std::string_view extension) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(uploadsDir) / folder;
    const bool newFolder = fs::create_directories(directory);

    const std::string name = randomHex() + "." + std::string(extension);
    const fs::path target = directory / name;
    // A dot-file beside the target, so the rename stays within one file
    // system and the served folder never shows a half-written picture.
    const fs::path temporary = directory / ("." + name + ".part");

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail("cannot create", temporary);
    }
    try {
        writeWhole(fd, content, temporary);
        if (::fchmod(fd, kOwnerOnly) != 0 || ::fsync(fd) != 0) {
            fail("cannot finish", temporary);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // The descriptor is gone after close() whatever it reports, so it is
    // never closed twice (another thread may already own that number).
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        fail("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        fail("cannot rename into", target);
    }
    StoredUpload stored(target, std::string(folder) + "/" + name);
    syncFolder(directory);
    if (newFolder) {
        syncFolder(directory.parent_path());
    }
    return stored;
}

StoredUpload::StoredUpload(StoredUpload&& other) noexcept
    : path_(std::move(other.path_)), relativeName_(std::move(other.relativeName_)),
      kept_(other.kept_) {
    other.kept_ = true;
}

StoredUpload::~StoredUpload() {
    if (!kept_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

} // namespace fulvane::http
