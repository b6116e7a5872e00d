// The ceiling for the server benchmark: RESTinio with the server's own TLS
// setup and thread count, answering a fixed JSON body straight from the I/O
// thread, with no routing, token check or database.
#include "http/tls_context.h"
#include "startup/self_signed_certificate.h"

#include <iostream>
#include <restinio/all.hpp>
#include <restinio/tls.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

using Traits = restinio::tls_traits_t<restinio::asio_timer_manager_t, restinio::null_logger_t,
                                      restinio::default_request_handler_t>;

constexpr const char* kBody =
    R"({"ok":true,"roles":[{"codRol":1,"nomRol":"Gerente Deportivo"},{"codRol":2,"nomRol":"Jugador"},)"
    R"({"codRol":3,"nomRol":"Formador"},{"codRol":4,"nomRol":"Acudiente"},)"
    R"({"codRol":6,"nomRol":"Programador"},{"codRol":7,"nomRol":"Super Usuario"}]})";

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: fulvane-bench-ceiling PORT CERT KEY IO_THREADS\n";
        return 2;
    }
    const auto port = static_cast<std::uint16_t>(std::stoi(argv[1]));
    const std::string cert = argv[2];
    const std::string key = argv[3];
    const std::size_t threads = std::stoul(argv[4]);
    fulvane::startup::ensureLocalhostCertificate(cert, key);

    asio::io_context io;
    std::uint16_t bound = 0;
    restinio::http_server_t<Traits> server{
        restinio::external_io_context(io), [&](auto& settings) {
            settings.address("127.0.0.1")
                .port(port)
                .concurrent_accepts_count(threads)
                .tls_context(fulvane::http::makeServerTlsContext(cert, key))
                .request_handler([](restinio::request_handle_t request) {
                    request->create_response()
                        .append_header(restinio::http_field::content_type,
                                       "application/json; charset=utf-8")
                        .set_body(kBody)
                        .done();
                    return restinio::request_accepted();
                })
                .acceptor_post_bind_hook([&bound](asio::ip::tcp::acceptor& acceptor) {
                    bound = acceptor.local_endpoint().port();
                });
        }};
    server.open_sync();
    std::cout << "listening on https://127.0.0.1:" << bound << std::endl;

    asio::signal_set stop(io, SIGINT, SIGTERM);
    stop.async_wait([&](const asio::error_code&, int) {
        server.close_async([&io] { io.stop(); }, [&io](std::exception_ptr) { io.stop(); });
    });
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < threads; ++i) {
        pool.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (auto& thread : pool) {
        thread.join();
    }
    return 0;
}
