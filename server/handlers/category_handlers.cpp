/*
 * Lists a club's categories and coaches, and creates a category together with its coaches. The
 * full listing is reached by POST or GET; the two entries differ only in where they find the
 * club's code and then share one function for permissions and rows. The short lists take the club
 * from the caller instead. Creation cleans and checks the fields first, then uses one transaction
 * to check what depends on stored data and to insert the category and its coaches.
 */
#include "handlers/category_handlers.h"

#include "domain/roles.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/envelope.h"
#include "http/json_fields.h"
#include "http/request_context.h"
#include "http/text_checks.h"
#include "store/store.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace fulvane::handlers {

using http::Json;

namespace {

// Counted in characters after trimming, not in bytes, so accented letters do not shorten the name
// allowed.
constexpr std::size_t kMaxNameCharacters = 60;
// The lower end of the range; the upper end moves with the club's calendar and is worked out in
// requireBirthYear.
constexpr std::int64_t kFirstBirthYear = 1900;
// Competition names and logos travel as one text each, joined by this.
constexpr std::string_view kJoin = "||";

// The field is a pointer to member, so one loop serves both names and logos. An empty value still
// gets its separator, which keeps the two texts aligned by position: names "Liga" and "Copa" give
// "Liga||Copa", and logos "a.png" and "" give "a.png||". No competitions give an empty text.
std::string joined(const std::vector<store::CompetitionBadge>& competitions,
                   std::string store::CompetitionBadge::*field) {
    std::string text;
    for (std::size_t i = 0; i < competitions.size(); ++i) {
        if (i > 0) {
            text += kJoin;
        }
        text += competitions[i].*field;
    }
    return text;
}

Json categoryRow(const store::CategorySummary& category) {
    return {{"codCat", category.codCat},
            {"nomCat", category.nomCat},
            {"anoCat", category.anoCat ? Json(*category.anoCat) : Json(nullptr)},
            {"colorCat", category.colorCat},
            {"nombresCom", joined(category.competitions, &store::CompetitionBadge::nomCom)},
            {"fotosCom", joined(category.competitions, &store::CompetitionBadge::fotCom)}};
}

// Both routes of the full listing end here, so a change of roles or of row format applies to both.
// A club without categories gets two empty lists, not an error.
http::Reply answerCategoriesOf(http::RequestContext& request, store::Id club) {
    request.who().requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    request.who().requireClub(club);
    Json rows = Json::array();
    for (const auto& category : request.store.listClubCategories(club)) {
        rows.push_back(categoryRow(category));
    }
    // Some screens read "categorias", others "data": both carry the list.
    return http::answer(http::okBody({{"categorias", rows}, {"data", rows}}));
}

http::Reply listCategoriesOfClubPosted(http::RequestContext& request) {
    return answerCategoriesOf(request, http::requireId(request.body, "codEqu"));
}

// The competitions screen asks with "codEqui" in the query.
http::Reply listCategoriesOfClubQueried(http::RequestContext& request) {
    // The query is turned into JSON so that the readers used for bodies can serve it too.
    const Json query(request.query);
    // When both spellings are sent, "codEqui" wins. When neither is, "codEqu" is the one required,
    // so the refusal comes from that reader.
    const auto club = http::optionalId(query, "codEqui");
    return answerCategoriesOf(request, club ? *club : http::requireId(query, "codEqu"));
}

// No club is read from the request: the list is that of the caller's own club.
http::Reply listCategoryNames(http::RequestContext& request) {
    request.who().requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    Json rows = Json::array();
    for (const auto& category : request.store.listClubCategories(request.who().club())) {
        rows.push_back({{"codCat", category.codCat}, {"nomCat", category.nomCat}});
    }
    return http::answer(http::okBody({{"data", std::move(rows)}}));
}

// The club comes from the caller here too, and is repeated in each row as "codEqu". Schedulers,
// who may list categories, are not admitted.
http::Reply listClubCoaches(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kCoach, domain::kAdministrator});
    Json rows = Json::array();
    const store::Id club = request.who().club();
    for (const auto& coach : request.store.listActiveCoaches(club)) {
        rows.push_back({{"codUsu", coach.codUsu},
                        {"nomUsu", coach.nomUsu},
                        {"emaUsu", coach.emaUsu},
                        {"fotUsu", coach.fotUsu},
                        {"codEqu", club}});
    }
    return http::answer(http::okBody({{"formadores", std::move(rows)}}));
}

