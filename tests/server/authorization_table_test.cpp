// Who may call what. Every endpoint that needs a token adds its rows to
// kRows: one line per case.
#include "support/demo_server.h"

#include <gtest/gtest.h>
#include <stdexcept>

using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Names the caller of a row. Two functions turn it into a request: tokenFor() picks the token that
// is sent, and loginFor() picks the user whose codes fill the placeholders. Values up to
// Deactivated are callers whose token must not be accepted; those from Admin on are ordinary
// logins of one role each. Both functions have a default branch, so a new value added here without
// its own case compiles and acts as the demo guardian.
enum class As {
    // The token is the empty string, while the placeholders are still filled from the demo
    // guardian. The request is otherwise complete, so the row shows what the missing token alone
    // does. Its rows expect 401, apart from `health`, which answers 200 to anybody.
    NoToken,
    // A text that is no JWT at all: a signed JWT has three parts separated by two dots, and the
    // one used here has a single dot.
    Malformed,
    // Right key, existing user, but an expiry that has already passed. It differs from a good
    // token in its time alone.
    Expired,
    // The row gives the same user and a future expiry as a good token would have, so a server that
    // read the contents without checking the signature would let it through.
    ForeignKey, // well-formed, signed with another key
    // Signed with the server's own key and still to be refused, which proves that a correct
    // signature is not enough and the issuer is compared as well. One row, on get_roles.php,
    // covers it.
    ForeignIssuer,
    // Proves that the user named in the token is looked up: signature and expiry are in order
    // here, and only the missing user can lead to the 401.
    UnknownUser, // signed correctly, naming no user
    // The token belongs to the account in kDeactivated, but the placeholders are still filled from
    // the demo guardian, as loginFor() has no case for it. In player_attendance_deactivated, for
    // example, {self} is the guardian's code. That does no harm to the row, which expects 401
    // whatever user the query names.
    Deactivated, // a user deactivated after logging in
    // May read any club: with {otherClub} the roles, category list, finances and movements rows
    // expect 200. Changing something in that club expects 404 instead, as in
    // archive_unknown_team_by_admin and create_category_unknown_club_by_admin. Archiving the
    // admin's own club is a third case and expects 400.
    Admin,
    // Runs one club. Each manager row that names {otherClub} expects 403. The role does not
    // include all that lower roles may do: waiting for notices, the family's live match, the
    // payment link and saving a player's availability are refused to it with 403, so access must
    // not be modelled as a simple ranking.
    Manager,
    // Bound to a category as well as to a club. On match day the coach is let into category 1 but
    // gets 403 for category 3 of the same club, and for match 3, which belongs to it. Staff and
    // roster are read for the whole club and expect 200.
    Coach,
    // Besides its own rows, this login supplies the user code in the expired, foreign key and
    // foreign issuer tokens, and the placeholder values for all callers without a usable token.
    // Changing the demo guardian therefore affects far more rows than those marked Guardian.
    Guardian,
    // The one caller for whom {otherUser} is the demo coach; for the others it is the demo player,
    // which here would be the caller himself and turn a "someone else" row into a "self" row.
    Player,
};

