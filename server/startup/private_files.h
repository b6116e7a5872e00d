#pragma once

#include <string>

namespace fulvane::startup {

struct ServerOptions;

// Files and folders the process creates from now on are its owner's alone
// (umask 077): the database, its -wal and -shm files, keys and uploads hold
// password hashes, minors' data and photos, which no other local account
// needs, since the server serves the uploads itself.
void restrictNewFilesToOwner();

// Creates the database and uploads folders (0700) and tightens what the
// server owns when an older start left it looser: the database file and its
// -wal and -shm files to 0600, the uploads folder and its sub-folders to
// 0700. Each change is logged.
void preparePrivateData(const ServerOptions& options);

// Throws when a key file can be read or changed by anyone but its owner.
void requireOwnerOnlyKey(const std::string& path);

} // namespace fulvane::startup
