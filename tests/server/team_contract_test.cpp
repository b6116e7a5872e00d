// The teams list, registering a team with its logo (multipart) and archiving
// a team, as the administrator's screens use them.
#include "http/image_content.h"
#include "sample_images.h"
#include "support/demo_server.h"
#include "team_forms.h"

#include <atomic>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

using fulvane::test::DemoServer;
using fulvane::test::FormField;
using nlohmann::json;
namespace demo = fulvane::test;
namespace fs = std::filesystem;

namespace {

// Exercises the team list, registration, editing and archiving endpoints of a running demo server
// over HTTP. Tests build a form with teamFields, vary it with withLogo, replaced or without, send
// it through submit, then read the effect back through teamNamed and the logo folder on disk. Most
// of them share one server whose teams pile up, so forms take a fresh number from nextUnique to
// get a new name and NIT, and totals are compared before and after a request instead of with fixed
// figures. One table of refusals runs against both registration and editing.
int nextUnique() {
    static std::atomic<int> counter{0};
    return ++counter;
}

// Read straight from the server's disk, so a test can notice a file that no response mentions.
fs::path logoFolder() {
    return fs::path(DemoServer::instance().process().folder()) / "uploads" / "equipos";
}

std::size_t storedLogoCount() {
    std::error_code missing;
    std::size_t count = 0;
    // The error_code overload reports a folder that cannot be opened through `missing`, which
    // makes the count 0 instead of throwing. The increment takes no error_code, so a read error
    // halfway still throws.
    for (auto it = fs::directory_iterator(logoFolder(), missing);
         !missing && it != fs::directory_iterator(); ++it) {
        ++count;
    }
    return count;
}

// Sends the form with the token of `as`. The administrator is the default because registering and
// editing answer 403 to other accounts.
demo::HttpResponse submit(const std::string& endpoint, const std::vector<FormField>& fields,
                          const demo::DemoLogin& as = demo::kAdmin) {
    auto& server = DemoServer::instance();
    return demo::postMultipart(server.client(), endpoint, demo::multipartBody(fields),
                               server.token(as));
}

std::vector<FormField> withLogo(std::vector<FormField> fields, const std::string& bytes,
                                const std::string& filename = "equipo_1.png") {
    // The logo goes last, and the refusal table relies on that: its logo cases change f.back().
    // Having a filename is what makes multipartBody write a file part.
    fields.push_back({"fotEqu", bytes, filename});
    return fields;
}

// Uses EXPECT because a fatal ASSERT cannot appear in a function that returns a value; a bad
// answer is recorded as a failure and the caller goes on.
json teams(const demo::DemoLogin& as = demo::kAdmin) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get("get_equipos.php", server.token(as));
    EXPECT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    // The same list is sent under two keys, and both must stay equal.
    EXPECT_EQ(answer["equipos"], answer["data"]);
    return answer["equipos"];
}

// Fetches the administrator's list again on each call, so the result reflects what is stored now.
// The comparison is exact, including case and spaces, and nullopt means that no listed team has
// the name.
std::optional<json> teamNamed(const std::string& name) {
    for (const auto& team : teams()) {
        if (team["nomEqu"] == name) {
            return team;
        }
    }
    return std::nullopt;
}

// A calendar day in local time, moved by whole spans of 24 hours: 0 gives today, 1 gives tomorrow.
// The text takes 10 characters and its terminator, which fit in the 16 of the buffer.
std::string today(long offsetDays = 0) {
    const std::time_t moment = std::time(nullptr) + offsetDays * 24 * 3600;
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &fields);
    return text;
}

