#include "handlers/family_notice_handlers.h"

#include "domain/match_score.h"
#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "handlers/event_notice_texts.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/notice_signal.h"
#include "store/stores.h"

#include <charconv>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kMaxTitleCharacters = 150;
constexpr std::size_t kMaxMessageCharacters = 2000;
constexpr std::size_t kMaxKindCharacters = 40;
constexpr std::size_t kBytesPerCharacter = 4;
// The guardian's list shows the latest ones; older notices stay stored.
constexpr int kListedNotices = 100;
// A long poll answers after this when nothing arrives: below the time-outs
// of the app (25 s access layer aside, it uses its own) and of the server.
constexpr auto kLongPollWait = std::chrono::seconds(25);
// Notices one long-poll answer carries; the app asks again for the rest.
constexpr int kNoticesPerWake = 50;

std::string requireShortText(const Json& body, const char* key, std::size_t maxCharacters,
                             bool allowEmpty) {
    const std::string text(
        http::trimmedText(http::requireText(body, key, maxCharacters * kBytesPerCharacter)));
    if (http::characterCount(text) > maxCharacters) {
        throw http::badRequest(std::string("El campo ") + key + " admite como máximo " +
                               std::to_string(maxCharacters) + " caracteres.");
    }
    if (!allowEmpty && text.empty()) {
        throw http::badRequest(std::string("El campo ") + key + " no puede estar vacío.");
    }
    return text;
}

// A code that may be 0 ("the whole club"): a JSON integer or a text of
// digits; 0 when absent or null.
store::Id requireCodeOrZero(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        return 0;
    }
    store::Id code = -1;
    if (found->is_number_integer()) {
        code = found->get<store::Id>();
    } else if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        if (error != std::errc() || end != text.data() + text.size()) {
            code = -1;
        }
    }
    if (code < 0) {
        throw http::badRequest(std::string("El campo ") + key + " no es válido.");
    }
    return code;
}

Json noticeRow(const store::FamilyNotice& notice, std::string_view clubZone) {
    return {{"id", notice.id},           {"titulo", notice.titulo},
            {"mensaje", notice.mensaje}, {"fecha", clubTimeOfUtc(notice.createdAt, clubZone)},
            {"tipo", notice.tipo},       {"codCategoria", notice.codCat.value_or(0)},
            // The event the notice is about (0: none), and whether the app
            // should offer "Asistiré" / "No asistiré" / "Tal vez" on it.
            {"codPar", notice.codPar.value_or(0)},
            {"pideDisponibilidad", notice.codPar.has_value() && asksAvailability(notice.tipo)}};
}

// The server tells the families of a live match's kick-off, events and
// whistle itself, when it stores them. An app that still sends those
// notices gets its usual answer and nothing is stored twice.
bool madeByTheLiveMatch(std::string_view kind) {
    return kind == "INICIO" || kind == "FINALIZADO" || kind == "CAMBIO" ||
           (kind != "TITULAR" && domain::isMatchEventKind(kind));
}

http::Reply sendNotice(http::RequestContext& request) {
    const auto& caller = request.who();
    const Json& body = request.body;
    if (const auto sender = http::optionalId(body, "codUsuEmisor");
        sender && *sender != caller.userId()) {
        throw http::forbidden();
    }
    const std::string title = requireShortText(body, "titulo", kMaxTitleCharacters, false);
    const std::string message = requireShortText(body, "mensaje", kMaxMessageCharacters, false);
    const std::string kind = body.contains("tipoEvento") && !body["tipoEvento"].is_null()
                                 ? requireShortText(body, "tipoEvento", kMaxKindCharacters, true)
                                 : std::string();
    const store::Id codCat = requireCodeOrZero(body, "codCategoria");
    const bool staff = caller.hasRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    if (!staff && codCat == 0) {
        throw http::forbidden();
    }
    // The administrator has no club: the body's club says which one.
    const store::Id club =
        caller.isAdministrator() ? http::optionalId(body, "codequ").value_or(0) : caller.club();
    if (club == 0) {
        throw http::badRequest("Falta el campo obligatorio codequ.");
    }

    std::int64_t recipients = 0;
    request.stores.inTransaction([&] {
        std::optional<store::Id> category;
        if (codCat != 0) {
            const auto found = requireCategoryInScope(request.stores.clubs, caller, codCat);
            if (found.codEqu != club) {
                throw http::notFound("La categoría no existe.");
            }
            category = codCat;
        } else if (!request.stores.clubs.clubExists(club)) {
            throw http::notFound("El club no existe.");
        }
        if (!staff && !request.stores.matchDay.isLiveMatchChronicler(codCat, caller.userId())) {
            throw http::forbidden();
        }
        recipients = request.stores.notices.countNoticeRecipients(club, category);
        if (madeByTheLiveMatch(kind)) {
            return;
        }
        request.stores.notices.createFamilyNotice({.codEqu = club,
                                                   .codCat = category,
                                                   .codPar = std::nullopt,
                                                   .titulo = title,
                                                   .mensaje = message,
                                                   .tipo = kind.empty() ? "general" : kind,
                                                   .createdBy = caller.userId()});
    });
    return http::answer(http::okBody({{"enviados", recipients}}));
}

