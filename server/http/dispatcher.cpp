/*
 * Turns a request into a Reply by one of two routes. dispatch authenticates against the database,
 * reads the body, checks the clubs named and calls the handler, mapping exceptions to error
 * bodies. Its authenticate step also leaves the caller's record in services.recentCallers, and
 * answerWarm relies on that: it finds the caller there instead of querying the store, and returns
 * nothing when it cannot answer.
 */
#include "http/dispatcher.h"

#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/json_body.h"
#include "http/json_fields.h"
#include "http/recent_callers.h"
#include "http/request_context.h"
#include "http/server_log.h"
#include "http/token_service.h"
#include "store/stores.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fulvane::http {

namespace {

// Seconds put in the Reply when the store is busy; send() writes them as the Retry-After header.
constexpr int kBusyRetryAfterSeconds = 2;

// Keys by which the app names a club in bodies and queries.
constexpr std::array kClubKeys{"codEqu", "codequ", "codEqui"};

std::string_view bearerToken(std::string_view header) {
    // Must stay lower case, since only the header's side is lowered in the comparison. The
    // trailing space is part of the scheme, so "Bearer" followed by nothing else yields an empty
    // token.
    constexpr std::string_view kScheme = "bearer ";
    if (header.size() <= kScheme.size()) {
        return {};
    }
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != kScheme[i]) {
            return {};
        }
    }
    header.remove_prefix(kScheme.size());
    while (!header.empty() && header.front() == ' ') {
        header.remove_prefix(1);
    }
    return header;
}

Caller authenticate(const IncomingRequest& request, store::PeopleStore& store,
                    const ServerServices& services) {
    const auto claims = services.tokens.verify(bearerToken(request.authorization));
    if (!claims) {
        throw unauthorized();
    }
    const auto record = store.findActiveCaller(claims->codUsu);
    // A token issued before the last change of password, e-mail or state
    // speaks for nobody.
    if (!record || record->tokenVersion != claims->version) {
        throw unauthorized();
    }
    // Remembered only once the record is active and its version matches, so a rejected token never
    // puts its user within reach of answerWarm.
    services.recentCallers.remember(*record);
    return Caller(*record, store);
}

// A request may only name the caller's own club, whatever the endpoint.
void checkNamedClubs(const RequestContext& context) {
    // The query is copied into a JSON object so that optionalId can read both sources alike. For a
    // GET or a raw body, context.body is still an empty object and only the query counts here.
    Json query = Json::object();
    for (const auto& [key, value] : context.query) {
        query[key] = value;
    }
    for (const char* key : kClubKeys) {
        // Every key is checked in both places instead of stopping at the first found: a request
        // with its own club in "codEqu" and another in "codequ" is still refused.
        for (const Json* source : std::array<const Json*, 2>{&context.body, &query}) {
            if (const auto club = optionalId(*source, key)) {
                context.who().requireClub(*club);
            }
        }
    }
}

bool namesClub(const std::map<std::string, std::string>& query) {
    return std::ranges::any_of(kClubKeys, [&](const char* key) { return query.contains(key); });
}

} // namespace

std::optional<Reply> answerWarm(const Endpoint& endpoint, std::string_view authorization,
                                const std::map<std::string, std::string>& query,
                                const ServerServices& services) {
    if (!endpoint.options.warm || endpoint.options.access != Access::Authenticated ||
        namesClub(query)) {
        return std::nullopt;
    }
    // A bad token gives no 401 here. Returning nothing leaves the refusal to dispatch, which words
    // it in the endpoint's envelope.
    const auto claims = services.tokens.verify(bearerToken(authorization));
    if (!claims) {
        return std::nullopt;
    }
    const auto caller = services.recentCallers.recent(*claims);
    if (!caller) {
        return std::nullopt;
    }
    // This runs on a network thread, so a handler's exception is caught here instead of escaping
    // into the network loop.
    try {
        return endpoint.options.warm(WarmRequest{.caller = *caller, .query = query});
    } catch (const std::exception& error) {
        // A worker answers it, with the endpoint's own error.
        logInternalError(endpoint.path, error.what());
        return std::nullopt;
    }
}

Reply dispatch(const Endpoint& endpoint, IncomingRequest request, store::Stores& stores,
               const ServerServices& services) {
    try {
        // Fields are moved out of the request except those still needed below: authenticate reads
        // request.authorization, and request.body stays put until the token has been checked.
        RequestContext context{.body = Json::object(),
                               .rawBody = {},
                               .contentType = std::move(request.contentType),
                               .query = std::move(request.query),
                               .clientAddress = request.clientAddress,
                               .cookie = std::move(request.cookie),
                               .caller = std::nullopt,
                               .stores = stores,
                               .services = services,
                               .waitDeadline = request.waitDeadline,
                               .ifNoneMatch = std::move(request.ifNoneMatch)};
        // The token is checked before the body is looked at, so an anonymous
        // client cannot make the server parse anything.
        if (endpoint.options.access == Access::Authenticated) {
            context.caller = authenticate(request, stores.people, services);
        }
        // Parsing needs both a Json endpoint and a POST; a GET's body lands unparsed in rawBody
        // even though Json is the default kind.
        if (endpoint.options.body == BodyKind::Json && endpoint.method == Method::Post) {
            context.body = parseJsonObjectBody(request.body);
        } else {
            context.rawBody = std::move(request.body);
        }
        // Has to follow the parsing, as it reads context.body, and precede the handler, which may
        // then rely on the named clubs. Public endpoints have no caller to compare with.
        if (context.caller) {
            checkNamedClubs(context);
        }
        return endpoint.handler(context);
    } catch (const ApiError& error) {
        // An ApiError's text goes to the client as it is. The failures below send a fixed body
        // instead and keep their what() for the log, so internal details stay out of the answer.
        return {error.status(), errorBody(endpoint.options.envelope, error.what())};
    } catch (const store::StoreBusy& error) {
        logInternalError(endpoint.path, error.what());
        return {503, busyBody(endpoint.options.envelope), kBusyRetryAfterSeconds};
    } catch (const store::StoreConflict& error) {
        // A concurrent request stored the same key after this one checked.
        logInternalError(endpoint.path, error.what());
        return {409, errorBody(endpoint.options.envelope, "Ya existe un registro con esos datos.")};
    } catch (const std::exception& error) {
        logInternalError(endpoint.path, error.what());
        return {500, errorBody(endpoint.options.envelope, "Error interno del servidor.")};
    }
}

} // namespace fulvane::http
