// A month of the club's events as PDF, Excel and CSV files: each file is read
// back with a tool made for its format (pdftotext, openpyxl, Python's csv).
#include "club_database.h"
#include "support/demo_server.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Seeding, request addresses and expected file names take the club's code from here, so rows
// inserted straight into the database belong to the club the server is asked about.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// tm_year counts from 1900, so 125 gives 2025. The seeded dates and the requests both use this
// year, which keeps them inside the range of years the export accepts.
int thisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    return fields.tm_year + 1900;
}

// The club is part of the condition because a category name alone does not say whose category it
// is. Both values are bound as text parameters.
long long categoryCode(const std::string& name) {
    return ClubDatabase().number("SELECT cod_cat FROM categories WHERE nom_cat = ? AND cod_equ = ?",
                                 {name, std::to_string(demoClub())});
}

// Texts users typed that a spreadsheet would take for formulas.
const std::array<std::string, 6> kHostileRivals{"=HYPERLINK(\"http://x\",\"y\")",
                                                "+57 300 1234",
                                                "-2+3",
                                                "@SUM(A1:A2)",
                                                "\tTabulado",
                                                "\rRetorno"};

// March of this year, seeded once: 60 matches of Sub 9, two a day on two
// pitches (the later hour on the pitch that sorts first), named "Rival NN" in
// the order the files must list them, the hostile names, and one event of
// Sub 13. Returns the number of events.
int seedMarch() {
    // A static local is initialised on the first call and kept, so tests can call seedMarch in any
    // order, alone or together, without doubling the rows. The tests compare exact totals, so
    // nothing else may add events to March.
    static const int seeded = [] {
        ClubDatabase db;
        const std::string club = std::to_string(demoClub());
        // run hands back the id from the RETURNING clause, which the events below store as their
        // pitch.
        const auto north = std::to_string(db.run(
            "INSERT INTO pitches (cod_equ, nombre) VALUES (?, 'Cancha Norte') RETURNING id_cancha",
            {club}));
        const auto south = std::to_string(db.run(
            "INSERT INTO pitches (cod_equ, nombre) VALUES (?, 'Cancha Sur') RETURNING id_cancha",
            {club}));
        const std::string sub9 = std::to_string(categoryCode("Sub 9"));
        int count = 0;
        // Adds one match and counts it. The names are bound as parameters, so the quotes and
        // control characters in the hostile ones reach the table unchanged.
        auto add = [&](const std::string& category, const std::string& pitch,
                       const std::string& when, const std::string& rival) {
            db.run("INSERT INTO events (cod_equ, cod_cat, id_cancha, tipo_evento, nom_rival_ext, "
                   "lugar, fec_par) VALUES (?, ?, ?, 'PARTIDO', ?, 'Polideportivo Niños', ?)",
                   {club, category, pitch, rival, when});
            ++count;
        };
        int order = 0;
        char day[32];
        // Day d gets Rival 2d-1 at 17:00 on the north pitch and Rival 2d at 08:00 on the south
        // one: day 2 has 03 and 04. An export sorted by hour would put 02 before 01, so the
        // numbering tells the two orders apart.
        for (int d = 1; d <= 30; ++d) {
            std::snprintf(day, sizeof day, "%04d-03-%02d", thisYear(), d);
            char rival[16];
            std::snprintf(rival, sizeof rival, "Rival %02d", ++order);
            add(sub9, north, std::string(day) + " 17:00:00", rival);
            std::snprintf(rival, sizeof rival, "Rival %02d", ++order);
            add(sub9, south, std::string(day) + " 08:00:00", rival);
        }
        // Day 31 is kept free of numbered rivals, so the hostile names come after the first 60
        // rows and the tests can find them by position.
        std::snprintf(day, sizeof day, "%04d-03-31", thisYear());
        for (const auto& hostile : kHostileRivals) {
            add(sub9, north, std::string(day) + " 09:00:00", hostile);
        }
        add(std::to_string(categoryCode("Sub 13")), south, std::string(day) + " 20:00:00",
            "Solo Sub 13");
        // Outside the month: never listed.
        std::snprintf(day, sizeof day, "%04d-04-01", thisYear());
        // Midnight is the first instant after March, so a month range that included its upper end
        // would list this match.
        add(sub9, north, std::string(day) + " 00:00:00", "Abril");
        // The April match went through add as well and is taken off again: 60 + 6 + 1 + 1 = 68
        // inserted, 67 returned.
        return count - 1;
    }();
    return seeded;
}