void requireGuardian(const http::Caller& caller) {
    caller.requireRole({domain::kGuardian});
}

http::Reply listNotices(http::RequestContext& request) {
    const auto& caller = request.who();
    requireGuardian(caller);
    // Every notice reaches the guardian through the club-wide list; a
    // category in the body does not narrow it (the app sends 0).
    requireCodeOrZero(request.body, "codCategoria");
    Json rows = Json::array();
    const std::string zone = request.stores.clubs.clubTimeZone(caller.club());
    for (const auto& notice : request.stores.notices.listGuardianNotices(
             caller.userId(), caller.club(), 0, kListedNotices, store::NoticeOrder::NewestFirst)) {
        rows.push_back(noticeRow(notice, zone));
    }
    return http::answer(http::okBody({{"notificaciones", std::move(rows)}}));
}

// The app's long poll. Without `ultimoId` it learns where the list stands
// now (nothing is shown for notices older than the session); with it, it
// gets the notices after that id, oldest first, as soon as one exists, or
// an empty list after about 25 seconds.
http::Reply waitForNotices(http::RequestContext& request) {
    const auto& caller = request.who();
    requireGuardian(caller);
    const bool resuming = request.body.contains("ultimoId") && !request.body["ultimoId"].is_null();
    const store::Id after = requireCodeOrZero(request.body, "ultimoId");
    const store::Id club = caller.club();
    // The version is read before the notices: a notice committed between
    // the two moves it, and the parked request looks again.
    const auto version = request.services.notices.version(club);
    if (!resuming) {
        const auto latest = request.stores.notices.listGuardianNotices(
            caller.userId(), club, 0, 1, store::NoticeOrder::NewestFirst);
        return http::answer(http::okBody(
            {{"notificaciones", Json::array()}, {"ultimoId", latest.empty() ? 0 : latest[0].id}}));
    }
    const auto fresh = request.stores.notices.listGuardianNotices(
        caller.userId(), club, after, kNoticesPerWake, store::NoticeOrder::OldestFirst);
    const auto now = std::chrono::steady_clock::now();
    const auto until = request.waitDeadline.value_or(now + kLongPollWait);
    if (fresh.empty() && now < until) {
        http::Reply parked;
        parked.waitForNotices =
            http::NoticeWait{.club = club, .seenVersion = version, .until = until};
        return parked;
    }
    Json rows = Json::array();
    store::Id last = after;
    const std::string zone = request.stores.clubs.clubTimeZone(club);
    for (const auto& notice : fresh) {
        rows.push_back(noticeRow(notice, zone));
        last = std::max(last, notice.id);
    }
    return http::answer(http::okBody({{"notificaciones", std::move(rows)}, {"ultimoId", last}}));
}

} // namespace

void registerFamilyNoticeHandlers(http::EndpointRegistry& api) {
    api.post("enviar_notificacion.php", sendNotice);
    api.post("obtener_notificaciones.php", listNotices);
    api.post("esperar_notificaciones.php", waitForNotices, {.waitsForNotices = true});
}

} // namespace fulvane::handlers