// One request and the status it must get. The row is plain data: text with placeholders, a caller
// and a number, nothing that needs the server. fill() and tokenFor() complete it when its test
// runs, so the table can be built and its tests listed before any demo user is known.
struct Row {
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of letters, digits and underscores, as GoogleTest requires. For example, roles_guardian runs
    // as Endpoints/AuthorizationTable.AnswersTheExpectedStatusInJson/roles_guardian, and that name
    // can be used to run a single row.
    const char* name;
    // Sent as written. Some endpoints answer to both methods and need rows for each:
    // categoria_listar_por_equipo.php takes the club from the body with POST and from the query
    // with GET, and ficha_medica.php lets a player read with GET what he may not write with POST.
    const char* method;
    // endpoint below /fulvane_api/ and body; "{self}" becomes the caller's user
    // code, "{club}" the caller's club, "{otherUser}" a user of the caller's
    // club who is not the caller, "{otherClub}" a club that is not theirs.
    const char* endpoint;
    // Sent as text without being parsed here, so it may be JSON, form fields such as
    // codEqu={club}, or empty. Quotes around a placeholder matter: with code 7, {"codUsu":{self}}
    // becomes {"codUsu":7}, while {"codUsu":"{self}"} becomes {"codUsu":"7"}. The push rows send
    // both forms and expect 200 for both. In GET rows the input stands in the query and the body
    // is empty.
    const char* body;
    // Decides the caller by token alone; what the body claims about him must not count. The
    // publish_announcement rows show it: manager, coach and guardian all send "codRolUsu":"7" and
    // are refused with 403, while the same body from the admin gets 200. Likewise a guardian may
    // ask for the announcements of role 4, and a player asking for them gets 403.
    As as;
    // 200 is the only value the test treats as success; any other is checked as an error answer.
    // The rows use 401 for a token that is not accepted, 403 for a known caller without the right,
    // 404 for something not found, 400 for a refused request and 409 for a match in the wrong
    // state. The right is expected to be judged first: a coach recording an event in match 3 gets
    // 403, although that match has not started either, and a manager posting an empty form to
    // agregar_equipo.php gets 403, not 400.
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
    {"edit_team_without_token",                "POST", "editar_equipo.php", "", As::NoToken, 401},
    {"edit_team_expired_token",                "POST", "editar_equipo.php", "", As::Expired, 401},
    {"edit_team_foreign_key",                  "POST", "editar_equipo.php", "", As::ForeignKey, 401},
    {"edit_team_by_manager",                   "POST", "editar_equipo.php", "", As::Manager, 403},
    {"edit_team_by_coach",                     "POST", "editar_equipo.php", "", As::Coach, 403},
    {"edit_team_by_guardian",                  "POST", "editar_equipo.php", "", As::Guardian, 403},
    {"edit_team_by_player",                    "POST", "editar_equipo.php", "", As::Player, 403},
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
    {"team_zone_without_token",                "POST", "zona_horaria_equipo.php", R"({"codEqu":{club},"zonaHoraria":"America/Bogota"})", As::NoToken, 401},
    {"team_zone_unknown_user",                 "POST", "zona_horaria_equipo.php", R"({"codEqu":{club},"zonaHoraria":"America/Bogota"})", As::UnknownUser, 401},
    {"team_zone_own_club_by_manager",          "POST", "zona_horaria_equipo.php", R"({"codEqu":{club},"zonaHoraria":"America/Bogota"})", As::Manager, 403},
    {"team_zone_other_club_by_manager",        "POST", "zona_horaria_equipo.php", R"({"codEqu":{otherClub},"zonaHoraria":"America/Bogota"})", As::Manager, 403},
    {"team_zone_own_club_by_coach",            "POST", "zona_horaria_equipo.php", R"({"codEqu":{club},"zonaHoraria":"America/Bogota"})", As::Coach, 403},
    {"team_zone_own_club_by_guardian",         "POST", "zona_horaria_equipo.php", R"({"codEqu":{club},"zonaHoraria":"America/Bogota"})", As::Guardian, 403},
    {"team_zone_own_club_by_admin",            "POST", "zona_horaria_equipo.php", R"({"codEqu":{club},"zonaHoraria":"America/Bogota"})", As::Admin, 200},
    {"team_zone_unknown_team_by_admin",        "POST", "zona_horaria_equipo.php", R"({"codEqu":987654,"zonaHoraria":"America/Bogota"})", As::Admin, 404},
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
    // categories, players, roster, call-ups (the demo club's first category and first match have code 1)
    {"category_list_without_token",            "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{club}})", As::NoToken, 401},
    {"category_list_expired_token",            "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{club}})", As::Expired, 401},
    {"category_list_by_coach",                 "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{club}})", As::Coach, 200},
    {"category_list_by_guardian",              "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{club}})", As::Guardian, 403},
    {"category_list_by_player",                "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{club}})", As::Player, 403},
    {"category_list_other_club_by_manager",    "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{otherClub}})", As::Manager, 403},
    {"category_list_any_club_by_admin",        "POST", "categoria_listar_por_equipo.php", R"({"codEqu":{otherClub}})", As::Admin, 200},
    {"category_list_get_by_coach",             "GET",  "categoria_listar_por_equipo.php?codEqui={club}", "", As::Coach, 200},
    {"category_list_get_other_club",           "GET",  "categoria_listar_por_equipo.php?codEqui={otherClub}", "", As::Coach, 403},
    {"category_names_without_token",           "POST", "categorias_listar.php", "{}", As::NoToken, 401},
    {"category_names_by_coach",                "POST", "categorias_listar.php", "{}", As::Coach, 200},
    {"category_names_by_guardian",             "POST", "categorias_listar.php", "{}", As::Guardian, 403},
    {"create_category_without_token",          "POST", "categoria_crear_y_asignar_formadores.php", R"({"nomCat":"T","anoCat":2015,"codEqu":{club},"formadores":[],"colorCat":"10B981"})", As::NoToken, 401},
    {"create_category_by_coach",               "POST", "categoria_crear_y_asignar_formadores.php", R"({"nomCat":"T","anoCat":2015,"codEqu":{club},"formadores":[],"colorCat":"10B981"})", As::Coach, 403},
    {"create_category_by_guardian",            "POST", "categoria_crear_y_asignar_formadores.php", R"({"nomCat":"T","anoCat":2015,"codEqu":{club},"formadores":[],"colorCat":"10B981"})", As::Guardian, 403},
    {"create_category_other_club_by_manager",  "POST", "categoria_crear_y_asignar_formadores.php", R"({"nomCat":"T","anoCat":2015,"codEqu":{otherClub},"formadores":[],"colorCat":"10B981"})", As::Manager, 403},
    {"create_category_unknown_club_by_admin",  "POST", "categoria_crear_y_asignar_formadores.php", R"({"nomCat":"T","anoCat":2015,"codEqu":{otherClub},"formadores":[],"colorCat":"10B981"})", As::Admin, 404},
    {"create_category_by_manager",             "POST", "categoria_crear_y_asignar_formadores.php", R"({"nomCat":"Tabla","anoCat":2015,"codEqu":{club},"formadores":[],"colorCat":"10B981"})", As::Manager, 200},
    {"club_coaches_without_token",             "POST", "formadores_mi_equipo.php", "{}", As::NoToken, 401},
    {"club_coaches_by_manager",                "POST", "formadores_mi_equipo.php", "{}", As::Manager, 200},
    {"club_coaches_by_guardian",               "POST", "formadores_mi_equipo.php", "{}", As::Guardian, 403},
    {"club_coaches_by_player",                 "POST", "formadores_mi_equipo.php", "{}", As::Player, 403},
    {"category_players_without_token",         "GET",  "jugadores_por_equipo_categoria.php?codUsuSolicita={self}&codCat=1", "", As::NoToken, 401},
    {"category_players_by_coach",              "GET",  "jugadores_por_equipo_categoria.php?codUsuSolicita={self}&codCat=1", "", As::Coach, 200},
    {"category_players_by_guardian",           "GET",  "jugadores_por_equipo_categoria.php?codUsuSolicita={self}&codCat=1", "", As::Guardian, 403},
    {"category_players_for_someone_else",      "GET",  "jugadores_por_equipo_categoria.php?codUsuSolicita={otherUser}&codCat=1", "", As::Coach, 403},
    {"category_players_unknown_category",      "GET",  "jugadores_por_equipo_categoria.php?codUsuSolicita={self}&codCat=999999", "", As::Manager, 404},
    {"link_player_without_token",              "POST", "asociar_jugador_categoria.php", R"({"codUsu":{otherUser},"codCat":2})", As::NoToken, 401},
    {"link_player_by_guardian",                "POST", "asociar_jugador_categoria.php", R"({"codUsu":{otherUser},"codCat":2})", As::Guardian, 403},
    {"link_player_other_club_named",           "POST", "asociar_jugador_categoria.php", R"({"codUsu":{otherUser},"codCat":2,"codEqu":{otherClub}})", As::Coach, 403},
    {"link_player_by_manager",                 "POST", "asociar_jugador_categoria.php", R"({"codUsu":"{otherUser}","codCat":2})", As::Manager, 200},
    {"unlink_player_without_token",            "POST", "usuario_categoria_eliminar.php", R"({"codUsu":{otherUser},"codCat":1})", As::NoToken, 401},
    {"unlink_player_by_player",                "POST", "usuario_categoria_eliminar.php", R"({"codUsu":{self},"codCat":1})", As::Player, 403},
    {"unlink_player_not_linked",               "POST", "usuario_categoria_eliminar.php", R"({"codUsu":{otherUser},"codCat":3})", As::Manager, 404},
    {"create_player_without_token",            "POST", "crear_jugador.php", "codEqu={club}", As::NoToken, 401},
    {"create_player_by_guardian",              "POST", "crear_jugador.php", "codEqu={club}", As::Guardian, 403},
    {"create_player_other_club_in_form",       "POST", "crear_jugador.php", "codEqu={otherClub}&codCat=1", As::Manager, 403},
    {"roster_without_token",                   "GET",  "get_plantilla_equipo.php?codEqu={club}", "", As::NoToken, 401},
    {"roster_by_coach",                        "GET",  "get_plantilla_equipo.php?codEqu={club}", "", As::Coach, 200},
    {"roster_by_admin",                        "GET",  "get_plantilla_equipo.php?codEqu={club}", "", As::Admin, 200},
    {"roster_by_guardian",                     "GET",  "get_plantilla_equipo.php?codEqu={club}", "", As::Guardian, 403},
    {"roster_by_player",                       "GET",  "get_plantilla_equipo.php?codEqu={club}", "", As::Player, 403},
    {"roster_other_club_by_manager",           "GET",  "get_plantilla_equipo.php?codEqu={otherClub}", "", As::Manager, 403},
    {"events_without_token",                   "POST", "obtener_partidos.php", R"({"codUsu":{self},"equipos":[{club}],"categorias":[]})", As::NoToken, 401},
    {"events_by_manager",                      "POST", "obtener_partidos.php", R"({"codUsu":{self},"equipos":[{club}],"categorias":[]})", As::Manager, 200},
    {"events_by_admin",                        "POST", "obtener_partidos.php", R"({"codUsu":{self},"equipos":[{club}],"categorias":[1]})", As::Admin, 200},
    {"events_by_guardian",                     "POST", "obtener_partidos.php", R"({"codUsu":{self},"equipos":[{club}],"categorias":[]})", As::Guardian, 200},
    {"events_for_someone_else",                "POST", "obtener_partidos.php", R"({"codUsu":{otherUser},"equipos":[{club}],"categorias":[]})", As::Coach, 403},
    {"events_of_another_club",                 "POST", "obtener_partidos.php", R"({"codUsu":{self},"equipos":[{otherClub}],"categorias":[]})", As::Coach, 403},
    {"called_up_without_token",                "POST", "obtener_convocados.php", R"({"codPar":1})", As::NoToken, 401},
    {"called_up_by_coach",                     "POST", "obtener_convocados.php", R"({"codPar":1})", As::Coach, 200},
    {"called_up_by_the_categorys_guardian",    "POST", "obtener_convocados.php", R"({"codPar":1})", As::Guardian, 200},
    {"called_up_unknown_match",                "POST", "obtener_convocados.php", R"({"codPar":999999})", As::Manager, 404},
    {"save_call_up_without_token",             "POST", "guardar_convocatoria.php", R"({"codPar":1,"jugadores":[{otherUser}],"codUsuEmisor":{self}})", As::NoToken, 401},
    {"save_call_up_by_guardian",               "POST", "guardar_convocatoria.php", R"({"codPar":1,"jugadores":[{otherUser}],"codUsuEmisor":{self}})", As::Guardian, 403},
    {"save_call_up_by_player",                 "POST", "guardar_convocatoria.php", R"({"codPar":1,"jugadores":[{self}],"codUsuEmisor":{self}})", As::Player, 403},
    {"save_call_up_in_someone_elses_name",     "POST", "guardar_convocatoria.php", R"({"codPar":1,"jugadores":[{otherUser}],"codUsuEmisor":{otherUser}})", As::Coach, 403},
    {"save_call_up_by_coach",                  "POST", "guardar_convocatoria.php", R"({"codPar":1,"jugadores":[{otherUser}],"codUsuEmisor":{self}})", As::Coach, 200},
    {"save_event_without_token",               "POST", "guardar_evento.php", R"({"codUsuCronista":{self},"tipoEvento":"ENTRENAMIENTO","codeQuLocal":{club},"lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", As::NoToken, 401},
    {"save_event_by_guardian",                 "POST", "guardar_evento.php", R"({"codUsuCronista":{self},"tipoEvento":"ENTRENAMIENTO","codeQuLocal":{club},"lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", As::Guardian, 403},
    {"save_event_by_player",                   "POST", "guardar_evento.php", R"({"codUsuCronista":{self},"tipoEvento":"ENTRENAMIENTO","codeQuLocal":{club},"lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", As::Player, 403},
    {"save_event_for_another_club",            "POST", "guardar_evento.php", R"({"codUsuCronista":{self},"tipoEvento":"ENTRENAMIENTO","codeQuLocal":{otherClub},"lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", As::Manager, 403},
    {"save_event_in_someone_elses_name",       "POST", "guardar_evento.php", R"({"codUsuCronista":{otherUser},"tipoEvento":"ENTRENAMIENTO","codeQuLocal":{club},"lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", As::Manager, 403},
    {"save_event_by_manager",                  "POST", "guardar_evento.php", R"({"codUsuCronista":{self},"tipoEvento":"ENTRENAMIENTO","codeQuLocal":{club},"lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", As::Manager, 200},
    {"send_notice_without_token",              "POST", "enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":0,"codequ":{club},"codUsuEmisor":{self}})", As::NoToken, 401},
    {"send_notice_by_player",                  "POST", "enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":0,"codequ":{club},"codUsuEmisor":{self}})", As::Player, 403},
    {"send_notice_by_guardian",                "POST", "enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":0,"codequ":{club},"codUsuEmisor":{self}})", As::Guardian, 403},
    {"send_notice_in_someone_elses_name",      "POST", "enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":0,"codequ":{club},"codUsuEmisor":{otherUser}})", As::Coach, 403},
    {"send_notice_to_another_club",            "POST", "enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":0,"codequ":{otherClub},"codUsuEmisor":{self}})", As::Coach, 403},
    {"send_notice_by_coach",                   "POST", "enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":0,"codequ":{club},"codUsuEmisor":{self}})", As::Coach, 200},
    {"notices_without_token",                  "POST", "obtener_notificaciones.php", R"({"codCategoria":0,"codequ":{club}})", As::NoToken, 401},
    {"notices_by_coach",                       "POST", "obtener_notificaciones.php", R"({"codCategoria":0,"codequ":{club}})", As::Coach, 403},
    {"notices_of_another_club",                "POST", "obtener_notificaciones.php", R"({"codCategoria":0,"codequ":{otherClub}})", As::Guardian, 403},
    {"notices_by_guardian",                    "POST", "obtener_notificaciones.php", R"({"codCategoria":0,"codequ":{club}})", As::Guardian, 200},
    {"wait_notices_without_token",             "POST", "esperar_notificaciones.php", "{}", As::NoToken, 401},
    {"wait_notices_by_manager",                "POST", "esperar_notificaciones.php", "{}", As::Manager, 403},
    {"wait_notices_of_another_club",           "POST", "esperar_notificaciones.php", R"({"codequ":{otherClub}})", As::Guardian, 403},
    {"wait_notices_by_guardian",               "POST", "esperar_notificaciones.php", "{}", As::Guardian, 200},
    // live matches, match summaries, season minutes, competitions
    {"club_live_without_token",                "POST", "get_partidos_activos_club.php", R"({"codEqu":{club}})", As::NoToken, 401},
    {"club_live_expired_token",                "POST", "get_partidos_activos_club.php", R"({"codEqu":{club}})", As::Expired, 401},
    {"club_live_by_guardian",                  "POST", "get_partidos_activos_club.php", R"({"codEqu":{club}})", As::Guardian, 200},
    {"club_live_by_player",                    "POST", "get_partidos_activos_club.php", R"({"codEqu":{club},"codequ":{club}})", As::Player, 200},
    {"club_live_other_club",                   "POST", "get_partidos_activos_club.php", R"({"codEqu":{otherClub}})", As::Coach, 403},
    {"family_live_without_token",              "POST", "get_partido_acudiente.php", R"({"codequ":{club},"codUsu":{self}})", As::NoToken, 401},
    {"family_live_by_guardian",                "POST", "get_partido_acudiente.php", R"({"codequ":{club},"codUsu":{self}})", As::Guardian, 200},
    {"family_live_for_another_family",         "POST", "get_partido_acudiente.php", R"({"codequ":{club},"codUsu":{otherUser}})", As::Guardian, 403},
    {"family_live_other_club",                 "POST", "get_partido_acudiente.php", R"({"codequ":{otherClub},"codUsu":{self}})", As::Guardian, 403},
    {"family_live_by_manager",                 "POST", "get_partido_acudiente.php", R"({"codequ":{club},"codUsu":{self}})", As::Manager, 403},
    {"summary_without_token",                  "POST", "get_resumen_partido.php", R"({"codPar":1})", As::NoToken, 401},
    {"summary_by_player",                      "POST", "get_resumen_partido.php", R"({"codPar":1})", As::Player, 200},
    {"summary_unknown_match",                  "POST", "get_resumen_partido.php", R"({"codPar":999999})", As::Guardian, 404},
    {"season_minutes_without_token",           "POST", "get_minutos_temporada.php", R"({"codCat":1})", As::NoToken, 401},
    {"season_minutes_by_coach",                "POST", "get_minutos_temporada.php", R"({"codCat":1})", As::Coach, 200},
    {"season_minutes_by_guardian",             "POST", "get_minutos_temporada.php", R"({"codCat":1})", As::Guardian, 403},
    {"player_attendance_without_token",        "GET",  "asistencia_jugador.php?codUsu={self}", "", As::NoToken, 401},
    {"player_attendance_deactivated",          "GET",  "asistencia_jugador.php?codUsu={self}", "", As::Deactivated, 401},
    {"player_attendance_own",                  "GET",  "asistencia_jugador.php?codUsu={self}", "", As::Player, 200},
    {"player_attendance_of_a_coach",           "GET",  "asistencia_jugador.php?codUsu={self}", "", As::Coach, 404},
    {"player_progress_own",                    "GET",  "progreso_jugador.php?codUsu={self}", "", As::Player, 200},
    {"player_honours_without_token",           "GET",  "palmares_jugador.php?codUsu={self}", "", As::NoToken, 401},
    {"medical_file_without_token",             "GET",  "ficha_medica.php?codUsu={self}", "", As::NoToken, 401},
    {"medical_file_own",                       "GET",  "ficha_medica.php?codUsu={self}", "", As::Player, 200},
    {"medical_file_written_by_the_player",     "POST", "ficha_medica.php", R"({"codUsu":{self},"alergias":"x"})", As::Player, 403},
    {"medical_alerts_by_guardian",             "GET",  "fichas_medicas_categoria.php?codCat=1", "", As::Guardian, 403},
    {"medical_alerts_other_club",              "GET",  "fichas_medicas_categoria.php?codCat=999999", "", As::Manager, 404},
    {"health_without_token",                   "GET",  "health", "", As::NoToken, 200},
    {"competitions_without_token",             "GET",  "competiciones_listar_por_equipo.php?codEqui={club}", "", As::NoToken, 401},
    {"competitions_by_coach",                  "GET",  "competiciones_listar_por_equipo.php?codEqui={club}", "", As::Coach, 200},
    {"competitions_by_guardian",               "GET",  "competiciones_listar_por_equipo.php?codEqui={club}", "", As::Guardian, 403},
    {"competitions_other_club",                "GET",  "competiciones_listar_por_equipo.php?codEqui={otherClub}", "", As::Manager, 403},
    {"add_competition_without_token",          "POST", "insertar_competicion.php", "", As::NoToken, 401},
    {"add_competition_by_coach",               "POST", "insertar_competicion.php", "", As::Coach, 403},
    {"add_competition_by_guardian",            "POST", "insertar_competicion.php", "", As::Guardian, 403},
    {"edit_competition_without_token",         "POST", "editar_competicion.php", R"({"codCom":1,"nomCom":"X","orgCom":"","infCom":"","fotCom":""})", As::NoToken, 401},
    {"edit_competition_by_coach",              "POST", "editar_competicion.php", R"({"codCom":1,"nomCom":"X","orgCom":"","infCom":"","fotCom":""})", As::Coach, 403},
    {"edit_unknown_competition",               "POST", "editar_competicion.php", R"({"codCom":999999,"nomCom":"X","orgCom":"","infCom":"","fotCom":""})", As::Manager, 404},
    {"delete_competition_without_token",       "POST", "eliminar_competicion.php", R"({"codCom":1})", As::NoToken, 401},
    {"delete_competition_by_player",           "POST", "eliminar_competicion.php", R"({"codCom":1})", As::Player, 403},
    {"delete_unknown_competition",             "POST", "eliminar_competicion.php", R"({"codCom":999999})", As::Manager, 404},
    // club money and infrastructure (which family sees what is in the finance contract test)
    {"finances_by_manager",                    "GET",  "get_finanzas.php?codEqu={club}", "", As::Manager, 200},
    {"finances_by_admin_any_club",             "GET",  "get_finanzas.php?codEqu={otherClub}", "", As::Admin, 200},
    {"finances_other_club",                    "GET",  "get_finanzas.php?codEqu={otherClub}", "", As::Manager, 403},
    {"finances_by_coach",                      "GET",  "get_finanzas.php?codEqu={club}", "", As::Coach, 403},
    {"finances_by_guardian",                   "GET",  "get_finanzas.php?codEqu={club}", "", As::Guardian, 403},
    {"finances_by_player",                     "GET",  "get_finanzas.php?codEqu={club}", "", As::Player, 403},
    {"finances_without_token",                 "GET",  "get_finanzas.php?codEqu={club}", "", As::NoToken, 401},
    {"all_movements_by_manager",               "GET",  "get_movimientos.php?codEqu={club}&pagina=1", "", As::Manager, 200},
    {"all_movements_by_admin_any_club",        "GET",  "get_movimientos.php?codEqu={otherClub}", "", As::Admin, 200},
    {"all_movements_other_club",               "GET",  "get_movimientos.php?codEqu={otherClub}", "", As::Manager, 403},
    {"all_movements_by_coach",                 "GET",  "get_movimientos.php?codEqu={club}", "", As::Coach, 403},
    {"all_movements_by_guardian",              "GET",  "get_movimientos.php?codEqu={club}", "", As::Guardian, 403},
    {"all_movements_by_player",                "GET",  "get_movimientos.php?codEqu={club}", "", As::Player, 403},
    {"all_movements_without_token",            "GET",  "get_movimientos.php?codEqu={club}", "", As::NoToken, 401},
    {"all_movements_expired_token",            "GET",  "get_movimientos.php?codEqu={club}", "", As::Expired, 401},
    {"finance_players_by_manager",             "GET",  "get_jugadores_finanzas.php?codEqu={club}", "", As::Manager, 200},
    {"finance_players_other_club",             "GET",  "get_jugadores_finanzas.php?codEqu={otherClub}", "", As::Manager, 403},
    {"finance_players_by_coach",               "GET",  "get_jugadores_finanzas.php?codEqu={club}", "", As::Coach, 403},
    {"finance_players_by_guardian",            "GET",  "get_jugadores_finanzas.php?codEqu={club}", "", As::Guardian, 403},
    {"player_accounts_by_admin",               "GET",  "get_estado_jugadores.php?codEqu={club}", "", As::Admin, 200},
    {"player_accounts_other_club",             "GET",  "get_estado_jugadores.php?codEqu={otherClub}", "", As::Manager, 403},
    {"player_accounts_by_player",              "GET",  "get_estado_jugadores.php?codEqu={club}", "", As::Player, 403},
    {"player_accounts_expired_token",          "GET",  "get_estado_jugadores.php?codEqu={club}", "", As::Expired, 401},
    {"charge_other_club",                      "POST", "crear_obligacion.php", R"({"cod_equipo":{otherClub},"docUsu":"1","concepto":"c","monto":100})", As::Manager, 403},
    {"charge_by_coach",                        "POST", "crear_obligacion.php", R"({"cod_equipo":{club},"docUsu":"1","concepto":"c","monto":100})", As::Coach, 403},
    {"charge_by_guardian",                     "POST", "crear_obligacion.php", R"({"cod_equipo":{club},"docUsu":"1","concepto":"c","monto":100})", As::Guardian, 403},
    {"charge_by_player",                       "POST", "crear_obligacion.php", R"({"cod_equipo":{club},"docUsu":"1","concepto":"c","monto":100})", As::Player, 403},
    {"charge_unknown_player",                  "POST", "crear_obligacion.php", R"({"cod_equipo":{club},"docUsu":"987654321","concepto":"c","monto":100})", As::Manager, 404},
    {"charge_without_token",                   "POST", "crear_obligacion.php", R"({"cod_equipo":{club},"docUsu":"1","concepto":"c","monto":100})", As::NoToken, 401},
    {"gateway_keys_by_manager",                "POST", "guardar_credenciales_wompi.php", R"({"cod_equipo":{club},"public_key":"pub_test_a","event_secret":"test_events_e","integrity_secret":"test_integrity_i"})", As::Manager, 200},
    {"gateway_keys_other_club",                "POST", "guardar_credenciales_wompi.php", R"({"cod_equipo":{otherClub},"public_key":"pub_test_a","event_secret":"test_events_e","integrity_secret":"test_integrity_i"})", As::Manager, 403},
    {"gateway_keys_by_coach",                  "POST", "guardar_credenciales_wompi.php", R"({"cod_equipo":{club},"public_key":"pub_test_a","event_secret":"test_events_e","integrity_secret":"test_integrity_i"})", As::Coach, 403},
    {"gateway_keys_by_guardian",               "POST", "guardar_credenciales_wompi.php", R"({"cod_equipo":{club},"public_key":"pub_test_a","event_secret":"test_events_e","integrity_secret":"test_integrity_i"})", As::Guardian, 403},
    {"gateway_keys_foreign_key",               "POST", "guardar_credenciales_wompi.php", R"({"cod_equipo":{club},"public_key":"pub_test_a","event_secret":"test_events_e","integrity_secret":"test_integrity_i"})", As::ForeignKey, 401},
    {"family_children_without_token",          "GET",  "get_hijos_acudiente.php?codAcudiente=1", "", As::NoToken, 401},
    {"family_charges_without_token",           "GET",  "get_obligaciones_usuario.php?docUsu=1", "", As::NoToken, 401},
    {"payment_link_without_token",             "GET",  "generar_pago_wompi.php?id_obligacion=1", "", As::NoToken, 401},
    {"payment_link_by_manager",                "GET",  "generar_pago_wompi.php?id_obligacion=1", "", As::Manager, 403},
    {"infrastructure_by_manager",              "GET",  "infrastructure/get_infrastructure.php?cod_equ={club}", "", As::Manager, 200},
    {"infrastructure_by_coach",                "GET",  "infrastructure/get_infrastructure.php?cod_equ={club}", "", As::Coach, 200},
    {"infrastructure_other_club",              "GET",  "infrastructure/get_infrastructure.php?cod_equ={otherClub}", "", As::Manager, 403},
    {"infrastructure_by_guardian",             "GET",  "infrastructure/get_infrastructure.php?cod_equ={club}", "", As::Guardian, 403},
    {"infrastructure_by_player",               "GET",  "infrastructure/get_infrastructure.php?cod_equ={club}", "", As::Player, 403},
    {"infrastructure_without_token",           "GET",  "infrastructure/get_infrastructure.php?cod_equ={club}", "", As::NoToken, 401},
    {"pitch_by_coach",                         "POST", "infrastructure/add_cancha.php", R"({"cod_equ":{club},"nombre":"n","color_hex":"10B981","ubicacion":"u","estado":"Disponible","horarios":"[]"})", As::Coach, 403},
    {"pitch_other_club",                       "POST", "infrastructure/add_cancha.php", R"({"cod_equ":{otherClub},"nombre":"n","color_hex":"10B981","ubicacion":"u","estado":"Disponible","horarios":"[]"})", As::Manager, 403},
    {"pitch_by_admin_own_club",                "POST", "infrastructure/add_cancha.php", R"({"cod_equ":{club},"nombre":"n","color_hex":"10B981","ubicacion":"u","estado":"Disponible","horarios":"[]"})", As::Admin, 200},
    {"material_by_guardian",                   "POST", "infrastructure/add_inventario.php", R"({"cod_equ":{club},"nombre":"n","color_hex":"10B981","stock_total":3,"icono":"inventory_2_rounded"})", As::Guardian, 403},
    {"material_other_club",                    "POST", "infrastructure/add_inventario.php", R"({"cod_equ":{otherClub},"nombre":"n","color_hex":"10B981","stock_total":3,"icono":"inventory_2_rounded"})", As::Manager, 403},
    {"stock_entry_by_player",                  "POST", "infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":1})", As::Player, 403},
    {"stock_entry_without_token",              "POST", "infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":1})", As::NoToken, 401},
    {"stock_exit_by_player",                   "POST", "infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":1})", As::Player, 403},
    {"stock_exit_by_guardian",                 "POST", "infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":1})", As::Guardian, 403},
    {"stock_exit_without_token",               "POST", "infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":1})", As::NoToken, 401},
    {"stock_exit_deactivated",                 "POST", "infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":1})", As::Deactivated, 401},
    {"movements_by_player",                    "GET",  "infrastructure/movimientos_inventario.php?id_material=1", "", As::Player, 403},
    {"movements_by_guardian",                  "GET",  "infrastructure/movimientos_inventario.php?id_material=1", "", As::Guardian, 403},
    {"movements_without_token",                "GET",  "infrastructure/movimientos_inventario.php?id_material=1", "", As::NoToken, 401},
    // people and accounts
    {"guardian_search_without_token",     "GET",  "acudientes_listar.php", "", As::NoToken, 401},
    {"guardian_search_deactivated",       "GET",  "acudientes_listar.php", "", As::Deactivated, 401},
    {"guardian_search_guardian",          "GET",  "acudientes_listar.php", "", As::Guardian, 403},
    {"guardian_search_coach",             "GET",  "acudientes_listar.php", "", As::Coach, 200},
    {"guardian_search_other_club",        "GET",  "acudientes_listar.php?codEqu={otherClub}", "", As::Manager, 403},
    {"guardian_search_own_club",          "GET",  "acudientes_listar.php?codEqu={club}", "", As::Manager, 200},
    {"register_family_no_token",    "POST", "registro_usuario.php", "", As::NoToken, 401},
    {"register_family_player",      "POST", "registro_usuario.php", "", As::Player, 403},
    {"register_staff_expired",      "POST", "registro_personal.php", "", As::Expired, 401},
    {"register_staff_guardian",     "POST", "registro_personal.php", "", As::Guardian, 403},
    {"update_user_no_token",        "POST", "update_user.php", R"({"codUsu":{self}})", As::NoToken, 401},
    {"update_user_other_user",      "POST", "update_user.php", R"({"codUsu":{otherUser}})", As::Coach, 403},
    {"update_user_self",            "POST", "update_user.php", R"({"codUsu":{self}})", As::Player, 200},
    {"upload_photo_no_token",       "POST", "upload_foto.php", "", As::NoToken, 401},
    {"upload_video_no_token",       "POST", "upload_video.php", "", As::NoToken, 401},
    {"upload_video_player",         "POST", "upload_video.php", "", As::Player, 403},
    {"sign_ups_no_token",           "POST", "obtener_solicitudes.php", "", As::NoToken, 401},
    {"sign_ups_guardian",           "POST", "obtener_solicitudes.php", "", As::Guardian, 403},
    {"sign_ups_coach",              "POST", "obtener_solicitudes.php", "", As::Coach, 200},
    {"sign_ups_other_club",         "POST", "obtener_solicitudes.php", "codEqu={otherClub}", As::Manager, 403},
    {"decide_sign_up_no_token",     "POST", "procesar_solicitud.php", "codUsu=1&accion=aprobar", As::NoToken, 401},
    {"decide_sign_up_player",       "POST", "procesar_solicitud.php", "codUsu=1&accion=aprobar", As::Player, 403},
    {"deletion_no_token",           "POST", "api_solicitar_eliminacion.php", "codUsu={self}", As::NoToken, 401},
    {"deletion_other_user",         "POST", "api_solicitar_eliminacion.php", "codUsu={otherUser}", As::Guardian, 403},
    {"deletions_coach",             "GET",  "obtener_solicitudes_eliminacion.php", "", As::Coach, 403},
    {"deletions_manager",           "GET",  "obtener_solicitudes_eliminacion.php", "", As::Manager, 200},
    {"deletions_admin",             "GET",  "obtener_solicitudes_eliminacion.php", "", As::Admin, 200},
    {"decide_deletion_guardian",    "POST", "procesar_eliminacion.php", R"({"id":1,"accion":"aprobar"})", As::Guardian, 403},
    // match day (demo match 1 is Sub 9's, led by the demo coach; match 3 is Sub 13's, led by another coach; both not started)
    {"call_up_players_without_token",          "POST", "obtener_jugadores_categoria.php", R"({"codEqu":{club},"codCategoria":1})", As::NoToken, 401},
    {"call_up_players_by_coach",               "POST", "obtener_jugadores_categoria.php", R"({"codEqu":{club},"codCategoria":1})", As::Coach, 200},
    {"call_up_players_by_guardian",            "POST", "obtener_jugadores_categoria.php", R"({"codEqu":{club},"codCategoria":1})", As::Guardian, 403},
    {"call_up_players_coach_other_category",   "POST", "obtener_jugadores_categoria.php", R"({"codEqu":{club},"codCategoria":3})", As::Coach, 403},
    {"call_up_players_other_club",             "POST", "obtener_jugadores_categoria.php", R"({"codEqu":{otherClub},"codCategoria":1})", As::Manager, 403},
    {"guardians_without_token",                "POST", "obtener_acudientes.php", R"({"codCategoria":1,"codequ":{club}})", As::NoToken, 401},
    {"guardians_by_coach",                     "POST", "obtener_acudientes.php", R"({"codCategoria":1,"codequ":{club}})", As::Coach, 200},
    {"guardians_by_guardian",                  "POST", "obtener_acudientes.php", R"({"codCategoria":1,"codequ":{club}})", As::Guardian, 403},
    {"guardians_by_player",                    "POST", "obtener_acudientes.php", R"({"codCategoria":1,"codequ":{club}})", As::Player, 403},
    {"guardians_coach_other_category",         "POST", "obtener_acudientes.php", R"({"codCategoria":3,"codequ":{club}})", As::Coach, 403},
    {"guardians_other_club",                   "POST", "obtener_acudientes.php", R"({"codCategoria":1,"codequ":{otherClub}})", As::Coach, 403},
    {"call_up_history_without_token",          "GET",  "get_convocatorias.php?codUsu={self}", "", As::NoToken, 401},
    {"call_up_history_own",                    "GET",  "get_convocatorias.php?codUsu={self}", "", As::Player, 200},
    {"call_up_history_by_coach",               "GET",  "get_convocatorias.php?codUsu={otherUser}", "", As::Coach, 200},
    {"call_up_history_of_someone_else",        "GET",  "get_convocatorias.php?codUsu={otherUser}", "", As::Guardian, 403},
    {"live_match_without_token",               "POST", "get_partido_envivo.php", R"({"codCategoria":1})", As::NoToken, 401},
    {"live_match_by_guardian",                 "POST", "get_partido_envivo.php", R"({"codCategoria":1})", As::Guardian, 200},
    {"live_match_by_player",                   "POST", "get_partido_envivo.php", R"({"codCategoria":1})", As::Player, 200},
    {"live_match_other_club",                  "POST", "get_partido_envivo.php", R"({"codCategoria":1,"codEqu":{otherClub}})", As::Guardian, 403},
    {"live_match_unknown_category",            "POST", "get_partido_envivo.php", R"({"codCategoria":999999})", As::Manager, 404},
    {"start_match_without_token",              "POST", "iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0})", As::NoToken, 401},
    {"start_match_by_guardian",                "POST", "iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":{self}})", As::Guardian, 403},
    {"start_match_by_player",                  "POST", "iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0})", As::Player, 403},
    {"start_match_coach_other_category",       "POST", "iniciar_partido.php", R"({"codPar":3,"codCategoria":3,"codUsuCronista":{self}})", As::Coach, 403},
    {"start_match_other_club",                 "POST", "iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0,"codEqu":{otherClub}})", As::Coach, 403},
    {"start_match_unknown_match",              "POST", "iniciar_partido.php", R"({"codPar":999999,"codCategoria":1,"codUsuCronista":0})", As::Manager, 404},
    {"record_event_without_token",             "POST", "registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":"Equipo Rival"})", As::NoToken, 401},
    {"record_event_guardian_not_chronicler",   "POST", "registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":"Equipo Rival"})", As::Guardian, 403},
    {"record_event_by_player",                 "POST", "registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":"Equipo Rival"})", As::Player, 403},
    {"record_event_coach_other_category",      "POST", "registrar_evento_vivo.php", R"({"codPar":3,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":"Equipo Rival"})", As::Coach, 403},
    {"record_event_other_club",                "POST", "registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":"Equipo Rival","codEqu":{otherClub}})", As::Coach, 403},
    {"record_event_not_started",               "POST", "registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":"Equipo Rival"})", As::Coach, 409},
    {"finish_match_without_token",             "POST", "finalizar_partido.php", R"({"codPar":1})", As::NoToken, 401},
    {"finish_match_guardian_not_chronicler",   "POST", "finalizar_partido.php", R"({"codPar":1})", As::Guardian, 403},
    {"finish_match_by_player",                 "POST", "finalizar_partido.php", R"({"codPar":1})", As::Player, 403},
    {"finish_match_coach_other_category",      "POST", "finalizar_partido.php", R"({"codPar":3})", As::Coach, 403},
    {"finish_match_not_started",               "POST", "finalizar_partido.php", R"({"codPar":1})", As::Manager, 409},
    // attendance and event export (category 1 is led by the demo coach)
    {"save_attendance_without_token",          "POST", "guardar_asistencia_masiva.php", R"({"fecEveAsi":"2025-03-05","codReg":{self},"docReg":1,"asistencias":[]})", As::NoToken, 401},
    {"save_attendance_by_guardian",            "POST", "guardar_asistencia_masiva.php", R"({"fecEveAsi":"2025-03-05","codReg":{self},"docReg":1,"asistencias":[]})", As::Guardian, 403},
    {"save_attendance_by_player",              "POST", "guardar_asistencia_masiva.php", R"({"fecEveAsi":"2025-03-05","codReg":{self},"docReg":1,"asistencias":[]})", As::Player, 403},
    {"save_attendance_in_someone_elses_name",  "POST", "guardar_asistencia_masiva.php", R"({"fecEveAsi":"2025-03-05","codReg":{otherUser},"docReg":1,"asistencias":[]})", As::Coach, 403},
    {"save_attendance_wrong_document",         "POST", "guardar_asistencia_masiva.php", R"({"fecEveAsi":"2025-03-05","codReg":{self},"docReg":1,"asistencias":[]})", As::Coach, 403},
    {"attendance_history_without_token",       "POST", "get_historial_asistencia.php", R"({"codEqu":{club},"codCategoria":1})", As::NoToken, 401},
    {"attendance_history_by_manager",          "POST", "get_historial_asistencia.php", R"({"codEqu":{club},"codCategoria":1})", As::Manager, 200},
    {"attendance_history_by_coach",            "POST", "get_historial_asistencia.php", R"({"codEqu":{club},"codCategoria":1})", As::Coach, 200},
    {"attendance_history_by_guardian",         "POST", "get_historial_asistencia.php", R"({"codEqu":{club},"codCategoria":1})", As::Guardian, 403},
    {"attendance_history_other_club",          "POST", "get_historial_asistencia.php", R"({"codEqu":{otherClub},"codCategoria":1})", As::Manager, 403},
    {"attendance_detail_without_token",        "POST", "get_detalle_asistencia.php", R"({"codEqu":{club},"codCategoria":1,"fecha":"2025-03-05"})", As::NoToken, 401},
    {"attendance_detail_by_player",            "POST", "get_detalle_asistencia.php", R"({"codEqu":{club},"codCategoria":1,"fecha":"2025-03-05"})", As::Player, 403},
    {"attendance_detail_other_club",           "POST", "get_detalle_asistencia.php", R"({"codEqu":{otherClub},"codCategoria":1,"fecha":"2025-03-05"})", As::Coach, 403},
    {"export_pdf_without_token",               "GET",  "export_eventos_pdf.php?codEqui={club}&year=2026&month=3", "", As::NoToken, 401},
    {"export_pdf_expired_token",               "GET",  "export_eventos_pdf.php?codEqui={club}&year=2026&month=3", "", As::Expired, 401},
    {"export_excel_by_guardian",               "GET",  "export_eventos_excel.php?codEqui={club}&year=2026&month=3", "", As::Guardian, 403},
    {"export_csv_by_player",                   "GET",  "export_eventos_csv.php?codEqui={club}&year=2026&month=3", "", As::Player, 403},
    {"export_csv_other_club",                  "GET",  "export_eventos_csv.php?codEqui={otherClub}&year=2026&month=3", "", As::Manager, 403},
    // changing, cancelling and reminding events; availability (the refusals of each state are in the event change contract test)
    {"change_event_without_token",             "POST", "editar_evento.php", R"({"codPar":1,"lugar":"Cancha Sur"})", As::NoToken, 401},
    {"change_event_expired_token",             "POST", "editar_evento.php", R"({"codPar":1,"lugar":"Cancha Sur"})", As::Expired, 401},
    {"change_event_by_guardian",               "POST", "editar_evento.php", R"({"codPar":1,"lugar":"Cancha Sur"})", As::Guardian, 403},
    {"change_event_by_player",                 "POST", "editar_evento.php", R"({"codPar":1,"lugar":"Cancha Sur"})", As::Player, 403},
    {"change_event_other_club",                "POST", "editar_evento.php", R"({"codPar":1,"lugar":"Cancha Sur","codEqu":{otherClub}})", As::Manager, 403},
    {"cancel_event_without_token",             "POST", "cancelar_evento.php", R"({"codPar":1,"motivo":"Lluvia"})", As::NoToken, 401},
    {"cancel_event_foreign_key",               "POST", "cancelar_evento.php", R"({"codPar":1,"motivo":"Lluvia"})", As::ForeignKey, 401},
    {"cancel_event_by_guardian",               "POST", "cancelar_evento.php", R"({"codPar":1,"motivo":"Lluvia"})", As::Guardian, 403},
    {"cancel_event_other_club",                "POST", "cancelar_evento.php", R"({"codPar":1,"motivo":"Lluvia","codequ":{otherClub}})", As::Coach, 403},
    {"event_history_without_token",            "GET",  "historial_evento.php?codPar=1", "", As::NoToken, 401},
    {"event_history_by_manager",               "GET",  "historial_evento.php?codPar=1", "", As::Manager, 200},
    {"event_history_by_player",                "GET",  "historial_evento.php?codPar=1", "", As::Player, 403},
    {"schedule_reminder_without_token",        "POST", "programar_recordatorio.php", R"({"codPar":1,"minutosAntes":60})", As::NoToken, 401},
    {"schedule_reminder_by_player",            "POST", "programar_recordatorio.php", R"({"codPar":1,"minutosAntes":60})", As::Player, 403},
    {"schedule_reminder_other_club",           "POST", "programar_recordatorio.php", R"({"codPar":1,"minutosAntes":60,"codEqu":{otherClub}})", As::Manager, 403},
    {"event_reminders_without_token",          "GET",  "recordatorios_evento.php?codPar=1", "", As::NoToken, 401},
    {"event_reminders_by_coach",               "GET",  "recordatorios_evento.php?codPar=1", "", As::Coach, 200},
    {"event_reminders_by_guardian",            "GET",  "recordatorios_evento.php?codPar=1", "", As::Guardian, 403},
    {"remove_reminder_without_token",          "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":1})", As::NoToken, 401},
    {"remove_reminder_by_guardian",            "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":1})", As::Guardian, 403},
    {"save_availability_without_token",        "POST", "disponibilidad_guardar.php", R"({"codPar":1,"codUsu":{self},"estado":1})", As::NoToken, 401},
    {"save_availability_by_manager",           "POST", "disponibilidad_guardar.php", R"({"codPar":1,"codUsu":{otherUser},"estado":1})", As::Manager, 403},
    {"save_availability_for_another_player",   "POST", "disponibilidad_guardar.php", R"({"codPar":1,"codUsu":{otherUser},"estado":1})", As::Player, 403},
    {"save_availability_other_club",           "POST", "disponibilidad_guardar.php", R"({"codPar":1,"codUsu":{self},"estado":1,"codEqu":{otherClub}})", As::Player, 403},
    {"event_availability_without_token",       "GET",  "disponibilidad_evento.php?codPar=1", "", As::NoToken, 401},
    {"event_availability_by_coach",            "GET",  "disponibilidad_evento.php?codPar=1", "", As::Coach, 200},
    {"event_availability_by_guardian",         "GET",  "disponibilidad_evento.php?codPar=1", "", As::Guardian, 200},
    {"event_availability_other_club",          "GET",  "disponibilidad_evento.php?codPar=1&codEqu={otherClub}", "", As::Coach, 403},
};
// clang-format on

