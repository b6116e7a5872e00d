/*
 * Recognises event kinds and derives a score from recorded events. scoreOf passes each event to
 * isGoal and credits the goals to one side or the other, starting from 0 to 0.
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
    // The comparison is exact, including case; a new kind must be added to kKinds, and its array
    // size raised, before it is accepted here.
    for (const auto kind : kKinds) {
        if (kind == tipo) {
            return true;
        }
    }
    return false;
}

bool isGoal(std::string_view tipo, std::string_view descripcion) {
    if (tipo == "GOL") {
        return true;
    }
    // Only the result the app appends counts: a player named "Goldman" does not score.
    return tipo == "PENAL" && descripcion.ends_with(kPenaltyScored);
}

bool isGoal(const store::MatchEvent& event) {
    return isGoal(event.tipo, event.descripcion);
}

MatchScore scoreOf(const std::vector<store::MatchEvent>& events) {
    MatchScore score;
    for (const auto& event : events) {
        if (isGoal(event)) {
            // The conditional selects the field itself, so the increment changes score directly. A
            // goal with a player, one without and a missed penalty give 1 to 1.
            ++(event.codUsu ? score.local : score.rival);
        }
    }
    return score;
}

} // namespace fulvane::domain
