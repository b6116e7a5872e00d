// Bad requests get a JSON 4xx, and the server goes on answering normally.
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::DemoServer;
namespace demo = fulvane::test;

namespace {

// One request and the answer it must get. The table fills the members by position, so a member
// added in the middle shifts the values of the rows. Rows that stop after `status` take the
// defaults of the last two members; a row that sets a content type must write `asAdministrator`
// before it, as in `true, 400, false, kFormType`.
struct Row {
    // Turned into the test's name by the lambda that instantiates the table, so it may hold only
    // letters, digits and underscores and must not repeat within the table; GoogleTest stops the
    // run on a bad or repeated name.
    const char* name;
    // Free text, which lets a row use a method the endpoint does not take, such as DELETE on
    // login.php, and expect 405.
    const char* method;
    // The whole path, with the query and its percent escapes already in place, because some rows
    // test the escapes themselves: `%zz` is not a valid escape, and `..%2F..%2F` holds slashes
    // that appear only after decoding. The client().get() call further down is given the bare
    // endpoint name instead.
    const char* target;
    // Held as a std::string because many rows build it from pieces, up to 3 MB long. Some rows
    // hold bytes that are not UTF-8: in "\xc3\x28" the first byte announces a two-byte character,
    // but 0x28 does not have the 10xxxxxx form that a second byte needs.
    std::string body;
    // False sends an empty token, which suits the endpoints tested here without a login, such as
    // login.php and wompi_eventos.php. Elsewhere a row without a token could be refused for that
    // reason before its bad input was looked at, as deep_body_without_a_token in the second table
    // shows with its 401.
    bool withToken;
    // The exact status, not just some 4xx: 400 for input that cannot be used, 404 for a path that
    // is not served, 405 for a wrong method and 413 for a body that is too large. Rows that test a
    // length choose it to the character, e.g. 151 letters for a charge's concept or 81 for a
    // pitch's name, so a server limit raised that far would make the row fail.
    int status;
    // Rows for endpoints only the administrator may call send that token,
    // and multipart rows their own content type.
    bool asAdministrator = false;
    // A null pointer keeps the default of HttpRequest. Rows with a multipart or form-encoded body
    // have to set it, or they would be refused for the kind of body and not for the fault they are
    // named after.
    const char* contentType = nullptr;
};

std::string hugeBody() {
    // Valid JSON of 2,097,165 bytes: 11 before the letters, 2,097,152 letters and 2 after them.
    // Being well formed, it cannot earn a 400 for its syntax in place of the 413. One row sends it
    // with a form content type and expects the same 413, although it is no form at all.
    return R"({"emaUsu":")" + std::string(2 * 1024 * 1024, 'a') + R"("})";
}

// Above even the team forms' own limit, which leaves room for a 2 MB logo.
std::string hugeUpload() {
    // 3,145,728 bytes that hold no boundary and no part. The rows send it as multipart and expect
    // 413, not the 400 that a broken form gets, so the size has to be judged ahead of the form's
    // structure.
    return std::string(3 * 1024 * 1024, 'a');
}

// The boundary here and the `--XyZ` lines in the form bodies must agree. Rows cut the team form at
// chosen points: substr(0, 60) covers 7 bytes of delimiter line, 45 of header, 4 of line ends and
// then `Club`, so it stops inside the first value. Dropping the last 9 bytes removes exactly the
// closing `--XyZ--` and its line end, which leaves two whole parts in a form that never ends.
constexpr const char* kFormType = "multipart/form-data; boundary=XyZ";
// A complete team form; the rows cut it short or declare another boundary.
const std::string kTeamForm = "--XyZ\r\nContent-Disposition: form-data; name=\"nomEqu\"\r\n\r\n"
                              "Club Entrada\r\n--XyZ\r\nContent-Disposition: form-data; "
                              "name=\"nitEqu\"\r\n\r\n123\r\n--XyZ--\r\n";

// A staff registration of a guardian as the app sends it, with one field
// replaced by `value`.
std::string registrationForm(const std::string& field, const std::string& value) {
    // The order and the values are fixed, so two cases differ in the replaced field alone and a
    // refusal can be put down to it. A list of pairs keeps the fields in this order, where a
    // std::map would sort them by name. The role is text like the rest, since a form field carries
    // no number type.
    const std::vector<std::pair<std::string, std::string>> fields{
        {"nombre", "Entrada Prueba"},
        {"documento", "4440001"},
        {"fecha_nacimiento", "2001-01-01"},
        {"telefono", "3001112233"},
        {"correo", "entrada@prueba.test"},
        {"password", "Clave-0001"},
        {"rol", "4"}};
    std::string body;
    // A field is written whether or not it is the replaced one. An empty `value` therefore sends
    // the part with nothing in it and does not leave the part out. A `field` that matches no name
    // gives back the unchanged form, so a misspelt name would send a request without the bad
    // value.
    for (const auto& [name, original] : fields) {
        // A part is a delimiter line, a header, a blank line, the value and a line end. For
        // ("password", "   Clave25 ") the value has 11 characters with its spaces and 7 without;
        // the row expects 400 just as for the bare `Clave25`, so padding must not help a password
        // reach the required length.
        body += "--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                (name == field ? value : original) + "\r\n";
    }
    // The two dashes after the boundary close the form. Without them it would count as unfinished,
    // like the bodies of the `never_closed` rows, and a case could be refused for that instead of
    // for its field.
    return body + "--XyZ--\r\n";
}

// clang-format off
const Row kRows[] = {
    {"malformed_json",        "POST", "/fulvane_api/login.php", "{\"emaUsu\": ", false, 400},
    {"json_list",             "POST", "/fulvane_api/login.php", "[1, 2]", false, 400},
    {"json_text",             "POST", "/fulvane_api/login.php", "\"hola\"", false, 400},
    {"missing_keys",          "POST", "/fulvane_api/login.php", "{}", false, 400},
    {"null_password",         "POST", "/fulvane_api/login.php", R"({"emaUsu":"a@b.co","passUsu":null})", false, 400},
    {"email_as_number",       "POST", "/fulvane_api/login.php", R"({"emaUsu":5,"passUsu":"x"})", false, 400},
    {"email_as_list",         "POST", "/fulvane_api/login.php", R"({"emaUsu":["a"],"passUsu":"x"})", false, 400},
    {"empty_credentials",     "POST", "/fulvane_api/login.php", R"({"emaUsu":"","passUsu":""})", false, 400},
    {"overlong_password",     "POST", "/fulvane_api/login.php", R"({"emaUsu":"a@b.co","passUsu":")" + std::string(5000, 'x') + "\"}", false, 400},
    {"invalid_utf8",          "POST", "/fulvane_api/login.php", "{\"emaUsu\":\"\xff\xfe\",\"passUsu\":\"x\"}", false, 400},
    {"huge_body",             "POST", "/fulvane_api/login.php", hugeBody(), false, 413},
    {"user_code_letters",     "POST", "/fulvane_api/actualizar_onesignal.php", R"({"codUsu":"abc","oneSignalId":"x"})", true, 400},
    {"user_code_fraction",    "POST", "/fulvane_api/actualizar_onesignal.php", R"({"codUsu":1.5,"oneSignalId":"x"})", true, 400},
    {"user_code_boolean",     "POST", "/fulvane_api/actualizar_onesignal.php", R"({"codUsu":true,"oneSignalId":"x"})", true, 400},
    {"push_id_object",        "POST", "/fulvane_api/actualizar_onesignal.php", R"({"codUsu":1,"oneSignalId":{}})", true, 400},
    {"push_id_missing",       "POST", "/fulvane_api/actualizar_onesignal.php", R"({"codUsu":1})", true, 400},
    {"club_code_letters",     "POST", "/fulvane_api/actualizar_onesignal.php", R"({"codUsu":1,"oneSignalId":"x","codEqu":"uno"})", true, 400},
    {"event_kind_unknown",    "POST", "/fulvane_api/registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOLAZO","codUsu":0,"descripcion":"x"})", true, 400},
    {"event_minute_negative", "POST", "/fulvane_api/registrar_evento_vivo.php", R"({"codPar":1,"minuto":-1,"tipo":"GOL","codUsu":0,"descripcion":"x"})", true, 400},
    {"event_minute_past_200", "POST", "/fulvane_api/registrar_evento_vivo.php", R"({"codPar":1,"minuto":201,"tipo":"GOL","codUsu":0,"descripcion":"x"})", true, 400},
    {"event_description_long","POST", "/fulvane_api/registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":0,"descripcion":")" + std::string(201, 'x') + "\"}", true, 400},
    {"event_player_letters",  "POST", "/fulvane_api/registrar_evento_vivo.php", R"({"codPar":1,"minuto":3,"tipo":"GOL","codUsu":"uno","descripcion":"x"})", true, 400},
    {"start_chronicler_text", "POST", "/fulvane_api/iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":"abc"})", true, 400},
    {"live_category_missing", "POST", "/fulvane_api/get_partido_envivo.php", "{}", true, 400},
    {"live_match_code_letters","POST", "/fulvane_api/get_partido_envivo.php", R"({"codCategoria":1,"codPar":"uno"})", true, 400},
    {"live_match_code_list",  "POST", "/fulvane_api/get_partido_envivo.php", R"({"codCategoria":1,"codPar":[1]})", true, 400},
    {"start_present_not_list","POST", "/fulvane_api/iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0,"presentes":"todos"})", true, 400},
    {"start_present_letters", "POST", "/fulvane_api/iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0,"presentes":["uno"]})", true, 400},
    {"start_present_nested",  "POST", "/fulvane_api/iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0,"presentes":[[1]]})", true, 400},
    {"call_up_players_letters","POST", "/fulvane_api/obtener_jugadores_categoria.php", R"({"codCategoria":"x"})", true, 400},
    {"get_on_post_endpoint",  "GET",  "/fulvane_api/login.php", "", false, 405},
    {"post_on_get_endpoint",  "POST", "/fulvane_api/get_roles.php", "{}", true, 405},
    {"delete_method",         "DELETE", "/fulvane_api/login.php", "", false, 405},
    {"unknown_endpoint",      "GET",  "/fulvane_api/no_existe.php", "", true, 404},
    {"outside_the_api",       "GET",  "/index.html", "", false, 404},
    {"dot_segments",          "GET",  "/fulvane_api/../fulvane_api/get_roles.php", "", true, 404},
    {"malformed_query",       "GET",  "/fulvane_api/get_roles.php?codEqu=%zz", "", true, 400},
    {"announcements_role_missing",   "GET",  "/fulvane_api/obtener_anuncios_activos.php", "", true, 400},
    {"announcements_role_empty",     "GET",  "/fulvane_api/obtener_anuncios_activos.php?codRol=", "", true, 400},
    {"announcements_role_letters",   "GET",  "/fulvane_api/obtener_anuncios_activos.php?codRol=uno", "", true, 400},
    {"announcements_role_fraction",  "GET",  "/fulvane_api/obtener_anuncios_activos.php?codRol=1.5", "", true, 400},
    {"announcements_role_huge",      "GET",  "/fulvane_api/obtener_anuncios_activos.php?codRol=99999999999999999999", "", true, 400},
    {"announcements_post",           "POST", "/fulvane_api/obtener_anuncios_activos.php?codRol=1", "{}", true, 405},
    {"publish_announcement_get",     "GET",  "/fulvane_api/crear_anuncio_global.php", "", true, 405},
    {"publish_malformed_json",       "POST", "/fulvane_api/crear_anuncio_global.php", "{\"titulo\": ", true, 400},
    {"publish_json_list",            "POST", "/fulvane_api/crear_anuncio_global.php", "[]", true, 400},
    {"publish_invalid_utf8",         "POST", "/fulvane_api/crear_anuncio_global.php", "{\"titulo\":\"\xc3\x28\"}", true, 400},
    {"publish_huge_body",            "POST", "/fulvane_api/crear_anuncio_global.php", hugeBody(), true, 413},
    // teams and staff
    {"teams_post",                     "POST", "/fulvane_api/get_equipos.php", "{}", true, 405},
    {"teams_club_letters",             "GET",  "/fulvane_api/get_equipos.php?codEqu=uno", "", true, 400},
    {"edit_team_get",                  "GET",  "/fulvane_api/editar_equipo.php", "", true, 405},
    {"edit_team_json_body",            "POST", "/fulvane_api/editar_equipo.php", R"({"codEqu":1})", true, 400, true},
    {"edit_team_no_boundary",          "POST", "/fulvane_api/editar_equipo.php", kTeamForm, true, 400, true, "multipart/form-data"},
    {"edit_team_truncated_part",       "POST", "/fulvane_api/editar_equipo.php", kTeamForm.substr(0, 60), true, 400, true, kFormType},
    {"edit_team_without_code",         "POST", "/fulvane_api/editar_equipo.php", kTeamForm, true, 400, true, kFormType},
    {"add_team_get",                   "GET",  "/fulvane_api/agregar_equipo.php", "", true, 405},
    {"add_team_json_body",             "POST", "/fulvane_api/agregar_equipo.php", "{}", true, 400, true},
    {"add_team_no_boundary",           "POST", "/fulvane_api/agregar_equipo.php", kTeamForm, true, 400, true, "multipart/form-data"},
    {"add_team_wrong_boundary",        "POST", "/fulvane_api/agregar_equipo.php", kTeamForm, true, 400, true, "multipart/form-data; boundary=otro"},
    {"add_team_truncated_part",        "POST", "/fulvane_api/agregar_equipo.php", kTeamForm.substr(0, 60), true, 400, true, kFormType},
    {"add_team_never_closed",          "POST", "/fulvane_api/agregar_equipo.php", kTeamForm.substr(0, kTeamForm.size() - 9), true, 400, true, kFormType},
    {"add_team_empty_body",            "POST", "/fulvane_api/agregar_equipo.php", "", true, 400, true, kFormType},
    {"add_team_huge_body",             "POST", "/fulvane_api/agregar_equipo.php", hugeUpload(), true, 413, true, kFormType},
    {"create_team_no_boundary",        "POST", "/fulvane_api/crear_equipo.php", kTeamForm, true, 400, true, "multipart/form-data"},
    {"create_team_truncated_part",     "POST", "/fulvane_api/crear_equipo.php", kTeamForm.substr(0, 60), true, 400, true, kFormType},
    {"create_team_never_closed",       "POST", "/fulvane_api/crear_equipo.php", kTeamForm.substr(0, kTeamForm.size() - 9), true, 400, true, kFormType},
    {"create_team_invalid_utf8",       "POST", "/fulvane_api/crear_equipo.php", "--b\r\nContent-Disposition: form-data; name=\"nomEqu\"\r\n\r\n\xc3\x28\r\n--b--", true, 400, true, "multipart/form-data; boundary=b"},
    {"archive_team_malformed_json",    "POST", "/fulvane_api/eliminar_equipo.php", "{\"codEqu\": ", true, 400, true},
    {"archive_team_code_missing",      "POST", "/fulvane_api/eliminar_equipo.php", "{}", true, 400, true},
    {"archive_team_code_letters",      "POST", "/fulvane_api/eliminar_equipo.php", R"({"codEqu":"uno"})", true, 400, true},
    {"archive_team_code_list",         "POST", "/fulvane_api/eliminar_equipo.php", R"({"codEqu":[1]})", true, 400, true},
    {"archive_team_get",               "GET",  "/fulvane_api/eliminar_equipo.php", "", true, 405},
    {"team_zone_malformed_json",       "POST", "/fulvane_api/zona_horaria_equipo.php", "{\"codEqu\": 1, ", true, 400, true},
    {"team_zone_missing",              "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1})", true, 400, true},
    {"team_zone_number",               "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1,"zonaHoraria":-5})", true, 400, true},
    {"team_zone_list",                 "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1,"zonaHoraria":["America/Bogota"]})", true, 400, true},
    {"team_zone_unknown_name",         "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1,"zonaHoraria":"America/Medellin"})", true, 400, true},
    {"team_zone_path",                 "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1,"zonaHoraria":"../../../etc/passwd"})", true, 400, true},
    {"team_zone_offset_text",          "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1,"zonaHoraria":"GMT-5; DROP TABLE clubs"})", true, 400, true},
    {"team_zone_huge",                 "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":1,"zonaHoraria":")" + std::string(5000, 'A') + R"("})", true, 400, true},
    {"team_zone_code_letters",         "POST", "/fulvane_api/zona_horaria_equipo.php", R"({"codEqu":"uno","zonaHoraria":"UTC"})", true, 400, true},
    {"team_zone_get",                  "GET",  "/fulvane_api/zona_horaria_equipo.php", "", true, 405},
    {"staff_club_missing",             "GET",  "/fulvane_api/get_staff.php", "", true, 400},
    {"all_movements_no_club",          "GET",  "/fulvane_api/get_movimientos.php", "", true, 400, true},
    {"all_movements_club_letters",     "GET",  "/fulvane_api/get_movimientos.php?codEqu=uno", "", true, 400, true},
    {"all_movements_unknown_kind",     "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&tipo=pago", "", true, 400, true},
    {"all_movements_kind_injection",   "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&tipo=ingreso'%20OR%20'1'='1", "", true, 400, true},
    {"all_movements_month_13",         "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&mes=2026-13", "", true, 400, true},
    {"all_movements_month_zero",       "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&mes=2026-00", "", true, 400, true},
    {"all_movements_month_as_date",    "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&mes=2026-03-01", "", true, 400, true},
    {"all_movements_month_letters",    "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&mes=marzo", "", true, 400, true},
    {"all_movements_page_zero",        "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&pagina=0", "", true, 400, true},
    {"all_movements_page_negative",    "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&pagina=-2", "", true, 400, true},
    {"all_movements_page_fraction",    "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&pagina=1.5", "", true, 400, true},
    {"all_movements_page_huge",        "GET",  "/fulvane_api/get_movimientos.php?codEqu=1&pagina=99999999999999999999", "", true, 400, true},
    {"all_movements_post",             "POST", "/fulvane_api/get_movimientos.php?codEqu=1", "{}", true, 405, true},
    {"staff_club_letters",             "GET",  "/fulvane_api/get_staff.php?codEqu=uno", "", true, 400},
    {"staff_club_fraction",            "GET",  "/fulvane_api/get_staff.php?codEqu=1.5", "", true, 400},
    {"staff_post",                     "POST", "/fulvane_api/get_staff.php", "{}", true, 405},
    {"coach_categories_user_missing",  "GET",  "/fulvane_api/get_categorias_formador.php", "", true, 400},
    {"coach_categories_user_empty",    "GET",  "/fulvane_api/get_categorias_formador.php?codUsu=", "", true, 400},
    {"coach_categories_user_huge",     "GET",  "/fulvane_api/get_categorias_formador.php?codUsu=99999999999999999999", "", true, 400},
    // categories, players, roster, call-ups
    {"category_list_club_missing",     "POST", "/fulvane_api/categoria_listar_por_equipo.php", "{}", true, 400},
    {"category_list_club_list",        "POST", "/fulvane_api/categoria_listar_por_equipo.php", R"({"codEqu":[1]})", true, 400},
    {"category_list_malformed_json",   "POST", "/fulvane_api/categoria_listar_por_equipo.php", "{\"codEqu\": ", true, 400},
    {"category_list_get_club_missing", "GET",  "/fulvane_api/categoria_listar_por_equipo.php", "", true, 400},
    {"category_list_get_club_letters", "GET",  "/fulvane_api/categoria_listar_por_equipo.php?codEqui=uno", "", true, 400},
    {"category_names_json_list",       "POST", "/fulvane_api/categorias_listar.php", "[]", true, 400},
    {"category_names_get",             "GET",  "/fulvane_api/categorias_listar.php", "", true, 405},
    {"create_category_malformed_json", "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", "{\"nomCat\": ", true, 400},
    {"create_category_keys_missing",   "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", "{}", true, 400},
    {"create_category_name_number",    "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", R"({"nomCat":15,"anoCat":2015,"codEqu":1,"formadores":[],"colorCat":"10B981"})", true, 400},
    {"create_category_year_fraction",  "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", R"({"nomCat":"X","anoCat":2015.5,"codEqu":1,"formadores":[],"colorCat":"10B981"})", true, 400},
    {"create_category_coach_text",     "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", R"({"nomCat":"X","anoCat":2015,"codEqu":1,"formadores":["tres"],"colorCat":"10B981"})", true, 400},
    {"club_coaches_malformed_json",    "POST", "/fulvane_api/formadores_mi_equipo.php", "{", true, 400},
    {"category_players_missing_keys",  "GET",  "/fulvane_api/jugadores_por_equipo_categoria.php", "", true, 400},
    {"category_players_letters",       "GET",  "/fulvane_api/jugadores_por_equipo_categoria.php?codUsuSolicita=2&codCat=uno", "", true, 400},
    {"category_players_post",          "POST", "/fulvane_api/jugadores_por_equipo_categoria.php", "{}", true, 405},
    {"link_player_malformed_json",     "POST", "/fulvane_api/asociar_jugador_categoria.php", "{\"codUsu\": 5", true, 400},
    {"link_player_category_missing",   "POST", "/fulvane_api/asociar_jugador_categoria.php", R"({"codUsu":5})", true, 400},
    {"link_player_code_object",        "POST", "/fulvane_api/asociar_jugador_categoria.php", R"({"codUsu":{},"codCat":1})", true, 400},
    {"link_player_code_words",         "POST", "/fulvane_api/asociar_jugador_categoria.php", R"({"codUsu":"cinco","codCat":1})", true, 400},
    {"unlink_player_keys_missing",     "POST", "/fulvane_api/usuario_categoria_eliminar.php", "{}", true, 400},
    {"unlink_player_code_fraction",    "POST", "/fulvane_api/usuario_categoria_eliminar.php", R"({"codUsu":1.5,"codCat":1})", true, 400},
    {"create_player_empty_form",       "POST", "/fulvane_api/crear_jugador.php", "", true, 400, false, "application/x-www-form-urlencoded"},
    {"create_player_bad_escape",       "POST", "/fulvane_api/crear_jugador.php", "codEqu=1&nomUsu=%G1", true, 400, false, "application/x-www-form-urlencoded"},
    {"create_player_not_utf8",         "POST", "/fulvane_api/crear_jugador.php", "codEqu=1&codCat=1&nomUsu=%C3%28", true, 400, false, "application/x-www-form-urlencoded"},
    {"create_player_club_letters",     "POST", "/fulvane_api/crear_jugador.php", "codEqu=uno&codCat=1", true, 400, false, "application/x-www-form-urlencoded"},
    {"create_player_huge_body",        "POST", "/fulvane_api/crear_jugador.php", hugeBody(), true, 413, false, "application/x-www-form-urlencoded"},
    {"create_player_get",              "GET",  "/fulvane_api/crear_jugador.php", "", true, 405},
    {"roster_club_missing",            "GET",  "/fulvane_api/get_plantilla_equipo.php", "", true, 400},
    {"roster_club_letters",            "GET",  "/fulvane_api/get_plantilla_equipo.php?codEqu=uno", "", true, 400},
    {"roster_post",                    "POST", "/fulvane_api/get_plantilla_equipo.php", "{}", true, 405},
    {"events_malformed_json",          "POST", "/fulvane_api/obtener_partidos.php", "{\"codUsu\": ", true, 400},
    {"events_user_missing",            "POST", "/fulvane_api/obtener_partidos.php", R"({"equipos":[],"categorias":[]})", true, 400},
    {"events_teams_not_a_list",        "POST", "/fulvane_api/obtener_partidos.php", R"({"codUsu":2,"equipos":"1","categorias":[]})", true, 400},
    {"events_since_number",            "POST", "/fulvane_api/obtener_partidos.php", R"({"codUsu":2,"equipos":[],"categorias":[],"desde":20250101})", true, 400},
    {"called_up_match_missing",        "POST", "/fulvane_api/obtener_convocados.php", "{}", true, 400},
    {"called_up_match_list",           "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":[1]})", true, 400},
    {"save_call_up_malformed_json",    "POST", "/fulvane_api/guardar_convocatoria.php", "{\"codPar\": 1,", true, 400},
    {"save_call_up_sender_missing",    "POST", "/fulvane_api/guardar_convocatoria.php", R"({"codPar":1,"jugadores":[1]})", true, 400},
    {"save_call_up_players_not_list",  "POST", "/fulvane_api/guardar_convocatoria.php", R"({"codPar":1,"jugadores":1,"codUsuEmisor":2})", true, 400},
    // people and accounts
    {"register_not_multipart",         "POST", "/fulvane_api/registro_usuario.php", "{}", true, 400},
    {"register_name_missing",          "POST", "/fulvane_api/registro_usuario.php", registrationForm("nombre", ""), true, 400, false, kFormType},
    {"register_name_10000",            "POST", "/fulvane_api/registro_usuario.php", registrationForm("nombre", std::string(10000, 'n')), true, 400, false, kFormType},
    {"register_impossible_date",       "POST", "/fulvane_api/registro_usuario.php", registrationForm("fecha_nacimiento", "2001-02-30"), true, 400, false, kFormType},
    {"register_future_birth",          "POST", "/fulvane_api/registro_usuario.php", registrationForm("fecha_nacimiento", "2999-01-01"), true, 400, false, kFormType},
    {"register_email_without_at",      "POST", "/fulvane_api/registro_usuario.php", registrationForm("correo", "entrada.prueba.test"), true, 400, false, kFormType},
    {"register_password_3",            "POST", "/fulvane_api/registro_usuario.php", registrationForm("password", "abc"), true, 400, false, kFormType},
    {"register_password_7",            "POST", "/fulvane_api/registro_usuario.php", registrationForm("password", "Clave25"), true, 400, false, kFormType},
    {"register_password_7_trimmed",    "POST", "/fulvane_api/registro_usuario.php", registrationForm("password", "   Clave25 "), true, 400, false, kFormType},
    {"register_script_phone",          "POST", "/fulvane_api/registro_usuario.php", registrationForm("telefono", "<script>x</script>"), true, 400, false, kFormType},
    {"register_role_letters",          "POST", "/fulvane_api/registro_personal.php", registrationForm("rol", "gerente"), true, 400, false, kFormType},
    {"register_staff_huge",            "POST", "/fulvane_api/registro_personal.php", hugeUpload(), true, 413, false, kFormType},
    {"guardians_limit_letters",        "GET",  "/fulvane_api/acudientes_listar.php?limit=muchos", "", true, 400},
    {"guardians_query_huge",           "GET",  "/fulvane_api/acudientes_listar.php?q=qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq", "", true, 400},
    {"update_user_malformed_json",     "POST", "/fulvane_api/update_user.php", "{\"codUsu\": ", true, 400},
    {"update_user_code_missing",       "POST", "/fulvane_api/update_user.php", R"({"emaUsu":"a@b.co"})", true, 400},
    {"update_user_email_number",       "POST", "/fulvane_api/update_user.php", R"({"codUsu":2,"emaUsu":5})", true, 400},
    {"upload_photo_not_multipart",     "POST", "/fulvane_api/upload_foto.php", "{}", true, 400},
    {"upload_video_no_file",           "POST", "/fulvane_api/upload_video.php", kTeamForm, true, 400, false, kFormType},
    {"sign_ups_bad_escape",            "POST", "/fulvane_api/obtener_solicitudes.php", "codEqu=%G1", true, 400, false, "application/x-www-form-urlencoded"},
    {"decide_sign_up_code_missing",    "POST", "/fulvane_api/procesar_solicitud.php", "accion=aprobar", true, 400, false, "application/x-www-form-urlencoded"},
    {"deletion_code_letters",          "POST", "/fulvane_api/api_solicitar_eliminacion.php", "codUsu=uno", true, 400, false, "application/x-www-form-urlencoded"},
    {"decide_deletion_id_missing",     "POST", "/fulvane_api/procesar_eliminacion.php", R"({"accion":"aprobar"})", true, 400},
    {"decide_deletion_get",            "GET",  "/fulvane_api/procesar_eliminacion.php", "", true, 405},
    {"uploads_post",                   "POST", "/fulvane_api/uploads/usuarios/x.png", "{}", false, 405},
    {"uploads_escape",                 "GET",  "/fulvane_api/uploads/usuarios/..%2F..%2Ffulvane.db", "", false, 404},
    // live matches, summaries, competitions
    {"summary_code_list",              "POST", "/fulvane_api/get_resumen_partido.php", R"({"codPar":[1]})", true, 400},
    {"summary_code_missing",           "POST", "/fulvane_api/get_resumen_partido.php", "{}", true, 400},
    {"season_category_fraction",       "POST", "/fulvane_api/get_minutos_temporada.php", R"({"codCat":1.5})", true, 400},
    {"edit_competition_name_number",   "POST", "/fulvane_api/editar_competicion.php", R"({"codCom":1,"nomCom":5,"orgCom":"","infCom":""})", true, 400},
    {"edit_competition_logo_object",   "POST", "/fulvane_api/editar_competicion.php", R"({"codCom":1,"nomCom":"X","orgCom":"","infCom":"","fotCom":{}})", true, 400},
    {"delete_competition_code_text",   "POST", "/fulvane_api/eliminar_competicion.php", R"({"codCom":"uno"})", true, 400},
    {"add_competition_no_boundary",    "POST", "/fulvane_api/insertar_competicion.php", kTeamForm, true, 400, false, "multipart/form-data"},
    {"add_competition_truncated_part", "POST", "/fulvane_api/insertar_competicion.php", kTeamForm.substr(0, 60), true, 400, false, kFormType},
    {"add_competition_missing_fields", "POST", "/fulvane_api/insertar_competicion.php", kTeamForm, true, 400, false, kFormType},
    // club money and infrastructure (the demo club has code 1)
    {"charge_amount_zero",             "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"c","monto":0})", true, 400},
    {"charge_amount_negative",         "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"c","monto":-5})", true, 400},
    {"charge_amount_fraction",         "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"c","monto":2500.5})", true, 400},
    {"charge_amount_huge",             "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"c","monto":1e30})", true, 400},
    {"charge_amount_words",            "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"c","monto":"abc"})", true, 400},
    {"charge_amount_missing",          "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"c"})", true, 400},
    {"charge_document_missing",        "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"concepto":"c","monto":100})", true, 400},
    {"charge_document_letters",        "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"abc","concepto":"c","monto":100})", true, 400},
    {"charge_concept_blank",           "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":"   ","monto":100})", true, 400},
    {"charge_concept_overlong",        "POST", "/fulvane_api/crear_obligacion.php", R"({"cod_equipo":1,"docUsu":"5","concepto":")" + std::string(151, 'c') + R"(","monto":100})", true, 400},
    {"charge_club_missing",            "POST", "/fulvane_api/crear_obligacion.php", R"({"docUsu":"5","concepto":"c","monto":100})", true, 400},
    {"gateway_public_key_blank",       "POST", "/fulvane_api/guardar_credenciales_wompi.php", R"({"cod_equipo":1,"public_key":"  ","event_secret":"e","integrity_secret":"i"})", true, 400},
    {"gateway_events_secret_blank",    "POST", "/fulvane_api/guardar_credenciales_wompi.php", R"({"cod_equipo":1,"public_key":"p","event_secret":"\t ","integrity_secret":"i"})", true, 400},
    {"gateway_integrity_missing",      "POST", "/fulvane_api/guardar_credenciales_wompi.php", R"({"cod_equipo":1,"public_key":"p","event_secret":"e"})", true, 400},
    {"gateway_key_number",             "POST", "/fulvane_api/guardar_credenciales_wompi.php", R"({"cod_equipo":1,"public_key":5,"event_secret":"e","integrity_secret":"i"})", true, 400},
    {"gateway_event_not_json",         "POST", "/fulvane_api/wompi_eventos.php", "{\"event\": ", false, 400},
    {"gateway_event_unknown_shape",    "POST", "/fulvane_api/wompi_eventos.php", R"({"event":"transaction.updated","data":{}})", false, 400},
    {"pitch_name_overlong",            "POST", "/fulvane_api/infrastructure/add_cancha.php", R"({"cod_equ":1,"nombre":")" + std::string(81, 'n') + R"(","color_hex":"10B981","ubicacion":"u","estado":"Disponible","horarios":"[]"})", true, 400},
    {"pitch_place_overlong",           "POST", "/fulvane_api/infrastructure/add_cancha.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","ubicacion":")" + std::string(121, 'u') + R"(","estado":"Disponible","horarios":"[]"})", true, 400},
    {"pitch_colour_not_hex",           "POST", "/fulvane_api/infrastructure/add_cancha.php", R"({"cod_equ":1,"nombre":"n","color_hex":"verde!","ubicacion":"u","estado":"Disponible","horarios":"[]"})", true, 400},
    {"pitch_unknown_state",            "POST", "/fulvane_api/infrastructure/add_cancha.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","ubicacion":"u","estado":"Rota","horarios":"[]"})", true, 400},
    {"pitch_slot_not_offered",         "POST", "/fulvane_api/infrastructure/add_cancha.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","ubicacion":"u","estado":"Disponible","horarios":"[\"03:00 AM\"]"})", true, 400},
    {"pitch_slots_not_a_list",         "POST", "/fulvane_api/infrastructure/add_cancha.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","ubicacion":"u","estado":"Disponible","horarios":"[1,"})", true, 400},
    {"material_name_overlong",         "POST", "/fulvane_api/infrastructure/add_inventario.php", R"({"cod_equ":1,"nombre":")" + std::string(81, 'n') + R"(","color_hex":"10B981","stock_total":3,"icono":"inventory_2_rounded"})", true, 400},
    {"material_stock_negative",        "POST", "/fulvane_api/infrastructure/add_inventario.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","stock_total":-1,"icono":"inventory_2_rounded"})", true, 400},
    {"material_stock_fraction",        "POST", "/fulvane_api/infrastructure/add_inventario.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","stock_total":1.5,"icono":"inventory_2_rounded"})", true, 400},
    {"material_stock_huge",            "POST", "/fulvane_api/infrastructure/add_inventario.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","stock_total":1e30,"icono":"inventory_2_rounded"})", true, 400},
    {"material_unknown_icon",          "POST", "/fulvane_api/infrastructure/add_inventario.php", R"({"cod_equ":1,"nombre":"n","color_hex":"10B981","stock_total":3,"icono":"rocket"})", true, 400},
    {"stock_entry_zero",               "POST", "/fulvane_api/infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":0})", true, 400},
    {"stock_entry_negative",           "POST", "/fulvane_api/infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":-4})", true, 400},
    {"stock_entry_fraction",           "POST", "/fulvane_api/infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":0.5})", true, 400},
    {"stock_entry_huge",               "POST", "/fulvane_api/infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":1e30})", true, 400},
    {"stock_entry_words",              "POST", "/fulvane_api/infrastructure/ingreso_inventario.php", R"({"id_material":1,"cantidad":"diez"})", true, 400},
    {"stock_exit_zero",                "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":0})", true, 400},
    {"stock_exit_negative",            "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":-4})", true, 400},
    {"stock_exit_fraction",            "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":12.5})", true, 400},
    {"stock_exit_words",               "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"({"id_material":1,"cantidad":"veinte"})", true, 400},
    {"stock_exit_nested",              "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"({"id_material":{"id":1},"cantidad":1})", true, 400},
    {"stock_exit_list",                "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"([1,2,3])", true, 400},
    {"stock_exit_missing_material",    "POST", "/fulvane_api/infrastructure/egreso_inventario.php", R"({"cantidad":1})", true, 400},
    {"movements_no_material",          "GET",  "/fulvane_api/infrastructure/movimientos_inventario.php", "", true, 400},
    {"movements_letters",              "GET",  "/fulvane_api/infrastructure/movimientos_inventario.php?id_material=abc", "", true, 400},
    {"attendance_missing_keys",        "POST", "/fulvane_api/guardar_asistencia_masiva.php", "{}", true, 400},
    {"attendance_registrar_letters",   "POST", "/fulvane_api/guardar_asistencia_masiva.php", R"({"codReg":"abc","docReg":1,"fecEveAsi":"2025-03-05","asistencias":[]})", true, 400},
    {"attendance_history_no_category", "POST", "/fulvane_api/get_historial_asistencia.php", R"({"codEqu":1})", true, 400},
    {"attendance_detail_bad_date",     "POST", "/fulvane_api/get_detalle_asistencia.php", R"({"codEqu":1,"codCategoria":1,"fecha":"05/03/2025"})", true, 400},
    {"export_without_club",            "GET",  "/fulvane_api/export_eventos_pdf.php?year=2026&month=3", "", true, 400},
    {"export_month_thirteen",          "GET",  "/fulvane_api/export_eventos_excel.php?codEqui=1&year=2026&month=13", "", true, 400},
    {"export_year_letters",            "GET",  "/fulvane_api/export_eventos_csv.php?codEqui=1&year=dos&month=3", "", true, 400},
    {"export_post",                    "POST", "/fulvane_api/export_eventos_csv.php", "{}", true, 405},
};
// clang-format on

class BadInputTable : public ::testing::TestWithParam<Row> {};

// Runs once for each row of kRows. It sends the row's request, checks the status, the headers and
// the JSON shape of the refusal, and then makes an ordinary request. That last step ties a server
// that broke down to the row that broke it; without it the failure would turn up in whichever row
// came next.
TEST_P(BadInputTable, GetsAJsonErrorAndTheServerCarriesOn) {
    const Row& row = GetParam();
    // Both tables take their server from here and do not start one per row. A row therefore has to
    // get its status whatever ran before it, which also lets it be run alone with a filter.
    auto& server = DemoServer::instance();
    // The administrator flag counts only when `withToken` is set; a row with the flag but without
    // a token would still go out with an empty one. Rows that test the input of an endpoint closed
    // to the manager need the flag, so that the refusal comes from the input and not from missing
    // rights.
    const std::string token =
        row.withToken ? server.token(row.asAdministrator ? demo::kAdmin : demo::kManager)
                      : std::string();
    demo::HttpRequest request{row.method, row.target, row.body, token};
    // Assigned just for rows that name a content type. Without this test, the rows that leave it
    // out would hand a null pointer to the request and lose its default.
    if (row.contentType != nullptr) {
        request.contentType = row.contentType;
    }
    const auto response = server.client().send(request);

    // EXPECT lets the remaining checks run after a wrong status, and the body printed with it can
    // show the reason the server gave.
    EXPECT_EQ(response.status, row.status) << response.body;
    // The whole value is compared, charset included, so an HTML or plain text error page fails
    // here even if its status is right. The header's name is looked up in lower case.
    EXPECT_EQ(response.headers.at("content-type"), "application/json; charset=utf-8");
    // An ASSERT, unlike the checks around it, because the lines below read the body as JSON and
    // would have nothing meaningful to check in any other text.
    ASSERT_TRUE(response.isJson()) << response.body;
    const auto answer = response.json();
    // A refusal has one of two shapes: {"status":"error","message":"..."} or
    // {"ok":false,"error":"..."}. The presence of `status` picks the branch, so the table need not
    // say which endpoint uses which. contains() is also false for a JSON list or text, which then
    // goes to the second branch and fails there.
    if (answer.contains("status")) {
        // The roster, staff and finance envelope.
        EXPECT_EQ(answer["status"], "error");
        EXPECT_TRUE(answer["message"].is_string());
    } else {
        EXPECT_EQ(answer["ok"], false);
        // Here the reason need only be text; the second table also asks that it not be empty.
        EXPECT_TRUE(answer["error"].is_string());
    }
    // HTTP requires a 405 answer to name the methods the target does support in an Allow header.
    // The lookup is kept to these rows because the other statuses carry no such duty.
    if (row.status == 405) {
        EXPECT_FALSE(response.headers.at("allow").empty());
    }

    // A valid request with the manager's token, even after rows that sent no token or the
    // administrator's, so anything but 200 points to the state of the server and not to the
    // request.
    const auto after = server.client().get("get_roles.php", server.token(demo::kManager));
    EXPECT_EQ(after.status, 200) << "the server stopped answering normally";
}

// A case shows up as Requests/BadInputTable.GetsAJsonErrorAndTheServerCarriesOn/malformed_json,
// and --gtest_filter can pick it by that name. Without the lambda the cases would be numbered, and
// a row inserted in the middle would renumber those after it.
INSTANTIATE_TEST_SUITE_P(Requests, BadInputTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Hostile requests on one kept-alive connection: each is refused with a JSON
// 4xx (or served, where the input is harmless) and the next request on the
// same connection is answered. "$ME" and "$CLUB" in a body stand for the
// manager's user and club codes.
struct HostileRow {
    // The members keep the order of Row, and the same rule for names holds. A few names state what
    // must still be accepted, like `longest_list_is_read`; such rows would catch a limit that was
    // drawn too tight.
    const char* name;
    const char* method;
    // Sent unchanged: the placeholders are replaced in the body alone, so a `$CLUB` in a query
    // would reach the server as those five characters.
    const char* target;
    // Placeholders stand without quotes in the JSON bodies because the codes are numbers there;
    // `$CLUB` also works in a form body, since the replacement is done on plain text. They are
    // filled in while the test runs, because the codes come from the running server and the table
    // is built while the program starts.
    std::string body;
    // False on an endpoint that needs a login makes the order of the checks visible: the deep body
    // sent to guardar_convocatoria.php without a token expects 401, while the same nesting sent
    // there with a token expects 400, so the token has to be judged first.
    bool withToken;
    // Not always a refusal, unlike in the first table. Pairs of rows mark both sides of a limit. A
    // list of 400 codes expects 200 and one of 401 expects 400. Fifteen lists inside the object
    // expect 404, because the body was read and code 999999 was then not found, while sixteen
    // expect 400.
    int status;
    bool asAdministrator = false;
    // Set by the one row that sends a form; the JSON rows keep the request's default.
    const char* contentType = nullptr;
};

// nestedLists(3) gives `[[[]]]`: the innermost list is empty and the text has two characters a
// level. An enclosing object adds a level of its own, so {"codPar":1,"x":...} around 16 lists is
// 17 levels deep and must be refused, while around 15 lists it is 16 deep and must be read.
std::string nestedLists(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The counterpart of nestedLists() for objects, which nest through a key's value. nestedObjects(2)
// gives {"a":{"a":1}} and nestedObjects(0) the bare number 1. With 100,000 levels the text has
// 600,001 characters, well below the 2 MB bodies that get 413, so the 400 its row expects has to
// come from the depth.
std::string nestedObjects(std::size_t levels) {
    std::string text;
    // A loop is needed because the opening unit has five characters and std::string(count, c)
    // repeats a single one; the closing braces can use that form.
    for (std::size_t i = 0; i < levels; ++i) {
        text += R"({"a":)";
    }
    return text + "1" + std::string(levels, '}');
}

// codeList(3) gives [1,2,3] and codeList(0) gives []. The codes start at 1 and do not repeat, so
// neither a code below 1 nor a duplicate can be the reason for a refusal, and the length is what
// the row tests. With 140,000 codes the text has 868,896 characters, still below the 2 MB bodies
// that get 413, so the 400 has to come from the count.
std::string codeList(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 1; i <= count; ++i) {
        // The comma follows each code but the last. A trailing one would make the text invalid
        // JSON, and the long lists would then get their 400 for that reason, whatever their
        // length.
        text += std::to_string(i) + (i < count ? "," : "");
    }
    return text + "]";
}

// manyKeys(2) gives {"codPar":1,"k0":1,"k1":1}. The code comes first and has an ordinary value, so
// the crowd of extra keys is what sets the request apart. With 60,000 of them the text has 648,902
// characters, again well below the 2 MB bodies, and the row expects 400 and not 413.
std::string manyKeys(std::size_t count) {
    std::string text = R"({"codPar":1)";
    for (std::size_t i = 0; i < count; ++i) {
        // The number makes each key different. With one repeated key a parser may keep just one of
        // the copies, and the row would no longer test an object with many members.
        text += ",\"k" + std::to_string(i) + "\":1";
    }
    return text + "}";
}

// Puts `players` into the body as raw JSON text, without quoting or checking it, so a caller can
// pass lists, nested lists or broken text. With user code 17, callUp("[0]") is sent as
// {"codPar":1,"jugadores":[0],"codUsuEmisor":17}. In the rows that use it, the sender is the
// manager whose token goes with the request, so sender and token agree.
std::string callUp(const std::string& players) {
    return R"({"codPar":1,"jugadores":)" + players + R"(,"codUsuEmisor":$ME})";
}

// Takes raw JSON text as callUp() does. `equipos` stays an empty list, so the length under test is
// that of one list, and the requests with 400 and 401 codes differ in a single code.
std::string eventsOf(const std::string& categories) {
    return R"({"codUsu":$ME,"equipos":[],"categorias":)" + categories + "}";
}

// `coaches` is raw JSON text too and comes last, so the other fields are already complete when a
// parser gets to it. newCategory("[[2]]") is valid JSON, and its refusal has to come from the
// shape: a list stands where a code is expected. With kDeep the nesting itself is at fault.
std::string newCategory(const std::string& coaches) {
    return R"({"nomCat":"Hostil","anoCat":2015,"codEqu":$CLUB,"colorCat":"10B981","formadores":)" +
           coaches + "}";
}

// 200,000 characters, built once and copied into several rows. It must stay above the table: such
// objects are initialised in the order of their definition within a source file, and a table built
// first would read a string that does not exist yet. The length is about a tenth of the bodies
// that get 413, so rows can expect 400 for the depth.
const std::string kDeep = nestedLists(100000);

// clang-format off
const HostileRow kHostileRows[] = {
    // nesting, refused while parsing, in every kind of JSON body
    {"deep_lists_as_the_body",          "POST", "/fulvane_api/login.php", kDeep, false, 400},
    {"deep_objects_as_the_body",        "POST", "/fulvane_api/crear_anuncio_global.php", nestedObjects(100000), true, 400, true},
    {"deep_lists_in_a_text_field",      "POST", "/fulvane_api/login.php", R"({"emaUsu":)" + kDeep + R"(,"passUsu":"x"})", false, 400},
    {"deep_lists_in_the_player_list",   "POST", "/fulvane_api/guardar_convocatoria.php", callUp("[" + kDeep + "]"), true, 400},
    {"deep_lists_in_the_coach_list",    "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", newCategory(kDeep), true, 400},
    {"deep_lists_in_a_code_field",      "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":)" + kDeep + "}", true, 400},
    {"one_level_too_deep",              "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":1,"x":)" + nestedLists(16) + "}", true, 400},
    {"deepest_allowed_is_read",         "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":999999,"x":)" + nestedLists(15) + "}", true, 404},
    {"deep_body_without_a_token",       "POST", "/fulvane_api/guardar_convocatoria.php", kDeep, false, 401},
    {"deep_text_in_a_form_field",       "POST", "/fulvane_api/crear_jugador.php", "codEqu=$CLUB&nomUsu=" + nestedLists(50000), true, 400, false, "application/x-www-form-urlencoded"},
    {"deep_text_in_a_query",            "GET",  "/fulvane_api/get_plantilla_equipo.php?codEqu=%5B%5B%5B1%5D%5D%5D", "", true, 400},
    // values of the wrong shape inside lists and code fields
    {"nested_list_in_the_player_list",  "POST", "/fulvane_api/guardar_convocatoria.php", callUp("[[[1]]]"), true, 400},
    {"object_in_the_player_list",       "POST", "/fulvane_api/guardar_convocatoria.php", callUp(R"([{"codUsu":1}])"), true, 400},
    {"nested_list_in_the_coach_list",   "POST", "/fulvane_api/categoria_crear_y_asignar_formadores.php", newCategory("[[2]]"), true, 400},
    {"list_in_a_code_field",            "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":[[1]]})", true, 400},
    {"object_in_a_code_field",          "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":{"a":[1]}})", true, 400},
    // long lists
    {"longest_list_is_read",            "POST", "/fulvane_api/obtener_partidos.php", eventsOf(codeList(400)), true, 200},
    {"one_code_too_many",               "POST", "/fulvane_api/obtener_partidos.php", eventsOf(codeList(401)), true, 400},
    {"list_of_1000_codes",              "POST", "/fulvane_api/guardar_convocatoria.php", callUp(codeList(1000)), true, 400},
    {"list_of_140000_codes",            "POST", "/fulvane_api/guardar_convocatoria.php", callUp(codeList(140000)), true, 400},
    {"present_list_of_1000_codes",      "POST", "/fulvane_api/iniciar_partido.php", R"({"codPar":1,"codCategoria":1,"codUsuCronista":0,"presentes":)" + codeList(1000) + "}", true, 400},
    {"object_with_60000_keys",          "POST", "/fulvane_api/obtener_convocados.php", manyKeys(60000), true, 400},
    // codes below 1
    {"code_zero",                       "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":0})", true, 400},
    {"code_negative",                   "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":-3})", true, 400},
    {"code_zero_as_text",               "POST", "/fulvane_api/obtener_convocados.php", R"({"codPar":"0"})", true, 400},
    {"code_zero_in_a_list",             "POST", "/fulvane_api/guardar_convocatoria.php", callUp("[0]"), true, 400},
    {"code_negative_in_a_list",         "POST", "/fulvane_api/obtener_partidos.php", eventsOf("[-1]"), true, 400},
    {"code_zero_in_a_query",            "GET",  "/fulvane_api/get_plantilla_equipo.php?codEqu=0", "", true, 400},
    {"code_negative_in_a_query",        "GET",  "/fulvane_api/obtener_anuncios_activos.php?codRol=-1", "", true, 400},
    // truncated and oversized bodies
    {"truncated_list",                  "POST", "/fulvane_api/guardar_convocatoria.php", R"({"codPar":1,"jugadores":[1,2)", true, 400},
    {"truncated_text",                  "POST", "/fulvane_api/login.php", R"({"emaUsu":"gerente@demo)", false, 400},
    {"oversized_body",                  "POST", "/fulvane_api/guardar_convocatoria.php", callUp("[" + std::string(2 * 1024 * 1024, '1') + "]"), true, 413},
    {"save_event_malformed_json", "POST", "/fulvane_api/guardar_evento.php", "{\"tipoEvento\": ", true, 400},
    {"save_event_kind_number", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":1,"codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", true, 400},
    {"save_event_unknown_kind", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"FIESTA","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1})", true, 400},
    {"save_event_impossible_date", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2031-02-30 10:00:00","codCategoria":1})", true, 400},
    {"change_event_malformed_json", "POST", "/fulvane_api/editar_evento.php", "{\"codPar\": ", true, 400},
    {"change_event_code_zero", "POST", "/fulvane_api/editar_evento.php", R"({"codPar":0,"lugar":"Cancha"})", true, 400},
    {"change_event_code_fraction", "POST", "/fulvane_api/editar_evento.php", R"({"codPar":1.5,"lugar":"Cancha"})", true, 400},
    {"change_event_place_nested", "POST", "/fulvane_api/editar_evento.php", R"({"codPar":1,"lugar":{"a":{"b":[1]}}})", true, 400},
    {"change_event_past_date", "POST", "/fulvane_api/editar_evento.php", R"({"codPar":1,"fecPar":"2020-01-01 10:00:00"})", true, 400},
    {"change_event_impossible_date", "POST", "/fulvane_api/editar_evento.php", R"({"codPar":1,"fecPar":"2031-13-01 10:00:00"})", true, 400},
    {"cancel_event_reason_number", "POST", "/fulvane_api/cancelar_evento.php", R"({"codPar":1,"motivo":5})", true, 400},
    {"cancel_event_reason_too_long", "POST", "/fulvane_api/cancelar_evento.php", R"({"codPar":1,"motivo":")" + std::string(201, 'x') + R"("})", true, 400},
    {"reminder_minutes_object", "POST", "/fulvane_api/programar_recordatorio.php", R"({"codPar":1,"minutosAntes":{}})", true, 400},
    {"reminder_minutes_huge", "POST", "/fulvane_api/programar_recordatorio.php", R"({"codPar":1,"minutosAntes":99999999999999999999})", true, 400},
    {"reminder_message_list", "POST", "/fulvane_api/programar_recordatorio.php", R"({"codPar":1,"minutosAntes":60,"mensaje":["a"]})", true, 400},
    {"reminder_in_the_past", "POST", "/fulvane_api/programar_recordatorio.php", R"({"codPar":1,"minutosAntes":43200})", true, 400},
    {"remove_reminder_code_letters", "POST", "/fulvane_api/eliminar_recordatorio.php", R"({"idRecordatorio":"uno"})", true, 400},
    {"event_reminders_code_zero", "GET", "/fulvane_api/recordatorios_evento.php?codPar=0", "", true, 400},
    {"event_availability_code_letters", "GET", "/fulvane_api/disponibilidad_evento.php?codPar=abc", "", true, 400},
    {"event_history_without_code", "GET", "/fulvane_api/historial_evento.php", "", true, 400},
    {"save_event_past_date", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2020-01-01 10:00:00","codCategoria":1})", true, 400},
    {"save_event_date_number", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":20990101,"codCategoria":1})", true, 400},
    {"save_event_category_list", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":[1]})", true, 400},
    {"save_event_category_missing", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2099-01-01 10:00:00"})", true, 400},
    {"save_event_place_too_long", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":")" + std::string(201, 'x') + R"(","fecPar":"2099-01-01 10:00:00","codCategoria":1})", true, 400},
    {"save_event_notes_number", "POST", "/fulvane_api/guardar_evento.php", R"({"codUsuCronista":$ME,"tipoEvento":"PARTIDO","codeQuLocal":$CLUB,"nomRivalExt":"Rival","lugar":"Cancha","fecPar":"2099-01-01 10:00:00","codCategoria":1,"notas":5})", true, 400},
    {"send_notice_malformed_json", "POST", "/fulvane_api/enviar_notificacion.php", "{\"titulo\": ", true, 400},
    {"send_notice_title_missing", "POST", "/fulvane_api/enviar_notificacion.php", R"({"mensaje":"m","codCategoria":0,"codequ":$CLUB,"codUsuEmisor":$ME})", true, 400},
    {"send_notice_title_too_long", "POST", "/fulvane_api/enviar_notificacion.php", R"({"titulo":")" + std::string(151, 'x') + R"(","mensaje":"m","codCategoria":0,"codequ":$CLUB,"codUsuEmisor":$ME})", true, 400},
    {"send_notice_blank_message", "POST", "/fulvane_api/enviar_notificacion.php", R"({"titulo":"t","mensaje":"   ","codCategoria":0,"codequ":$CLUB,"codUsuEmisor":$ME})", true, 400},
    {"send_notice_message_number", "POST", "/fulvane_api/enviar_notificacion.php", R"({"titulo":"t","mensaje":5,"codCategoria":0,"codequ":$CLUB,"codUsuEmisor":$ME})", true, 400},
    {"send_notice_category_negative", "POST", "/fulvane_api/enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":-1,"codequ":$CLUB,"codUsuEmisor":$ME})", true, 400},
    {"send_notice_category_letters", "POST", "/fulvane_api/enviar_notificacion.php", R"({"titulo":"t","mensaje":"m","codCategoria":"x","codequ":$CLUB,"codUsuEmisor":$ME})", true, 400},
    {"notices_malformed_json", "POST", "/fulvane_api/obtener_notificaciones.php", "{\"codCategoria\": ", true, 400},
    {"wait_notices_malformed_json", "POST", "/fulvane_api/esperar_notificaciones.php", "{\"ultimoId\": ", true, 400},
};
// clang-format on

