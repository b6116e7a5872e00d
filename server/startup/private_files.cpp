/*
 * Keeps what the server stores on disk out of reach of other local accounts by means of POSIX
 * permission bits. The umask covers files made later, tighten() narrows paths that already exist,
 * and requireOwnerOnlyKey() refuses a loose key file instead of changing it. The umask has to be
 * set before preparePrivateData() runs, because a database folder created there gets its mode from
 * the umask alone.
 */
#include "startup/private_files.h"

#include "http/server_log.h"
#include "startup/options.h"
#include "store/open_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace fulvane::startup {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kOwnerOnlyFolder = 0700;
constexpr mode_t kGroupAndOthers = 077;

// The mask drops the file type bits of st_mode, so a regular file with st_mode 0100644 gives
// "0644".
std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

void tighten(const fs::path& path, mode_t wanted) {
    struct stat info {};
    // lstat() looks at the path itself, so a link is skipped instead of chmod() changing its
    // target. A path that does not exist, such as a -wal file not yet made, is skipped too, and a
    // stricter mode such as 0400 stays as it is.
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode) ||
        (info.st_mode & kGroupAndOthers) == 0) {
        return;
    }
    if (::chmod(path.c_str(), wanted) != 0) {
        throw std::runtime_error("cannot make " + path.string() +
                                 " private: " + std::strerror(errno));
    }
    http::logMessage("permissions of " + path.string() + " tightened from " + octal(info.st_mode) +
                     " to " + octal(wanted));
}

} // namespace

void restrictNewFilesToOwner() {
    ::umask(kGroupAndOthers);
}

void preparePrivateData(const ServerOptions& options) {
    // An existing database folder is left as it is: it can be the working
    // directory or another shared folder. The files in it are what matters.
    if (!store::isPostgresqlConnectionString(options.dbFile)) {
        const fs::path dbFolder = fs::path(options.dbFile).parent_path();
        if (!dbFolder.empty()) {
            fs::create_directories(dbFolder);
        }
        for (const char* suffix : {"", "-wal", "-shm"}) {
            tighten(options.dbFile + suffix, kOwnerOnlyFile);
        }
    }

    // The uploads tree is the server's own.
    const fs::path uploads(options.uploadsDir);
    fs::create_directories(uploads);
    tighten(uploads, kOwnerOnlyFolder);
    // One level is enough, since a 0700 folder bars other users from whatever lies below it.
    // is_directory() follows links, hence the separate link test.
    for (const auto& entry : fs::directory_iterator(uploads)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            tighten(entry.path(), kOwnerOnlyFolder);
        }
    }
}

void requireOwnerOnlyKey(const std::string& path) {
    struct stat info {};
    // Unlike tighten(), this follows a link, so the mode tested is that of the file the key is
    // read from.
    if (::stat(path.c_str(), &info) != 0) {
        throw std::runtime_error("cannot read the key file " + path + ": " + std::strerror(errno));
    }
    if ((info.st_mode & kGroupAndOthers) != 0) {
        throw std::runtime_error("the key file " + path + " can be read or changed by other " +
                                 "users (mode " + octal(info.st_mode) +
                                 "); allow only its owner (chmod 600 " + path +
                                 ") and start again");
    }
}

} // namespace fulvane::startup
