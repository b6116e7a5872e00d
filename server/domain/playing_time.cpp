/*
 * Turns a match log into minutes per player. One pass over the log opens and closes each player's
 * stints, the squad then adds those not mentioned, and stints still open are closed at the final
 * minute. The log is taken in the order given and is not sorted here. finalMinuteOf supplies an
 * end minute from the real times and the log.
 */
#include "domain/playing_time.h"

#include "domain/local_date_time.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace fulvane::domain {

namespace {

struct Stint {
    std::size_t order;  // place in the answer
    std::int64_t total; // minutes of the stints already ended
    // Empty while the player is off the pitch.
    std::optional<std::int64_t> onSince;
};

bool entersThePitch(std::string_view tipo) {
    return tipo == "TITULAR" || tipo == "INGRESO";
}

bool leavesThePitch(std::string_view tipo) {
    return tipo == "SALIDA" || tipo == "TARJETA_ROJA";
}

} // namespace

std::vector<PlayerMinutes> playingMinutes(const std::vector<store::MatchLogEntry>& log,
                                          std::int64_t finalMinute,
                                          const std::vector<store::Id>& squad) {
    std::unordered_map<store::Id, Stint> stints;
    stints.reserve(log.size() + squad.size());
    const auto stintOf = [&stints](store::Id player) -> Stint& {
        // The size is read before the insertion, so a new player gets the next free place; a known
        // player keeps the old stint.
        return stints.try_emplace(player, Stint{stints.size(), 0, std::nullopt}).first->second;
    };

    for (const auto& entry : log) {
        if (!entry.codUsu || *entry.codUsu <= 0) {
            continue;
        }
        Stint& stint = stintOf(*entry.codUsu);
        // A minute past the end (a late correction) counts as the end.
        const std::int64_t minute = std::clamp<std::int64_t>(entry.minuto, 0, finalMinute);
        // A second entry while on the pitch, or an exit while off it, changes nothing. Entering at
        // 0, leaving at 60 and returning at 75 of 90 gives 60 + 15 = 75.
        if (entersThePitch(entry.tipo) && !stint.onSince) {
            stint.onSince = minute;
        } else if (leavesThePitch(entry.tipo) && stint.onSince) {
            stint.total += std::max<std::int64_t>(0, minute - *stint.onSince);
            stint.onSince.reset();
        }
    }
    for (const store::Id player : squad) {
        stintOf(player);
    }

    std::vector<PlayerMinutes> minutes(stints.size());
    for (const auto& [player, stint] : stints) {
        const std::int64_t open =
            stint.onSince ? std::max<std::int64_t>(0, finalMinute - *stint.onSince) : 0;
        // The map has no useful order, so each result goes to the place stored at first mention.
        minutes[stint.order] = {player, stint.total + open};
    }
    return minutes;
}

std::int64_t finalMinuteOf(const store::MatchHeader& match,
                           const std::vector<store::MatchLogEntry>& log) {
    std::int64_t latest = 0;
    for (const auto& entry : log) {
        latest = std::max(latest, entry.minuto);
    }
    if (match.horaInicioReal && match.horaFinReal) {
        const auto start = parseLocalDateTime(*match.horaInicioReal);
        const auto end = parseLocalDateTime(*match.horaFinReal);
        if (start && end && *end > *start) {
            // Whole minutes, rounded down: a difference of 5459 gives 90.
            latest = std::max<std::int64_t>(latest, (*end - *start) / 60);
        }
    }
    return latest;
}

} // namespace fulvane::domain
