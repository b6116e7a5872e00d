// Who may call what. Every endpoint that needs a token adds its rows to
// kRows: one line per case.
#include "support/demo_server.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

enum class As {
    NoToken,
    Malformed,
    Expired,
    ForeignKey, // well-formed, signed with another key
    ForeignIssuer,
    UnknownUser, // signed correctly, naming no user
    Deactivated, // a user deactivated after logging in
    Admin,
    Manager,
    Coach,
    Guardian,
    Player,
};

struct Row {
    const char* name;
    const char* method;
    // endpoint below /fulvane_api/ and body; "{self}" becomes the caller's user
    // code, "{club}" the caller's club, "{otherUser}" a user of the caller's
    // club who is not the caller, "{otherClub}" a club that is not theirs.
    const char* endpoint;
    const char* body;
    As as;
    int status;
};

// clang-format off
const Row kRows[] = {
    {"roles_without_token",         "GET",  "get_roles.php", "", As::NoToken, 401},
    {"roles_malformed_token",       "GET",  "get_roles.php", "", As::Malformed, 401},
    {"roles_expired_token",         "GET",  "get_roles.php", "", As::Expired, 401},
    {"roles_foreign_key",           "GET",  "get_roles.php", "", As::ForeignKey, 401},
    {"roles_foreign_issuer",        "GET",  "get_roles.php", "", As::ForeignIssuer, 401},
    {"roles_unknown_user",          "GET",  "get_roles.php", "", As::UnknownUser, 401},
    {"roles_deactivated_user",      "GET",  "get_roles.php", "", As::Deactivated, 401},
    {"roles_guardian",              "GET",  "get_roles.php", "", As::Guardian, 200},
    {"roles_own_club_in_query",     "GET",  "get_roles.php?codEqu={club}", "", As::Manager, 200},
    {"roles_other_club_in_query",   "GET",  "get_roles.php?codEqu={otherClub}", "", As::Manager, 403},
    {"roles_admin_any_club",        "GET",  "get_roles.php?codEqu={otherClub}", "", As::Admin, 200},
    {"positions_without_token",     "GET",  "positions.php", "", As::NoToken, 401},
    {"positions_expired_token",     "GET",  "positions.php", "", As::Expired, 401},
    {"positions_player",            "GET",  "positions.php", "", As::Player, 200},
    {"push_without_token",          "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a"})", As::NoToken, 401},
    {"push_malformed_token",        "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a"})", As::Malformed, 401},
    {"push_foreign_key",            "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a"})", As::ForeignKey, 401},
    {"push_self",                   "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a"})", As::Coach, 200},
    {"push_self_code_as_text",      "POST", "actualizar_onesignal.php", R"({"codUsu":"{self}","oneSignalId":"a"})", As::Coach, 200},
    {"push_other_user",             "POST", "actualizar_onesignal.php", R"({"codUsu":{otherUser},"oneSignalId":"a"})", As::Guardian, 403},
    {"push_other_user_by_manager",  "POST", "actualizar_onesignal.php", R"({"codUsu":{otherUser},"oneSignalId":"a"})", As::Manager, 403},
    {"push_other_club",             "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a","codEqu":{otherClub}})", As::Guardian, 403},
    {"push_other_club_lower_key",   "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a","codequ":"{otherClub}"})", As::Guardian, 403},
    {"push_other_club_export_key",  "POST", "actualizar_onesignal.php", R"({"codUsu":{self},"oneSignalId":"a","codEqui":{otherClub}})", As::Coach, 403},
    {"announcements_without_token",            "GET",  "obtener_anuncios_activos.php?codRol=4", "", As::NoToken, 401},
    {"announcements_malformed_token",          "GET",  "obtener_anuncios_activos.php?codRol=4", "", As::Malformed, 401},
    {"announcements_expired_token",            "GET",  "obtener_anuncios_activos.php?codRol=4", "", As::Expired, 401},
    {"announcements_deactivated_user",         "GET",  "obtener_anuncios_activos.php?codRol=4", "", As::Deactivated, 401},
    {"announcements_own_role",                 "GET",  "obtener_anuncios_activos.php?codRol=4", "", As::Guardian, 200},
    {"announcements_manager_feed_by_coach",    "GET",  "obtener_anuncios_activos.php?codRol=1", "", As::Coach, 403},
    {"announcements_guardian_feed_by_player",  "GET",  "obtener_anuncios_activos.php?codRol=4", "", As::Player, 403},
    {"announcements_admin_feed_by_manager",    "GET",  "obtener_anuncios_activos.php?codRol=7", "", As::Manager, 403},
    {"announcements_any_role_by_admin",        "GET",  "obtener_anuncios_activos.php?codRol=1", "", As::Admin, 200},
    {"publish_announcement_without_token",     "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"TODOS","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::NoToken, 401},
    {"publish_announcement_foreign_key",       "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"TODOS","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::ForeignKey, 401},
    {"publish_announcement_unknown_user",      "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"TODOS","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::UnknownUser, 401},
    {"publish_announcement_by_manager",        "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"TODOS","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::Manager, 403},
    {"publish_announcement_by_coach",          "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"3","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::Coach, 403},
    {"publish_announcement_by_guardian",       "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"4","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::Guardian, 403},
    {"publish_announcement_by_admin",          "POST", "crear_anuncio_global.php", R"({"codRolUsu":"7","titulo":"t","mensaje":"m","roles_destino":"TODOS","tipo_alerta":"info","fecha_expiracion":"2099-12-31 23:59:00"})", As::Admin, 200},
    // teams and staff (registering a team with a real form is in the team contract test)
    {"teams_without_token",                    "GET",  "get_equipos.php", "", As::NoToken, 401},
    {"teams_expired_token",                    "GET",  "get_equipos.php", "", As::Expired, 401},
    {"teams_deactivated_user",                 "GET",  "get_equipos.php", "", As::Deactivated, 401},
    {"teams_by_admin",                         "GET",  "get_equipos.php", "", As::Admin, 200},
    {"teams_own_club_by_manager",              "GET",  "get_equipos.php", "", As::Manager, 200},
    {"teams_other_club_in_query",              "GET",  "get_equipos.php?codEqu={otherClub}", "", As::Manager, 403},
    {"add_team_without_token",                 "POST", "agregar_equipo.php", "", As::NoToken, 401},
    {"add_team_foreign_key",                   "POST", "agregar_equipo.php", "", As::ForeignKey, 401},
    {"add_team_by_manager",                    "POST", "agregar_equipo.php", "", As::Manager, 403},
    {"add_team_by_coach",                      "POST", "agregar_equipo.php", "", As::Coach, 403},
    {"create_team_without_token",              "POST", "crear_equipo.php", "", As::NoToken, 401},
    {"create_team_expired_token",              "POST", "crear_equipo.php", "", As::Expired, 401},
    {"create_team_by_manager",                 "POST", "crear_equipo.php", "", As::Manager, 403},
    {"create_team_by_guardian",                "POST", "crear_equipo.php", "", As::Guardian, 403},
    {"archive_team_without_token",             "POST", "eliminar_equipo.php", R"({"codEqu":{club}})", As::NoToken, 401},
    {"archive_team_unknown_user",              "POST", "eliminar_equipo.php", R"({"codEqu":{club}})", As::UnknownUser, 401},
    {"archive_own_team_by_manager",            "POST", "eliminar_equipo.php", R"({"codEqu":{club}})", As::Manager, 403},
    {"archive_other_team_by_manager",          "POST", "eliminar_equipo.php", R"({"codEqu":{otherClub}})", As::Manager, 403},
    {"archive_other_team_by_coach",            "POST", "eliminar_equipo.php", R"({"codEqu":"{otherClub}"})", As::Coach, 403},
    {"archive_own_club_by_admin",              "POST", "eliminar_equipo.php", R"({"codEqu":{club}})", As::Admin, 400},
    {"archive_unknown_team_by_admin",          "POST", "eliminar_equipo.php", R"({"codEqu":{otherClub}})", As::Admin, 404},
    {"staff_without_token",                    "GET",  "get_staff.php?codEqu={club}", "", As::NoToken, 401},
    {"staff_expired_token",                    "GET",  "get_staff.php?codEqu={club}", "", As::Expired, 401},
    {"staff_own_club_by_manager",              "GET",  "get_staff.php?codEqu={club}", "", As::Manager, 200},
    {"staff_own_club_by_coach",                "GET",  "get_staff.php?codEqu={club}", "", As::Coach, 200},
    {"staff_own_club_by_admin",                "GET",  "get_staff.php?codEqu={club}", "", As::Admin, 200},
    {"staff_other_club_by_manager",            "GET",  "get_staff.php?codEqu={otherClub}", "", As::Manager, 403},
    {"staff_by_guardian",                      "GET",  "get_staff.php?codEqu={club}", "", As::Guardian, 403},
    {"staff_by_player",                        "GET",  "get_staff.php?codEqu={club}", "", As::Player, 403},
    {"coach_categories_without_token",         "GET",  "get_categorias_formador.php?codUsu={self}", "", As::NoToken, 401},
    {"coach_categories_foreign_key",           "GET",  "get_categorias_formador.php?codUsu={self}", "", As::ForeignKey, 401},
    {"coach_categories_own_by_coach",          "GET",  "get_categorias_formador.php?codUsu={self}", "", As::Coach, 200},
    {"coach_categories_by_guardian",           "GET",  "get_categorias_formador.php?codUsu={otherUser}", "", As::Guardian, 403},
    {"coach_categories_of_a_player",           "GET",  "get_categorias_formador.php?codUsu={otherUser}", "", As::Manager, 404},
    {"coach_categories_other_club_in_query",   "GET",  "get_categorias_formador.php?codUsu={self}&codEqu={otherClub}", "", As::Coach, 403},
};
// clang-format on