// The format is part of the endpoint's name, and the month goes without a leading zero. The extra
// text is appended as it is, so it must begin with "&" and be percent-encoded already.
std::string exportTarget(const std::string& format, int month, const std::string& extra = "") {
    return "/fulvane_api/export_eventos_" + format + ".php?codEqui=" + std::to_string(demoClub()) +
           "&year=" + std::to_string(thisYear()) + "&month=" + std::to_string(month) + extra;
}

// Sends the request with the token of the given login, the admin unless a test names another.
demo::HttpResponse download(const std::string& target, const DemoLogin& as = demo::kAdmin) {
    auto& server = DemoServer::instance();
    return server.client().send({"GET", target, "", server.token(as)});
}

// The counter gives each saved file its own name, so one download never replaces another within a
// run. The temporary stream is destroyed at the end of its statement, which flushes and closes the
// file before an outside tool opens it.
std::string saved(const std::string& bytes, const std::string& extension) {
    static int counter = 0;
    const std::string path = DemoServer::instance().process().folder() + "/export-" +
                             std::to_string(++counter) + "." + extension;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Collects the command's standard output. The unique_ptr closes the pipe with pclose on the way
// out, and a pipe that could not be opened gives an empty string. The exit status is not looked
// at, so a failed command shows up as missing text.
std::string commandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    // fgets stops at a newline or a full buffer, so a line longer than 4095 characters arrives in
    // pieces that are joined here.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        out += buffer;
    }
    return out;
}

// Runs one of the reader scripts, which print the file's content as JSON. If a script fails and
// prints nothing, parse throws and the test fails there. The path is wrapped in single quotes and
// must not contain one.
json readBack(const char* reader, const std::string& path) {
    // Debian's own Python, which has python3-openpyxl.
    return json::parse(commandOutput(std::string("/usr/bin/python3 ") + FULVANE_TEST_READERS_DIR +
                                     "/" + reader + " '" + path + "'"));
}

// -layout keeps the text of a table row on one line, and the final "-" sends the result to
// standard output. pdftotext ends each page with a form feed, which the page checks rely on.
std::string pdfText(const std::string& bytes) {
    return commandOutput("pdftotext -layout '" + saved(bytes, "pdf") + "' -");
}

// 7 becomes "07" and 12 stays "12", the same form as the "%02d" used when seeding. Meant for
// values from 0 up.
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The month is padded here though the request sends it bare: month=3 is answered with a name
// ending in "_03.csv".
std::string fileName(int month, const std::string& extension) {
    return "eventos_" + std::to_string(demoClub()) + "_" + std::to_string(thisYear()) + "_" +
           twoDigits(month) + "." + extension;
}

// format is the word in the endpoint's name and in the test's name. It is kept apart from
// extension because they differ for the workbook: "excel" is saved as "xlsx".
struct FormatRow {
    const char* format;
    const char* contentType;
    const char* extension;
};