const demo::DemoLogin kDeactivated{"acudiente10@demo.fulvane.test", "Demo-Acudiente-2025"};

// Changes the account in the server's database directly, behind the running server. A token handed
// out before stays as it was, so the next request with it shows whether the server looks at the
// account's present state and not only at the token.
void deactivate(const std::string& email) {
    // Opens the database of the process the demo server runs, so the change lands in the data that
    // the requests are answered from.
    auto db = DemoServer::instance().process().openDatabase();
    // The address is bound as parameter 1 and not pasted into the SQL. An address that matches no
    // account updates no row and nothing here reports it; it would show up as Deactivated rows
    // that get 200 or 403 where they expect 401.
    db->prepare("UPDATE users SET estado = 'inactivo' WHERE ema_usu = ?").bind(1, email).run();
}

// Maps a caller to the demo login that represents it. tokenFor() uses it for the ordinary roles
// and fill() for all callers, so in a row with an ordinary role the token and the codes in the
// request belong to the same user. Without that, the rows with {self} would test a request about
// somebody else. It returns a reference to the shared login constants, so nothing is copied and
// the result outlives the call.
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
    // Covers Guardian and also the seven callers without a usable token. They need some real user
    // for the placeholders, because "{self}" left unfilled would make the body invalid JSON and
    // mix a second reason for refusal into the row.
    default:
        return demo::kGuardian;
    }
}

