// People and accounts: staff registration, the guardian search, the profile
// and its uploads, the public sign-up page and the requests staff decide.
#include "sample_images.h"
#include "sample_videos.h"
#include "support/demo_server.h"
#include "team_forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>

using fulvane::test::DemoServer;
using fulvane::test::FormField;
using fulvane::test::HttpRequest;
using fulvane::test::HttpResponse;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Turns the registrar column of kRoleRows into a login. Any name without a branch of its own ends
// at the guardian, so a new kind of login needs its branch before the last return.
const demo::DemoLogin& loginNamed(const std::string& who) {
    if (who == "admin") {
        return demo::kAdmin;
    }
    if (who == "manager") {
        return demo::kManager;
    }
    if (who == "coach") {
        return demo::kCoach;
    }
    if (who == "player") {
        return demo::kPlayer;
    }
    return demo::kGuardian;
}

std::string clubOf(const demo::DemoLogin& login) {
    // The code is returned as JSON text, which for a number is its bare digits, ready to be put
    // into a form field or compared with another dumped code.
    return DemoServer::instance().user(login)["codEqu"].dump();
}

HttpResponse login(const std::string& email, const std::string& password) {
    // The response is handed back whatever its status, because many callers expect a refusal.
    // Where a login has to succeed, tokenOf checks that.
    return DemoServer::instance().client().post(
        "login.php", json{{"emaUsu", email}, {"passUsu", password}}.dump());
}

// A complete registration form as the app sends it; `unique` makes the
// document and e-mail new. A player is a child, everyone else an adult.
std::vector<FormField> registrationFields(int unique, int role, const std::string& club) {
    std::vector<FormField> fields{{"nombre", "Persona Registro " + std::to_string(unique)},
                                  {"documento", std::to_string(555000000 + unique)},
                                  {"fecha_nacimiento", role == 2 ? "2016-05-04" : "1985-05-04"},
                                  {"telefono", "3001234567"},
                                  {"correo", "registro" + std::to_string(unique) + "@prueba.test"},
                                  {"password", "Clave-" + std::to_string(unique)},
                                  {"rol", std::to_string(role)},
                                  {"cod_equipo", club},
                                  {"codigo_equipo", club}};
    // A player also needs a position, a guardian and a category. The guardian is the demo one,
    // named by document, and the birth date of 2016 fits category 1, which takes players born from
    // 2016 on.
    if (role == 2) {
        fields.push_back({"posicion", "Delantero"});
        fields.push_back(
            {"doc_acudiente", DemoServer::instance().user(demo::kGuardian)["docUsu"].dump()});
        fields.push_back({"codCat", "1"});
    }
    return fields;
}

HttpResponse postForm(const std::string& endpoint, const std::vector<FormField>& fields,
                      const std::string& bearer) {
    // The fields travel as a multipart body, the same way with or without a file among them. The
    // bearer token has no default, so each caller says who is sending.
    return demo::postMultipart(DemoServer::instance().client(), endpoint,
                               demo::multipartBody(fields), bearer);
}

// ---- who may give which role ----

struct RoleRow {
    // Going by the row names, role 1 is a manager, 2 a player, 3 a coach, 4 a guardian, 6 a
    // scheduler and 7 an administrator; 5 is unknown. A role the registrar may not give expects
    // 403, while a role sent to the wrong form, or one that does not exist, expects 400.
    const char* name;
    const char* registrar;
    int role;
    const char* endpoint;
    int status;
};

// clang-format off
const RoleRow kRoleRows[] = {
    {"admin_gives_admin",        "admin",   7, "registro_personal.php", 200},
    {"admin_gives_player",       "admin",   2, "registro_usuario.php",  200},
    {"manager_gives_coach",      "manager", 3, "registro_personal.php", 200},
    {"manager_gives_manager",    "manager", 1, "registro_personal.php", 200},
    {"manager_gives_scheduler",  "manager", 6, "registro_personal.php", 200},
    {"manager_gives_guardian",   "manager", 4, "registro_usuario.php",  200},
    {"manager_not_admin",        "manager", 7, "registro_personal.php", 403},
    {"coach_gives_player",       "coach",   2, "registro_usuario.php",  200},
    {"coach_gives_guardian",     "coach",   4, "registro_usuario.php",  200},
    {"coach_not_coach",          "coach",   3, "registro_personal.php", 403},
    {"coach_not_manager",        "coach",   1, "registro_personal.php", 403},
    {"guardian_registers_none",  "guardian",4, "registro_usuario.php",  403},
    {"player_registers_none",    "player",  2, "registro_usuario.php",  403},
    {"staff_form_not_family",    "manager", 4, "registro_personal.php", 400},
    {"family_form_not_staff",    "manager", 3, "registro_usuario.php",  400},
    {"unknown_role",             "manager", 5, "registro_personal.php", 400},
};
// clang-format on