const FormatRow kFormats[] = {
    {"pdf", "application/pdf", "pdf"},
    {"excel", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
    {"csv", "text/csv; charset=utf-8", "csv"},
};

// Has no state of its own: it runs each of its tests once per row of kFormats.
class ExportFormats : public ::testing::TestWithParam<FormatRow> {};

TEST_P(ExportFormats, AnswerTheFileWithItsTypeAndName) {
    seedMarch();
    const auto response = download(exportTarget(GetParam().format, 3));
    // A refusal would carry its reason in the body, so the start of it is printed. The cut keeps a
    // whole binary file out of the log.
    ASSERT_EQ(response.status, 200) << response.body.substr(0, 300);
    EXPECT_EQ(response.headers.at("content-type"), GetParam().contentType);
    EXPECT_EQ(response.headers.at("content-disposition"),
              "attachment; filename=\"" + fileName(3, GetParam().extension) + "\"");
    EXPECT_FALSE(response.body.empty());
}

// An empty month is a valid file with the header only, not an error.
TEST_P(ExportFormats, AnEmptyMonthIsAFileWithTheHeaderOnly) {
    // July must stay without events; the tests here seed only March, the first of April and May.
    const auto response = download(exportTarget(GetParam().format, 7));
    ASSERT_EQ(response.status, 200) << response.body.substr(0, 300);
    const std::string format = GetParam().format;
    if (format == "csv") {
        // The CSV has no title line, so its header is row 0, while in the workbook it is row 1,
        // below the title.
        const json rows = readBack("read_csv.py", saved(response.body, "csv"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], "Fecha");
    } else if (format == "excel") {
        const json book = readBack("read_xlsx.py", saved(response.body, "xlsx"));
        ASSERT_EQ(book["rows"].size(), 2u); // title and header
        EXPECT_EQ(book["rows"][1][0]["value"], "Fecha");
    } else {
        // The PDF says in words that the month is empty and still numbers its single page.
        const std::string text = pdfText(response.body);
        EXPECT_NE(text.find("Fecha"), std::string::npos) << text;
        EXPECT_NE(text.find("No hay eventos en este mes."), std::string::npos) << text;
        EXPECT_NE(text.find("Página 1 de 1"), std::string::npos) << text;
    }
}

// googletest needs unique names of letters, digits or underscores here, so a new format's word
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Files, ExportFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.format); });

TEST(EventExport, TheCsvIsRfc4180WithAByteOrderMarkAndNeutralisedFormulas) {
    const int events = seedMarch();
    const auto response = download(exportTarget("csv", 3));
    ASSERT_EQ(response.status, 200);
    ASSERT_EQ(response.body.substr(0, 3), "\xEF\xBB\xBF");
    // The ten characters after the three-byte mark show that header fields are quoted and that
    // Hora follows Fecha.
    EXPECT_EQ(response.body.substr(3, 10), "\"Fecha\",\"H");
    EXPECT_NE(response.body.find("\"\r\n\""), std::string::npos) << "CRLF between records";

    // One row more than the events, for the header: 67 events give 68 rows.
    const json rows = readBack("read_csv.py", saved(response.body, "csv"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(events) + 1);
    EXPECT_EQ(rows[0], json({"Fecha", "Hora", "Tipo", "Categoría", "Rival", "Descripción",
                             "Cancha", "Lugar", "Estado", "Marcador"}));
    // The 17:00 match comes first although the same day has one at 08:00, because the north pitch
    // sorts before the south one. The insert gave neither state nor score, so these are the values
    // shown for a match without them.
    EXPECT_EQ(rows[1], json({std::to_string(thisYear()) + "-03-01", "17:00", "Partido", "Sub 9",
                             "Rival 01", "", "Cancha Norte", "Polideportivo Niños", "Programado",
                             ""}));
    // With the header at index 0, row i holds Rival i.
    for (int i = 1; i <= 60; ++i) {
        EXPECT_EQ(rows[i][4], "Rival " + twoDigits(i)) << "by day, then pitch";
    }
    // The hostile matches share day, hour and pitch, so their order among themselves is not fixed.
    // The rest of the rows are gathered and searched instead of compared by position.
    std::vector<std::string> hostile;
    for (std::size_t i = 61; i < rows.size(); ++i) {
        hostile.push_back(rows[i][4]);
    }
    for (const auto& typed : kHostileRivals) {
        // The CSV puts an apostrophe before such a text: "-2+3" must come back as "'-2+3".
        EXPECT_NE(std::find(hostile.begin(), hostile.end(), "'" + typed), hostile.end())
            << "shown as text: " << typed;
    }
}

TEST(EventExport, TheWorkbookHasTypedCellsAFrozenHeaderAndAFilter) {
    const int events = seedMarch();
    const auto response = download(exportTarget("excel", 3));
    ASSERT_EQ(response.status, 200);
    const json book = readBack("read_xlsx.py", saved(response.body, "xlsx"));
    // Freezing at A3 keeps rows 1 and 2, the title and the header, in view while scrolling.
    EXPECT_EQ(book["freeze_panes"], "A3");
    // The filter starts at the header in row 2 and ends at the last event: 67 events below two
    // rows give "A2:J69". J is the last of the ten columns.
    EXPECT_EQ(book["auto_filter"], "A2:J" + std::to_string(events + 2));
    EXPECT_GE(book["widths"]["E"].get<double>(), 20.0);

    const json& rows = book["rows"];
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(events) + 2);
    EXPECT_NE(rows[0][0]["value"].get<std::string>().find("marzo de"), std::string::npos);
    EXPECT_EQ(rows[1][3]["value"], "Categoría");
    const json& first = rows[2];
    // Day and hour must be real date and time cells, not text. The date cell therefore reads as
    // midnight, and the hour stands in the next column.
    EXPECT_TRUE(first[0]["is_date"]) << first.dump();
    EXPECT_EQ(first[0]["value"], std::to_string(thisYear()) + "-03-01T00:00:00");
    EXPECT_TRUE(first[1]["is_date"]) << first.dump();
    EXPECT_EQ(first[1]["value"], "17:00:00");
    EXPECT_EQ(first[4]["value"], "Rival 01");
    EXPECT_EQ(first[7]["value"], "Polideportivo Niños");
    // Skips the title, the header and the 60 numbered rivals, so index 62 is the first row of day
    // 31.
    for (std::size_t i = 2 + 60; i < rows.size(); ++i) {
        const json& rival = rows[i][4];
        EXPECT_EQ(rival["type"], "s") << "a text cell, never a formula: " << rival.dump();
    }
    std::vector<std::string> rivals;
    for (std::size_t i = 2; i < rows.size(); ++i) {
        rivals.push_back(rows[i][4]["value"]);
    }
    // Here the names are expected as typed, with no apostrophe as in the CSV, since the cell's
    // text type already keeps them from being formulas. The loop takes copies because one of them
    // is changed below.
    for (std::string typed : kHostileRivals) {
        // A carriage return is stored as the workbook format's escape
        // "_x000D_", which this openpyxl hands back as it is.
        if (typed.front() == '\r') {
            typed.replace(0, 1, "_x000D_");
        }
        EXPECT_NE(std::find(rivals.begin(), rivals.end(), typed), rivals.end()) << typed;
    }
}

