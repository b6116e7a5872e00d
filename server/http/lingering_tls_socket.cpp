/*
 * Answers a refused connection with a ready-made 413 and closes it gently. A per-thread flag
 * carries the refusal from the note to the socket's shutdown or close, which then moves the live
 * connection into a separate object. That object writes the answer, ends its sending side and
 * discards input until a read fails or the time limit passes.
 */
#include "http/lingering_tls_socket.h"

#include "http/envelope.h"
#include "http/reply.h"

#include <array>
#include <chrono>
#include <string>

namespace fulvane::http {

namespace {

// How long a refused client may go on sending before the connection closes.
constexpr auto kLingerLimit = std::chrono::seconds(5);

thread_local bool bodyPastTheReadLimit = false;

// Built once and kept for the life of the program, so the asynchronous write can point at it
// without a copy.
const std::string& tooLargeAnswer() {
    static const std::string answer = [] {
        const std::string body =
            serialized(errorBody(Envelope::Ok, "La solicitud es demasiado grande."));
        return "HTTP/1.1 413 Payload Too Large\r\n"
               "Content-Type: application/json; charset=utf-8\r\n"
               "Cache-Control: no-store\r\n"
               "Strict-Transport-Security: max-age=31536000\r\n"
               "X-Content-Type-Options: nosniff\r\n"
               "Connection: close\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }();
    return answer;
}

// The refused connection from the answer to its close; every step runs on
// its own strand, so the time limit and the reads never meet.
class LingeringClose : public std::enable_shared_from_this<LingeringClose> {
public:
    LingeringClose(restinio::impl::tls_socket_t socket, asio::io_context& io)
        : socket_(std::move(socket)), strand_(asio::make_strand(io)), timer_(strand_) {}

    void start() {
        // Set once for the whole exchange: it covers the write too, and later reads do not extend
        // it.
        timer_.expires_after(kLingerLimit);
        timer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
            if (!error) {
                self->finish();
            }
        });
        asio::async_write(
            socket_.asio_ssl_stream(), asio::buffer(tooLargeAnswer()),
            asio::bind_executor(
                strand_, [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                    if (error) {
                        self->finish();
                        return;
                    }
                    // Ending only the sending side lets the client see the answer is complete. A
                    // full close with unread input could reset the connection and lose the answer.
                    asio::error_code ignored;
                    self->socket_.lowest_layer().shutdown(asio::ip::tcp::socket::shutdown_send,
                                                          ignored);
                    self->drain();
                }));
    }

private:
    // What the client still sends is read raw and dropped: it is the body
    // that was refused.
    void drain() {
        // Reading from the TCP layer below TLS skips decryption.
        socket_.asio_ssl_stream().next_layer().async_read_some(
            asio::buffer(buffer_),
            asio::bind_executor(
                strand_, [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                    if (error) {
                        self->finish();
                        return;
                    }
                    self->drain();
                }));
    }

    // Closing the socket aborts a pending read or write, whose handler calls this again; the flag
    // makes that second call harmless.
    void finish() {
        if (finished_) {
            return;
        }
        finished_ = true;
        timer_.cancel();
        asio::error_code ignored;
        socket_.lowest_layer().close(ignored);
    }

    restinio::impl::tls_socket_t socket_;
    asio::strand<asio::io_context::executor_type> strand_;
    asio::steady_timer timer_;
    std::array<char, 16 * 1024> buffer_{};
    bool finished_ = false;
};

} // namespace

void noteBodyPastTheReadLimit() {
    bodyPastTheReadLimit = true;
}

bool LingeringTlsSocket::takeBodyPastTheReadLimit() {
    // Reading clears the flag, so one note refuses one connection and not the next on this thread.
    return std::exchange(bodyPastTheReadLimit, false);
}

void LingeringTlsSocket::answerTooLargeAndLinger() {
    restinio::impl::tls_socket_t connection(*io_, context_);
    // Only the base socket is swapped, so io_ stays usable for the line below.
    static_cast<restinio::impl::tls_socket_t&>(*this).swap(connection);
    std::make_shared<LingeringClose>(std::move(connection), *io_)->start();
}

} // namespace fulvane::http