class RegistrationRoles : public ::testing::TestWithParam<RoleRow> {};

TEST_P(RegistrationRoles, TheServerEnforcesWhatTheFormOffers) {
    // Static, so that the count runs on from row to row and each registers a new person: the first
    // row run takes 101. The sixteen rows stay well below the numbers from 900 up that the other
    // tests use.
    static int unique = 100; // passwords of eight characters and more
    const RoleRow& row = GetParam();
    const auto& registrar = loginNamed(row.registrar);
    // The administrator must name the club; the others register into theirs.
    const std::string club = clubOf(demo::kManager);
    // The club sent is the demo manager's in every row, so a refusal comes from the role or the
    // form and not from a foreign club.
    const auto response = postForm(row.endpoint, registrationFields(++unique, row.role, club),
                                   DemoServer::instance().token(registrar));
    EXPECT_EQ(response.status, row.status) << response.body;
    // Refusals must be JSON as well. The test stops here if the body is not, since the checks
    // below parse it.
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_EQ(response.json()["ok"], row.status == 200);
    if (row.status == 200) {
        const json user = response.json()["usuario"];
        EXPECT_EQ(user["codRol"], row.role);
        // Compared as text, because clubOf gives the code in its dumped form.
        EXPECT_EQ(user["codEqu"].dump(), club);
    }
}