// Builds the token that goes with a caller. The bad tokens are each wrong in one respect and right
// in the others, so that a 401 points to the check under test. The signed ones name the user by
// code, and dump() turns that number into its digits, for example 12 into "12".
std::string tokenFor(As as) {
    auto& server = DemoServer::instance();
    switch (as) {
    case As::NoToken:
        // An empty string, which is how a row says that it has no token to send.
        return {};
    case As::Malformed:
        return "not-a.jwt";
    case As::Expired:
        // The expiry lies a full minute back, not just a second, so a small difference between the
        // clocks of test and server does not turn it into a token that is still valid.
        return demo::signToken(server.signingKey(), server.user(demo::kGuardian)["codUsu"].dump(),
                               demo::secondsFromNow(-60));
    case As::ForeignKey:
        // Thirty-two letters k in place of the server's key. User and expiry, an hour ahead, are
        // those of a good token, so the signature is the only thing the server can object to.
        return demo::signToken(std::string(32, 'k'), server.user(demo::kGuardian)["codUsu"].dump(),
                               demo::secondsFromNow(3600));
    case As::ForeignIssuer:
        // The last argument replaces the issuer; the other calls leave it out and get
        // signToken()'s default. Key, user and the hour of validity are in order.
        return demo::signToken(server.signingKey(), server.user(demo::kGuardian)["codUsu"].dump(),
                               demo::secondsFromNow(3600), "someone-else");
    case As::UnknownUser:
        // 987654 must stay a code that no demo user has. If the demo data ever reached it, the
        // token would become a good one and the rows expecting 401 would fail.
        return demo::signToken(server.signingKey(), "987654", demo::secondsFromNow(3600));
    case As::Deactivated: {
        // A function-local static runs its initialiser once, on the first call that gets here, and
        // later calls reuse the result. Several rows need this token, and without the static the
        // second of them would ask for a token for an account that is already inactive. It also
        // means the account stays active until the first such row runs, whichever row that is when
        // only part of the table is run.
        static const std::string token = [&] {
            // The order matters: the token has to be obtained while the account is still active,
            // because the case is a user deactivated after logging in. Swapping this step with the
            // next would ask for the token of an inactive account.
            std::string issued = server.token(kDeactivated);
            // Lasts for the rest of the run, as nothing here makes the account active again. The
            // account must therefore not be one of the logins that loginFor() returns, or the rows
            // expecting 200 for that role would get 401 from then on.
            deactivate(kDeactivated.email);
            return issued;
        }();
        return token;
    }
    default:
        // The ordinary roles: a regular token of the login whose codes fill() puts into the
        // request.
        return server.token(loginFor(as));
    }
}

