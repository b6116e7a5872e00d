/*
 * Builds the server's TLS context, which refuses protocols older than TLS 1.2, and loads the
 * certificate chain and the PEM private key; a file that cannot be loaded throws, so no context is
 * returned.
 */
#include "http/tls_context.h"

#include <asio/ssl.hpp>

namespace fulvane::http {

asio::ssl::context makeServerTlsContext(const std::string& certFile, const std::string& keyFile) {
    asio::ssl::context context{asio::ssl::context::tls_server};
    context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                        asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
    context.use_certificate_chain_file(certFile);
    context.use_private_key_file(keyFile, asio::ssl::context::pem);
    return context;
}

} // namespace fulvane::http