// The team record's eight keys, and the club's time zone.
TEST(TeamList, EveryTeamHasTheKeysOfTheTeamRecordAndItsZone) {
    const json list = teams();
    ASSERT_FALSE(list.empty());
    for (const auto& team : list) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : team.items()) {
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end());
        // The whole key list is compared, so an extra key fails just as a missing one does. The
        // expected names are in byte order to match the sort: "fotEqu" comes before "fotoUrl"
        // because 'E' sorts before 'o'.
        EXPECT_EQ(keys, (std::vector<std::string>{"anoCreEqu", "codEqu", "fotEqu", "fotoUrl",
                                                  "lugEqu", "nitEqu", "nomEqu", "repEqu",
                                                  "zonaHoraria"}));
        EXPECT_TRUE(team["codEqu"].is_number_integer());
        EXPECT_TRUE(team["nitEqu"].is_number_integer());
    }
    // This club comes with the demo data, so its exact values can be checked here; the same name
    // and NIT serve as the duplicates in the refusal table.
    const auto club = teamNamed("Club Deportivo Fulvane");
    ASSERT_TRUE(club);
    EXPECT_EQ((*club)["nitEqu"], 900123456);
    EXPECT_EQ((*club)["anoCreEqu"], "2012-02-15");
    EXPECT_EQ((*club)["fotEqu"], "equipos/club-deportivo-fulvane.png");
}

TEST(TeamList, TheDemoClubsDrawnLogoIsAWholePngThatIsServed) {
    const auto served =
        DemoServer::instance().client().get("uploads/equipos/club-deportivo-fulvane.png");
    // The request carries no token, so the logo has to be readable without signing in.
    ASSERT_EQ(served.status, 200) << served.body;
    EXPECT_EQ(served.headers.at("content-type"), "image/png");
    // The header alone would not prove the content, so the image kind is also detected from the
    // bytes received.
    EXPECT_EQ(fulvane::http::detectImage(served.body), fulvane::http::ImageKind::Png);
}

TEST(TeamList, OthersThanTheAdministratorSeeOnlyTheirOwnClub) {
    // Another team has to exist first. With the demo club alone, the manager's list and the
    // administrator's would both hold one team and the comparison would show nothing.
    ASSERT_EQ(submit("crear_equipo.php", demo::teamFields(nextUnique())).status, 200);
    const json mine = teams(demo::kManager);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["codEqu"], DemoServer::instance().user(demo::kManager)["codEqu"]);
    EXPECT_GT(teams().size(), 1u);
}

// One image and the extension its stored name must get. withLogo names the file equipo_1.png and
// multipartBody declares image/png even for JPEG bytes, so a "jpg" result can only come from
// looking at the content.
struct LogoCase {
    const char* endpoint;
    std::string bytes;
    const char* extension;
};

class TeamWithLogo : public ::testing::TestWithParam<LogoCase> {};