std::string withCodes(std::string body) {
    // `body` was passed by value, so the edits below touch a copy. The row in the table is const
    // and keeps its placeholders.
    auto& server = DemoServer::instance();
    // Works on the copy through the reference it captures. The value goes in as bare digits: with
    // user code 17, `"codUsuEmisor":$ME}` becomes `"codUsuEmisor":17}`.
    const auto replace = [&body](const std::string& placeholder, long long value) {
        // Searches from the start again after each replacement, so a body that holds the
        // placeholder twice has both filled in. The loop ends because the digits put in hold no
        // `$`; a replacement that contained the placeholder would keep it running forever. A body
        // without a placeholder passes through unchanged.
        for (auto at = body.find(placeholder); at != std::string::npos;
             at = body.find(placeholder)) {
            body.replace(at, placeholder.size(), std::to_string(value));
        }
    };
    // Both codes belong to the manager, even for a row that sends the administrator's token.
    // Neither placeholder is the beginning of the other, so the order of the two calls does not
    // matter; a new one such as `$MEMBER` would be damaged by the `$ME` pass if it were replaced
    // later.
    replace("$ME", server.user(demo::kManager)["codUsu"].get<long long>());
    replace("$CLUB", server.user(demo::kManager)["codEqu"].get<long long>());
    return body;
}

