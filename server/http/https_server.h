#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace fulvane::http {

class EndpointRegistry;
class WorkerPool;
struct ServerServices;

struct HttpsServerConfig {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8443;
    std::string certFile;
    std::string keyFile;
    std::size_t ioThreads = 2;
    std::size_t maxBodyBytes = 1024 * 1024;
    std::string uploadsDir; // served read-only under /fulvane_api/uploads/
    // Connections beyond this wait in the kernel's backlog until one closes.
    std::size_t maxConnections = 25000;
    // An idle keep-alive connection, or a request that takes longer to
    // arrive, is closed after this.
    std::chrono::seconds readTimeout{30};
};

// Where requests run: database work, and password hashing kept apart.
struct WorkerPools {
    WorkerPool& database;
    WorkerPool& passwords;
};

// Serves the API under /fulvane_api/ over HTTPS until SIGINT or SIGTERM, then
// stops accepting, lets every queued request finish and answer, and returns.
// `onListening` gets the bound port once connections are accepted.
void runHttpsServer(const HttpsServerConfig& config, const EndpointRegistry& endpoints,
                    WorkerPools workers, const ServerServices& services,
                    const std::function<void(std::uint16_t)>& onListening);

} // namespace fulvane::http
