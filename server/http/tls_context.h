#pragma once

#include <asio/ssl.hpp>
#include <string>

namespace fulvane::http {

// TLS 1.2 and newer only, with the given certificate chain and key.
asio::ssl::context makeServerTlsContext(const std::string& certFile, const std::string& keyFile);

} // namespace fulvane::http