std::string requireCategoryName(const Json& body) {
    // The reader is given no practical length limit, so a long name reaches the check below and
    // gets its message about 60 characters.
    const std::string name(http::trimmedText(
        http::requireText(body, "nomCat", std::numeric_limits<std::size_t>::max())));
    if (name.empty()) {
        throw http::badRequest("Ingresa el nombre de la categoría.");
    }
    if (http::characterCount(name) > kMaxNameCharacters) {
        throw http::badRequest("El nombre de la categoría admite como máximo " +
                               std::to_string(kMaxNameCharacters) + " caracteres.");
    }
    return name;
}

std::int64_t requireBirthYear(const Json& body, std::chrono::year_month_day today) {
    const std::int64_t year = http::requireId(body, "anoCat");
    // Next year is accepted as well. With a club date in 2025 the range is 1900 to 2026, both ends
    // included.
    const std::int64_t lastYear = int(today.year()) + 1;
    if (year < kFirstBirthYear || year > lastYear) {
        throw http::badRequest("El año de nacimiento debe estar entre " +
                               std::to_string(kFirstBirthYear) + " y " + std::to_string(lastYear) +
                               ".");
    }
    return year;
}

std::string requireColour(const Json& body) {
    std::string colour = http::requireText(body, "colorCat", 64);
    // Exactly six digits, without a leading mark: "#10B981" has seven characters and is refused.
    // The text is not trimmed, so a blank around it is refused too. The unsigned char matters
    // because isxdigit and toupper are undefined for negative values.
    if (colour.size() != 6 || !std::all_of(colour.begin(), colour.end(),
                                           [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        throw http::badRequest("El color debe tener 6 dígitos hexadecimales (por ejemplo 10B981).");
    }
    // Stored in one form, so "10b981" and "10B981" end up equal.
    std::transform(colour.begin(), colour.end(), colour.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return colour;
}

// Unknown, inactive, of another role or of another club: each gives the same refusal, naming the
// first code that fails. An empty list passes, so a category can be created without coaches.
void requireCoachesOf(store::Store& store, const std::vector<store::Id>& coaches, store::Id club) {
    for (const store::Id code : coaches) {
        const auto user = store.findActiveCaller(code);
        if (!user || user->codRol != domain::kCoach || user->codEqu != club) {
            throw http::badRequest("El formador " + std::to_string(code) +
                                   " no es un formador activo del club.");
        }
    }
}

http::Reply createCategoryWithCoaches(http::RequestContext& request) {
    request.who().requireRole({domain::kManager, domain::kAdministrator});
    const store::Id club = http::requireId(request.body, "codEqu");
    request.who().requireClub(club);
    // Braced initialisers are evaluated in order, so with several bad fields the name is reported
    // first, then the year, then the colour. The caller's right to the club is settled before its
    // clock is consulted for the year.
    const store::NewCategory category{.codEqu = club,
                                      .nomCat = requireCategoryName(request.body),
                                      .anoCat = requireBirthYear(
                                          request.body, clubTodayOf(request.store, club)),
                                      .colorCat = requireColour(request.body)};
    const auto coaches = http::optionalIdList(request.body, "formadores");

    store::Id codCat = 0;
    // These checks share the transaction with the inserts, so they judge the same data that the
    // new rows join. The club's existence is tested here, apart from the caller's right to it
    // above.
    request.store.inTransaction([&] {
        if (!request.store.clubExists(club)) {
            throw http::notFound("El club no existe.");
        }
        requireCoachesOf(request.store, coaches, club);
        if (request.store.categoryNameTaken(club, category.nomCat)) {
            throw http::ApiError(409, "Ya existe una categoría con ese nombre en el club.");
        }
        // The category goes first because the coach rows need its code.
        codCat = request.store.createCategory(category);
        for (const store::Id coach : coaches) {
            request.store.addCategoryCoach(codCat, coach);
        }
    });
    // Echoes the values as stored, with the name trimmed and the colour in capitals, which may
    // differ from what was typed.
    return http::answer(http::okBody({{"msg", "Categoría creada"},
                                      {"categoria",
                                       {{"codCat", codCat},
                                        {"nomCat", category.nomCat},
                                        {"anoCat", category.anoCat},
                                        {"colorCat", category.colorCat},
                                        {"formadores", coaches}}}}));
}

} // namespace

// One address has two handlers: the POST reads the club from the body and the GET from the query.
void registerCategoryHandlers(http::EndpointRegistry& api) {
    api.post("categoria_listar_por_equipo.php", listCategoriesOfClubPosted);
    api.get("categoria_listar_por_equipo.php", listCategoriesOfClubQueried);
    api.post("categorias_listar.php", listCategoryNames);
    api.post("categoria_crear_y_asignar_formadores.php", createCategoryWithCoaches);
    api.post("formadores_mi_equipo.php", listClubCoaches);
}

} // namespace fulvane::handlers
