#pragma once

// Multipart team registration forms as the app sends them, and direct
// database edits that no endpoint offers (a user in a new team).
#include "support/demo_server.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fulvane::test {

struct FormField {
    std::string name;
    std::string value;
    std::optional<std::string> filename; // set for a file part
};

inline constexpr const char* kFormBoundary = "----fulvaneTestBoundary7MA4YWxk";

inline std::string multipartBody(const std::vector<FormField>& fields) {
    std::string body;
    for (const auto& field : fields) {
        body += std::string("--") + kFormBoundary + "\r\nContent-Disposition: form-data; name=\"" +
                field.name + "\"";
        if (field.filename) {
            body += "; filename=\"" + *field.filename + "\"\r\nContent-Type: image/png";
        }
        body += "\r\n\r\n" + field.value + "\r\n";
    }
    return body + "--" + kFormBoundary + "--\r\n";
}

inline HttpResponse postMultipart(const HttpsClient& client, const std::string& endpoint,
                                  const std::string& body, const std::string& bearer) {
    HttpRequest request{"POST", "/fulvane_api/" + endpoint, body, bearer};
    request.contentType = std::string("multipart/form-data; boundary=") + kFormBoundary;
    return client.send(request);
}

// The five text fields of a valid team; `unique` makes name and NIT new.
inline std::vector<FormField> teamFields(int unique) {
    return {{"nomEqu", "Club Prueba " + std::to_string(unique)},
            {"nitEqu", std::to_string(800000000 + unique)},
            {"repEqu", "Rosa Representante"},
            {"lugEqu", "Bogotá"},
            {"anoCreEqu", "2015-03-20"}};
}

// Runs one SQL statement with text parameters on the server's database.
inline void runSql(const ServerProcess& server, const std::string& sql,
                   const std::vector<std::string>& parameters = {}) {
    auto db = server.openDatabase();
    auto query = db->prepare(sql);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        query.bind(static_cast<int>(i + 1), parameters[i]);
    }
    query.run();
}

// A user of `role` in team `codEqu` who logs in with `email` and the demo
// manager's password (the hash is copied from that account).
inline void addUserToTeam(const ServerProcess& server, long long codEqu, int role,
                          const std::string& email, long long document) {
    runSql(server,
           "INSERT INTO users (doc_usu, nom_usu, ema_usu, pass_hash, cod_rol, cod_equ) "
           "SELECT CAST(? AS BIGINT), 'Usuario Prueba', ?, pass_hash, CAST(? AS BIGINT), "
           "CAST(? AS BIGINT) FROM users WHERE ema_usu = ?",
           {std::to_string(document), email, std::to_string(role), std::to_string(codEqu),
            kManager.email});
}

} // namespace fulvane::test
