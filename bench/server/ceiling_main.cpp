// The ceiling for the server benchmark: RESTinio with the server's own TLS
// setup, socket options and thread count, answering a fixed JSON body straight from the I/O
// thread, with no routing, token check or database. Given a file, it answers
// that file's bytes instead, so an endpoint's answer can be compared with the
// same bytes sent at no cost.
#include "http/tls_context.h"
#include "startup/self_signed_certificate.h"

#include <fstream>
#include <iostream>
#include <iterator>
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
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: fulvane-bench-ceiling PORT CERT KEY IO_THREADS [BODY_FILE]\n";
        return 2;
    }
    const auto port = static_cast<std::uint16_t>(std::stoi(argv[1]));
    const std::string cert = argv[2];
    const std::string key = argv[3];
    const std::size_t threads = std::stoul(argv[4]);
    std::string body = kBody;
    if (argc == 6) {
        std::ifstream file(argv[5], std::ios::binary);
        body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    fulvane::startup::ensureLocalhostCertificate(cert, key);

    asio::io_context io;
    std::uint16_t bound = 0;
    restinio::http_server_t<Traits> server{
        restinio::external_io_context(io), [&](auto& settings) {
            settings.address("127.0.0.1")
                .port(port)
                .concurrent_accepts_count(threads)
                .tls_context(fulvane::http::makeServerTlsContext(cert, key))
                .socket_options_setter([](restinio::socket_options_t& socket) {
                    socket.set_option(asio::ip::tcp::no_delay(true));
                })
                .request_handler([&body](restinio::request_handle_t request) {
                    request->create_response()
                        .append_header(restinio::http_field::content_type,
                                       "application/json; charset=utf-8")
                        .set_body(body)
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