// Replaces each occurrence of `from` in place. `from` must not be empty: an empty text is found at
// every position, and the loop would not end. The four placeholders passed by fill() meet this. A
// text without the placeholder is left unchanged, which is the usual case, as most rows use one or
// two of them.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, at + to.size(), and not behind the old one,
    // since the two differ in length. Replacing "{club}" (six characters) by "1" at position 10
    // continues at 11; stepping by the old length would go on at 16 and could jump over a
    // placeholder close behind. Inserted text is not searched again, so a replacement containing
    // `from` could not cause an endless loop.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Completes an endpoint or a body for a caller. `text` is taken by value because the rows hold
// constant text that must stay as it is; the copy is edited and returned. The test calls this
// twice for each row, for the path and for the body, with the same caller, so both name the same
// codes.
std::string fill(std::string text, As as) {
    auto& server = DemoServer::instance();
    // The user whose codes stand for the caller. For the callers without a usable token this is
    // the demo guardian, whoever their token names.
    const json& me = server.user(loginFor(as));
    // Has to be a different user from `me`, or the rows that act for somebody else would be about
    // the caller himself. The demo player serves for all callers but the player, who gets the
    // coach. Rows also count on this choice: coach_categories_of_a_player expects 404 because a
    // manager's {otherUser} is a player and not a coach, and save_call_up_by_coach calls that
    // player up.
    const json& other = server.user(as == As::Player ? demo::kCoach : demo::kPlayer);
    // The braces belong to the placeholder and vanish with it, while those of the JSON around it
    // stay: with code 7, {"codUsu":{self}} becomes {"codUsu":7}. The order of the four
    // replacements does not matter, because the inserted codes are digits and contain no
    // placeholder.
    replaceAll(text, "{self}", me["codUsu"].dump());
    // Does not touch "{otherClub}": there the brace is followed by other letters, and Club is
    // written with a capital. For the admin this is the club in his own record, which
    // archive_own_club_by_admin depends on.
    replaceAll(text, "{club}", me["codEqu"].dump());
    replaceAll(text, "{otherUser}", other["codUsu"].dump());
    // Makes up a foreign code by adding 1000 to the caller's own, so club 1 gives 1001. It is read
    // as a number first because dump() gives text that cannot be added to. Nothing looks the club
    // up; it only has to differ from the caller's. The admin rows that expect 404 also need it to
    // name no existing club, so the demo data must not contain a club with that code.
    replaceAll(text, "{otherClub}", std::to_string(me["codEqu"].get<long long>() + 1000));
    return text;
}