TEST_P(TeamWithLogo, IsStoredUnderAServerChosenNameAndListed) {
    const int unique = nextUnique();
    auto fields = demo::teamFields(unique);
    // Index 0 is nomEqu in teamFields. The spaces around the name are there to be trimmed: the
    // lookup further down searches for the name without them.
    fields[0].value = "  Club Logo " + std::to_string(unique) + "  ";
    const auto response = submit(GetParam().endpoint, withLogo(fields, GetParam().bytes));
    ASSERT_EQ(response.status, 200) << response.body;
    const json answer = response.json();
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["msg"], "Equipo registrado");
    ASSERT_TRUE(answer["codEqu"].is_number_integer());
    const std::string fotEqu = answer["fotEqu"];
    // The stored name is 32 lowercase hex digits plus the extension, so nothing of the filename
    // that was sent survives in it.
    EXPECT_TRUE(std::regex_match(
        fotEqu, std::regex(std::string("equipos/[0-9a-f]{32}\\.") + GetParam().extension)))
        << fotEqu;

    // fotEqu already begins with "equipos/", so it is joined to the parent folder, uploads, and
    // not to the logo folder itself.
    const fs::path stored = logoFolder().parent_path() / fotEqu;
    ASSERT_TRUE(fs::exists(stored));
    EXPECT_EQ(fs::file_size(stored), GetParam().bytes.size());
    // The server serves it itself; no other local account reads it.
    EXPECT_EQ(fs::status(stored).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Served as stored, both under its folder and by its bare name (the
    // staff and roster screens drop the folder).
    for (const std::string& address :
         {"uploads/" + fotEqu, "uploads/" + fotEqu.substr(fotEqu.find('/') + 1)}) {
        // For a fotEqu of "equipos/ab.png" the two addresses are uploads/equipos/ab.png and
        // uploads/ab.png. Both are fetched without a token and must return the very bytes that
        // were sent.
        const auto served = DemoServer::instance().client().get(address);
        EXPECT_EQ(served.status, 200) << address;
        EXPECT_EQ(served.body, GetParam().bytes) << address;
    }

    const auto listed = teamNamed("Club Logo " + std::to_string(unique));
    ASSERT_TRUE(listed) << "names are stored trimmed";
    EXPECT_EQ((*listed)["codEqu"], answer["codEqu"]);
    EXPECT_EQ((*listed)["fotEqu"], fotEqu);
    // The form carries the NIT as text and the list returns it as a number: with unique 7,
    // "800000007" comes back as 800000007.
    EXPECT_EQ((*listed)["nitEqu"], 800000000 + unique);
    EXPECT_EQ((*listed)["repEqu"], "Rosa Representante");
    EXPECT_EQ((*listed)["lugEqu"], "Bogotá");
    EXPECT_EQ((*listed)["anoCreEqu"], "2015-03-20");
}

// Both registration endpoints are covered, and each of the two image formats, with a progressive
// JPEG beside the plain one.
INSTANTIATE_TEST_SUITE_P(Logos, TeamWithLogo,
                         ::testing::Values(LogoCase{"agregar_equipo.php", demo::kSmallPng, "png"},
                                           LogoCase{"agregar_equipo.php", demo::kProgressiveJpeg,
                                                    "jpg"},
                                           LogoCase{"crear_equipo.php", demo::kSmallJpeg, "jpg"}));

TEST(TeamRegistration, WithoutLogoIsOptionalOnlyForTheClubForm) {
    const auto fields = demo::teamFields(nextUnique());
    const auto refused = submit("agregar_equipo.php", fields);
    EXPECT_EQ(refused.status, 400) << refused.body;
    EXPECT_EQ(refused.json()["ok"], false);
    EXPECT_EQ(refused.json()["error"], "Selecciona una imagen del equipo.");

    // The same name and NIT are sent again on purpose. Had the refused request stored anything,
    // this one would be turned down as a duplicate.
    const auto created = submit("crear_equipo.php", fields);
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_EQ(created.json()["fotEqu"], "default.png");
    ASSERT_TRUE(teamNamed(fields[0].value));
    EXPECT_EQ((*teamNamed(fields[0].value))["fotEqu"], "default.png");
}

// One way to spoil a valid form and the message it must cause. `change` receives the form with its
// logo as the last field and returns the altered copy.
struct Refusal {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // Changes a valid form; the unique number makes name and NIT new.
    std::function<std::vector<FormField>(std::vector<FormField>)> change;
    // Found as a substring, so cases can share a part: a date in 1899 and tomorrow's date both
    // look for "1900-01-01", the lower end of the accepted range.
    const char* error; // a part of the message
};

// Works on its own copy, so the caller's form stays as it was. A name that is not in the form
// changes nothing and adds no field.
std::vector<FormField> replaced(std::vector<FormField> fields, const std::string& name,
                                const std::string& value) {
    for (auto& field : fields) {
        if (field.name == name) {
            field.value = value;
        }
    }
    return fields;
}

// Leaves the part out of the body altogether, which is a different case from sending it with an
// empty value: the table expects the field's key in the message when it is missing.
std::vector<FormField> without(std::vector<FormField> fields, const std::string& name) {
    std::erase_if(fields, [&](const FormField& field) { return field.name == name; });
    return fields;
}

// The value is copied into the lambda, but `name` is kept as a pointer, so it has to be a string
// literal or something else that outlives the table.
auto setTo(const char* name, std::string value) {
    return [name, value](auto fields) { return replaced(fields, name, value); };
}

class TeamRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TeamRefusal, Is400WithAClearMessageAndStoresNothing) {
    // Starts from a form that would be accepted and spoils one thing, so the refusal can be put
    // down to that change.
    const auto fields =
        GetParam().change(withLogo(demo::teamFields(nextUnique()), demo::kSmallPng));
    // Both counts are taken just before the request, because earlier tests have left teams and
    // logos on the shared server.
    const std::size_t logosBefore = storedLogoCount();
    const std::size_t teamsBefore = teams().size();

