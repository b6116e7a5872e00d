/*
 * Tells which kinds of match event are accepted and which events are goals, and adds up the score:
 * scoreOf asks isGoal about each event and starts from zero on every call.
 */
#include "domain/match_score.h"

#include <array>

namespace fulvane::domain {

namespace {

constexpr std::array<std::string_view, 10> kKinds{
    "GOL",     "PENAL",   "TARJETA_AMARILLA", "TARJETA_ROJA", "SALIDA",
    "INGRESO", "TITULAR", "LESION",           "FUERA_JUEGO",  "FALTA"};

constexpr std::string_view kPenaltyScored = "(GOL)";

} // namespace

bool isMatchEventKind(std::string_view tipo) {
    for (const auto kind : kKinds) {
        if (kind == tipo) {
            return true;
        }
    }
    return false;
}

bool isGoal(const store::MatchEvent& event) {
    if (event.tipo == "GOL") {
        return true;
    }
    // Only the result the app appends counts: a player named "Goldman" does not score.
    return event.tipo == "PENAL" && std::string_view(event.descripcion).ends_with(kPenaltyScored);
}

MatchScore scoreOf(const std::vector<store::MatchEvent>& events) {
    MatchScore score;
    for (const auto& event : events) {
        if (isGoal(event)) {
            // The conditional yields the field itself, not a copy, so the increment lands in
            // score. An empty list leaves 0 to 0.
            ++(event.codUsu ? score.local : score.rival);
        }
    }
    return score;
}

} // namespace fulvane::domain
