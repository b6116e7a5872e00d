#include "https_client.h"

#include <algorithm>
#include <asio.hpp>
#include <asio/ssl.hpp>
#include <sstream>

namespace fulvane::test {

namespace {

HttpResponse parse(const std::string& raw) {
    HttpResponse response;
    const auto headerEnd = raw.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        throw std::runtime_error("no complete HTTP answer: " + raw.substr(0, 200));
    }
    std::istringstream head(raw.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    response.status = std::stoi(line.substr(line.find(' ') + 1, 3));
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    response.body = raw.substr(headerEnd + 4);
    return response;
}

} // namespace

HttpResponse HttpsClient::send(const HttpRequest& request) const {
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(trustedCert_);
    tls.set_verify_mode(asio::ssl::verify_peer);
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
    stream.set_verify_callback(asio::ssl::host_name_verification("localhost"));
    auto& socket = stream.lowest_layer();
    if (!sourceAddress_.empty()) {
        socket.open(asio::ip::tcp::v4());
        socket.bind({asio::ip::make_address(sourceAddress_), 0});
    }
    socket.connect({asio::ip::make_address("127.0.0.1"), port_});
    stream.handshake(asio::ssl::stream_base::client);

    std::ostringstream text;
    text << request.method << ' ' << request.target << " HTTP/1.1\r\n"
         << "Host: localhost:" << port_ << "\r\n"
         << "Connection: close\r\n"
         << "Accept: application/json\r\n";
    if (!request.bearer.empty()) {
        text << "Authorization: Bearer " << request.bearer << "\r\n";
    }
    if (request.method != "GET" || !request.body.empty()) {
        text << "Content-Type: " << request.contentType << "\r\n"
             << "Content-Length: " << request.body.size() << "\r\n";
    }
    text << "\r\n" << request.body;
    asio::write(stream, asio::buffer(text.str()));

    std::string raw;
    asio::error_code error;
    char buffer[16 * 1024];
    for (;;) {
        const std::size_t n = stream.read_some(asio::buffer(buffer), error);
        raw.append(buffer, n);
        if (error) {
            break; // eof or the peer's close without close_notify
        }
    }
    return parse(raw);
}

HttpResponse HttpsClient::get(const std::string& endpoint, const std::string& bearer) const {
    return send({"GET", "/fulvane_api/" + endpoint, "", bearer});
}

HttpResponse HttpsClient::post(const std::string& endpoint, const std::string& body,
                               const std::string& bearer) const {
    return send({"POST", "/fulvane_api/" + endpoint, body, bearer});
}

} // namespace fulvane::test
