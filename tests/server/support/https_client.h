#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace fulvane::test {

struct HttpResponse {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    nlohmann::json json() const { return nlohmann::json::parse(body); }
    bool isJson() const { return nlohmann::json::accept(body); }
};

struct HttpRequest {
    std::string method = "GET";
    std::string target; // e.g. "/fulvane_api/login.php"
    std::string body;
    std::string bearer; // empty: no Authorization header
    std::string contentType = "application/json; charset=utf-8";
    // More headers, e.g. {"Range", "bytes=0-9"} or {"Cookie", "a=b"}.
    std::vector<std::pair<std::string, std::string>> headers = {};
};

// A small HTTPS client: one request per connection, certificate verified
// against the server's own certificate and the name "localhost". It speaks
// from `sourceAddress` when given: any 127.x.y.z is this machine too, so a
// test can play several clients.
class HttpsClient {
public:
    HttpsClient(std::uint16_t port, std::string trustedCertFile, std::string sourceAddress = {})
        : port_(port), trustedCert_(std::move(trustedCertFile)),
          sourceAddress_(std::move(sourceAddress)) {}

    HttpResponse send(const HttpRequest& request) const;
    HttpResponse get(const std::string& endpoint, const std::string& bearer = {}) const;
    HttpResponse post(const std::string& endpoint, const std::string& body,
                      const std::string& bearer = {}) const;

private:
    std::uint16_t port_;
    std::string trustedCert_;
    std::string sourceAddress_;
};

// One kept-alive HTTPS connection for several requests in a row, as the app's
// network stack uses them. Answers are read by their Content-Length.
class HttpsConnection {
public:
    HttpsConnection(std::uint16_t port, const std::string& trustedCertFile);
    ~HttpsConnection();
    HttpsConnection(const HttpsConnection&) = delete;
    HttpsConnection& operator=(const HttpsConnection&) = delete;

    HttpResponse send(const HttpRequest& request);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace fulvane::test