    const auto response = submit("agregar_equipo.php", fields);
    EXPECT_EQ(response.status, 400) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_NE(response.json()["error"].get<std::string>().find(GetParam().error), std::string::npos)
        << response.body;
    // Most cases carry a valid PNG and fail on another field. A logo written before those checks
    // and left behind would show up as one file more.
    EXPECT_EQ(storedLogoCount(), logosBefore);
    EXPECT_EQ(teams().size(), teamsBefore);
}

// Sent under the .png name that withLogo gives, so the refusal has to come from the content.
const std::string kHtml = "<!DOCTYPE html><html><script>alert('x')</script></html>";

// clang-format off
const Refusal kTeamRefusals[] = {
    Refusal{"html_named_png",      [](auto f) { f.back().value = kHtml; return f; }, "PNG o JPEG"},
    Refusal{"text_named_jpg",      [](auto f) { f.back() = {"fotEqu", "hola", "logo.jpg"}; return f; }, "PNG o JPEG"},
    Refusal{"png_then_script",     [](auto f) { f.back().value += "<script>x</script>"; return f; }, "PNG o JPEG"},
    Refusal{"empty_logo",          [](auto f) { f.back().value.clear(); return f; }, "PNG o JPEG"},
    Refusal{"logo_as_text_field",  [](auto f) { f.back().filename.reset(); return f; }, "fotEqu"},
    Refusal{"name_missing",        [](auto f) { return without(f, "nomEqu"); }, "nomEqu"},
    Refusal{"name_blank",          setTo("nomEqu", "   "), "nombre del equipo"},
    Refusal{"name_too_long",       setTo("nomEqu", std::string(101, 'n')), "100 caracteres"},
    Refusal{"nit_missing",         [](auto f) { return without(f, "nitEqu"); }, "nitEqu"},
    Refusal{"nit_zero",            setTo("nitEqu", "0"), "NIT"},
    Refusal{"nit_negative",        setTo("nitEqu", "-5"), "NIT"},
    Refusal{"nit_letters",         setTo("nitEqu", "abc"), "NIT"},
    Refusal{"nit_fraction",        setTo("nitEqu", "12.5"), "NIT"},
    Refusal{"nit_huge",            setTo("nitEqu", "99999999999999999999"), "NIT"},
    Refusal{"representative_blank", setTo("repEqu", ""), "representante"},
    Refusal{"place_missing",       [](auto f) { return without(f, "lugEqu"); }, "lugEqu"},
    Refusal{"date_missing",        [](auto f) { return without(f, "anoCreEqu"); }, "anoCreEqu"},
    Refusal{"date_other_form",     setTo("anoCreEqu", "20/03/2015"), "AAAA-MM-DD"},
    Refusal{"date_year_only",      setTo("anoCreEqu", "2015"), "AAAA-MM-DD"},
    Refusal{"date_not_a_day",      setTo("anoCreEqu", "2023-02-29"), "AAAA-MM-DD"},
    Refusal{"date_month_13",       setTo("anoCreEqu", "2020-13-01"), "AAAA-MM-DD"},
    Refusal{"date_before_1900",    setTo("anoCreEqu", "1899-12-31"), "1900-01-01"},
    Refusal{"date_tomorrow",       setTo("anoCreEqu", today(1)), "1900-01-01"},
    Refusal{"name_invalid_utf8",   setTo("nomEqu", "Club \xc3\x28"), "nomEqu"},
    Refusal{"duplicate_nit",       setTo("nitEqu", "900123456"), "NIT 900123456"},
    Refusal{"duplicate_name",      setTo("nomEqu", "club deportivo FULVANE"), "Ya existe un equipo llamado"}};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Forms, TeamRefusal, ::testing::ValuesIn(kTeamRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Declared ahead because the edit tests archive a team too; the definition stands with the archive
// tests.
json archive(const json& codEqu);

// Editing a team: the registration's fields with the team's code; the
// logo is optional and replaces the stored one.
std::vector<FormField> editFields(const json& codEqu, std::vector<FormField> fields) {
    // dump() turns the number 12 into the text "12", so codEqu must be a JSON number: a JSON
    // string would keep its quotes. Inserting at the front leaves the logo last but moves the name
    // from index 0 to 1.
    fields.insert(fields.begin(), {"codEqu", codEqu.dump()});
    return fields;
}

// Registers through crear_equipo.php, which takes a form with or without a logo, and returns the
// new team's code as a JSON number ready for editFields and archive.
json createdTeam(const std::vector<FormField>& fields) {
    const auto created = submit("crear_equipo.php", fields);
    EXPECT_EQ(created.status, 200) << created.body;
    return created.json()["codEqu"];
}

TEST(TeamEdit, ChangesEveryFieldKeepsItsNameAndNitAndReplacesTheLogoWhenSent) {
    const auto original = demo::teamFields(nextUnique());
    const json codEqu = createdTeam(withLogo(original, demo::kSmallPng));
    // The record as stored at registration is kept, to tell later which values the edits left
    // alone and which they replaced.
    const json before = *teamNamed(original[0].value);

    // Its own name and NIT are not "taken"; the logo stays when none is sent.
    auto same = replaced(original, "repEqu", "Otra Representante");
    const auto kept = submit("editar_equipo.php", editFields(codEqu, same));
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_EQ(kept.json()["fotEqu"], before["fotEqu"]);
    EXPECT_EQ((*teamNamed(original[0].value))["repEqu"], "Otra Representante");
    EXPECT_EQ((*teamNamed(original[0].value))["zonaHoraria"], before["zonaHoraria"]);

    // A second number gives a new name and a new NIT, so this edit changes both along with the
    // date and the logo.
    const auto changed = demo::teamFields(nextUnique());
    const auto edited =
        submit("editar_equipo.php",
               editFields(codEqu, withLogo(replaced(changed, "anoCreEqu", "1999-12-31"),
                                           demo::kSmallJpeg, "logo.jpg")));
    ASSERT_EQ(edited.status, 200) << edited.body;
    // The old name must be gone and the new one must carry the same codEqu: the team was renamed
    // and not stored a second time.
    EXPECT_FALSE(teamNamed(original[0].value));
    const auto after = teamNamed(changed[0].value);
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["codEqu"], codEqu);
    EXPECT_EQ((*after)["nitEqu"], std::stoll(changed[1].value));
    EXPECT_EQ((*after)["anoCreEqu"], "1999-12-31");
    EXPECT_EQ((*after)["fotEqu"], edited.json()["fotEqu"]);
    EXPECT_NE((*after)["fotEqu"], before["fotEqu"]);
    // The list naming a new logo is not enough; the file must be in the uploads folder as well.
    const std::string logo = (*after)["fotEqu"];
    EXPECT_TRUE(fs::exists(logoFolder().parent_path() / logo)) << logo;
}

class TeamEditRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TeamEditRefusal, Is400WithTheRegistrationsMessageAndChangesNothing) {
    const auto original = demo::teamFields(nextUnique());
    const json codEqu = createdTeam(original);
    const json before = *teamNamed(original[0].value);
    // Counted after the team is created, so any difference comes from the refused edit.
    const std::size_t logosBefore = storedLogoCount();

    // The form being spoiled belongs to a different number than the stored team. If a refused edit
    // were partly applied, the name, NIT or logo would differ from `before`.
    const auto fields = GetParam().change(withLogo(demo::teamFields(nextUnique()), demo::kSmallPng));
    const auto response = submit("editar_equipo.php", editFields(codEqu, fields));
    EXPECT_EQ(response.status, 400) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_NE(response.json()["error"].get<std::string>().find(GetParam().error), std::string::npos)
        << response.body;
    EXPECT_EQ(storedLogoCount(), logosBefore);
    const auto after = teamNamed(original[0].value);
    ASSERT_TRUE(after);
    // Compares the whole record, the time zone included, and not just the field that was spoiled.
    EXPECT_EQ(*after, before);
}

// The table can serve both forms because it has no case without a logo, the point on which they
// differ: agregar_equipo.php refuses such a form, while an edit keeps the stored logo.
INSTANTIATE_TEST_SUITE_P(Forms, TeamEditRefusal, ::testing::ValuesIn(kTeamRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TeamEdit, RefusesOthersThanTheAdministratorBadCodesAndUnknownOrArchivedTeams) {
    const auto fields = demo::teamFields(nextUnique());
    const json codEqu = createdTeam(fields);
    // A valid form with a new name and NIT, so the refusals below are due to the login or the code
    // and not to the fields.
    const auto changed = demo::teamFields(nextUnique());
    for (const auto& login : {demo::kManager, demo::kCoach, demo::kGuardian, demo::kPlayer}) {
        const auto refused = submit("editar_equipo.php", editFields(codEqu, changed), login);
        EXPECT_EQ(refused.status, 403) << login.email << ": " << refused.body;
    }
    // The manager of the demo club cannot edit his own club either: teams
    // are the administrator's.
    const json own = DemoServer::instance().user(demo::kManager)["codEqu"];
    EXPECT_EQ(submit("editar_equipo.php", editFields(own, changed), demo::kManager).status, 403);

    for (const std::string code : {"0", "-3", "abc", "1.5", ""}) {
        auto bad = changed;
        // Inserted as plain text instead of through editFields, whose dump() would wrap "abc" in
        // quotes and send a different value.
        bad.insert(bad.begin(), {"codEqu", code});
        const auto response = submit("editar_equipo.php", bad);
        EXPECT_EQ(response.status, 400) << code << ": " << response.body;
    }
    EXPECT_EQ(submit("editar_equipo.php", changed).status, 400) << "no codEqu";
    EXPECT_EQ(submit("editar_equipo.php", editFields(987654, changed)).status, 404);
    // Once archived, the team answers 404 to an edit just as an unknown code does.
    ASSERT_EQ(archive(codEqu)["_status"], 200);
    EXPECT_EQ(submit("editar_equipo.php", editFields(codEqu, changed)).status, 404);
    // After all the refusals above, no team may have taken the new name.
    EXPECT_TRUE(teamNamed(changed[0].value) == std::nullopt);
}

TEST(TeamRegistration, AcceptsTheBoundaryDatesAndLeapDays) {
    // 1900-01-01 and today are the two ends of the range, both accepted; the table refuses the day
    // beyond each. 2024 is a leap year, so its February 29 exists, unlike that of 2023.
    for (const std::string& date : std::vector<std::string>{"1900-01-01", "2024-02-29", today()}) {
        auto fields = replaced(demo::teamFields(nextUnique()), "anoCreEqu", date);
        const auto response = submit("crear_equipo.php", fields);
        EXPECT_EQ(response.status, 200) << date << ": " << response.body;
    }
}

// Runs on a server and folder of its own, so the logo folder can be checked for an exact number of
// files. submit works on the shared server, hence the login by hand.
TEST(TeamRegistration, OversizeLogoIsRefusedAndNothingStored) {
    // The team forms take bodies above the server's general limit, so a logo
    // just over its own 2 MB limit arrives and gets the logo's message.
    demo::ServerProcess server(demo::makeTempFolder(), {"--seed-demo", "--hash-cost", "minimum"});
    demo::HttpsClient client(server.port(), server.certFile());
    const auto login = client.post(
        "login.php",
        json{{"emaUsu", demo::kAdmin.email}, {"passUsu", demo::kAdmin.password}}.dump());
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string token = login.json()["token"];

    std::string huge = demo::kSmallPng;
    // One byte over the limit: 2,097,153. The zeros after the image would also fail as trailing
    // data, with status 400, so the expected 413 shows that the size is judged first.
    huge.resize(2 * 1024 * 1024 + 1, '\0');
    const auto response =
        demo::postMultipart(client, "agregar_equipo.php",
                            demo::multipartBody(withLogo(demo::teamFields(1), huge)), token);
    EXPECT_EQ(response.status, 413) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_EQ(response.json()["error"], "El logo no puede superar los 2 MB.");
    const fs::path logos = fs::path(server.folder()) / "uploads" / "equipos";
    EXPECT_EQ(std::distance(fs::directory_iterator(logos), fs::directory_iterator()), 1)
        << "only the demo club's logo";

    // Other endpoints keep the general limit.
    const auto other =
        client.post("crear_anuncio_global.php", std::string(1024 * 1024 + 1, ' '), token);
    // 1024 * 1024 + 1 is 1,048,577 bytes. The logo form above was about twice as long and still
    // reached the check with the logo's own message.
    EXPECT_EQ(other.status, 413) << other.body;
}

TEST(TeamRegistration, OnlyTheAdministratorRegisters) {
    // The form is valid, so the 403 comes from the manager's role.
    const auto response =
        submit("crear_equipo.php", demo::teamFields(nextUnique()), demo::kManager);
    EXPECT_EQ(response.status, 403) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
}

json archive(const json& codEqu) {
    auto& server = DemoServer::instance();
    const auto response = server.client().post(
        "eliminar_equipo.php", json{{"codEqu", codEqu}}.dump(), server.token(demo::kAdmin));
    json answer = response.json();
    // Puts the HTTP status into the answer, so callers can check both in one value; the underscore
    // keeps it apart from the server's own keys.
    answer["_status"] = response.status;
    return answer;
}

TEST(TeamArchive, HidesTheTeamKeepsItsDataAndLocksItsUsersOut) {
    auto& server = DemoServer::instance();
    const auto fields = demo::teamFields(nextUnique());
    const auto created = submit("crear_equipo.php", fields);
    ASSERT_EQ(created.status, 200) << created.body;
    const json codEqu = created.json()["codEqu"];
    const std::string email = "archivo" + fields[1].value + "@demo.fulvane.test";
    // The NIT doubles as the user's document number and as part of the email, which makes both new
    // for this team.
    demo::addUserToTeam(server.process(), codEqu.get<long long>(), 1, email,
                        std::stoll(fields[1].value));
    // `email` is a named string so that the pointer from c_str() stays valid for as long as
    // `member` is used.
    const demo::DemoLogin member{email.c_str(), demo::kManager.password};
    // Taken while the team is still active: the point is that a token already issued stops
    // working, apart from new logins being refused.
    const std::string token = server.token(member);

    const json answer = archive(codEqu);
    EXPECT_EQ(answer["_status"], 200) << answer;
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["msg"], "Equipo eliminado");
    EXPECT_FALSE(teamNamed(fields[0].value)) << "an archived team leaves the list";

    EXPECT_EQ(server.client().get("get_roles.php", token).status, 401)
        << "tokens of its users stop working";
    const auto login = server.client().post(
        "login.php", json{{"emaUsu", email}, {"passUsu", demo::kManager.password}}.dump());
    EXPECT_EQ(login.status, 401);

    // Archiving is not repeatable: the second request finds no active team and gets 404 instead of
    // another success.
    const json again = archive(codEqu);
    EXPECT_EQ(again["_status"], 404);
    EXPECT_EQ(again["ok"], false);
    EXPECT_EQ(again["error"], "El equipo no existe o ya fue eliminado.");

    // The name and NIT stay taken: the archived team can be restored.
    const auto duplicate = submit("crear_equipo.php", fields);
    EXPECT_EQ(duplicate.status, 400) << duplicate.body;
}

TEST(TeamArchive, RefusesTheAdministratorsOwnClubAndUnknownTeams) {
    // The administrator's own club exists and is active, so the answer is 400 with a reason and
    // not 404, and the club must still be listed afterwards.
    const json own = archive(DemoServer::instance().user(demo::kAdmin)["codEqu"]);
    EXPECT_EQ(own["_status"], 400);
    EXPECT_EQ(own["error"], "No puedes eliminar el equipo al que perteneces.");
    EXPECT_TRUE(teamNamed("Club Deportivo Fulvane"));

    const json unknown = archive(987654);
    EXPECT_EQ(unknown["_status"], 404);
    EXPECT_EQ(unknown["ok"], false);
}

} // namespace