// A fixture has a single parameter type, so rows of type HostileRow need a class of their own
// although the checks resemble those of the first table.
class HostileInputTable : public ::testing::TestWithParam<HostileRow> {};

// Follows the first table's test with two differences: both requests go through one connection
// object, and a row may expect success. The answer's headers are not looked at here.
TEST_P(HostileInputTable, IsRefusedAndTheConnectionCarriesOn) {
    const HostileRow& row = GetParam();
    auto& server = DemoServer::instance();
    // Fetched apart from the row's token because the follow-up request needs a valid login even
    // after a row that sent none.
    const std::string manager = server.token(demo::kManager);
    const std::string token =
        row.withToken ? server.token(row.asAdministrator ? demo::kAdmin : demo::kManager)
                      : std::string();
    // Created anew for each row and used for both requests. A fresh connection for the second
    // request would show only that the server still accepts connections, not that it kept this one
    // usable, so server.client() is not used here.
    demo::HttpsConnection connection(server.process().port(), server.process().certFile());
    demo::HttpRequest request{row.method, row.target, withCodes(row.body), token};
    if (row.contentType != nullptr) {
        request.contentType = row.contentType;
    }
    const auto response = connection.send(request);

    // At most 300 characters of the body are printed, so an answer that repeats a huge input does
    // not flood the test's output.
    EXPECT_EQ(response.status, row.status) << response.body.substr(0, 300);
    ASSERT_TRUE(response.isJson()) << response.body.substr(0, 300);
    const auto answer = response.json();
    // Goes by the status the row expects: the row with 200 is spared the error shape, while the
    // one with 404 still has to show it.
    if (row.status >= 400) {
        if (answer.contains("status")) {
            EXPECT_EQ(answer["status"], "error");
            // get<std::string>() throws if the value is not text, which GoogleTest reports as a
            // failure, so this covers the type as well as the presence of a reason.
            EXPECT_FALSE(answer["message"].get<std::string>().empty());
        } else {
            EXPECT_EQ(answer["ok"], false);
            EXPECT_FALSE(answer["error"].get<std::string>().empty());
        }
    }

    // On a kept connection, HTTP requests follow one another in one stream of bytes. If the rest
    // of a refused body, such as the 2 MB one, were left in that stream, it would be taken for the
    // start of this request, and the 200 expected below would not come.
    const auto after = connection.send({"GET", "/fulvane_api/get_roles.php", "", manager});
    EXPECT_EQ(after.status, 200) << "the connection was not served after the refusal";
}

// The prefix may be the same as the first table's because the fixture's name follows it in the
// full test name; row names have to be unique within this table only.
INSTANTIATE_TEST_SUITE_P(Requests, HostileInputTable, ::testing::ValuesIn(kHostileRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
