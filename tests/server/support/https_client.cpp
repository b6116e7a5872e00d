/*
 * Sends HTTP/1.1 requests over TLS to the local server and splits the raw answers into status,
 * headers and body. HttpsClient opens a new connection for each request and reads until the stream
 * ends, while HttpsConnection keeps one open and must find the end of an answer from its
 * Content-Length. Both build the request with requestText(), verify the certificate through
 * clientContext() and connect(), and share parse().
 */
#include "https_client.h"

#include <algorithm>
#include <asio.hpp>
#include <asio/ssl.hpp>
#include <sstream>

namespace fulvane::test {

namespace {

// Expects the complete header block and takes whatever follows the blank line as the body. Callers
// cut the text to one answer first, as no length is checked here.
HttpResponse parse(const std::string& raw) {
    HttpResponse response;
    const auto headerEnd = raw.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        throw std::runtime_error("no complete HTTP answer: " + raw.substr(0, 200));
    }
    std::istringstream head(raw.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    // For "HTTP/1.1 200 OK" the three characters after the first space are "200".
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
        // Names are stored in lower case, so lookups must use it too. A header that is repeated
        // keeps its last value.
        response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    response.body = raw.substr(headerEnd + 4);
    return response;
}

using TlsStream = asio::ssl::stream<asio::ip::tcp::socket>;

std::string requestText(const HttpRequest& request, std::uint16_t port, bool keepAlive) {
    std::ostringstream text;
    text << request.method << ' ' << request.target << " HTTP/1.1\r\n"
         << "Host: localhost:" << port << "\r\n"
         << "Connection: " << (keepAlive ? "keep-alive" : "close") << "\r\n"
         << "Accept: application/json\r\n";
    if (!request.bearer.empty()) {
        text << "Authorization: Bearer " << request.bearer << "\r\n";
    }
    for (const auto& [name, value] : request.headers) {
        text << name << ": " << value << "\r\n";
    }
    // A POST with an empty body still announces a length of 0, so the server knows that nothing
    // follows.
    if (request.method != "GET" || !request.body.empty()) {
        text << "Content-Type: " << request.contentType << "\r\n"
             << "Content-Length: " << request.body.size() << "\r\n";
    }
    text << "\r\n" << request.body;
    return text.str();
}

// An empty source address lets the system choose it.
void connect(TlsStream& stream, std::uint16_t port, const std::string& sourceAddress = {}) {
    SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
    stream.set_verify_callback(asio::ssl::host_name_verification("localhost"));
    auto& socket = stream.lowest_layer();
    if (!sourceAddress.empty()) {
        // A socket must be open before it can be bound; port 0 leaves the source port to the
        // system.
        socket.open(asio::ip::tcp::v4());
        socket.bind({asio::ip::make_address(sourceAddress), 0});
    }
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    stream.handshake(asio::ssl::stream_base::client);
}

asio::ssl::context clientContext(const std::string& trustedCertFile) {
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(trustedCertFile);
    tls.set_verify_mode(asio::ssl::verify_peer);
    return tls;
}

} // namespace

HttpResponse HttpsClient::send(const HttpRequest& request) const {
    asio::io_context io;
    asio::ssl::context tls = clientContext(trustedCert_);
    TlsStream stream(io, tls);
    connect(stream, port_, sourceAddress_);
    // The request says "Connection: close", so the end of the stream marks the end of the answer.
    asio::write(stream, asio::buffer(requestText(request, port_, false)));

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

struct HttpsConnection::State {
    State(std::uint16_t port, const std::string& trustedCertFile)
        : port(port), tls(clientContext(trustedCertFile)), stream(io, tls) {}

    // The order of these members matters: the stream is built from io and tls, and is destroyed
    // before them.
    std::uint16_t port;
    asio::io_context io;
    asio::ssl::context tls;
    TlsStream stream;
    std::string unread; // bytes received past the previous answer
};

HttpsConnection::HttpsConnection(std::uint16_t port, const std::string& trustedCertFile)
    : state_(std::make_unique<State>(port, trustedCertFile)) {
    connect(state_->stream, port);
}

// Defined here because unique_ptr needs the complete State to delete it.
HttpsConnection::~HttpsConnection() = default;

HttpResponse HttpsConnection::send(const HttpRequest& request) {
    asio::write(state_->stream, asio::buffer(requestText(request, state_->port, true)));
    std::string& raw = state_->unread;
    char buffer[16 * 1024];
    // This read_some() has no error argument, so it throws when the server closes the connection
    // before the answer is complete.
    auto readMore = [&] {
        const std::size_t n = state_->stream.read_some(asio::buffer(buffer));
        raw.append(buffer, n);
    };
    std::size_t headerEnd;
    while ((headerEnd = raw.find("\r\n\r\n")) == std::string::npos) {
        readMore();
    }
    // This first parse only serves to learn the body size; without a Content-Length the body
    // counts as empty.
    HttpResponse head = parse(raw.substr(0, headerEnd + 4));
    const auto length = head.headers.find("content-length");
    const std::size_t bodySize = length == head.headers.end() ? 0 : std::stoul(length->second);
    while (raw.size() < headerEnd + 4 + bodySize) {
        readMore();
    }
    HttpResponse response = parse(raw.substr(0, headerEnd + 4 + bodySize));
    // Bytes past this answer stay for the next call. With headerEnd 100 and a length of 20, the
    // answer takes the first 124 bytes.
    raw.erase(0, headerEnd + 4 + bodySize);
    return response;
}

HttpResponse HttpsClient::get(const std::string& endpoint, const std::string& bearer) const {
    return send({"GET", "/fulvane_api/" + endpoint, "", bearer});
}

HttpResponse HttpsClient::post(const std::string& endpoint, const std::string& body,
                               const std::string& bearer) const {
    return send({"POST", "/fulvane_api/" + endpoint, body, bearer});
}

} // namespace fulvane::test