// Empty, as the rows need no set-up of their own: they all talk to the one demo server. What a row
// changes is therefore still there for the later ones. Accepted rows create a category, link a
// player and save a call-up, and nothing undoes that. Matches 1 and 3 must stay unstarted, because
// record_event_not_started and finish_match_not_started expect 409; that is why no start_match row
// may succeed.
class AuthorizationTable : public ::testing::TestWithParam<Row> {};

// Runs for each row. It fills the placeholders, sends the request with the caller's token and
// compares the status, then checks that the body tells the same story as the status. The second
// part matters to a client that reads the JSON and not the status: a 403 whose body reported
// success would pass the first check and fail here.
TEST_P(AuthorizationTable, AnswersTheExpectedStatusInJson) {
    const Row& row = GetParam();
    // The four values are method, path, body and token, in that order. With club 1,
    // "get_roles.php?codEqu={club}" becomes "/fulvane_api/get_roles.php?codEqu=1". Filling an
    // empty body leaves it empty. The client's general send() is used because the method varies
    // from row to row.
    const auto response = DemoServer::instance().client().send(
        {row.method, "/fulvane_api/" + fill(row.endpoint, row.as), fill(row.body, row.as),
         tokenFor(row.as)});
    // Does not end the test, so the shape of the answer is still checked and reported when the
    // status is wrong. The body is printed with the failure, since it usually tells which check
    // refused the request.
    EXPECT_EQ(response.status, row.status) << response.body;
    // Ends the test, because the lines below parse the body. It applies to successes as well, so a
    // row whose accepted answer is a file and not JSON cannot be listed in this table; the rows
    // for the PDF, Excel and CSV exports are all refusals.
    ASSERT_TRUE(response.isJson()) << response.body;
    const json answer = response.json();
    // Endpoints answer in one of two forms, and the presence of the "status" key tells which. In
    // this first form only the value "error" has a meaning: it must be there exactly when the row
    // expects something other than 200. For a row with 403 and "status":"error" both sides are
    // true and the check holds; any other text passes for a row with 200.
    if (answer.contains("status")) {
        // The roster, staff and finance envelope.
        EXPECT_EQ(answer["status"] == "error", row.status != 200) << response.body;
        // An error must also bring a readable message under the key this form uses. Only its type
        // is checked, so the wording can change without touching the table.
        if (row.status != 200) {
            EXPECT_TRUE(answer["message"].is_string());
        }
        // Leaves here because the checks below are for the other form, whose "ok" and "error" keys
        // an answer of this form is not required to have.
        return;
    }
    // The second form says the same with a boolean. The comparison is between JSON values, so "ok"
    // has to be a real true or false; the number 1 or the text "true" would not match. It also
    // needs the answer to be an object: get_detalle_asistencia.php answers a success with a bare
    // list, and its rows in this table are refusals only.
    EXPECT_EQ(answer["ok"], row.status == 200);
    // This form carries its explanation under "error" where the first uses "message". The expected
    // status is what is looked at, not the received one, so a row that wrongly got 200 also fails
    // here for lack of an error text.
    if (row.status != 200) {
        EXPECT_TRUE(answer["error"].is_string());
    }
}

// Makes one test out of each row, so a wrong answer is reported under the row's name and the
// others still run. ValuesIn copies the rows, which is cheap and leaves nothing to manage, as
// their texts are literals that live as long as the program. The function at the end names each
// test after its row in place of the default number, so inserting a row does not rename the ones
// below it.
INSTANTIATE_TEST_SUITE_P(Endpoints, AuthorizationTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