INSTANTIATE_TEST_SUITE_P(People, RegistrationRoles, ::testing::ValuesIn(kRoleRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Registration, APlayerWithPhotoJoinsCategoryAndGuardianAndLogsIn) {
    auto& server = DemoServer::instance();
    auto fields = registrationFields(900, 2, clubOf(demo::kManager));
    // The file name has an upper-case extension and a prefix of its own, so the checks below can
    // tell a name given by the server from one taken over from the upload.
    fields.push_back({"foto", demo::kSmallPng, "perfil_555000900.PNG"});
    const auto response = postForm("registro_usuario.php", fields, server.token(demo::kManager));
    ASSERT_EQ(response.status, 200) << response.body;
    const json user = response.json()["usuario"];
    EXPECT_EQ(user["nomPos"], "Delantero");
    EXPECT_EQ(user["categorias"], json::array({1}));
    const std::string photo = user["fotUsu"];
    EXPECT_TRUE(photo.ends_with(".png")) << photo;
    EXPECT_EQ(photo.find("perfil"), std::string::npos) << "the server names stored files";
    // Fetched without passing a token, and compared byte by byte with what was uploaded.
    EXPECT_EQ(server.client().get("uploads/usuarios/" + photo).body, demo::kSmallPng);

    const auto logged = login("registro900@prueba.test", "Clave-900");
    EXPECT_EQ(logged.status, 200) << logged.body;
    // The answer to the registration does not show the link to the guardian, so it is looked up in
    // the server's own database.
    auto db = server.process().openDatabase();
    auto linked = db->prepare("SELECT COUNT(*) FROM guardians WHERE cod_jugador = ?");
    linked.bind(1, user["codUsu"].get<std::int64_t>());
    // The result of the step needs no check, as a COUNT without grouping yields one row even when
    // nothing matches. Parameters are numbered from 1 and columns from 0.
    linked.step();
    EXPECT_EQ(linked.integer(0), 1);
}

// A null value stands for the demo coach's document, which is known only once the server runs and
// is filled in by the loop.
struct DuplicateRow {
    const char* name;
    const char* field;
    const char* value;
    const char* message;
};

TEST(Registration, DuplicatesOfEmailOrDocumentAre409WithAClearMessage) {
    auto& server = DemoServer::instance();
    const DuplicateRow rows[] = {
        {"email", "correo", demo::kCoach.email, "Ya existe un usuario con ese correo."},
        {"document", "documento", nullptr, "Ya existe un usuario con ese documento."},
    };
    int unique = 950;
    for (const auto& row : rows) {
        // Each row starts from a form that is new in every respect and then overwrites one field,
        // so only that field can cause the conflict.
        auto fields = registrationFields(++unique, 4, clubOf(demo::kManager));
        for (auto& field : fields) {
            if (field.name == row.field) {
                field.value = row.value ? row.value : server.user(demo::kCoach)["docUsu"].dump();
            }
        }
        const auto response =
            postForm("registro_usuario.php", fields, server.token(demo::kManager));
        EXPECT_EQ(response.status, 409) << row.name << ": " << response.body;
        EXPECT_EQ(response.json()["error"], row.message) << row.name;
    }
}

TEST(Registration, TheClubComesFromTheTokenExceptForTheAdministrator) {
    auto& server = DemoServer::instance();
    // A code 1000 above the manager's own is certain to differ from it, which is all the refusal
    // below depends on.
    const auto other = std::to_string(std::stoll(clubOf(demo::kManager)) + 1000);
    auto foreign = postForm("registro_usuario.php", registrationFields(970, 4, other),
                            server.token(demo::kManager));
    EXPECT_EQ(foreign.status, 403) << foreign.body;
    // The administrator has no club to fall back on: a form with club 0 is refused as incomplete
    // with 400, not as forbidden.
    auto noTeam = postForm("registro_personal.php", registrationFields(971, 3, "0"),
                           server.token(demo::kAdmin));
    EXPECT_EQ(noTeam.status, 400) << noTeam.body;
    EXPECT_EQ(noTeam.json()["error"], "Selecciona un equipo.");
}

// The birth date `years` years and `days` days before today on the server's
// clock (the test runs next to it), as the form sends it.
std::string bornBefore(int years, int days) {
    using namespace std::chrono;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The calendar date is kept and only the year is moved back, since eighteen years are not a
    // fixed number of days. On 10 March 2030, 18 years and 0 days give 2012-03-10.
    year_month_day day{year(local.tm_year + 1900 - years), month(unsigned(local.tm_mon + 1)),
                       std::chrono::day(unsigned(local.tm_mday))};
    if (!day.ok()) { // 29 February in a common year
        day = day.year() / March / 1;
    }
    // Days can only be added or taken away on a day count, so the date goes through sys_days,
    // which also carries over the ends of months and years. A negative count makes the person
    // younger: -1 turns 2012-03-10 into 2012-03-11, one day short of eighteen.
    const year_month_day shown{sys_days(day) - std::chrono::days(days)};
    // Ten characters for the date and one for the closing zero.
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(shown.year()), unsigned(shown.month()),
                  unsigned(shown.day()));
    return text;
}

const char* const kMinorGuardian = "El acudiente debe ser mayor de edad (18 años o más).";

// The birth date is a std::string and not a literal because some rows compute it from today's
// date. Rows that expect 200 leave the error out; an empty text is a prefix of any message, so a
// refusal without one would be checked by status alone.
struct AgeRow {
    const char* name;
    int role;
    std::string birth;
    int status;
    const char* error = ""; // how the refusal's message starts
};

class RegistrationAges : public ::testing::TestWithParam<AgeRow> {};

