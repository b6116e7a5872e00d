#include "handlers/announcement_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/local_date_time.h"
#include "domain/roles.h"
#include "handlers/announcement_feed_cache.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/stores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <memory>
#include <optional>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxTitleCharacters = 50;
constexpr std::size_t kMaxMessageCharacters = 250;
// Lengths are judged in characters after trimming, so the byte limit of the
// key reader must not cut in first; the body limit bounds them anyway.
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kEveryRole = "TODOS";
constexpr std::array<std::string_view, 3> kAlertKinds{"info", "warning", "error"};

// `name` is how the message calls the field ("El título").
std::string requireTrimmedText(const Json& body, const char* key, std::size_t maxCharacters,
                               const std::string& emptyMessage, const std::string& name) {
    // Trimming comes before both checks, so a text of spaces counts as empty and outer spaces do
    // not use up the limit.
    const std::string text(http::trimmedText(http::requireText(body, key, kAnyLength)));
    if (text.empty()) {
        throw http::badRequest(emptyMessage);
    }
    // Characters are counted, not bytes: 50 letters "ñ" take 100 bytes in UTF-8 and still fit a
    // title.
    if (http::characterCount(text) > maxCharacters) {
        throw http::badRequest(name + " admite como máximo " + std::to_string(maxCharacters) +
                               " caracteres.");
    }
    return text;
}

// The match is exact, so "Info" is refused.
std::string requireAlertKind(const Json& body) {
    const std::string kind = http::requireText(body, "tipo_alerta", 32);
    if (std::find(kAlertKinds.begin(), kAlertKinds.end(), kind) == kAlertKinds.end()) {
        throw http::badRequest("El tipo de alerta debe ser info, warning o error.");
    }
    return kind;
}

// "TODOS" or role codes joined by ",", each of an existing role.
std::vector<store::Id> requireTargetRoles(const Json& body, store::PeopleStore& store) {
    const std::string text = http::requireText(body, "roles_destino", 256);
    std::vector<store::Id> known;
    for (const auto& role : store.listRoles()) {
        known.push_back(role.codRol);
    }
    if (http::trimmedText(text) == kEveryRole) {
        return known;
    }
    std::vector<store::Id> roles;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view item = http::trimmedText(rest.substr(0, comma));
        store::Id code = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
        if (item.empty() || error != std::errc() || end != item.data() + item.size() ||
            std::find(known.begin(), known.end(), code) == known.end()) {
            throw http::badRequest("Los roles de destino deben ser TODOS o códigos de roles "
                                   "existentes separados por comas.");
        }
        if (std::find(roles.begin(), roles.end(), code) == roles.end()) {
            roles.push_back(code);
        }
        if (comma == std::string_view::npos) {
            return roles;
        }
        rest.remove_prefix(comma + 1);
    }
}

// Announcements belong to the whole platform, not to one club: their expiry
// is a wall-clock time of the platform's zone (the clubs' default), read the
// same whatever zone the server process runs in.
constexpr std::string_view kPlatformZone = domain::kDefaultClubTimeZone;

std::string requireFutureExpiry(const Json& body) {
    const std::string text = http::requireText(body, "fecha_expiracion", 64);
    const auto moment = domain::parseClubDateTime(text, kPlatformZone);
    if (!moment) {
        throw http::badRequest("La fecha de expiración debe ser una fecha y hora válidas con la "
                               "forma AAAA-MM-DD HH:MM:SS.");
    }
    if (*moment <= std::time(nullptr)) {
        throw http::badRequest("La fecha de expiración debe ser posterior al momento actual.");
    }
    return text;
}

// Each user reads the banners of their own role; the administrator may
// look at what any role sees.
bool mayReadFeedOf(store::Id codRol, store::Id callerRole) {
    return codRol == callerRole || callerRole == domain::kAdministrator;
}

http::Reply listActiveAnnouncements(http::RequestContext& request, AnnouncementFeedCache& cache) {
    const Json query = request.query;
    const store::Id codRol = http::requireId(query, "codRol");
    if (!mayReadFeedOf(codRol, request.who().role())) {
        throw http::forbidden();
    }
    return http::cachedAnswer(cache.feedOf(codRol, [&] {
        Json data = Json::array();
        for (const auto& announcement : request.stores.notices.listActiveAnnouncements(
                 codRol, domain::clubDateTimeNow(kPlatformZone))) {
            data.push_back(
                {{"id", announcement.id},
                 {"tipo_alerta", announcement.tipoAlerta},
                 {"titulo", announcement.titulo},
                 {"mensaje", announcement.mensaje},
                 {"fecha_expiracion",
                  announcement.expiresAt ? Json(*announcement.expiresAt) : Json(nullptr)}});
        }
        return http::serialized(http::okBody({{"data", std::move(data)}}));
    }));
}

http::Reply createGlobalAnnouncement(http::RequestContext& request, AnnouncementFeedCache& cache) {
    // The body's "codRolUsu" is what the app believes; the token decides.
    request.who().requireRole({domain::kAdministrator});
    store::NewAnnouncement announcement{
        .titulo = requireTrimmedText(request.body, "titulo", kMaxTitleCharacters,
                                     "Ingresa un título.", "El título"),
        .mensaje = requireTrimmedText(request.body, "mensaje", kMaxMessageCharacters,
                                      "Ingresa el mensaje.", "El mensaje"),
        .tipoAlerta = requireAlertKind(request.body),
        .expiresAt = requireFutureExpiry(request.body),
        .createdBy = request.who().userId(),
        .roles = requireTargetRoles(request.body, request.stores.people),
    };
    store::Id id = 0;
    request.stores.inTransaction(
        [&] { id = request.stores.notices.createAnnouncement(announcement); });
    cache.clear();
    return http::answer(http::okBody({{"id", id}}));
}

} // namespace

void registerAnnouncementHandlers(http::EndpointRegistry& api) {
    const auto cache = std::make_shared<AnnouncementFeedCache>();
    // Families' phones ask for the feed every few seconds: while a role's
    // feed is fresh in the cache, the network thread answers it.
    const auto warmFeed = [cache](const http::WarmRequest& request) -> std::optional<http::Reply> {
        const auto found = request.query.find("codRol");
        if (found == request.query.end()) {
            return std::nullopt; // a worker gives the 400
        }
        const std::string& text = found->second;
        store::Id codRol = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), codRol);
        if (error != std::errc() || end != text.data() + text.size() || codRol < 1 ||
            !mayReadFeedOf(codRol, request.caller.codRol)) {
            return std::nullopt; // a worker gives the 400 or the 403
        }
        if (auto fresh = cache->freshFeedOf(codRol)) {
            return http::cachedAnswer(std::move(fresh));
        }
        return std::nullopt;
    };
    api.get(
        "obtener_anuncios_activos.php",
        [cache](http::RequestContext& request) { return listActiveAnnouncements(request, *cache); },
        {.warm = warmFeed});
    api.post("crear_anuncio_global.php", [cache](http::RequestContext& request) {
        return createGlobalAnnouncement(request, *cache);
    });
}

} // namespace fulvane::handlers
