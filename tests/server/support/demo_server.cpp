/*
 * Keeps one demo server for the test process and one stored login answer per e-mail address. The
 * token and the user record both come out of that answer, so whichever is asked for first logs in
 * and later calls send nothing. The free functions below let a test build a token of its own with
 * the key taken from the server's folder.
 */
#include "demo_server.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <jwt.h>
#include <sodium.h>
#include <stdexcept>

namespace fulvane::test {

namespace {

std::unique_ptr<ServerProcess> startDemo() {
    return std::make_unique<ServerProcess>(
        makeTempFolder(), std::vector<std::string>{"--seed-demo", "--hash-cost", "minimum",
                                                   "--login-max-failures-per-address", "1000"});
}

} // namespace

DemoServer& DemoServer::instance() {
    static DemoServer server;
    return server;
}

// The ServerProcess constructor returns once the port is known, and process_ is declared before
// client_, so the port can be read here.
DemoServer::DemoServer() : process_(startDemo()), client_(process_->port(), process_->certFile()) {}

const nlohmann::json& DemoServer::user(const DemoLogin& login) {
    // Found by e-mail alone: a different password for a known address is not tried. A failed login
    // throws before anything is stored.
    auto found = logins_.find(login.email);
    if (found == logins_.end()) {
        const auto response = client_.post(
            "login.php",
            nlohmann::json{{"emaUsu", login.email}, {"passUsu", login.password}}.dump());
        if (response.status != 200) {
            throw std::runtime_error("demo login failed: " + response.body);
        }
        found = logins_.emplace(login.email, response.json()).first;
    }
    return found->second["usuario"];
}

const std::string& DemoServer::token(const DemoLogin& login) {
    // Called for its effect: it fills logins_, so at() finds the entry.
    user(login);
    return logins_.at(login.email)["token"].get_ref<const std::string&>();
}

std::string DemoServer::signingKey() const {
    return readKeyFile(process_->folder() + "/keys/jwt-signing.key");
}

std::string readKeyFile(const std::string& path) {
    std::ifstream file(path);
    std::string hex;
    file >> hex;
    std::string key(hex.size() / 2, '\0');
    std::size_t length = 0;
    // With no characters to ignore and no end pointer, a single non-hex character makes this fail.
    // 64 digits give 32 bytes.
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), hex.c_str(),
                       hex.size(), nullptr, &length, nullptr) != 0) {
        throw std::runtime_error("bad key file " + path);
    }
    key.resize(length);
    return key;
}

std::string signToken(const std::string& key, const std::string& subject, long expiresAt,
                      const char* issuer) {
    jwt_t* jwt = nullptr;
    jwt_new(&jwt);
    jwt_add_grant(jwt, "iss", issuer);
    jwt_add_grant(jwt, "sub", subject.c_str());
    jwt_add_grant_int(jwt, "exp", expiresAt);
    jwt_set_alg(jwt, JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(key.data()),
                int(key.size()));
    char* encoded = jwt_encode_str(jwt);
    std::string token(encoded);
    std::free(encoded);
    jwt_free(jwt);
    return token;
}

long secondsFromNow(long seconds) {
    // A negative argument gives a time in the past, for a token that has already expired.
    return long(std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count()) +
           seconds;
}

} // namespace fulvane::test