// A guardian answers for a player: an adult from their 18th birthday on. A
// player fits the chosen category: born in its year or after.
TEST_P(RegistrationAges, AGuardianIsAnAdultAndAPlayerFitsTheCategory) {
    // The seven rows take 1401 to 1407, clear of the numbers that PasswordRule counts up from
    // 1200.
    static int unique = 1400;
    const AgeRow& row = GetParam();
    auto fields = registrationFields(++unique, row.role, clubOf(demo::kManager));
    for (auto& field : fields) {
        // Only the birth date is replaced. The rest of the form stays acceptable, so the status
        // depends on the date, and for a player on category 1, whose border lies between
        // 2015-12-31 and 2016-01-01.
        if (field.name == "fecha_nacimiento") {
            field.value = row.birth;
        }
    }
    const auto response = postForm("registro_usuario.php", fields,
                                   DemoServer::instance().token(demo::kManager));
    EXPECT_EQ(response.status, row.status) << response.body;
    if (row.status == 400) {
        const std::string error = response.json().value("error", "");
        EXPECT_TRUE(error.starts_with(row.error)) << error;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(People, RegistrationAges, ::testing::Values(
    AgeRow{"guardian_born_2025",        4, "2025-03-01",       400, kMinorGuardian},
    AgeRow{"guardian_one_day_short",    4, bornBefore(18, -1), 400, kMinorGuardian},
    AgeRow{"guardian_eighteen_today",   4, bornBefore(18, 0),  200},
    AgeRow{"player_born_in_its_year",   2, "2016-01-01",       200},
    AgeRow{"player_younger_plays_up",   2, "2019-08-20",       200},
    AgeRow{"player_a_year_too_old",     2, "2015-12-31",       400, "La categoría Sub 9 es para nacidos desde 2016."},
    AgeRow{"player_an_adult",           2, "1990-02-02",       400, "La categoría Sub 9 es para nacidos desde 2016."}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- the guardian search ----

TEST(GuardianSearch, FindsTheClubsGuardiansByNameOrDocument) {
    auto& server = DemoServer::instance();
    const json guardian = server.user(demo::kGuardian);
    const std::string token = server.token(demo::kCoach);
    const auto all = server.client().get("acudientes_listar.php?limit=60", token).json();
    // A lower bound and not an exact count, because other tests register more guardians in the
    // same club on the shared server.
    EXPECT_GE(all["acudientes"].size(), 10u);
    const auto byDocument =
        server.client()
            .get("acudientes_listar.php?q=" + guardian["docUsu"].dump() + "&limit=60", token)
            .json();
    // Must stop the test when the list is empty: the next line reads its first element, and
    // indexing a constant JSON array past its end is undefined.
    ASSERT_EQ(byDocument["acudientes"].size(), 1u) << byDocument;
    EXPECT_EQ(byDocument["acudientes"][0]["nomUsu"], guardian["nomUsu"]);
    // The %25 reaches the server as a single percent sign. Used unescaped in a LIKE pattern it
    // would match every guardian instead of none.
    const auto wildcard = server.client().get("acudientes_listar.php?q=%25&limit=60", token).json();
    EXPECT_EQ(wildcard["acudientes"].size(), 0u) << "a % is a character, not a pattern";
}

// The administrator searches the club chosen for the new player only; the
// others may name their own club, never another.
TEST(GuardianSearch, TheChosenClubOnly) {
    auto& server = DemoServer::instance();
    const long long club = server.user(demo::kManager)["codEqu"].get<long long>();
    const std::string admin = server.token(demo::kAdmin);
    const auto own =
        server.client().get("acudientes_listar.php?limit=60&codEqu=" + std::to_string(club), admin);
    ASSERT_EQ(own.status, 200) << own.body;
    EXPECT_GE(own.json()["acudientes"].size(), 10u);
    for (const auto& row : own.json()["acudientes"]) {
        EXPECT_EQ(row["codEqu"], club);
    }
    // For the administrator a club 500 codes further on is a valid question with an empty answer.
    // The same code sent by the coach below is refused with 403.
    const auto empty = server.client().get(
        "acudientes_listar.php?limit=60&codEqu=" + std::to_string(club + 500), admin);
    ASSERT_EQ(empty.status, 200) << empty.body;
    EXPECT_TRUE(empty.json()["acudientes"].empty()) << empty.body;
    const std::string coach = server.token(demo::kCoach);
    EXPECT_EQ(
        server.client().get("acudientes_listar.php?codEqu=" + std::to_string(club), coach).status,
        200);
    EXPECT_EQ(server.client()
                  .get("acudientes_listar.php?codEqu=" + std::to_string(club + 500), coach)
                  .status,
              403);
    // The last value is a parameter that is present but empty. It has to be refused like the
    // others and not be taken for a search without a club.
    for (const char* bad : {"abc", "0", "-4", "1.5", ""}) {
        EXPECT_EQ(
            server.client().get(std::string("acudientes_listar.php?codEqu=") + bad, admin).status,
            400)
            << bad;
    }
}

// ---- the profile ----

json registerGuardian(int unique) {
    // Gives a test an account of its own to change or delete, leaving the demo accounts alone. It
    // logs in as registro<number>@prueba.test with the password Clave-<number>.
    auto& server = DemoServer::instance();
    const auto response =
        postForm("registro_usuario.php", registrationFields(unique, 4, clubOf(demo::kManager)),
                 server.token(demo::kManager));
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["usuario"];
}

std::string tokenOf(const std::string& email, const std::string& password) {
    const auto response = login(email, password);
    EXPECT_EQ(response.status, 200) << response.body;
    // A missing token becomes an empty string, so the failure is reported by the check above and
    // not by an exception here.
    return response.json().value("token", "");
}

// With a null error only the status is checked.
struct ProfileRow {
    const char* name;
    json body; // "{self}" code filled in
    int status;
    const char* error;
};

TEST(Profile, EmailAndPasswordChangesNeedTheCurrentPassword) {
    auto& server = DemoServer::instance();
    const json user = registerGuardian(1001);
    const std::string token = tokenOf("registro1001@prueba.test", "Clave-1001");
    const auto self = user["codUsu"];
    // All rows run in order on one account and must leave its e-mail and password as they were,
    // since the later rows and the change after the loop still use them. Where the current
    // password is sent correctly, the refusal is due to the new value alone. "  Clave25 " arrives
    // with ten characters and has seven once trimmed. An e-mail that differs only in its capitals
    // counts as unchanged and needs no password.
    const ProfileRow rows[] = {
        {"email_without_current",
         {{"emaUsu", "nuevo1001@prueba.test"}},
         400,
         "Ingresa tu contraseña actual para cambiar el correo o la contraseña."},
        {"email_wrong_current",
         {{"emaUsu", "nuevo1001@prueba.test"}, {"passActual", "nope"}},
         403,
         "La contraseña actual no es correcta."},
        {"password_without_current",
         {{"passUsu", "Nueva-1001"}},
         400,
         "Ingresa tu contraseña actual para cambiar el correo o la contraseña."},
        {"email_taken",
         {{"emaUsu", demo::kCoach.email}, {"passActual", "Clave-1001"}},
         409,
         "Ya existe un usuario con ese correo."},
        {"email_without_at",
         {{"emaUsu", "sin-arroba"}, {"passActual", "Clave-1001"}},
         400,
         "El correo no es válido."},
        {"short_password",
         {{"passUsu", "abc"}, {"passActual", "Clave-1001"}},
         400,
         "La contraseña debe tener al menos 8 caracteres."},
        {"seven_characters",
         {{"passUsu", "Clave25"}, {"passActual", "Clave-1001"}},
         400,
         "La contraseña debe tener al menos 8 caracteres."},
        {"seven_once_its_ends_are_trimmed",
         {{"passUsu", "  Clave25 "}, {"passActual", "Clave-1001"}},
         400,
         "La contraseña debe tener al menos 8 caracteres."},
        {"same_email_needs_nothing", {{"emaUsu", "REGISTRO1001@prueba.test"}}, 200, nullptr},
        {"another_user", {{"codUsu", server.user(demo::kCoach)["codUsu"]}}, 403, nullptr},
    };
    for (const auto& row : rows) {
        json body = row.body;
        // Only the row about another user brings a code of its own; the others get the code of the
        // guardian registered above.
        if (!body.contains("codUsu")) {
            body["codUsu"] = self;
        }
        const auto response = server.client().post("update_user.php", body.dump(), token);
        EXPECT_EQ(response.status, row.status) << row.name << ": " << response.body;
        if (row.error) {
            EXPECT_EQ(response.json()["error"], row.error) << row.name;
        }
    }
    // The name is sent along to show that a field this user may not change is ignored, not
    // refused: the request succeeds, the e-mail changes and the name stays.
    const auto changed = server.client().post("update_user.php",
                                              json{{"codUsu", self},
                                                   {"emaUsu", "nuevo1001@prueba.test"},
                                                   {"passActual", "Clave-1001"},
                                                   {"nomUsu", "Otro Nombre"}}
                                                  .dump(),
                                              token);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["data"]["emaUsu"], "nuevo1001@prueba.test");
    EXPECT_EQ(changed.json()["data"]["nomUsu"], user["nomUsu"]) << "a guardian keeps the name";
    EXPECT_EQ(login("nuevo1001@prueba.test", "Clave-1001").status, 200);
    // The old address must stop working, and its login gets the same 401 as a wrong password.
    EXPECT_EQ(login("registro1001@prueba.test", "Clave-1001").status, 401);
}

// One rule wherever a password is set and typed: the white space at its
// ends is dropped, inner spaces are kept, eight characters at least.
struct PasswordRuleRow {
    // A null changedTo skips the profile step, so the logins then test the registered password
    // directly.
    const char* name;
    const char* registered;                          // as typed in the staff form
    const char* changedTo;                           // as typed in the profile
    std::vector<std::pair<const char*, int>> logins; // typed at the login, status
};

class PasswordRule : public ::testing::TestWithParam<PasswordRuleRow> {};

TEST_P(PasswordRule, TheSamePasswordAtRegistrationProfileAndLogin) {
    // The five rows take 1201 to 1205. The e-mail built below has to use the same number that
    // registrationFields was given.
    static int unique = 1200;
    const auto& row = GetParam();
    auto& server = DemoServer::instance();
    auto fields = registrationFields(++unique, 4, clubOf(demo::kManager));
    for (auto& field : fields) {
        if (field.name == "password") {
            field.value = row.registered;
        }
    }
    const auto registered = postForm("registro_usuario.php", fields, server.token(demo::kManager));
    ASSERT_EQ(registered.status, 200) << registered.body;
    const std::string email = "registro" + std::to_string(unique) + "@prueba.test";
    if (row.changedTo != nullptr) {
        // Logs in with the text exactly as it was registered, spaces included, and sends the same
        // text as the current password, so both places have to trim as the registration did.
        const auto session = login(email, row.registered);
        ASSERT_EQ(session.status, 200) << session.body;
        const auto changed =
            server.client().post("update_user.php",
                                 json{{"codUsu", registered.json()["usuario"]["codUsu"]},
                                      {"passUsu", row.changedTo},
                                      {"passActual", row.registered}}
                                     .dump(),
                                 session.json()["token"]);
        ASSERT_EQ(changed.status, 200) << changed.body;
    }
    for (const auto& [typed, status] : row.logins) {
        // In the profile row " Nueva clave 26 " is stored as "Nueva clave 26": that opens the
        // account, and the earlier "Clave-2025" must then give 401.
        EXPECT_EQ(login(email, typed).status, status) << "typed \"" << typed << "\"";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, PasswordRule, ::testing::Values(
    PasswordRuleRow{"eight_characters", "Clave-25", nullptr, {{"Clave-25", 200}, {"Clave-2", 401}}},
    PasswordRuleRow{"trailing_space_is_dropped", "Clave2025 ", nullptr, {{"Clave2025", 200}, {"Clave2025 ", 200}}},
    PasswordRuleRow{"leading_space_is_dropped", "  Clave2025", nullptr, {{"Clave2025", 200}, {" Clave2025", 200}}},
    PasswordRuleRow{"inner_space_is_kept", "Clave 2025", nullptr, {{"Clave 2025", 200}, {"Clave2025", 401}}},
    PasswordRuleRow{"profile_drops_the_ends_too", "Clave-2025", " Nueva clave 26 ", {{"Nueva clave 26", 200}, {"Clave-2025", 401}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Profile, TheManagerGroupChangesNameAndBirthDate) {
    auto& server = DemoServer::instance();
    // Neither the e-mail nor the password changes, so no current password is sent. The new name
    // stays on the shared demo administrator for the rest of the run, so no other test may count
    // on the earlier one.
    const auto response = server.client().post("update_user.php",
                                               json{{"codUsu", server.user(demo::kAdmin)["codUsu"]},
                                                    {"nomUsu", "Andrés <b>Admin</b>"},
                                                    {"fecNacUsu", "1985-04-11"}}
                                                   .dump(),
                                               server.token(demo::kAdmin));
    ASSERT_EQ(response.status, 200) << response.body;
    // The tags come back unchanged, neither stripped nor escaped.
    EXPECT_EQ(response.json()["data"]["nomUsu"], "Andrés <b>Admin</b>") << "stored as text";
    EXPECT_EQ(response.json()["data"]["fecNacUsu"], "1985-04-11");
}

TEST(Profile, PhotosAndVideosAreJudgedByTheirBytes) {
    auto& server = DemoServer::instance();
    const std::string self = server.user(demo::kPlayer)["codUsu"].dump();
    const std::string playerToken = server.token(demo::kPlayer);
    const std::string mp4 = demo::sampleMp4();
    const std::string webm = demo::sampleWebm();
    // Several file names contradict their content on purpose: a PNG named a.jpg and a WebM named
    // v.mp4 are accepted, while HTML named a.png and a PNG named v.mp4 are refused with 400. The
    // rows that expect 403 carry a good file, so only the sender can be the reason.
    struct Row {
        const char* name;
        const char* endpoint;
        std::vector<FormField> fields;
        // A reference to one of the shared demo logins, which outlive the table.
        const demo::DemoLogin& as;
        int status;
    } rows[] = {
        {"photo_png",
         "upload_foto.php",
         {{"codUsu", self}, {"docUsu", "1"}, {"foto", demo::kSmallPng, "a.jpg"}},
         demo::kPlayer,
         200},
        {"photo_jpeg",
         "upload_foto.php",
         {{"codUsu", self}, {"foto", demo::kSmallJpeg, "a.png"}},
         demo::kPlayer,
         200},
        {"photo_html",
         "upload_foto.php",
         {{"codUsu", self}, {"foto", "<html><script>x</script>", "a.png"}},
         demo::kPlayer,
         400},
        {"photo_other_user",
         "upload_foto.php",
         {{"codUsu", server.user(demo::kCoach)["codUsu"].dump()},
          {"foto", demo::kSmallPng, "a.png"}},
         demo::kPlayer,
         403},
        {"video_mp4",
         "upload_video.php",
         {{"codEqu", clubOf(demo::kManager)}, {"video", mp4, "v.mov"}},
         demo::kManager,
         200},
        {"video_webm",
         "upload_video.php",
         {{"codEqu", clubOf(demo::kManager)}, {"video", webm, "v.mp4"}},
         demo::kManager,
         200},
        {"video_png",
         "upload_video.php",
         {{"codEqu", clubOf(demo::kManager)}, {"video", demo::kSmallPng, "v.mp4"}},
         demo::kManager,
         400},
        {"video_by_coach",
         "upload_video.php",
         {{"codEqu", clubOf(demo::kManager)}, {"video", mp4, "v.mp4"}},
         demo::kCoach,
         403},
    };
    for (const auto& row : rows) {
        const auto response = postForm(row.endpoint, row.fields, server.token(row.as));
        EXPECT_EQ(response.status, row.status) << row.name << ": " << response.body;
    }
    // The last MP4 is the club's video now: it is served with byte ranges so
    // a player can seek.
    const auto stored =
        postForm("upload_video.php", {{"codEqu", clubOf(demo::kManager)}, {"video", mp4, "v.mp4"}},
                 server.token(demo::kManager));
    ASSERT_EQ(stored.status, 200) << stored.body;
    const std::string name = stored.json()["vidEqu"];
    // A request built by hand needs the full path with its /fulvane_api/ prefix, which the
    // client's get and post calls do without.
    HttpRequest ranged{"GET", "/fulvane_api/uploads/equipos/" + name};
    // Both ends of a byte range are included, so 4-11 asks for eight bytes. An MP4 file starts
    // with the four-byte size of its first box, so these eight are the box type ftyp and the brand
    // isom.
    ranged.headers = {{"Range", "bytes=4-11"}};
    const auto part = server.client().send(ranged);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "ftypisom");
    // The number after the slash is the size of the whole file, not of the part sent.
    EXPECT_EQ(part.headers.at("content-range"), "bytes 4-11/" + std::to_string(mp4.size()));
    EXPECT_EQ(part.headers.at("accept-ranges"), "bytes");
    // The start lies beyond the end of the sample, which no part can satisfy, hence 416. The
    // sample has to stay below 100000 bytes for this to hold.
    ranged.headers = {{"Range", "bytes=99999-"}};
    EXPECT_EQ(server.client().send(ranged).status, 416);
}

// ---- account deletion ----

TEST(AccountDeletion, AnApprovedRequestStopsTheTokenAndLeavesTheRoster) {
    auto& server = DemoServer::instance();
    // An account of its own, because the test ends by erasing it.
    const json user = registerGuardian(1101);
    const std::string token = tokenOf("registro1101@prueba.test", "Clave-1101");
    const auto self = user["codUsu"].dump();
    const std::string form = "codUsu=" + self + "&cuenta=x&documento=1&equipo=Club";
    EXPECT_EQ(
        server.client().post("api_solicitar_eliminacion.php", "codUsu=1&cuenta=x", token).status,
        403);
    // Built as a whole request so that the content type of a form goes with it.
    HttpRequest request{"POST", "/fulvane_api/api_solicitar_eliminacion.php", form, token,
                        "application/x-www-form-urlencoded"};
    const auto sent = server.client().send(request);
    ASSERT_EQ(sent.status, 200) << sent.body;
    EXPECT_EQ(sent.json()["ok"], true);
    EXPECT_TRUE(sent.json()["mensaje"].is_string());

    EXPECT_EQ(server.client()
                  .get("obtener_solicitudes_eliminacion.php", server.token(demo::kCoach))
                  .status,
              403);
    const auto listed =
        server.client().get("obtener_solicitudes_eliminacion.php", server.token(demo::kManager));
    ASSERT_EQ(listed.status, 200) << listed.body;
    // Starts as JSON null, so the assertion after the loop can tell that no request of this user
    // was listed. Other accounts may have requests in the same list.
    json mine;
    const json requests = listed.json()["solicitudes"];
    for (const auto& row : requests) {
        if (row["codUsu"].dump() == self) {
            mine = row;
        }
    }
    ASSERT_FALSE(mine.is_null()) << listed.body;
    EXPECT_TRUE(mine["fecha"].get<std::string>().size() >= 10);

    // The request is named by its own id from the list, not by the user's code.
    const auto approved = server.client().post(
        "procesar_eliminacion.php", json{{"id", mine["id"]}, {"accion", "aprobar"}}.dump(),
        server.token(demo::kManager));
    ASSERT_EQ(approved.status, 200) << approved.body;
    // This token was issued before the approval and worked until then. It must fail from now on,
    // without waiting for it to expire.
    EXPECT_EQ(server.client().get("get_roles.php", token).status, 401);
    // Its owner is told why the login fails; a stranger learns nothing.
    const auto deactivated = login("registro1101@prueba.test", "Clave-1101");
    EXPECT_EQ(deactivated.status, 403);
    EXPECT_EQ(deactivated.json()["error"],
              "Tu cuenta está desactivada. Comunícate con el club si necesitas volver a usarla.");
    EXPECT_EQ(login("registro1101@prueba.test", "otra-clave-1101").status, 401);
    // A request can be decided once: repeating the same approval finds nothing left to decide.
    const auto again = server.client().post("procesar_eliminacion.php",
                                            json{{"id", mine["id"]}, {"accion", "aprobar"}}.dump(),
                                            server.token(demo::kManager));
    EXPECT_EQ(again.status, 404);

    // Once the grace period is over, the personal data are gone.
    demo::runSql(
        server.process(),
        "UPDATE users SET erase_after = '2000-01-01 00:00:00' WHERE cod_usu = CAST(? AS BIGINT)",
        {self});
    // The answer is not read. The request gives the server the occasion to erase what is due, now
    // that the date set above has passed, and the query below looks for the result.
    server.client().get("obtener_solicitudes_eliminacion.php", server.token(demo::kManager));
    auto db = server.process().openDatabase();
    auto erased =
        db->prepare("SELECT nom_usu, COALESCE(ema_usu, ''), doc_usu FROM users WHERE cod_usu = ?");
    erased.bind(1, user["codUsu"].get<std::int64_t>());
    // The row itself has to survive the erasure; only its personal data are replaced.
    ASSERT_TRUE(erased.step());
    EXPECT_EQ(erased.text(0), "Usuario eliminado");
    // The query turns NULL into an empty text, so an e-mail stored either way passes.
    EXPECT_EQ(erased.text(1), "");
    // The document becomes the negative of the user's code, for example -57 for user 57. That
    // keeps it different for every erased user and no longer tells the real number.
    EXPECT_EQ(erased.integer(2), -user["codUsu"].get<std::int64_t>());
}

} // namespace
