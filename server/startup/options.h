#pragma once

#include "domain/login_throttle.h"
#include "domain/password_hasher.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::startup {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8443;
    std::string dbFile = "var/fulvane.db";
    std::string tlsCert;        // default: <db folder>/tls/server.crt
    std::string tlsKey;         // default: <db folder>/tls/server.key
    std::string uploadsDir;     // default: <db folder>/uploads
    std::string signingKeyFile; // default: <db folder>/keys/jwt-signing.key
    std::string sealingKeyFile; // default: <db folder>/keys/sealing.key
    // Where the gateway's checkout sends the family after paying.
    std::string paymentRedirectUrl; // default: https://<host>:<port>/
    bool seedDemo = false;
    bool printDemoLogins = false;
    bool help = false;
    bool version = false;
    // Set: copy the database to this file (or put this copy back) and exit.
    std::string backupFile;
    std::string restoreFile;
    bool logRequests = true;
    std::chrono::seconds tokenLifetime{24 * 60 * 60};
    // Thread counts: parseOptions fills them from the usable cores
    // (thread_defaults.h) unless the command line sets them.
    std::size_t ioThreads = 2;
    std::size_t workerThreads = 4;
    std::size_t maxBodyBytes = 1024 * 1024;
    std::chrono::milliseconds dbBusyTimeout{5000};
    std::size_t maxConnections = 25000;
    std::size_t maxQueuedRequests = 512;
    std::size_t loginWorkerThreads = 1;
    std::chrono::seconds readTimeout{30};
    // How often due reminders are looked for, and (tests only) how far the
    // reminder clock runs ahead of the real one.
    std::chrono::milliseconds reminderTick{5000};
    std::chrono::seconds reminderClockAhead{0};
    domain::PasswordHasher::Cost hashCost = domain::PasswordHasher::Cost::Interactive;
    domain::LoginThrottlePolicy loginThrottle;
};

// Fills the defaults that depend on the database's folder. Throws
// std::invalid_argument with a readable message on a bad command line.
ServerOptions parseOptions(int argc, char** argv);
std::string optionsHelp();

// 127.0.0.0/8, ::1 (bracketed or not) and "localhost".
bool isLoopbackHost(std::string_view host);

} // namespace fulvane::startup
