#pragma once

#include <memory>
#include <restinio/all.hpp>
#include <restinio/tls.hpp>
#include <utility>

namespace fulvane::http {

// RESTinio reads a request's body whole and, once it is past the read limit,
// ends the connection at once with no answer: the client, still sending,
// sees a reset and never learns why. The network logger notes that moment
// (RESTinio reports it as a parser error just before it closes the
// connection, on the same thread), and the socket it closes next answers a
// JSON 413 instead, then closes only after the client had time to read it:
// it stops sending, reads and drops what still arrives, and closes when the
// client does or a few seconds have passed.
void noteBodyPastTheReadLimit();

// The TLS socket of every connection: RESTinio's own, with a close that
// answers a body past the read limit as above.
class LingeringTlsSocket : public restinio::impl::tls_socket_t {
public:
    LingeringTlsSocket(asio::io_context& io, context_handle_t context)
        : tls_socket_t(io, context), io_(&io), context_(std::move(context)) {}
    LingeringTlsSocket(LingeringTlsSocket&&) = default;
    LingeringTlsSocket& operator=(LingeringTlsSocket&&) = default;

    // RESTinio shuts a connection down both ways before it closes it.
    template <typename... Args> void shutdown(Args&&... args) {
        refusing_ = refusing_ || takeBodyPastTheReadLimit();
        if (!refusing_) {
            tls_socket_t::shutdown(std::forward<Args>(args)...);
        }
    }
    template <typename... Args> void close(Args&&... args) {
        if (refusing_ || takeBodyPastTheReadLimit()) {
            refusing_ = false;
            answerTooLargeAndLinger();
            return;
        }
        tls_socket_t::close(std::forward<Args>(args)...);
    }

private:
    static bool takeBodyPastTheReadLimit();
    // Hands the connection to an answer of its own; this socket is left
    // unconnected for RESTinio to drop.
    void answerTooLargeAndLinger();

    asio::io_context* io_;
    context_handle_t context_;
    bool refusing_ = false;
};

} // namespace fulvane::http

namespace restinio {

// The settings and the pool of accepting sockets RESTinio keeps for its own
// TLS socket, for ours.
template <typename Settings>
class socket_type_dependent_settings_t<Settings, fulvane::http::LingeringTlsSocket>
    : public socket_type_dependent_settings_t<Settings, impl::tls_socket_t> {
protected:
    ~socket_type_dependent_settings_t() = default;

public:
    socket_type_dependent_settings_t() = default;
    socket_type_dependent_settings_t(socket_type_dependent_settings_t&&) = default;
};

namespace impl {

template <> class socket_supplier_t<fulvane::http::LingeringTlsSocket> {
protected:
    template <typename Settings>
    socket_supplier_t(Settings& settings, asio_ns::io_context& io_context)
        : m_tls_context{settings.giveaway_tls_context()}, m_io_context{io_context} {
        m_sockets.reserve(settings.concurrent_accepts_count());
        while (m_sockets.size() < settings.concurrent_accepts_count()) {
            m_sockets.emplace_back(m_io_context, m_tls_context);
        }
    }
    virtual ~socket_supplier_t() = default;

    fulvane::http::LingeringTlsSocket& socket(std::size_t idx) { return m_sockets.at(idx); }
    auto move_socket(std::size_t idx) {
        fulvane::http::LingeringTlsSocket res{m_io_context, m_tls_context};
        std::swap(res, m_sockets.at(idx));
        return res;
    }
    auto concurrent_accept_sockets_count() const { return m_sockets.size(); }

private:
    std::shared_ptr<asio_ns::ssl::context> m_tls_context;
    asio_ns::io_context& m_io_context;
    std::vector<fulvane::http::LingeringTlsSocket> m_sockets;
};

} // namespace impl

} // namespace restinio
