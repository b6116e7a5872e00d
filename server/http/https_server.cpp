#include "http/https_server.h"

#include "http/api_error.h"
#include "http/cached_body.h"
#include "http/dispatcher.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/lingering_tls_socket.h"
#include "http/network_logger.h"
#include "http/request_context.h"
#include "http/security_headers.h"
#include "http/server_log.h"
#include "http/tls_context.h"
#include "http/upload_route.h"
#include "http/worker_pool.h"
#include "store/notice_signal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <restinio/all.hpp>
#include <restinio/tls.hpp>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace fulvane::http {

namespace {

// RESTinio's TLS traits, with the socket that answers a body past the read
// limit before it closes.
struct Traits
    : restinio::traits_t<restinio::asio_timer_manager_t, NetworkLogger,
                         restinio::default_request_handler_t,
                         asio::strand<restinio::default_asio_executor>, LingeringTlsSocket> {
    static constexpr bool use_connection_count_limiter = true;
};
using Clock = std::chrono::steady_clock;

// How long a stop waits for answers already handed to the network threads
// to be written, so that a client that stopped reading cannot hold it.
constexpr auto kStopWriteGrace = std::chrono::seconds(10);
// What a client is told to wait before trying again when every worker is busy.
constexpr int kQueueFullRetryAfterSeconds = 1;
constexpr std::string_view kApiPrefix = "/fulvane_api/";
constexpr std::string_view kCalendarFeedPrefix = "calendario/";
constexpr std::string_view kCalendarFeedSuffix = ".ics";
constexpr std::string_view kCalendarFeedEndpoint = "calendario.ics";

// The secret of a "calendario/<secret>.ics" path; empty for any other.
std::string_view calendarFeedSecret(std::string_view path) {
    if (!path.starts_with(kCalendarFeedPrefix) || !path.ends_with(kCalendarFeedSuffix) ||
        path.size() <= kCalendarFeedPrefix.size() + kCalendarFeedSuffix.size()) {
        return {};
    }
    path.remove_prefix(kCalendarFeedPrefix.size());
    path.remove_suffix(kCalendarFeedSuffix.size());
    return path;
}
// The path as the log shows it: a feed's secret is masked, as the database
// keeps only its hash.
std::string loggedPath(std::string_view target) {
    if (target.starts_with(kApiPrefix) &&
        !calendarFeedSecret(target.substr(kApiPrefix.size())).empty()) {
        return std::string(kApiPrefix) + std::string(kCalendarFeedPrefix) + "***" +
               std::string(kCalendarFeedSuffix);
    }
    return std::string(target);
}

// Pages served outside the API, by the registry entry of the same name.
constexpr std::array<std::string_view, 2> kPublicPages{"/registro.html", "/pago.html"};

// Bodies up to this many times the limit are read and answered with a JSON
// 413; anything larger is not kept: the connection answers 413 and drops
// what still arrives (LingeringTlsSocket).
constexpr std::uint64_t kUnreadBodyFactor = 16;

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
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

// Answers handed to the network threads and not yet written, so that a stop
// can wait for them before it ends the network loop.
class PendingAnswers {
public:
    void add() {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    void remove() {
        {
            std::lock_guard lock(mutex_);
            --count_;
        }
        written_.notify_all();
    }
    void waitUntilWritten(std::chrono::steady_clock::duration grace) {
        std::unique_lock lock(mutex_);
        written_.wait_for(lock, grace, [this] { return count_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable written_;
    std::size_t count_ = 0;
};

struct SendOptions {
    std::string_view allow = {};       // the "Allow" header of a 405
    PendingAnswers* pending = nullptr; // told when the answer is written
};

void send(const restinio::request_handle_t& request, const Reply& reply, Clock::time_point started,
          SendOptions options = {}) {
    auto response = request->create_response(restinio::http_status_line_t{
        restinio::http_status_code_t{static_cast<std::uint16_t>(reply.status)},
        reasonPhrase(reply.status)});
    const bool json = reply.contentType.empty();
    response.append_header(restinio::http_field::content_type,
                           json ? std::string("application/json; charset=utf-8")
                                : reply.contentType);
    // A reply that sets its own caching (the calendar feed) keeps it.
    const bool ownCaching = std::ranges::any_of(
        reply.headers, [](const auto& header) { return header.first == "Cache-Control"; });
    if (!ownCaching) {
        response.append_header(restinio::http_field::cache_control, "no-store");
    }
    if (!reply.fileName.empty()) {
        // File names are made by the server from codes and digits only.
        response.append_header(restinio::http_field::content_disposition,
                               "attachment; filename=\"" + reply.fileName + "\"");
    }
    addSecurityHeaders(response);
    // A cached answer goes compressed to a client that accepts gzip; its
    // ETag, if any, becomes weak, as the bytes differ from the plain ones.
    const bool gzipped =
        reply.cachedBody && !reply.cachedBody->gzip.empty() &&
        acceptsGzip(request->header().get_field_or(restinio::http_field::accept_encoding, ""));
    for (const auto& [name, value] : reply.headers) {
        if (gzipped && name == "ETag" && !value.starts_with("W/")) {
            response.append_header(name, "W/" + value);
        } else {
            response.append_header(name, value);
        }
    }
    if (reply.cachedBody) {
        response.append_header(restinio::http_field::vary, "Accept-Encoding");
    }
    if (gzipped) {
        response.append_header(restinio::http_field::content_encoding, "gzip");
    }
    if (!options.allow.empty()) {
        response.append_header(restinio::http_field::allow, std::string(options.allow));
    }
    if (reply.retryAfterSeconds > 0) {
        response.append_header(restinio::http_field::retry_after,
                               std::to_string(reply.retryAfterSeconds));
    }
    if (reply.status != 304 && reply.cachedBody) {
        // Shares the cache's bytes: no copy per request.
        const std::shared_ptr<const CachedBody>& cached = reply.cachedBody;
        response.set_body(std::shared_ptr<const std::string>(
            cached, gzipped ? &cached->gzip : &cached->plain));
    } else if (reply.status != 304) {
        response.set_body(json && reply.serializedBody.empty() ? serialized(reply.body)
                                                               : reply.serializedBody);
    }
    if (requestLoggingEnabled()) {
        logRequest(methodName(request), loggedPath(request->header().path()), reply.status,
                   std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started),
                   request->remote_endpoint().address().to_string());
    }
    if (options.pending != nullptr) {
        response.done([pending = options.pending](const asio::error_code&) { pending->remove(); });
    } else {
        response.done();
    }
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

// A request handed to a worker. A long poll that finds nothing to answer
// yet is parked, holding no worker: it waits under its club in the notice
// signal and on a timer for its deadline, both on a strand of its own. A
// notice of its club (and no other) or its time up sends it back to a
// worker, which reads the notices again.
class QueuedRequest : public std::enable_shared_from_this<QueuedRequest> {
public:
    QueuedRequest(restinio::request_handle_t request, Clock::time_point started,
                  const Endpoint& endpoint, const ServerServices& services, PendingAnswers& pending,
                  WorkerPool& pool, asio::io_context& io, IncomingRequest incoming)
        : request_(std::move(request)), started_(started), endpoint_(endpoint), services_(services),
          pending_(pending), pool_(pool), strand_(asio::make_strand(io)), timer_(strand_),
          incoming_(std::move(incoming)) {}

    // false when the pool refused it (full or draining)
    bool post() { return pool_.tryPost(work()); }

    void refuseBusy() {
        send(request_, {503, busyBody(endpoint_.options.envelope), kQueueFullRetryAfterSeconds},
             started_, {.pending = &pending_});
    }

private:
    WorkerPool::Task work() {
        return [self = shared_from_this()](store::Stores& stores) { self->run(stores); };
    }

    void run(store::Stores& stores) {
        const bool mayWait = endpoint_.options.waitsForNotices;
        // Only a long poll runs more than once, so only its request is kept.
        Reply reply =
            dispatch(endpoint_, mayWait ? incoming_ : std::move(incoming_), stores, services_);
        if (mayWait && reply.waitForNotices) {
            incoming_.waitDeadline = reply.waitForNotices->until;
            asio::post(strand_, [self = shared_from_this(), wait = *reply.waitForNotices] {
                self->park(wait);
            });
            return;
        }
        send(request_, reply, started_, {.pending = &pending_});
    }

    // On the strand. The timer ends the wait, at the deadline or cancelled
    // by the club's notice; `parking_` tells a late cancel of an earlier
    // wait from one of this wait.
    void park(NoticeWait wait) {
        const std::uint64_t parking = ++parking_;
        parkedClub_ = wait.club;
        timer_.expires_at(wait.until);
        timer_.async_wait([self = shared_from_this()](const asio::error_code&) { self->resume(); });
        ticket_ = services_.notices.subscribe(
            wait.club, wait.seenVersion, [self = shared_from_this(), parking] {
                asio::post(self->strand_, [self, parking] {
                    if (self->parking_ == parking) {
                        self->timer_.cancel();
                    }
                });
            });
    }

    // On the strand, once per wait.
    void resume() {
        ++parking_;
        services_.notices.unsubscribe(parkedClub_, ticket_);
        if (!pool_.postAccepted(work())) {
            refuseBusy();
        }
    }

    restinio::request_handle_t request_;
    Clock::time_point started_;
    const Endpoint& endpoint_;
    const ServerServices& services_;
    PendingAnswers& pending_;
    WorkerPool& pool_;
    asio::strand<asio::io_context::executor_type> strand_;
    asio::steady_timer timer_;
    IncomingRequest incoming_;
    std::uint64_t parking_ = 0;
    std::int64_t parkedClub_ = 0;
    store::NoticeSignal::Ticket ticket_ = 0;
};

class RequestRouter {
public:
    RequestRouter(const EndpointRegistry& endpoints, WorkerPools workers,
                  const ServerServices& services, std::size_t maxBodyBytes, UploadFolder uploads,
                  PendingAnswers& pending, asio::io_context& io)
        : endpoints_(endpoints), workers_(workers), services_(services),
          maxBodyBytes_(maxBodyBytes), uploads_(std::move(uploads)), pending_(pending), io_(io) {}

    restinio::request_handling_status_t operator()(restinio::request_handle_t request) const {
        const auto started = Clock::now();
        const std::string_view target = request->header().path();
        const bool publicPage =
            std::find(kPublicPages.begin(), kPublicPages.end(), target) != kPublicPages.end();
        if (!target.starts_with(kApiPrefix) && !publicPage) {
            send(request, {404, errorBody(Envelope::Ok, "Recurso no encontrado.")}, started);
            return restinio::request_accepted();
        }
        const std::string_view path =
            publicPage ? target.substr(1) : target.substr(kApiPrefix.size());
        if (path.starts_with(kUploadsPrefix)) {
            return serveUpload(request, uploads_, path.substr(kUploadsPrefix.size()), started);
        }
        const auto method = methodOf(request);
        // A feed's secret is part of its path: one endpoint serves them all.
        const std::string_view feedSecret = calendarFeedSecret(path);
        const auto lookup = endpoints_.find(feedSecret.empty() ? path : kCalendarFeedEndpoint,
                                            method.value_or(Method::Get));
        if (!lookup.pathKnown) {
            send(request, {404, errorBody(Envelope::Ok, "Recurso no encontrado.")}, started);
            return restinio::request_accepted();
        }
        if (!method || lookup.endpoint == nullptr) {
            send(request, {405, errorBody(Envelope::Ok, "Método no permitido.")}, started,
                 {.allow = lookup.allowed});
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
        if (!feedSecret.empty()) {
            incoming.query["secreto"] = std::string(feedSecret);
        }
        // A warm cache answers here, without a trip to a worker and back.
        if (endpoint.options.warm) {
            if (const auto reply = answerWarm(
                    endpoint,
                    request->header().get_field_or(restinio::http_field::authorization, ""),
                    incoming.query, services_)) {
                send(request, *reply, started);
                return restinio::request_accepted();
            }
        }
        incoming.ifNoneMatch =
            request->header().get_field_or(restinio::http_field::if_none_match, "");
        incoming.body = request->body();
        incoming.authorization =
            request->header().get_field_or(restinio::http_field::authorization, "");
        incoming.contentType =
            request->header().get_field_or(restinio::http_field::content_type, "");
        incoming.clientAddress = request->remote_endpoint().address().to_string();
        incoming.cookie = request->header().get_field_or(restinio::http_field::cookie, "");

        WorkerPool& pool =
            endpoint.options.hashesPasswords ? workers_.passwords : workers_.database;
        pending_.add();
        const auto queued = std::make_shared<QueuedRequest>(
            request, started, endpoint, services_, pending_, pool, io_, std::move(incoming));
        if (!queued->post()) {
            // Full, or draining for a stop: refusing at once keeps every
            // waiting request's time bounded; the app retries.
            queued->refuseBusy();
        }
        return restinio::request_accepted();
    }

private:
    const EndpointRegistry& endpoints_;
    WorkerPools workers_;
    const ServerServices& services_;
    std::size_t maxBodyBytes_;
    UploadFolder uploads_;
    PendingAnswers& pending_;
    asio::io_context& io_;
};

// Every open connection holds a descriptor; the usual soft limit (1024) is
// far below --max-connections plus the database's and log's own, so the
// soft limit is raised to the hard one. A refused accept would only show as
// clients that hang, so where even the hard limit is too low the server
// accepts fewer connections, and says so. Returns the connections to accept.
std::size_t raiseDescriptorLimit(std::size_t maxConnections) {
    constexpr rlim_t kOwnDescriptors = 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return maxConnections;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= maxConnections + kOwnDescriptors) {
        return maxConnections;
    }
    const std::size_t fitting =
        limit.rlim_cur > 2 * kOwnDescriptors ? limit.rlim_cur - kOwnDescriptors : kOwnDescriptors;
    logMessage("warning: the open-file limit (" + std::to_string(limit.rlim_cur) +
               ") is below --max-connections plus " + std::to_string(kOwnDescriptors) +
               "; accepting " + std::to_string(fitting) + " connections at most");
    return fitting;
}

} // namespace

void runHttpsServer(const HttpsServerConfig& config, const EndpointRegistry& endpoints,
                    WorkerPools workers, const ServerServices& services,
                    const std::function<void(std::uint16_t)>& onListening) {
    const std::size_t maxConnections = raiseDescriptorLimit(config.maxConnections);
    asio::io_context io;
    PendingAnswers pending;
    std::uint16_t boundPort = 0;
    restinio::http_server_t<Traits> server{
        restinio::external_io_context(io), [&](auto& settings) {
            settings.address(config.host)
                .port(config.port)
                .concurrent_accepts_count(config.ioThreads)
                .max_parallel_connections(maxConnections)
                .request_handler(RequestRouter(endpoints, workers, services, config.maxBodyBytes,
                                               UploadFolder(config.uploadsDir), pending, io))
                .tls_context(makeServerTlsContext(config.certFile, config.keyFile))
                .incoming_http_msg_limits(
                    restinio::incoming_http_msg_limits_t{}
                        .max_url_size(8 * 1024)
                        .max_field_name_size(1024)
                        .max_field_value_size(16 * 1024)
                        .max_field_count(100)
                        .max_body_size(config.maxBodyBytes * kUnreadBodyFactor))
                .handle_request_timeout(std::chrono::seconds(30))
                .read_next_http_message_timelimit(config.readTimeout)
                .write_http_response_timelimit(std::chrono::seconds(15))
                // Answers leave as soon as they are written: without this the
                // last piece of an answer waits for the client's delayed ACK.
                .socket_options_setter([](restinio::socket_options_t& socket) {
                    socket.set_option(asio::ip::tcp::no_delay(true));
                })
                .acceptor_post_bind_hook([&boundPort](asio::ip::tcp::acceptor& acceptor) {
                    boundPort = acceptor.local_endpoint().port();
                });
        }};

    server.open_sync();
    onListening(boundPort);

    std::promise<void> stopRequested;
    asio::signal_set stopSignals(io, SIGINT, SIGTERM);
    stopSignals.async_wait([&](const asio::error_code& error, int) {
        if (error) {
            return;
        }
        // Stop accepting first; the connections stay open to receive the
        // answers of the requests already queued.
        server.close_async([&stopRequested] { stopRequested.set_value(); },
                           [&stopRequested](std::exception_ptr) { stopRequested.set_value(); });
    });

    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::max<std::size_t>(config.ioThreads, 1); ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    stopRequested.get_future().wait();
    logMessage("stopping: finishing the queued requests");
    // A request waiting for notices answers now instead of at its time-out.
    services.notices.close();
    // Requests arriving meanwhile are refused with a 503; the queued ones
    // run to their end and hand their answers to the network threads, which
    // are still running, and only then is the network loop ended, so no
    // worker ever answers through a destroyed connection.
    workers.database.drain();
    workers.passwords.drain();
    pending.waitUntilWritten(kStopWriteGrace);
    io.stop();
    for (auto& thread : threads) {
        thread.join();
    }
    logMessage("stopped");
}

} // namespace fulvane::http
