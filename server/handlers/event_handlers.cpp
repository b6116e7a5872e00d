/*
 * Creates club events and holds the input rules that editing them must share. saveEvent settles
 * the club first, since its time zone decides whether the date is acceptable, then validates the
 * fields, and finally checks the category, stores the event and creates the family notice in one
 * transaction. The text and date checks live in the unnamed namespace and are opened to other
 * handlers through two thin functions, so creating and editing an event accept the same input.
 */
#include "handlers/event_handlers.h"

#include "domain/club_time_zone.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/event_notice_texts.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/stores.h"

#include <array>
#include <ctime>

namespace fulvane::handlers {

using http::Json;

namespace {

// The spellings that are stored; other code compares against them exactly, so input is brought to
// upper case first.
constexpr std::array<std::string_view, 3> kKinds{"PARTIDO", "ENTRENAMIENTO", "OTROS"};
constexpr std::size_t kMaxNameCharacters = kMaxEventRivalCharacters;
constexpr std::size_t kMaxPlaceCharacters = kMaxEventPlaceCharacters;
constexpr std::size_t kMaxNotesCharacters = kMaxEventNotesCharacters;
// Bytes read before counting characters: four per character at most.
constexpr std::size_t kBytesPerCharacter = 4;

// A trimmed text of at most `maxCharacters`; none when absent, null or blank.
std::optional<std::string> optionalText(const Json& body, const char* key,
                                        std::size_t maxCharacters) {
    if (!body.contains(key) || body[key].is_null()) {
        return std::nullopt;
    }
    // The byte limit is applied to the raw text, before trimming, and the character limit
    // afterwards. With a maximum of 200 characters, up to 800 bytes are read, so accented text is
    // not refused for its byte length alone.
    const std::string text(
        http::trimmedText(http::requireText(body, key, maxCharacters * kBytesPerCharacter)));
    if (http::characterCount(text) > maxCharacters) {
        throw http::badRequest(std::string("El campo ") + key + " admite como máximo " +
                               std::to_string(maxCharacters) + " caracteres.");
    }
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

std::string requireKind(const Json& body) {
    std::string kind(http::trimmedText(http::requireText(body, "tipoEvento", 64)));
    for (char& c : kind) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes of accented letters can be. "partido" becomes "PARTIDO".
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const auto known : kKinds) {
        if (kind == known) {
            return kind;
        }
    }
    throw http::badRequest("El tipo de evento debe ser PARTIDO, ENTRENAMIENTO u OTROS.");
}

// "yyyy-MM-dd HH:mm:ss" of a real moment on the club's clock, not before
// the club's current minute; a match registered as it kicks off may start
// up to three hours back, on the club's same day. The club's zone decides,
// never the server's.
std::string requireComingMoment(const Json& body, std::string_view clubZone) {
    const std::string text(http::trimmedText(http::requireText(body, "fecPar", 64)));
    const auto moment = domain::parseClubDateTime(text, clubZone);
    if (!moment) {
        throw http::badRequest(
            "La fecha del evento debe ser una fecha y hora válidas (AAAA-MM-DD HH:MM:SS).");
    }
    constexpr std::time_t kMinute = 60;
    constexpr std::time_t kLateStart = 3 * 60 * kMinute;
    const std::time_t now = std::time(nullptr);
    const bool sameDay = text.substr(0, 10) == domain::formatClubDateTime(now, clubZone).substr(0, 10);
    // At 14:00 a start at 11:30 is accepted and one at 10:45 is not. At 01:00 a start at 23:30 is
    // refused although it is under three hours back, because it falls on the previous day. The
    // current minute passes regardless of seconds.
    if (*moment / kMinute < now / kMinute && (*moment < now - kLateStart || !sameDay)) {
        throw http::badRequest("La fecha del evento ya pasó: un evento de hoy puede haber "
                               "empezado hace tres horas como mucho.");
    }
    // Returned as the club's wall-clock text, not converted to UTC, so whoever reads it needs the
    // club's zone to get the moment.
    return text;
}

http::Reply saveEvent(http::RequestContext& request) {
    const auto& caller = request.who();
    caller.requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    const Json& body = request.body;
    // The field is optional, but if sent it must name the caller; the stored chronicler is the
    // caller in either case.
    if (const auto chronicler = http::optionalId(body, "codUsuCronista");
        chronicler && *chronicler != caller.userId()) {
        throw http::forbidden();
    }
    const auto namedClub = http::optionalId(body, "codeQuLocal");
    if (namedClub) {
        caller.requireClub(*namedClub);
    }
    // Without a named club the caller's own is used. A caller whose club is 0 has none to fall
    // back on and must name one.
    const store::Id club = namedClub.value_or(caller.club());
    if (club == 0) {
        throw http::badRequest("Falta el campo obligatorio codeQuLocal.");
    }
    const std::string kind = requireKind(body);
    const auto rival = optionalText(body, "nomRivalExt", kMaxNameCharacters);
    const auto place = optionalText(body, "lugar", kMaxPlaceCharacters);
    if (!place) {
        throw http::badRequest("El lugar del evento es obligatorio.");
    }
    const auto notes = optionalText(body, "notas", kMaxNotesCharacters);
    // Comes after the club is settled because the check needs that club's time zone.
    const std::string when = requireComingMoment(body, request.stores.clubs.clubTimeZone(club));
    const store::Id codCat = http::requireId(body, "codCategoria");

    // Assigned inside the transaction; the notice needs it to point at the event, and the reply
    // returns it.
    store::Id codPar = 0;
    request.stores.inTransaction([&] {
        const auto category = requireCategoryInScope(request.stores.clubs, caller, codCat);
        // Being in the caller's scope is not enough: the category must belong to the club chosen
        // above, or the event would join one club with another's category.
        if (category.codEqu != club) {
            throw http::notFound("La categoría no existe.");
        }
        // Coaches may create events only for categories they coach; the other admitted roles have
        // no such limit.
        if (caller.role() == domain::kCoach &&
            !request.stores.clubs.isCategoryCoach(codCat, caller.userId())) {
            throw http::forbidden();
        }
        // A new match starts as "PROGRAMADO", the column's default.
        codPar = request.stores.events.createEvent({.codEqu = club,
                                                    .codCat = codCat,
                                                    .codCom = std::nullopt,
                                                    .tipoEvento = kind,
                                                    .nomRivalExt = rival,
                                                    .lugar = *place,
                                                    .fecPar = when,
                                                    .notas = notes,
                                                    .codUsuCronista = caller.userId(),
                                                    .createdBy = caller.userId()});
        // The families hear of it at once and can answer whether they come.
        const std::string label = eventLabel(kind, category.nomCat, rival);
        // Created in the same transaction as the event and carrying its codPar, so the notice
        // refers to an event that has just been stored.
        request.stores.notices.createFamilyNotice(
            {.codEqu = club,
             .codCat = codCat,
             .codPar = codPar,
             .titulo = "Nuevo evento",
             .mensaje = label + ' ' + whenAndWhere(when, *place) + ". ¿Asistirá?",
             .tipo = std::string(kNoticeNewEvent),
             .createdBy = caller.userId()});
    });
    return http::answer(http::okBody({{"codPar", codPar}, {"msg", "Evento creado"}}));
}

} // namespace

// Gives other handlers the same trimming, limit and blank-means-none rule that saveEvent applies.
std::optional<std::string> optionalEventText(const Json& body, const char* key,
                                             std::size_t maxCharacters) {
    return optionalText(body, key, maxCharacters);
}

// An edited date is held to the same window as a new one, including the three hours back on the
// same day.
std::string requireComingEventMoment(const Json& body, std::string_view clubZone) {
    return requireComingMoment(body, clubZone);
}

void registerEventHandlers(http::EndpointRegistry& api) {
    api.post("guardar_evento.php", saveEvent);
}

} // namespace fulvane::handlers
