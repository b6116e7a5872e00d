/*
 * Answers the request for a club's roster: it checks the caller's role, reads the club from the
 * query, checks the caller against that club and only then reads the store. rosterRow turns each
 * entry into one JSON object, in which a missing value becomes null or an empty text depending on
 * the field.
 */
#include "handlers/roster_handlers.h"

#include "domain/roles.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "store/stores.h"

namespace fulvane::handlers {

using http::Json;

namespace {

template <typename T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Values the album prints as they come ("Dorsal #", guardian's document and
// telephone) are texts, empty when missing, so that nothing prints "null".
template <typename T> Json orEmptyText(const std::optional<T>& value) {
    if (!value) {
        return "";
    }
    // Chosen at compile time: std::to_string takes no std::string, so with a plain if the text
    // fields would not compile. A number 7 becomes "7".
    if constexpr (std::is_same_v<T, std::string>) {
        return *value;
    } else {
        return std::to_string(*value);
    }
}

Json rosterRow(const store::RosterEntry& entry) {
    return {{"codUsu", entry.codUsu},
            {"codCat", orNull(entry.codCat)},
            {"nomCat", orNull(entry.nomCat)},
            {"nomUsu", entry.nomUsu},
            {"docUsu", entry.docUsu},
            {"emaUsu", orNull(entry.emaUsu)},
            {"telUsu", entry.telUsu},
            {"fecNacUsu", entry.fecNacUsu},
            {"nomPos", orNull(entry.nomPos)},
            {"numDorsal", orEmptyText(entry.dorsal)},
            {"fotUsu", entry.fotUsu},
            {"nomAcu", orNull(entry.nomAcu)},
            {"docAcu", orEmptyText(entry.docAcu)},
            {"emaAcu", orNull(entry.emaAcu)},
            {"telAcu", orEmptyText(entry.telAcu)},
            {"nomEqu", entry.nomEqu},
            {"fotEqu", entry.fotEqu}};
}

http::Reply getClubRoster(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
    const store::Id club = http::requireId(Json(request.query), "codEqu");
    // The club comes from the query, so this has to run before the store is read; the role check
    // above does not look at which club was asked for.
    request.who().requireClub(club);
    Json rows = Json::array();
    for (const auto& entry : request.stores.clubs.listClubRoster(club)) {
        rows.push_back(rosterRow(entry));
    }
    // The adding-a-player screen accepts "ok" where the album reads "status".
    Json body = rows.empty()
                    ? http::statusEmpty("No hay jugadores registrados en tu equipo actualmente.")
                    : http::statusSuccess(std::move(rows));
    // Set on both answers, so a club without players is also "ok".
    body["ok"] = true;
    return http::answer(std::move(body));
}

} // namespace

void registerRosterHandlers(http::EndpointRegistry& api) {
    api.get("get_plantilla_equipo.php", getClubRoster, {.envelope = http::Envelope::Status});
}

} // namespace fulvane::handlers