TEST(EventExport, ThePdfListsTheEventsByDayAndPitchWithTheHeaderOnEveryPage) {
    seedMarch();
    const auto response = download(exportTarget("pdf", 3));
    ASSERT_EQ(response.status, 200);
    ASSERT_EQ(response.body.substr(0, 5), "%PDF-");
    const std::string text = pdfText(response.body);
    EXPECT_NE(text.find("Eventos de Club Deportivo Fulvane"), std::string::npos) << text;
    EXPECT_NE(text.find("Marzo de " + std::to_string(thisYear())), std::string::npos);
    EXPECT_NE(text.find("Polideportivo Niños"), std::string::npos) << "accents kept";
    // Each search starts where the last name was found, so a rival printed before its predecessor
    // is not found and the test stops.
    std::size_t at = 0;
    for (int i = 1; i <= 60; ++i) {
        const auto found = text.find("Rival " + twoDigits(i), at);
        ASSERT_NE(found, std::string::npos) << "Rival " << i << " in order";
        at = found;
    }
    EXPECT_EQ(text.find("Abril"), std::string::npos);
    // Dates and column names are never broken across lines of a cell.
    for (int d = 1; d <= 31; ++d) {
        // A date wrapped inside its cell would be split over two lines of text and not be found
        // whole. Day 31 is covered by the hostile and Sub 13 matches.
        char day[16];
        std::snprintf(day, sizeof day, "%04d-03-%02d", thisYear(), d);
        EXPECT_NE(text.find(day), std::string::npos) << day << " whole";
    }
    for (const char* column :
         {"Fecha", "Categoría", "Descripción", "Estado", "Marcador", "Programado"}) {
        EXPECT_NE(text.find(column), std::string::npos) << column << " whole";
    }

    std::vector<std::string> pages;
    std::size_t start = 0;
    // A form feed closes each page, the last one too, so the loop collects them all and nothing is
    // left over to add afterwards.
    for (auto end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // With a single page, the repeated header and the page numbers would prove nothing.
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NE(pages[i].find("Categoría"), std::string::npos) << "header on page " << i + 1;
        // The total printed on each page must match the number of pages counted here, so with
        // three pages the second reads "Página 2 de 3".
        EXPECT_NE(pages[i].find("Página " + std::to_string(i + 1) + " de " +
                                std::to_string(pages.size())),
                  std::string::npos)
            << pages[i];
    }
}

