#pragma once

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
};

// Serves the API under /fulvane_api/ over HTTPS until SIGINT or SIGTERM.
// `onListening` gets the bound port once connections are accepted.
void runHttpsServer(const HttpsServerConfig& config, const EndpointRegistry& endpoints,
                    WorkerPool& workers, const ServerServices& services,
                    const std::function<void(std::uint16_t)>& onListening);

} // namespace fulvane::http
