#include "http/https_server.h"

#include "http/api_error.h"
#include "http/dispatcher.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/server_log.h"
#include "http/tls_context.h"
#include "http/upload_route.h"
#include "http/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <restinio/all.hpp>
#include <restinio/tls.hpp>
#include <thread>
#include <vector>

namespace fulvane::http {

namespace {

using Traits = restinio::tls_traits_t<restinio::asio_timer_manager_t, restinio::null_logger_t,
                                      restinio::default_request_handler_t>;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kApiPrefix = "/fulvane_api/";

// Bodies up to this many times the limit are read and answered with a JSON
// 413; anything larger is cut off unread, as reading it would be the attack.
constexpr std::uint64_t kUnreadBodyFactor = 16;

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

std::string methodName(const restinio::request_handle_t& request) {
    return std::string(request->header().method().c_str());
}

void send(const restinio::request_handle_t& request, const Reply& reply, Clock::time_point started,
          std::string_view allow = {}) {
    auto response = request->create_response(restinio::http_status_line_t{
        restinio::http_status_code_t{static_cast<std::uint16_t>(reply.status)},
        reasonPhrase(reply.status)});
    response.append_header(restinio::http_field::content_type, "application/json; charset=utf-8");
    response.append_header(restinio::http_field::cache_control, "no-store");
    if (!allow.empty()) {
        response.append_header(restinio::http_field::allow, std::string(allow));
    }
    if (reply.retryAfterSeconds > 0) {
        response.append_header(restinio::http_field::retry_after,
                               std::to_string(reply.retryAfterSeconds));
    }
    response.set_body(reply.body.dump(-1, ' ', false, Json::error_handler_t::replace));
    response.done();
    logRequest(methodName(request), request->header().path(), reply.status,
               std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started),
               request->remote_endpoint().address().to_string());
}

std::optional<Method> methodOf(const restinio::request_handle_t& request) {
    const auto method = request->header().method();
    if (method == restinio::http_method_get()) {
        return Method::Get;
    }
    if (method == restinio::http_method_post()) {
        return Method::Post;
    }
    return std::nullopt;
}

class RequestRouter {
public:
    RequestRouter(const EndpointRegistry& endpoints, WorkerPool& workers,
                  const ServerServices& services, std::size_t maxBodyBytes, UploadFolder uploads)
        : endpoints_(endpoints), workers_(workers), services_(services),
          maxBodyBytes_(maxBodyBytes), uploads_(std::move(uploads)) {}

    restinio::request_handling_status_t operator()(restinio::request_handle_t request) const {
        const auto started = Clock::now();
        const std::string_view target = request->header().path();
        if (!target.starts_with(kApiPrefix)) {
            send(request, {404, errorBody(Envelope::Ok, "Recurso no encontrado.")}, started);
            return restinio::request_accepted();
        }
        const std::string_view path = target.substr(kApiPrefix.size());
        if (path.starts_with(kUploadsPrefix)) {
            return serveUpload(request, uploads_, path.substr(kUploadsPrefix.size()), started);
        }
        const auto method = methodOf(request);
        const auto lookup = endpoints_.find(path, method.value_or(Method::Get));
        if (!lookup.pathKnown) {
            send(request, {404, errorBody(Envelope::Ok, "Recurso no encontrado.")}, started);
            return restinio::request_accepted();
        }
        if (!method || lookup.endpoint == nullptr) {
            send(request, {405, errorBody(Envelope::Ok, "Método no permitido.")}, started,
                 lookup.allowed);
            return restinio::request_accepted();
        }
        const Endpoint& endpoint = *lookup.endpoint;
        const std::size_t bodyLimit =
            endpoint.options.maxBodyBytes != 0
                ? std::min(endpoint.options.maxBodyBytes, maxBodyBytes_ * kUnreadBodyFactor)
                : maxBodyBytes_;
        if (request->body().size() > bodyLimit) {
            send(request,
                 {413, errorBody(endpoint.options.envelope, "La solicitud es demasiado grande.")},
                 started);
            return restinio::request_accepted();
        }

        IncomingRequest incoming;
        try {
            const auto query =
                restinio::parse_query<restinio::parse_query_traits::javascript_compatible>(
                    request->header().query());
            for (const auto& [key, value] : query) {
                incoming.query.emplace(std::string(key), std::string(value));
            }
        } catch (const std::exception&) {
            send(request,
                 {400, errorBody(endpoint.options.envelope, "La consulta de la URL no es válida.")},
                 started);
            return restinio::request_accepted();
        }
        incoming.body = request->body();
        incoming.authorization =
            request->header().get_field_or(restinio::http_field::authorization, "");
        incoming.contentType =
            request->header().get_field_or(restinio::http_field::content_type, "");
        incoming.clientAddress = request->remote_endpoint().address().to_string();

        workers_.post([request, started, &endpoint, services = &services_,
                       incoming = std::move(incoming)](store::Store& store) mutable {
            const Reply reply = dispatch(endpoint, std::move(incoming), store, *services);
            send(request, reply, started);
        });
        return restinio::request_accepted();
    }

private:
    const EndpointRegistry& endpoints_;
    WorkerPool& workers_;
    const ServerServices& services_;
    std::size_t maxBodyBytes_;
    UploadFolder uploads_;
};

} // namespace

void runHttpsServer(const HttpsServerConfig& config, const EndpointRegistry& endpoints,
                    WorkerPool& workers, const ServerServices& services,
                    const std::function<void(std::uint16_t)>& onListening) {
    asio::io_context io;
    std::uint16_t boundPort = 0;
    restinio::http_server_t<Traits> server{
        restinio::external_io_context(io), [&](auto& settings) {
            settings.address(config.host)
                .port(config.port)
                .concurrent_accepts_count(config.ioThreads)
                .request_handler(RequestRouter(endpoints, workers, services, config.maxBodyBytes,
                                               UploadFolder(config.uploadsDir)))
                .tls_context(makeServerTlsContext(config.certFile, config.keyFile))
                .incoming_http_msg_limits(
                    restinio::incoming_http_msg_limits_t{}
                        .max_url_size(8 * 1024)
                        .max_field_name_size(1024)
                        .max_field_value_size(16 * 1024)
                        .max_field_count(100)
                        .max_body_size(config.maxBodyBytes * kUnreadBodyFactor))
                .handle_request_timeout(std::chrono::seconds(30))
                .read_next_http_message_timelimit(std::chrono::seconds(60))
                .acceptor_post_bind_hook([&boundPort](asio::ip::tcp::acceptor& acceptor) {
                    boundPort = acceptor.local_endpoint().port();
                });
        }};

    server.open_sync();
    onListening(boundPort);

    asio::signal_set stopSignals(io, SIGINT, SIGTERM);
    stopSignals.async_wait([&](const asio::error_code& error, int) {
        if (!error) {
            server.close_async([&io] { io.stop(); }, [&io](std::exception_ptr) { io.stop(); });
        }
    });

    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < config.ioThreads; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (auto& thread : threads) {
        thread.join();
    }
}

} // namespace fulvane::http