TEST(EventExport, ACategoryListKeepsOnlyItsEvents) {
    seedMarch();
    const auto response =
        download(exportTarget("csv", 3, "&codCat=" + std::to_string(categoryCode("Sub 13"))));
    ASSERT_EQ(response.status, 200) << response.body;
    const json rows = readBack("read_csv.py", saved(response.body, "csv"));
    // The header and the one Sub 13 match, out of the 67 events that the same month lists
    // unfiltered.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], "Solo Sub 13");
}

// A filtered export is a file of its own beside the month's, named after
// its categories whatever order they were chosen in.
TEST_P(ExportFormats, AFilteredExportHasItsOwnFileName) {
    seedMarch();
    const auto sub9 = categoryCode("Sub 9");
    const auto sub13 = categoryCode("Sub 13");
    // The codes are ordered as numbers, the smaller first: 9 and 12 would give "_cat_9-12", where
    // sorting them as text would put 12 first.
    const std::string expected = "eventos_" + std::to_string(demoClub()) + "_" +
                                 std::to_string(thisYear()) + "_03_cat_" +
                                 std::to_string(std::min(sub9, sub13)) + "-" +
                                 std::to_string(std::max(sub9, sub13)) + "." +
                                 GetParam().extension;
    // The comma percent-encoded, as the app sends it.
    for (const auto& list : {std::to_string(sub13) + "%2C" + std::to_string(sub9),
                             std::to_string(sub9) + "%2C" + std::to_string(sub13)}) {
        // Both orders of the list are requested and must give the same name.
        const auto response = download(exportTarget(GetParam().format, 3, "&codCat=" + list));
        ASSERT_EQ(response.status, 200) << response.body.substr(0, 300);
        EXPECT_EQ(response.headers.at("content-disposition"),
                  "attachment; filename=\"" + expected + "\"");
    }
}