const demo::DemoLogin kDeactivated{"acudiente10@demo.fulvane.test", "Demo-Acudiente-2025"};

void deactivate(const std::string& email) {
    sqlite3* db = nullptr;
    sqlite3_open(DemoServer::instance().process().dbFile().c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "UPDATE users SET estado = 'inactivo' WHERE ema_usu = ?", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, email.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error("cannot deactivate the test user");
    }
}

const demo::DemoLogin& loginFor(As as) {
    switch (as) {
    case As::Admin:
        return demo::kAdmin;
    case As::Manager:
        return demo::kManager;
    case As::Coach:
        return demo::kCoach;
    case As::Player:
        return demo::kPlayer;
    default:
        return demo::kGuardian;
    }
}

std::string tokenFor(As as) {
    auto& server = DemoServer::instance();
    switch (as) {
    case As::NoToken:
        return {};
    case As::Malformed:
        return "not-a.jwt";
    case As::Expired:
        return demo::signToken(server.signingKey(), server.user(demo::kGuardian)["codUsu"].dump(),
                               demo::secondsFromNow(-60));
    case As::ForeignKey:
        return demo::signToken(std::string(32, 'k'), server.user(demo::kGuardian)["codUsu"].dump(),
                               demo::secondsFromNow(3600));
    case As::ForeignIssuer:
        return demo::signToken(server.signingKey(), server.user(demo::kGuardian)["codUsu"].dump(),
                               demo::secondsFromNow(3600), "someone-else");
    case As::UnknownUser:
        return demo::signToken(server.signingKey(), "987654", demo::secondsFromNow(3600));
    case As::Deactivated: {
        static const std::string token = [&] {
            std::string issued = server.token(kDeactivated);
            deactivate(kDeactivated.email);
            return issued;
        }();
        return token;
    }
    default:
        return server.token(loginFor(as));
    }
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string fill(std::string text, As as) {
    auto& server = DemoServer::instance();
    const json& me = server.user(loginFor(as));
    const json& other = server.user(as == As::Player ? demo::kCoach : demo::kPlayer);
    replaceAll(text, "{self}", me["codUsu"].dump());
    replaceAll(text, "{club}", me["codEqu"].dump());
    replaceAll(text, "{otherUser}", other["codUsu"].dump());
    replaceAll(text, "{otherClub}", std::to_string(me["codEqu"].get<long long>() + 1000));
    return text;
}

class AuthorizationTable : public ::testing::TestWithParam<Row> {};

TEST_P(AuthorizationTable, AnswersTheExpectedStatusInJson) {
    const Row& row = GetParam();
    const auto response = DemoServer::instance().client().send(
        {row.method, "/fulvane_api/" + fill(row.endpoint, row.as), fill(row.body, row.as),
         tokenFor(row.as)});
    EXPECT_EQ(response.status, row.status) << response.body;
    ASSERT_TRUE(response.isJson()) << response.body;
    const json answer = response.json();
    if (answer.contains("status")) {
        // The roster, staff and finance envelope.
        EXPECT_EQ(answer["status"] == "error", row.status != 200) << response.body;
        if (row.status != 200) {
            EXPECT_TRUE(answer["message"].is_string());
        }
        return;
    }
    EXPECT_EQ(answer["ok"], row.status == 200);
    if (row.status != 200) {
        EXPECT_TRUE(answer["error"].is_string());
    }
}

INSTANTIATE_TEST_SUITE_P(Endpoints, AuthorizationTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
