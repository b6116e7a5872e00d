/*
 * Turns a stored event into the Spanish wording of its notices and holds the checks that event
 * requests share. Stored local times pass through shownMoment, whose result whenAndWhere cuts into
 * day and hour; eventStart turns the same text into an instant for hasStarted. For requests,
 * inputOf picks the input, requireClubEvent loads the event, and requireEventStaff judges the
 * caller against that loaded event, so the lookup comes first.
 */
#include "handlers/event_notice_texts.h"

#include "domain/club_time_zone.h"
#include "domain/roles.h"
#include "http/api_error.h"
#include "http/caller.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/club_store.h"
#include "store/event_store.h"

namespace fulvane::handlers {

namespace {
// A UTF-8 character takes at most four bytes, so a byte limit scaled by this cannot refuse a text
// that is within its character limit.
constexpr std::size_t kBytesPerCharacter = 4;
}

bool asksAvailability(std::string_view tipo) {
    return tipo == kNoticeNewEvent || tipo == kNoticeReminder;
}

std::string eventLabel(std::string_view tipoEvento, std::string_view nomCat,
                       const std::optional<std::string>& nomRivalExt) {
    // A kind other than these two gets the generic word instead of failing.
    std::string label = tipoEvento == "PARTIDO"         ? "Partido"
                        : tipoEvento == "ENTRENAMIENTO" ? "Entrenamiento"
                                                        : "Actividad";
    if (!nomCat.empty()) {
        label += ' ';
        label += nomCat;
    }
    if (tipoEvento == "PARTIDO" && nomRivalExt && !nomRivalExt->empty()) {
        label += " vs " + *nomRivalExt;
    }
    return label;
}

std::string eventLabel(const store::EventDetails& event) {
    return eventLabel(event.tipoEvento, event.nomCat, event.nomRivalExt);
}

// The 16-character minimum covers the last cut, five characters from position 11; the seconds are
// dropped.
std::string shownMoment(std::string_view fecPar) {
    // "yyyy-MM-dd HH:mm:ss" → "dd/MM/yyyy HH:mm"; any other text as stored.
    if (fecPar.size() < 16 || fecPar[4] != '-' || fecPar[7] != '-') {
        return std::string(fecPar);
    }
    return std::string(fecPar.substr(8, 2)) + '/' + std::string(fecPar.substr(5, 2)) + '/' +
           std::string(fecPar.substr(0, 4)) + ' ' + std::string(fecPar.substr(11, 5));
}

std::string whenAndWhere(std::string_view fecPar, std::string_view lugar) {
    const std::string moment = shownMoment(fecPar);
    std::string text = "el " + moment.substr(0, 10);
    // A formatted moment has 16 characters: ten of date, a space, then the hour. A bare date such
    // as "2031-03-08" comes back from shownMoment unchanged and gets no "a las".
    if (moment.size() > 11) {
        text += " a las " + moment.substr(11);
    }
    if (!lugar.empty()) {
        text += " en ";
        text += lugar;
    }
    return text;
}

std::string clubTimeOfUtc(const std::string& utc, std::string_view clubZone) {
    std::tm parts{};
    if (utc.size() != 19 || strptime(utc.c_str(), "%Y-%m-%d %H:%M:%S", &parts) == nullptr) {
        return utc;
    }
    // timegm reads the parts as UTC; mktime would take them as the server's local time.
    return domain::formatClubDateTime(timegm(&parts), clubZone);
}

std::optional<std::time_t> eventStart(std::string_view fecPar, std::string_view clubZone) {
    return domain::parseClubDateTime(fecPar, clubZone);
}

bool hasStarted(std::string_view fecPar, std::string_view clubZone, std::time_t now) {
    const auto start = eventStart(fecPar, clubZone);
    // A text that names no moment counts as started, and so does the exact starting second.
    return !start || *start <= now;
}

store::EventDetails requireClubEvent(store::EventStore& store, const http::Caller& caller,
                                     store::Id codPar) {
    auto event = store.findEventDetails(codPar);
    if (!event || (!caller.isAdministrator() && event->codEqu != caller.club())) {
        throw http::notFound("El evento no existe.");
    }
    return *event;
}

void requireEventStaffRole(const http::Caller& caller) {
    caller.requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
}

void requireEventStaff(store::ClubStore& store, const http::Caller& caller,
                       const store::EventDetails& event) {
    requireEventStaffRole(caller);
    // An event without a category is closed to every coach; the other staff roles pass on the role
    // alone.
    if (caller.role() == domain::kCoach &&
        (!event.codCat || !store.isCategoryCoach(*event.codCat, caller.userId()))) {
        throw http::forbidden();
    }
}

store::NewFamilyNotice noticeAbout(const store::EventDetails& event, std::string titulo,
                                   std::string mensaje, std::string_view tipo,
                                   store::Id createdBy) {
    return {.codEqu = event.codEqu,
            .codCat = event.codCat,
            .codPar = event.codPar,
            .titulo = std::move(titulo),
            .mensaje = std::move(mensaje),
            .tipo = std::string(tipo),
            .createdBy = createdBy};
}

std::string optionalShortText(const http::Json& input, const char* key,
                              std::size_t maxCharacters) {
    if (!input.contains(key) || input[key].is_null()) {
        return {};
    }
    std::string text(
        http::trimmedText(http::requireText(input, key, maxCharacters * kBytesPerCharacter)));
    // Characters are counted after trimming, so surrounding blanks do not use up the limit here.
    if (http::characterCount(text) > maxCharacters) {
        throw http::badRequest(std::string("El campo ") + key + " admite como máximo " +
                               std::to_string(maxCharacters) + " caracteres.");
    }
    return text;
}

http::Json inputOf(const http::RequestContext& request) {
    // A body with content is used whole; query values are not merged into it.
    if (!request.body.empty()) {
        return request.body;
    }
    http::Json input = http::Json::object();
    for (const auto& [key, value] : request.query) {
        input[key] = value;
    }
    return input;
}

} // namespace fulvane::handlers
