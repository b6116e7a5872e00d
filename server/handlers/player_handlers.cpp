/*
 * Serves the staff endpoints that list, link, unlink and create the players of a category. Each
 * handler starts with requireStaff and gets its category from requireCategoryInScope before it
 * reads or changes that category's players. The handlers that write make the checks that depend on
 * stored categories and players inside inTransaction, and carry what the reply needs out through
 * variables declared before the lambda. createPlayer reads a form post through small reader
 * functions, which throw the error reply for a bad field.
 */
#include "handlers/player_handlers.h"

#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/form_urlencoded.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <regex>

namespace fulvane::handlers {

using http::Json;

namespace {

constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMaxNameCharacters = 100;
constexpr std::size_t kMinDocumentDigits = 4;
constexpr std::size_t kMaxDocumentDigits = 15; // fits the stored integer
constexpr std::size_t kMaxEmailLength = 254;
constexpr std::size_t kMaxPhoneLength = 20;
constexpr std::size_t kMinPhoneDigits = 7;
constexpr std::int64_t kMaxShirtNumber = 99;

void requireStaff(const http::Caller& caller) {
    caller.requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
}

http::Reply listCategoryPlayers(http::RequestContext& request) {
    requireStaff(request.who());
    const Json query(request.query);
    // The query must name the caller as the one asking; another code is refused before the
    // category is looked up.
    if (http::requireId(query, "codUsuSolicita") != request.who().userId()) {
        throw http::forbidden();
    }
    const auto category =
        requireCategoryInScope(request.store, request.who(), http::requireId(query, "codCat"));
    Json rows = Json::array();
    for (const auto& player : request.store.listCategoryPlayers(category.codCat)) {
        rows.push_back({{"codUsu", player.codUsu},
                        {"nomUsu", player.nomUsu},
                        {"docUsu", player.docUsu},
                        {"nomPos", player.nomPos},
                        {"fotUsu", player.fotUsu}});
    }
    return http::answer(http::okBody({{"jugadores", std::move(rows)}}));
}

http::Reply linkPlayerToCategory(http::RequestContext& request) {
    requireStaff(request.who());
    // The roster album sends the player's code as the text it received.
    const store::Id player = http::requireId(request.body, "codUsu");
    const store::Id codCat = http::requireId(request.body, "codCat");
    // Declared outside the lambda because the reply names the category after the transaction has
    // ended.
    store::CategoryRef category;
    // Checked under the write lock: a category or player removed meanwhile
    // is a 404, a link made meanwhile a 409.
    request.store.inTransaction([&] {
        category = requireCategoryInScope(request.store, request.who(), codCat);
        // The player is checked against the club of the category found, not against a club sent by
        // the client. This test and the duplicate test throw before addCategoryPlayer, so a
        // refused request writes no link.
        requireActivePlayerOf(request.store, player, category.codEqu,
                              "El jugador no existe en el club.");
        if (request.store.isCategoryPlayer(category.codCat, player)) {
            throw http::ApiError(409, "El jugador ya pertenece a esta categoría.");
        }
        request.store.addCategoryPlayer(category.codCat, player);
    });
    return http::answer(http::okBody({{"msg", "Jugador asignado a " + category.nomCat + "."}}));
}

http::Reply unlinkPlayerFromCategory(http::RequestContext& request) {
    requireStaff(request.who());
    const store::Id player = http::requireId(request.body, "codUsu");
    const store::Id codCat = http::requireId(request.body, "codCat");
    store::CategoryRef category;
    bool removed = false;
    // Unlike linking, this makes no requireActivePlayerOf check: the link itself decides.
    // removeCategoryPlayer reports whether it removed one, and the 404 for a missing link is
    // thrown after the transaction, when nothing has changed.
    request.store.inTransaction([&] {
        category = requireCategoryInScope(request.store, request.who(), codCat);
        removed = request.store.removeCategoryPlayer(category.codCat, player);
    });
    if (!removed) {
        throw http::notFound("El jugador no pertenece a esta categoría.");
    }
    return http::answer(http::okBody({{"msg", "Jugador removido de " + category.nomCat + "."}}));
}

// ---- crear_jugador.php: a form post of texts ----

std::string trimmedField(const Json& form, const char* key) {
    // No length limit is set here, so each reader applies its own limit to the trimmed text and
    // blanks around a value do not count against it.
    return std::string(http::trimmedText(http::requireText(form, key, kAnyLength)));
}

std::string optionalTrimmedField(const Json& form, const char* key) {
    // A missing key and a blank value both come out as an empty string, so the optional readers
    // treat them alike.
    return form.contains(key) ? trimmedField(form, key) : std::string();
}

std::string requirePlayerName(const Json& form) {
    const std::string name = trimmedField(form, "nomUsu");
    if (name.empty()) {
        throw http::badRequest("Ingresa el nombre del jugador.");
    }
    if (http::characterCount(name) > kMaxNameCharacters) {
        throw http::badRequest("El nombre admite como máximo " +
                               std::to_string(kMaxNameCharacters) + " caracteres.");
    }
    return name;
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

store::Id requireDocument(const Json& form) {
    const std::string document = trimmedField(form, "docUsu");
    // The length is bounded before the conversion: fifteen digits stay far below the 64-bit limit,
    // and with digits alone std::stoll cannot throw.
    if (document.size() < kMinDocumentDigits || document.size() > kMaxDocumentDigits ||
        !allDigits(document)) {
        throw http::badRequest(
            "El documento debe tener entre " + std::to_string(kMinDocumentDigits) + " y " +
            std::to_string(kMaxDocumentDigits) + " dígitos, sin puntos ni letras.");
    }
    return std::stoll(document);
}

// "yyyy-MM-dd", optionally followed by the time of day the app adds
// ("yyyy-MM-dd 00:00:00.000"); the day is what is kept.
std::string requireBirthDate(const Json& form, std::chrono::year_month_day today) {
    // Matched against everything after the date, which may be nothing: "", " 00:00", "T00:00:00"
    // and " 00:00:00.000" pass, " 0:00" does not. Only the shape counts, since the time is
    // dropped.
    static const std::regex kTimeOfDay(R"(([ T]\d{2}:\d{2}(:\d{2}(\.\d{1,6})?)?)?)");
    const std::string text = trimmedField(form, "fecNacUsu");
    // substr on a string_view accepts a text shorter than ten characters and gives what there is.
    // The begin() + 10 below is evaluated only once the date has parsed, so it depends on
    // parseCalendarDate refusing anything shorter than ten characters.
    const auto day = parseCalendarDate(std::string_view(text).substr(0, 10));
    if (!day || !std::regex_match(text.begin() + 10, text.end(), kTimeOfDay)) {
        throw http::badRequest("La fecha de nacimiento no es válida (AAAA-MM-DD).");
    }
    using namespace std::chrono;
    if (*day < year_month_day{year(1900), January, std::chrono::day(1)}) {
        throw http::badRequest("La fecha de nacimiento no puede ser anterior a 1900.");
    }
    if (*day > today) {
        throw http::badRequest("La fecha de nacimiento no puede ser futura.");
    }
    return text.substr(0, 10);
}

store::Id requirePosition(const Json& form, store::Store& store) {
    const std::string name = trimmedField(form, "nomPos");
    std::string names;
    // The name must match a stored position exactly, capitals included. Names passed on the way
    // are collected so that, when none matches, the message can list them all.
    for (const auto& position : store.listPositions()) {
        if (position.nomPos == name) {
            return position.codPos;
        }
        names += (names.empty() ? "" : ", ") + position.nomPos;
    }
    throw http::badRequest("La posición debe ser una de: " + names + ".");
}

std::string requirePhone(const Json& form) {
    const std::string phone = trimmedField(form, "telUsu");
    if (phone.empty()) {
        throw http::badRequest("Ingresa el teléfono del jugador.");
    }
    const auto digits = std::count_if(phone.begin(), phone.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
    const bool allowed = std::all_of(phone.begin(), phone.end(), [](unsigned char c) {
        return std::isdigit(c) || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')';
    });
    if (!allowed || phone.size() > kMaxPhoneLength || std::size_t(digits) < kMinPhoneDigits) {
        throw http::badRequest("El teléfono no es válido.");
    }
    return phone;
}

std::optional<std::string> optionalEmail(const Json& form) {
    const std::string email = optionalTrimmedField(form, "emaUsu");
    // A player may have no e-mail; nullopt makes createPlayer skip the uniqueness test.
    if (email.empty()) {
        return std::nullopt;
    }
    static const std::regex kShape(R"([^@\s]+@[^@\s.]+(\.[^@\s.]+)+)");
    if (email.size() > kMaxEmailLength || !std::regex_match(email, kShape)) {
        throw http::badRequest("El correo electrónico no es válido.");
    }
    return email;
}

std::optional<std::int64_t> optionalShirtNumber(const Json& form) {
    const std::string text = optionalTrimmedField(form, "numDorsal");
    if (text.empty()) {
        return std::nullopt;
    }
    // Two digits at most means 99 at most, so kMaxShirtNumber only feeds the message, and raising
    // it alone would not admit larger numbers. The length and digit tests run before std::stoi,
    // which then cannot throw: "07" gives 7, "00" is refused.
    if (text.size() > 2 || !allDigits(text) || std::stoi(text) < 1) {
        throw http::badRequest("El dorsal debe ser un número entre 1 y " +
                               std::to_string(kMaxShirtNumber) + ".");
    }
    return std::stoi(text);
}

http::Reply createPlayer(http::RequestContext& request) {
    requireStaff(request.who());
    const auto fields = http::parseFormUrlEncoded(request.rawBody);
    const Json form(fields);
    // A form body escapes the automatic check of the club named in JSON
    // bodies and queries, so it is checked here.
    const store::Id club = http::requireId(form, "codEqu");
    request.who().requireClub(club);
    const store::Id codCat = http::requireId(form, "codCat");

    // Braced initialisers run in the order written, so with several bad fields the reply names the
    // first in this list: a wrong document is reported before a missing name. All of this is done
    // before the write lock is taken.
    store::NewUser player{.docUsu = requireDocument(form),
                          .nomUsu = requirePlayerName(form),
                          .emaUsu = optionalEmail(form),
                          // No password: the player cannot log in until the
                          // staff give one.
                          .passHash = std::nullopt,
                          .codRol = domain::kPlayer,
                          .codEqu = club,
                          .fecNacUsu = requireBirthDate(form, clubTodayOf(request.store, club)),
                          .telUsu = requirePhone(form),
                          .codPos = requirePosition(form, request.store),
                          .dorsal = optionalShirtNumber(form)};
    store::CategoryRef category;
    store::Id codUsu = 0;
    // The category and the uniqueness of the document and e-mail are checked
    // under the write lock, so a concurrent request gives a 404 or 409.
    request.store.inTransaction([&] {
        category = requireCategoryInScope(request.store, request.who(), codCat);
        // The category must belong to the club named in the form; otherwise the player would be
        // stored in one club and linked to a category of another.
        if (category.codEqu != club) {
            throw http::notFound("La categoría no existe.");
        }
        if (request.store.documentInUse(player.docUsu)) {
            throw http::ApiError(409, "Ya existe un usuario con ese documento.");
        }
        if (player.emaUsu && request.store.emailInUse(*player.emaUsu)) {
            throw http::ApiError(409, "Ya existe un usuario con ese correo electrónico.");
        }
        // The user is created first because the link needs its new code; both writes share one
        // transaction.
        codUsu = request.store.createUser(player);
        request.store.addCategoryPlayer(category.codCat, codUsu);
    });
    return http::answer(
        http::okBody({{"status", "success"},
                      {"codUsu", codUsu},
                      {"msg", "Jugador creado y asignado a " + category.nomCat + "."}}));
}

} // namespace

void registerPlayerHandlers(http::EndpointRegistry& api) {
    api.get("jugadores_por_equipo_categoria.php", listCategoryPlayers);
    api.post("asociar_jugador_categoria.php", linkPlayerToCategory);
    api.post("usuario_categoria_eliminar.php", unlinkPlayerFromCategory);
    // Raw, because createPlayer parses the body itself as form fields; the other two posts read
    // their codes from request.body.
    api.post("crear_jugador.php", createPlayer, {.body = http::BodyKind::Raw});
}

} // namespace fulvane::handlers
