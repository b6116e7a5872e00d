/*
 * Decides whether a stored category, event or player is within reach of a request, and reads dates
 * and seasons from its input. The require functions look a record up and throw when it is missing
 * or out of reach, so what they return needs no further test. They open no transaction themselves:
 * a handler whose writes depend on the result calls them inside its own.
 */
#include "handlers/club_structure_rules.h"

#include "domain/club_time_zone.h"
#include "domain/roles.h"
#include "http/api_error.h"
#include "http/caller.h"
#include "http/json_fields.h"
#include "store/store.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace fulvane::handlers {

store::CategoryRef requireCategoryInScope(store::Store& store, const http::Caller& caller,
                                          store::Id codCat) {
    auto category = store.findCategory(codCat);
    // The administrator passes for any club. The lookup is tested first, so the record is read
    // only when one was found.
    if (!category || (!caller.isAdministrator() && category->codEqu != caller.club())) {
        throw http::notFound("La categoría no existe.");
    }
    return *category;
}

store::EventRef requireEventInScope(store::Store& store, const http::Caller& caller,
                                    store::Id codPar) {
    auto event = store.findEvent(codPar);
    if (!event || (!caller.isAdministrator() && event->codEqu != caller.club())) {
        throw http::notFound("El partido no existe.");
    }
    return *event;
}

void requireActivePlayerOf(store::Store& store, store::Id codUsu, store::Id club,
                           const std::string& message) {
    // One message covers four cases: no such user, not active, not a player, or of another club.
    const auto user = store.findActiveCaller(codUsu);
    if (!user || user->codRol != domain::kPlayer || user->codEqu != club) {
        throw http::notFound(message);
    }
}

std::optional<std::chrono::year_month_day> parseCalendarDate(std::string_view text) {
    // The length is tested first, which keeps every index used below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < lengths[i]; ++j) {
            const char c = text[starts[i] + j];
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            // Builds the number digit by digit: "2024" goes through 2, 20 and 202 to 2024.
            fields[i] = fields[i] * 10 + (c - '0');
        }
    }
    const std::chrono::year_month_day day{std::chrono::year(fields[0]),
                                          std::chrono::month(unsigned(fields[1])),
                                          std::chrono::day(unsigned(fields[2]))};
    // Digits in the right places may still name no real day: 2023-02-29 is refused here,
    // 2024-02-29 is accepted.
    if (!day.ok()) {
        return std::nullopt;
    }
    return day;
}

std::chrono::year_month_day clubTodayOf(store::Store& store, store::Id club) {
    return domain::clubToday(store.clubTimeZone(club));
}

std::string clubNowOf(store::Store& store, store::Id club) {
    return domain::clubDateTimeNow(store.clubTimeZone(club));
}

std::int64_t requireSeason(const http::Json& input, std::chrono::year_month_day today) {
    const auto year = http::optionalId(input, "anio");
    if (!year) {
        return int(today.year());
    }
    // Both limits are included, and they apply only to a year that was sent.
    if (*year < 1900 || *year > 9999) {
        throw http::badRequest("El año de la temporada no es válido.");
    }
    return *year;
}

} // namespace fulvane::handlers
