#pragma once

#include "https_client.h"
#include "server_process.h"

#include <map>
#include <memory>
#include <string>

namespace fulvane::test {

// Demo accounts used by the tests (the same as --print-demo-logins prints).
struct DemoLogin {
    const char* email;
    const char* password;
};
inline constexpr DemoLogin kAdmin{"admin@demo.fulvane.test", "Demo-Admin-2025"};
inline constexpr DemoLogin kManager{"gerente@demo.fulvane.test", "Demo-Gerente-2025"};
inline constexpr DemoLogin kCoach{"formador1@demo.fulvane.test", "Demo-Formador-2025"};
inline constexpr DemoLogin kGuardian{"acudiente01@demo.fulvane.test", "Demo-Acudiente-2025"};
inline constexpr DemoLogin kPlayer{"jugador01@demo.fulvane.test", "Demo-Jugador-2025"};
inline constexpr DemoLogin kScheduler{"programador@demo.fulvane.test", "Demo-Programador-2025"};
// Leads the two older categories, none of kGuardian's first child's.
inline constexpr DemoLogin kOtherCoach{"formador2@demo.fulvane.test", "Demo-Formador-2025"};
// Of another family than kGuardian's, and another player than kPlayer.
inline constexpr DemoLogin kOtherGuardian{"acudiente02@demo.fulvane.test", "Demo-Acudiente-2025"};
inline constexpr DemoLogin kOtherPlayer{"jugador02@demo.fulvane.test", "Demo-Jugador-2025"};

// One server with the demo club per test process, started on first use with
// cheap password hashes so that logins stay quick.
class DemoServer {
public:
    static DemoServer& instance();

    const HttpsClient& client() const { return client_; }
    const ServerProcess& process() const { return *process_; }
    // Logs in (once per account) and returns the token and the user record.
    const std::string& token(const DemoLogin& login);
    const nlohmann::json& user(const DemoLogin& login);
    std::string signingKey() const;

private:
    DemoServer();

    std::unique_ptr<ServerProcess> process_;
    HttpsClient client_;
    std::map<std::string, nlohmann::json> logins_;
};

// A client of `server`, speaking from `from` (a 127.x.y.z address) when given.
inline HttpsClient clientOf(const ServerProcess& server, const std::string& from = {}) {
    return HttpsClient(server.port(), server.certFile(), from);
}

// Hex text of a key file, as the server writes them, to raw bytes.
std::string readKeyFile(const std::string& path);
// A token signed like the server's, with a chosen key, subject and expiry.
std::string signToken(const std::string& key, const std::string& subject, long expiresAt,
                      const char* issuer = "fulvane");
long secondsFromNow(long seconds);

} // namespace fulvane::test
