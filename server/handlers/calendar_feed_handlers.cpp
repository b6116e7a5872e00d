#include "handlers/calendar_feed_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/icalendar.h"
#include "domain/roles.h"
#include "handlers/calendar_feed_cache.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/request_context.h"
#include "store/stores.h"

#include <array>
#include <memory>
#include <sodium.h>

namespace fulvane::handlers {

namespace {

// 256 random bits: the address itself is the only key to the feed.
constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kSecretHexLength = kSecretBytes * 2;

std::string hexOf(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

std::string sha256Hex(std::string_view text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return hexOf(digest.data(), digest.size());
}

bool isFeedSecret(std::string_view text) {
    if (text.size() != kSecretHexLength) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

http::Reply newFeedAddress(http::RequestContext& request) {
    const auto& caller = request.who();
    std::array<unsigned char, kSecretBytes> secret{};
    randombytes_buf(secret.data(), secret.size());
    const std::string text = hexOf(secret.data(), secret.size());
    // Only the hash is stored: the database does not hold working addresses.
    request.stores.inTransaction(
        [&] { request.stores.events.replaceCalendarFeed(caller.userId(), sha256Hex(text)); });
    return http::answer(http::okBody({{"ruta", "calendario/" + text + ".ics"}}));
}

// Whose events the owner's feed holds: families their children's (or their
// own) categories, coaches theirs, the club's staff the whole club.
std::optional<store::FeedScope> scopeOf(store::ClubStore& store, const store::CallerRecord& owner) {
    if (!owner.codEqu) {
        return std::nullopt;
    }
    const store::Id club = *owner.codEqu;
    switch (owner.codRol) {
    case domain::kManager:
    case domain::kScheduler:
        return store::FeedScope{.codEqu = club, .wholeClub = true, .categories = {}};
    case domain::kCoach:
        return store::FeedScope{.codEqu = club,
                                .wholeClub = false,
                                .categories = store.listCoachCategories(owner.codUsu)};
    case domain::kGuardian:
    case domain::kPlayer:
        return store::FeedScope{.codEqu = club,
                                .wholeClub = false,
                                .categories = store.listFamilyCategories(owner.codUsu)};
    default:
        return std::nullopt;
    }
}

http::Reply serveFeed(http::RequestContext& request, CalendarFeedCache& cache) {
    // Unknown, revoked and malformed secrets, and deactivated owners, all
    // get the same answer.
    const auto notFound = http::notFound("Calendario no encontrado.");
    const auto found = request.query.find("secreto");
    if (found == request.query.end() || !isFeedSecret(found->second)) {
        throw notFound;
    }
    const auto ownerCode = request.stores.events.findCalendarFeedOwner(sha256Hex(found->second));
    const auto owner =
        ownerCode ? request.stores.people.findActiveCaller(*ownerCode) : std::nullopt;
    if (!owner) {
        throw notFound;
    }
    const auto scope = scopeOf(request.stores.clubs, *owner);
    // Someone with no club or role to show has an empty calendar.
    const store::FeedScope shown =
        scope.value_or(store::FeedScope{.codEqu = 0, .wholeClub = false, .categories = {}});
    // The version is read before the events: a change committed in between
    // leaves a newer feed under the older version, which the next fetch
    // renders again, never an older feed under the newer version.
    const std::int64_t version = scope ? request.stores.events.calendarVersion(scope->codEqu) : 0;
    const auto feed = cache.feedOf(shown, version, [&] {
        const auto events =
            scope ? request.stores.events.listFeedEvents(*scope) : std::vector<store::FeedEvent>{};
        const std::string zone = scope ? request.stores.clubs.clubTimeZone(scope->codEqu)
                                       : std::string(domain::kDefaultClubTimeZone);
        return domain::calendarFeed(events, "Fulvane", zone);
    });
    http::Reply reply;
    reply.contentType = "text/calendar; charset=utf-8";
    reply.headers = {{"ETag", feed.etag}, {"Cache-Control", "private, no-cache"}};
    // The body goes with a 304 too: the encoding it would be sent in
    // decides the ETag's form. A gzip answer's tag is the weak form of the
    // plain one, so either matches.
    reply.cachedBody = feed.body;
    if (http::entityTagMatches(request.ifNoneMatch, feed.etag)) {
        reply.status = 304;
    }
    return reply;
}

} // namespace

void registerCalendarFeedHandlers(http::EndpointRegistry& api) {
    api.post("calendario_suscripcion.php", newFeedAddress);
    const auto cache = std::make_shared<CalendarFeedCache>();
    api.get("calendario.ics",
            [cache](http::RequestContext& request) { return serveFeed(request, *cache); },
            {.access = http::Access::Public});
}

} // namespace fulvane::handlers
