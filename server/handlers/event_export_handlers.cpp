/*
 * Serves one month of a club's events as a PDF, Excel or CSV download. Each endpoint passes
 * through readMonthRequest, which checks the role and the query, loads the events and builds the
 * file name; the endpoints differ only in the writer, media type and extension they then apply.
 * Parameters are checked from general to specific, so the store is not asked for categories or
 * events until club, month and year are valid and the team is active.
 */
#include "handlers/event_export_handlers.h"

#include "domain/roles.h"
#include "export/csv_export.h"
#include "export/pdf_export.h"
#include "export/xlsx_export.h"
#include "handlers/club_structure_rules.h"
#include "http/api_error.h"
#include "http/endpoint_registry.h"
#include "http/request_context.h"
#include "store/store.h"

#include <charconv>
#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fulvane::handlers {

namespace {

// Exports reach this far from the current year either way.
constexpr int kYearReach = 5;

// Accepts the text only if all of it is a number: "12" gives 12, while "12a", " 12", "+12" and an
// empty text give nothing. Negative numbers pass, so callers must check the range.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Tells a missing parameter from a malformed one in the message. An empty value counts as
// malformed, not as missing.
std::int64_t requireQueryNumber(const http::RequestContext& request, const char* key) {
    const auto found = request.query.find(key);
    if (found == request.query.end()) {
        throw http::badRequest(std::string("Falta el campo obligatorio ") + key + ".");
    }
    const auto value = wholeNumber(found->second);
    if (!value) {
        throw http::badRequest(std::string("El campo ") + key + " debe ser un número entero.");
    }
    return *value;
}

// "5,2": codes of the club's categories, in the order given, without repeats.
std::vector<store::Id> requestedCategories(const http::RequestContext& request, store::Id club) {
    const auto found = request.query.find("codCat");
    // No list, or an empty one, gives an empty vector, which stands for no category filter and
    // leaves the file name without a suffix.
    if (found == request.query.end() || found->second.empty()) {
        return {};
    }
    std::vector<store::Id> codes;
    std::string_view rest = found->second;
    // Takes one code per turn up to the next comma. "5,2,5" gives 5 and 2; "5," leaves an empty
    // last piece, which is refused. Without a further comma, substr takes all that remains and the
    // loop ends after it.
    while (true) {
        const auto comma = rest.find(',');
        const auto code = wholeNumber(rest.substr(0, comma));
        if (!code || *code < 1) {
            throw http::badRequest("El campo codCat debe ser una lista de códigos separados por "
                                   "comas.");
        }
        if (std::find(codes.begin(), codes.end(), *code) == codes.end()) {
            codes.push_back(*code);
        }
        // Counts distinct codes, so repeats do not use up the limit. It bounds the number of
        // category lookups below, one per code.
        if (codes.size() > 400) {
            throw http::badRequest("El campo codCat admite como máximo 400 códigos.");
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // Runs after the whole list has been parsed, so a malformed list is refused without a single
    // lookup.
    for (const store::Id code : codes) {
        // Another club's category and an unknown one are answered alike.
        const auto category = request.store.findCategory(code);
        if (!category || category->codEqu != club) {
            throw http::forbidden();
        }
    }
    return codes;
}

struct MonthRequest {
    exporting::EventSheet sheet;
    std::string fileStem; // "eventos_8_2025_03", "eventos_8_2025_03_cat_2-5"
};

// The month's file, or for a list of categories a file of its own (the
// codes in ascending order), so a filtered export never replaces the whole
// month's file on the phone.
std::string fileStemOf(store::Id club, std::int64_t year, std::int64_t month,
                       std::vector<store::Id> categories) {
    std::string stem = fmt::format("eventos_{}_{}_{:02}", club, year, month);
    if (categories.empty()) {
        return stem;
    }
    // The list is a copy, so sorting it leaves the filter in the order requested. "5,2" and "2,5"
    // therefore share one file name, ending in "_cat_2-5".
    std::sort(categories.begin(), categories.end());
    return stem + fmt::format("_cat_{}", fmt::join(categories, "-"));
}

// Turns the query into the loaded events and a file name, or throws the first refusal it meets.
MonthRequest readMonthRequest(http::RequestContext& request) {
    const auto& caller = request.who();
    caller.requireRole(
        {domain::kManager, domain::kCoach, domain::kScheduler, domain::kAdministrator});
    // The dispatcher already refused a codEqui of another club.
    const store::Id club = requireQueryNumber(request, "codEqui");
    if (club < 1) {
        throw http::badRequest("El campo codEqui no es válido.");
    }
    const auto month = requireQueryNumber(request, "month");
    if (month < 1 || month > 12) {
        throw http::badRequest("El mes debe estar entre 1 y 12.");
    }
    const auto year = requireQueryNumber(request, "year");
    // The current year is the club's own, which around New Year can differ from the server's. In
    // 2025 the years 2020 to 2030 are accepted, and this range is also what lets the year fit an
    // int below.
    const int thisYear = static_cast<int>(clubTodayOf(request.store, club).year());
    if (year < thisYear - kYearReach || year > thisYear + kYearReach) {
        throw http::badRequest(fmt::format("El año debe estar entre {} y {}.",
                                           thisYear - kYearReach, thisYear + kYearReach));
    }
    const auto team = request.store.findActiveTeam(club);
    if (!team) {
        throw http::notFound("El equipo no existe.");
    }
    // The upper bound is day 31 whatever the month, so February gives "2025-02-31". It is a limit
    // for comparison and must not be parsed as a real date.
    const store::EventExportFilter filter{.codEqu = club,
                                          .categories = requestedCategories(request, club),
                                          .from = fmt::format("{:04}-{:02}-01", year, month),
                                          .to = fmt::format("{:04}-{:02}-31", year, month)};
    return {.sheet = {.clubName = team->nomEqu,
                      .year = static_cast<int>(year),
                      .month = static_cast<unsigned>(month),
                      .events = request.store.listEventsForExport(filter)},
            .fileStem = fileStemOf(club, year, month, filter.categories)};
}

// The extension is added here because the stem is the same for all three formats.
http::Reply exportPdf(http::RequestContext& request) {
    auto month = readMonthRequest(request);
    return http::fileAnswer(exporting::eventsPdf(month.sheet), "application/pdf",
                            month.fileStem + ".pdf");
}

http::Reply exportExcel(http::RequestContext& request) {
    auto month = readMonthRequest(request);
    return http::fileAnswer(exporting::eventsXlsx(month.sheet),
                            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                            month.fileStem + ".xlsx");
}

http::Reply exportCsv(http::RequestContext& request) {
    auto month = readMonthRequest(request);
    return http::fileAnswer(exporting::eventsCsv(month.sheet), "text/csv; charset=utf-8",
                            month.fileStem + ".csv");
}

} // namespace

void registerEventExportHandlers(http::EndpointRegistry& api) {
    api.get("export_eventos_pdf.php", exportPdf);
    api.get("export_eventos_excel.php", exportExcel);
    api.get("export_eventos_csv.php", exportCsv);
}

} // namespace fulvane::handlers
