#pragma once

#include <stdexcept>
#include <string>

namespace fulvane::http {

// A failure the client is told about: an HTTP status and a Spanish message
// that is safe to show. Anything else that escapes a handler becomes a 500
// whose details stay in the server's log.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

inline ApiError badRequest(const std::string& message) {
    return {400, message};
}
inline ApiError unauthorized() {
    return {401, "Sesión no válida o expirada. Inicia sesión de nuevo."};
}
inline ApiError forbidden() {
    return {403, "No tienes permiso para esta operación."};
}
inline ApiError notFound(const std::string& message) {
    return {404, message};
}

} // namespace fulvane::http