// May of this year: another activity keeps its description in its own
// column, and an event whose place is one of the club's pitches (written
// as the form's free text, in another case) is listed on that pitch, by
// day and then pitch.
TEST(EventExport, ActivitiesKeepTheirDescriptionAndPlacesNamePitches) {
    seedMarch(); // the pitches "Cancha Norte" and "Cancha Sur"
    ClubDatabase db;
    const std::string club = std::to_string(demoClub());
    const std::string sub9 = std::to_string(categoryCode("Sub 9"));
    const std::string day = std::to_string(thisYear()) + "-05-";
    // Leaves out id_cancha, unlike the March rows, so the pitch can be found only from the text of
    // the place. The day and hour are joined to the year and month prefix.
    const auto add = [&](const char* kind, const char* text, const char* place, const char* when) {
        db.run("INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, lugar, fec_par) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {club, sub9, kind, text, place, day + when});
    };
    // The spaces around the name and its lower case must not prevent the match with "Cancha Sur".
    add("OTROS", "Reunión de padres", " cancha sur ", "10 18:00:00");
    add("PARTIDO", "Club Los Pinos", "Estadio Municipal", "10 08:00:00");
    add("ENTRENAMIENTO", "", "CANCHA NORTE", "10 20:00:00");
    const auto response = download(exportTarget("csv", 5));
    ASSERT_EQ(response.status, 200) << response.body;
    const json rows = readBack("read_csv.py", saved(response.body, "csv"));
    // The header and the three events above. The count is exact, so May must hold no others.
    ASSERT_EQ(rows.size(), 4u) << rows.dump();
    // Columns: Fecha, Hora, Tipo, Categoría, Rival, Descripción, Cancha, Lugar.
    EXPECT_EQ(rows[1][1], "20:00");
    EXPECT_EQ(rows[1][6], "Cancha Norte") << "the pitch's own name";
    // Cancha shows the name stored for the pitch, while Lugar keeps the text as it was written.
    EXPECT_EQ(rows[1][7], "CANCHA NORTE");
    EXPECT_EQ(rows[2][1], "18:00");
    EXPECT_EQ(rows[2][2], "Otro");
    // The same database column, nom_rival_ext, fills Descripción for another activity and Rival
    // for a match, and the other of the two stays empty.
    EXPECT_EQ(rows[2][4], "");
    EXPECT_EQ(rows[2][5], "Reunión de padres");
    EXPECT_EQ(rows[2][6], "Cancha Sur");
    EXPECT_EQ(rows[3][1], "08:00");
    EXPECT_EQ(rows[3][4], "Club Los Pinos");
    EXPECT_EQ(rows[3][5], "");
    EXPECT_EQ(rows[3][6], "") << "a place that is no pitch of the club";
}

// One request that must be refused. The login is held by pointer, so it has to outlive the case,
// as the logins of the demo server do. name becomes part of the test's name.
struct RefusedExport {
    const char* name;
    std::string query; // after the endpoint's "?"
    const DemoLogin* as;
    int status;
};

// googletest calls this while registering the cases, before the tests run, so the demo server must
// already be able to answer demoClub() and otherClub() then.
std::vector<RefusedExport> refusedExports() {
    const std::string club = "codEqui=" + std::to_string(demoClub());
    // Starts with "&" to follow the club; the case without a club cuts that character off with
    // substr(1).
    const std::string year = "&year=" + std::to_string(thisYear());
    // Each case spoils one thing in an otherwise good request. Missing or malformed values and
    // years out of range give 400; well-formed requests for another club's data, or from a
    // guardian or a player, give 403.
    return {
        {"month_zero", club + year + "&month=0", &demo::kManager, 400},
        {"month_thirteen", club + year + "&month=13", &demo::kManager, 400},
        {"month_letters", club + year + "&month=marzo", &demo::kManager, 400},
        {"month_missing", club + year, &demo::kManager, 400},
        {"year_six_ahead", club + "&year=" + std::to_string(thisYear() + 6) + "&month=3",
         &demo::kManager, 400},
        {"year_six_back", club + "&year=" + std::to_string(thisYear() - 6) + "&month=3",
         &demo::kManager, 400},
        {"category_of_another_club",
         club + year + "&month=3&codCat=" + std::to_string(demo::otherClub().category),
         &demo::kManager, 403},
        {"category_garbage", club + year + "&month=3&codCat=5,x", &demo::kManager, 400},
        {"category_empty_item", club + year + "&month=3&codCat=5,,2", &demo::kManager, 400},
        {"another_club", "codEqui=" + std::to_string(demo::otherClub().club) + year + "&month=3",
         &demo::kManager, 403},
        {"club_missing", year.substr(1) + "&month=3", &demo::kManager, 400},
        {"by_guardian", club + year + "&month=3", &demo::kGuardian, 403},
        {"by_player", club + year + "&month=3", &demo::kPlayer, 403},
    };
}

class RefusedExports : public ::testing::TestWithParam<RefusedExport> {};

TEST_P(RefusedExports, AreJsonErrorsForEveryFormat) {
    // All three endpoints must refuse alike, so the 13 cases make 39 requests.
    for (const auto& format : kFormats) {
        const auto response = download("/fulvane_api/export_eventos_" + std::string(format.format) +
                                           ".php?" + GetParam().query,
                                       *GetParam().as);
        EXPECT_EQ(response.status, GetParam().status) << format.format << ": " << response.body;
        EXPECT_EQ(response.headers.at("content-type"), "application/json; charset=utf-8");
        // Without this header a client has no reason to save the error as if it were the exported
        // file.
        EXPECT_EQ(response.headers.count("content-disposition"), 0u);
        // Stops the test here if the body is not JSON, before the next line reads a field from it.
        ASSERT_TRUE(response.isJson());
        EXPECT_EQ(response.json()["ok"], false);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, RefusedExports, ::testing::ValuesIn(refusedExports()),
                         [](const auto& info) { return std::string(info.param.name); });

// download always attaches a login's token, so this request goes straight through the client. The
// rest of it is valid, which leaves the missing token as the reason for the 401; a known user
// without permission gets 403 instead.
TEST(EventExport, WithoutATokenIsRefused) {
    const auto response =
        DemoServer::instance().client().send({"GET", exportTarget("pdf", 3), "", ""});
    EXPECT_EQ(response.status, 401);
    EXPECT_TRUE(response.isJson());
}

} // namespace
