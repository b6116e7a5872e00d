/*
 * Stores secrets in owner-only files and reads keys back from them. loadOrCreateKey() saves a
 * missing key as hex through writeOwnerOnlyFile(), then goes on exactly as for an existing one:
 * permission check, read, decode. A new key is therefore returned only after it has been read back
 * from disk.
 */
#include "startup/secret_files.h"

#include "startup/private_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sodium.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fulvane::startup {

void writeOwnerOnlyFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // O_EXCL also refuses a symbolic link at this path, even a dangling one, so the content cannot
    // land in another place.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
    // The mode given to open() is filtered by the umask; set it explicitly.
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    // write() may take fewer bytes than asked, so each round resumes at the offset reached; after
    // EINTR nothing was written and the same range is tried again.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
}

std::string loadOrCreateKey(const std::string& path, std::size_t bytes) {
    if (!std::filesystem::exists(path)) {
        std::vector<unsigned char> key(bytes);
        randombytes_buf(key.data(), key.size());
        // sodium_bin2hex() also writes a terminating NUL: 32 bytes need 65 characters, and
        // pop_back() then leaves the 64 digits.
        std::string hex(bytes * 2 + 1, '\0');
        sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
        hex.pop_back();
        sodium_memzero(key.data(), key.size());
        writeOwnerOnlyFile(path, hex + "\n");
    }

    requireOwnerOnlyKey(path);
    std::ifstream file(path);
    std::string hex;
    file >> hex;
    std::vector<unsigned char> key(hex.size() / 2 + 1);
    std::size_t length = 0;
    // With a null end pointer, sodium_hex2bin() fails unless the whole text parses, so a stray
    // character or an odd number of digits is refused. A key longer than `bytes` is accepted and
    // returned in full.
    if (hex.empty() ||
        sodium_hex2bin(key.data(), key.size(), hex.c_str(), hex.size(), nullptr, &length,
                       nullptr) != 0 ||
        length < bytes) {
        throw std::runtime_error("the key file " + path + " does not hold a valid key");
    }
    return std::string(reinterpret_cast<const char*>(key.data()), length);
}

} // namespace fulvane::startup
