// Events that change: a move, a cancellation and the reminders staff set,
// as the families hear of them (their long poll, their calendar feed), and
// the families' answers about who will come, as staff and the call-up read
// them. Who may do what, and what each refuses.
#include "calendar_feed_reader.h"
#include "club_database.h"
#include "support/demo_server.h"

#include <chrono>
#include <ctime>
#include <future>
#include <map>
#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kScheduler;
using fulvane::test::kOtherCoach;

// The club of the demo manager. Inserted events and request bodies take their club from here, so
// they agree with the logins the tests use.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

long long codUsuOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].get<long long>();
}

// Sends the body with the token of the given login. A request without a token cannot go through
// here or through get(), so the refusal test calls the client itself.
demo::HttpResponse post(const std::string& endpoint, const json& body, const DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

demo::HttpResponse get(const std::string& endpoint, const DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().get(endpoint, server.token(as));
}

// A local "yyyy-MM-dd HH:mm:00" some minutes from now.
std::string localMomentIn(long minutes) {
    // localMinuteIn counts in seconds, so 90 minutes go in as 5400. A negative count gives a
    // moment in the past, which the started and finished events rely on.
    return demo::localMinuteIn(minutes * 60);
}

// A day in minutes, 1440, the unit localMomentIn takes: 7 * kDay is 10080 minutes, a week from
// now.
constexpr long kDay = 24 * 60;

// "yyyy-MM-dd HH:mm" in UTC of a "yyyy-MM-dd HH:mm:ss" on the demo club's
// clock, as a parser shows a start written in UTC.
std::string utcOf(const std::string& local) {
    // The text is read on the demo club's clock, not on that of the machine running the tests.
    // Text that cannot be parsed becomes 0, which prints as 1970-01-01 00:00 and so fails the
    // comparison it is used in.
    const std::time_t at =
        fulvane::domain::parseClubDateTime(local, fulvane::domain::kDefaultClubTimeZone).value_or(0);
    std::tm utc{};
    gmtime_r(&at, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

// Inserts the row directly instead of calling guardar_evento.php, so a test can place an event in
// the past or give it a state such as EN_VIVO. The place is fixed to "Cancha Norte", which the
// tests on moved events look for, and the new event's code is returned.
long long eventIn(long long category, const std::string& kind, const std::string& when,
                  const std::string& estado = "PROGRAMADO") {
    return ClubDatabase().run(
        "INSERT INTO events (cod_equ, cod_cat, tipo_evento, lugar, fec_par, estado) "
        "VALUES (?, ?, ?, 'Cancha Norte', ?, ?) RETURNING cod_par",
        {std::to_string(demoClub()), std::to_string(category), kind, when, estado});
}

// The demo guardian's first child and that child's category (led by the
// demo coach); the demo player plays there too.
struct Family {
    long long category;
    long long child;
    long long otherPlayer; // of the same category, neither the guardian's nor the player
};

// The three people and the category are looked up once and then shared, so the tests all speak of
// the same family. The queries run in this order because the second and third filter by the
// category found in the first.
const Family& family() {
    static const Family made = [] {
        ClubDatabase db;
        const std::string guardian = std::to_string(codUsuOf(demo::kGuardian));
        Family f{};
        // MIN makes the choice repeatable: of the categories the guardian's children play in, the
        // one with the lowest code is taken.
        f.category = db.number("SELECT MIN(cp.cod_cat) FROM category_players cp JOIN guardians g "
                               "ON g.cod_jugador = cp.cod_usu WHERE g.cod_acudiente = ?",
                               {guardian});
        // The category is part of the condition because a guardian may have children in several.
        // Without it, the lowest child code could belong to a child who does not play in the
        // chosen category.
        f.child = db.number("SELECT MIN(cp.cod_usu) FROM category_players cp JOIN guardians g "
                            "ON g.cod_jugador = cp.cod_usu WHERE g.cod_acudiente = ? "
                            "AND cp.cod_cat = ?",
                            {guardian, std::to_string(f.category)});
        // Both the demo player and the guardian's children are left out. The refusal rows need
        // someone for whom neither the guardian nor the player may answer, although the category
        // is the right one.
        f.otherPlayer = db.number(
            "SELECT MIN(cp.cod_usu) FROM category_players cp WHERE cp.cod_cat = ? "
            "AND cp.cod_usu <> ? AND cp.cod_usu NOT IN "
            "(SELECT cod_jugador FROM guardians WHERE cod_acudiente = ?)",
            {std::to_string(f.category), std::to_string(codUsuOf(demo::kPlayer)), guardian});
        return f;
    }();
    return made;
}

// Events in every state the endpoints must tell apart, made once.
struct Events {
    long long training;  // next week, in the family's category
    long long cancelled; // cancelled already
    // A match inserted as EN_VIVO that began half an hour ago.
    long long live;
    long long finished;
    long long attended; // a training whose attendance was taken
    long long past;     // began an hour ago, never started
    long long otherCategory; // of a category the demo coach does not lead
    // An event of a different club. Staff and families of the demo club must get a 404 for it, as
    // if it did not exist, and not a 403.
    long long otherClub;
    long long sentReminder; // a reminder already sent for `training`
};

// The lambda runs on the first call and the result is then shared, so a test that changed one of
// these events would change it for the others. Tests that edit or cancel with success make their
// own event instead.
const Events& events() {
    static const Events made = [] {
        const long long category = family().category;
        Events e{};
        e.training = eventIn(category, "ENTRENAMIENTO", localMomentIn(7 * kDay));
        e.cancelled = eventIn(category, "ENTRENAMIENTO", localMomentIn(8 * kDay));
        // Cancelled through the endpoint and not by an inserted state, because a cancellation is
        // not kept in estado: that column still reads PROGRAMADO afterwards.
        EXPECT_EQ(post("cancelar_evento.php", {{"codPar", e.cancelled}, {"motivo", "Lluvia"}},
                       kScheduler)
                      .status,
                  200);
        e.live = eventIn(category, "PARTIDO", localMomentIn(-30), "EN_VIVO");
        e.finished = eventIn(category, "PARTIDO", localMomentIn(-3 * kDay), "FINALIZADO");
        // Kept in a variable so the event and its attendance share one date. Two separate calls
        // could fall on either side of midnight and give the attendance another day than the
        // training.
        const std::string day = localMomentIn(9 * kDay);
        e.attended = eventIn(category, "ENTRENAMIENTO", day);
        // The inserted attendance names a club, a category, a player and a day, but no event. It
        // belongs to the training above through the category and the date, which is the first ten
        // characters of "yyyy-MM-dd HH:mm:ss".
        ClubDatabase().run("INSERT INTO attendance (cod_equ, cod_cat, cod_usu, fecha, cod_est_asi) "
                           "VALUES (?, ?, ?, ?, 1)",
                           {std::to_string(demoClub()), std::to_string(category),
                            std::to_string(family().child), day.substr(0, 10)});
        // Keeps the default state PROGRAMADO although its hour has passed. This separates refusals
        // based on the clock from those based on the state, which the live and finished matches
        // cover.
        e.past = eventIn(category, "ENTRENAMIENTO", localMomentIn(-60));
        // Takes the lowest category led by the other coach, found by that coach's email. The event
        // placed in it serves the rows where a player answers, or staff ask for candidates,
        // outside the family's category.
        const long long older = ClubDatabase().number(
            "SELECT MIN(cc.cod_cat) FROM category_coaches cc JOIN users u ON u.cod_usu = cc.cod_usu "
            "WHERE u.ema_usu = ?",
            {kOtherCoach.email});
        e.otherCategory = eventIn(older, "ENTRENAMIENTO", localMomentIn(7 * kDay));
        e.otherClub = demo::otherClub().match;
        // This 60-minute reminder is what the row "remind_twice_at_the_same_time" collides with;
        // without it that request would succeed. The other reminder rows use different minutes, so
        // they fail for their own reason.
        EXPECT_EQ(post("programar_recordatorio.php", {{"codPar", e.training}, {"minutosAntes", 60}},
                       kScheduler)
                      .status,
                  200);
        // Inserted as already sent, with sent_at filled, so the row that tries to remove a sent
        // reminder does not have to wait for one to go out. Its 1440 minutes also keep it apart
        // from the 60-minute reminder.
        e.sentReminder = ClubDatabase().run(
            "INSERT INTO event_reminders (cod_par, minutos_antes, send_at, sent_at, resultado) "
            "VALUES (?, 1440, 0, '2026-01-01 00:00:00', 'enviado') RETURNING id",
            {std::to_string(e.training)});
        return e;
    }();
    return made;
}

// Puts real codes in place of the names in braces, just before a request is sent. With a training
// numbered 41, {"codPar":{training}} becomes {"codPar":41}, a JSON number because the template has
// no quotes around it.
std::string filled(std::string text) {
    const auto& e = events();
    // The braces are part of each key, which keeps similar names apart: "{club}" is not found
    // inside "{otherClub}", nor "{otherClub}" inside "{otherClubEvent}". The order of the entries
    // therefore does not matter.
    const std::pair<const char*, long long> values[] = {
        {"{training}", e.training},           {"{cancelled}", e.cancelled},
        {"{live}", e.live},                   {"{finished}", e.finished},
        {"{attended}", e.attended},           {"{past}", e.past},
        {"{otherCategory}", e.otherCategory}, {"{otherClubEvent}", e.otherClub},
        {"{sentReminder}", e.sentReminder},   {"{child}", family().child},
        {"{otherPlayer}", family().otherPlayer}, {"{player}", codUsuOf(demo::kPlayer)},
        {"{club}", demoClub()},              {"{otherClub}", demo::otherClub().club},
        {"{category}", family().category}};
    for (const auto& [key, value] : values) {
        // Searches from the start again after each replacement, since a name may occur more than
        // once. The loop ends because the digits put in contain no brace and so can never form the
        // key again.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) {
            text.replace(at, std::string_view(key).size(), std::to_string(value));
        }
    }
    const std::string longText = "{long}";
    if (const auto at = text.find(longText); at != std::string::npos) {
        // 201 letters, one more than the 200 that the reason and message rows name as the limit,
        // so those rows test the boundary itself.
        text.replace(at, longText.size(), std::string(201, 'a'));
    }
    if (const auto at = text.find("{yesterday}"); at != std::string::npos) {
        // The 11 is the length of "{yesterday}" with its braces. The value is the local time 24
        // hours ago, with the time of day included, as fecPar expects.
        text.replace(at, 11, localMomentIn(-kDay));
    }
    return text;
}

// Who sends a request in the refusal table. NoToken stands for no login at all, so it has to be
// handled before loginOf is called.
enum class As { NoToken, Scheduler, Manager, Coach, OtherCoach, Guardian, Player };

const DemoLogin& loginOf(As as) {
    switch (as) {
    case As::Scheduler:
        return kScheduler;
    case As::Manager:
        return demo::kManager;
    case As::Coach:
        return demo::kCoach;
    case As::OtherCoach:
        return kOtherCoach;
    case As::Guardian:
        return demo::kGuardian;
    // Stands for Player, but NoToken would end up here too and be given the player's login. The
    // caller tests for NoToken first, and a new value of the enum needs its own case above.
    default:
        return demo::kPlayer;
    }
}

// One request that must be refused. The endpoint and body are templates held as plain text, so the
// table can be built before a server, a club or an event exists; filled() completes them inside
// the test.
struct Refusal {
    const char* name;
    // "GET" sends a read; any other text is sent as a POST. The body is used only for a POST, so
    // the GET rows leave it empty and put their parameters in the endpoint.
    const char* method;
    const char* endpoint;
    const char* body;
    As as;
    int status;
    const char* says; // part of the error text; "" when any
};

// clang-format off
const Refusal kRefusals[] = {
    // Changing an event.
    {"change_without_token",            "POST", "editar_evento.php", R"({"codPar":{training},"lugar":"Cancha Sur"})", As::NoToken, 401, ""},
    {"change_by_guardian",              "POST", "editar_evento.php", R"({"codPar":{training},"lugar":"Cancha Sur"})", As::Guardian, 403, ""},
    {"change_by_player",                "POST", "editar_evento.php", R"({"codPar":{training},"lugar":"Cancha Sur"})", As::Player, 403, ""},
    {"change_by_coach_of_another_cat",  "POST", "editar_evento.php", R"({"codPar":{training},"lugar":"Cancha Sur"})", As::OtherCoach, 403, ""},
    {"change_other_clubs_event",        "POST", "editar_evento.php", R"({"codPar":{otherClubEvent},"lugar":"Cancha Sur"})", As::Manager, 404, "no existe"},
    {"change_naming_another_club",      "POST", "editar_evento.php", R"({"codPar":{training},"lugar":"Cancha Sur","codEqu":{otherClub}})", As::Manager, 403, ""},
    {"change_unknown_event",            "POST", "editar_evento.php", R"({"codPar":999999,"lugar":"Cancha Sur"})", As::Scheduler, 404, "no existe"},
    {"change_to_the_past",              "POST", "editar_evento.php", R"({"codPar":{training},"fecPar":"{yesterday}"})", As::Scheduler, 400, "ya pasó"},
    {"change_to_an_impossible_date",    "POST", "editar_evento.php", R"({"codPar":{training},"fecPar":"2031-02-30 10:00:00"})", As::Scheduler, 400, ""},
    {"change_date_as_number",           "POST", "editar_evento.php", R"({"codPar":{training},"fecPar":20310301})", As::Scheduler, 400, ""},
    {"change_place_to_blank",           "POST", "editar_evento.php", R"({"codPar":{training},"lugar":"  "})", As::Scheduler, 400, "lugar"},
    {"change_rival_too_long",           "POST", "editar_evento.php", R"({"codPar":{training},"nomRivalExt":"{long}{long}"})", As::Scheduler, 400, ""},
    {"change_nothing",                  "POST", "editar_evento.php", R"({"codPar":{training}})", As::Scheduler, 400, "No hay cambios"},
    {"change_code_as_list",             "POST", "editar_evento.php", R"({"codPar":[{training}],"lugar":"Cancha Sur"})", As::Scheduler, 400, ""},
    {"change_a_cancelled_event",        "POST", "editar_evento.php", R"({"codPar":{cancelled},"lugar":"Cancha Sur"})", As::Scheduler, 409, "cancelado"},
    {"change_a_live_match",             "POST", "editar_evento.php", R"({"codPar":{live},"lugar":"Cancha Sur"})", As::Scheduler, 409, "en juego"},
    {"change_a_finished_match",         "POST", "editar_evento.php", R"({"codPar":{finished},"lugar":"Cancha Sur"})", As::Scheduler, 409, "terminó"},
    {"change_place_of_a_past_event",    "POST", "editar_evento.php", R"({"codPar":{past},"lugar":"Cancha Sur"})", As::Scheduler, 409, "ya empezó"},
    {"move_an_attended_training",       "POST", "editar_evento.php", R"({"codPar":{attended},"fecPar":"2031-05-05 10:00:00"})", As::Scheduler, 409, "asistencia"},
    // Cancelling an event.
    {"cancel_without_token",            "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":"Lluvia"})", As::NoToken, 401, ""},
    {"cancel_by_guardian",              "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":"Lluvia"})", As::Guardian, 403, ""},
    {"cancel_by_player",                "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":"Lluvia"})", As::Player, 403, ""},
    {"cancel_by_coach_of_another_cat",  "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":"Lluvia"})", As::OtherCoach, 403, ""},
    {"cancel_other_clubs_event",        "POST", "cancelar_evento.php", R"({"codPar":{otherClubEvent},"motivo":"Lluvia"})", As::Scheduler, 404, "no existe"},
    {"cancel_unknown_event",            "POST", "cancelar_evento.php", R"({"codPar":999999,"motivo":"Lluvia"})", As::Scheduler, 404, "no existe"},
    {"cancel_without_reason",           "POST", "cancelar_evento.php", R"({"codPar":{training}})", As::Scheduler, 400, "motivo"},
    {"cancel_with_blank_reason",        "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":"   "})", As::Scheduler, 400, "motivo"},
    {"cancel_reason_over_200",          "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":"{long}"})", As::Scheduler, 400, "200"},
    {"cancel_reason_as_object",         "POST", "cancelar_evento.php", R"({"codPar":{training},"motivo":{"a":1}})", As::Scheduler, 400, ""},
    {"cancel_twice",                    "POST", "cancelar_evento.php", R"({"codPar":{cancelled},"motivo":"Lluvia"})", As::Scheduler, 409, "ya está cancelado"},
    {"cancel_a_live_match",             "POST", "cancelar_evento.php", R"({"codPar":{live},"motivo":"Lluvia"})", As::Manager, 409, "en juego"},
    {"cancel_a_finished_match",         "POST", "cancelar_evento.php", R"({"codPar":{finished},"motivo":"Lluvia"})", As::Manager, 409, "terminó"},
    {"cancel_an_attended_training",     "POST", "cancelar_evento.php", R"({"codPar":{attended},"motivo":"Lluvia"})", As::Coach, 409, "asistencia"},
    // The history of an event.
    {"history_without_token",           "GET",  "historial_evento.php?codPar={training}", "", As::NoToken, 401, ""},
    {"history_by_guardian",             "GET",  "historial_evento.php?codPar={training}", "", As::Guardian, 403, ""},
    {"history_by_coach_of_another_cat", "GET",  "historial_evento.php?codPar={training}", "", As::OtherCoach, 403, ""},
    {"history_other_clubs_event",       "GET",  "historial_evento.php?codPar={otherClubEvent}", "", As::Manager, 404, ""},
    {"history_code_in_letters",         "GET",  "historial_evento.php?codPar=abc", "", As::Manager, 400, ""},
    // Scheduling reminders.
    {"remind_without_token",            "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":120})", As::NoToken, 401, ""},
    {"remind_by_guardian",              "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":120})", As::Guardian, 403, ""},
    {"remind_by_player",                "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":120})", As::Player, 403, ""},
    {"remind_by_coach_of_another_cat",  "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":120})", As::OtherCoach, 403, ""},
    {"remind_other_clubs_event",        "POST", "programar_recordatorio.php", R"({"codPar":{otherClubEvent},"minutosAntes":120})", As::Manager, 404, ""},
    {"remind_unknown_event",            "POST", "programar_recordatorio.php", R"({"codPar":999999,"minutosAntes":120})", As::Manager, 404, ""},
    {"remind_in_the_past",              "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":20160})", As::Scheduler, 400, "ya pasó"},
    {"remind_of_a_past_event",          "POST", "programar_recordatorio.php", R"({"codPar":{past},"minutosAntes":0})", As::Scheduler, 400, "ya pasó"},
    {"remind_of_a_cancelled_event",     "POST", "programar_recordatorio.php", R"({"codPar":{cancelled},"minutosAntes":120})", As::Scheduler, 409, "cancelado"},
    {"remind_of_a_finished_match",      "POST", "programar_recordatorio.php", R"({"codPar":{finished},"minutosAntes":120})", As::Scheduler, 409, "terminó"},
    {"remind_message_over_200",         "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":120,"mensaje":"{long}"})", As::Scheduler, 400, "200"},
    {"remind_negative_minutes",         "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":-5})", As::Scheduler, 400, "minutosAntes"},
    {"remind_fractional_minutes",       "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":1.5})", As::Scheduler, 400, "minutosAntes"},
    {"remind_minutes_in_letters",       "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":"dos horas"})", As::Scheduler, 400, "minutosAntes"},
    {"remind_beyond_thirty_days",       "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":43201})", As::Scheduler, 400, "minutosAntes"},
    {"remind_twice_at_the_same_time",   "POST", "programar_recordatorio.php", R"({"codPar":{training},"minutosAntes":60})", As::Scheduler, 409, "Ya hay"},
    {"reminders_without_token",         "GET",  "recordatorios_evento.php?codPar={training}", "", As::NoToken, 401, ""},
    {"reminders_by_guardian",           "GET",  "recordatorios_evento.php?codPar={training}", "", As::Guardian, 403, ""},
    {"reminders_other_clubs_event",     "GET",  "recordatorios_evento.php?codPar={otherClubEvent}", "", As::Scheduler, 404, ""},
    {"remove_reminder_without_token",   "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":{sentReminder}})", As::NoToken, 401, ""},
    {"remove_reminder_by_player",       "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":{sentReminder}})", As::Player, 403, ""},
    {"remove_reminder_by_other_coach",  "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":{sentReminder}})", As::OtherCoach, 403, ""},
    {"remove_unknown_reminder",         "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":999999})", As::Scheduler, 404, "no existe"},
    {"remove_a_sent_reminder",          "POST", "eliminar_recordatorio.php", R"({"idRecordatorio":{sentReminder}})", As::Scheduler, 409, "ya fue enviado"},
    // A family's answer.
    {"answer_without_token",            "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{child},"estado":1})", As::NoToken, 401, ""},
    {"answer_by_coach",                 "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{child},"estado":1})", As::Coach, 403, ""},
    {"answer_for_another_child",        "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{otherPlayer},"estado":1})", As::Guardian, 403, ""},
    {"answer_for_another_player",       "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{otherPlayer},"estado":1})", As::Player, 403, ""},
    {"answer_other_clubs_event",        "POST", "disponibilidad_guardar.php", R"({"codPar":{otherClubEvent},"codUsu":{child},"estado":1})", As::Guardian, 404, ""},
    {"answer_naming_another_club",      "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{child},"estado":1,"codequ":{otherClub}})", As::Guardian, 403, ""},
    {"answer_unknown_event",            "POST", "disponibilidad_guardar.php", R"({"codPar":999999,"codUsu":{child},"estado":1})", As::Guardian, 404, ""},
    {"answer_event_of_another_cat",     "POST", "disponibilidad_guardar.php", R"({"codPar":{otherCategory},"codUsu":{player},"estado":1})", As::Player, 404, "categoría"},
    {"answer_unknown_state",            "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{child},"estado":4})", As::Guardian, 400, "estado"},
    {"answer_state_as_text",            "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{child},"estado":"sí"})", As::Guardian, 400, "estado"},
    {"answer_reason_over_200",          "POST", "disponibilidad_guardar.php", R"({"codPar":{training},"codUsu":{child},"estado":2,"motivo":"{long}"})", As::Guardian, 400, "200"},
    {"answer_a_cancelled_event",        "POST", "disponibilidad_guardar.php", R"({"codPar":{cancelled},"codUsu":{child},"estado":1})", As::Guardian, 409, "cancelado"},
    {"answer_a_started_event",          "POST", "disponibilidad_guardar.php", R"({"codPar":{past},"codUsu":{child},"estado":1})", As::Guardian, 409, "ya empezó"},
    {"answer_a_live_match",             "POST", "disponibilidad_guardar.php", R"({"codPar":{live},"codUsu":{player},"estado":1})", As::Player, 409, "ya empezó"},
    // The answers of an event.
    {"answers_without_token",           "GET",  "disponibilidad_evento.php?codPar={training}", "", As::NoToken, 401, ""},
    {"answers_by_coach_of_another_cat", "GET",  "disponibilidad_evento.php?codPar={training}", "", As::OtherCoach, 403, ""},
    {"answers_other_clubs_event",       "GET",  "disponibilidad_evento.php?codPar={otherClubEvent}", "", As::Guardian, 404, ""},
    {"answers_unknown_event",           "GET",  "disponibilidad_evento.php?codPar=999999", "", As::Manager, 404, ""},
    // The call-up candidates with their answers.
    {"candidates_event_of_another_cat", "POST", "obtener_jugadores_categoria.php", R"({"codEqu":{club},"codCategoria":{category},"codPar":{otherCategory}})", As::Manager, 404, ""},
};
// clang-format on

class EventChangeRefusals : public ::testing::TestWithParam<Refusal> {};

// Runs one row of the table: choose the token, fill in the codes, send, then check the status and
// the error. The rows share the events made by events(), which works only because a refused
// request changes nothing; one that was wrongly accepted could make later rows fail too.
TEST_P(EventChangeRefusals, AnswersWithAClearError) {
    const Refusal& row = GetParam();
    auto& server = DemoServer::instance();
    // An empty token stands for a request without a login. server.token is not called for such a
    // row, as there is no login to give it.
    const std::string token = row.as == As::NoToken ? "" : server.token(loginOf(row.as));
    const std::string endpoint = filled(row.endpoint);
    const auto response = std::string_view(row.method) == "GET"
                              ? server.client().get(endpoint, token)
                              : server.client().post(endpoint, filled(row.body), token);
    EXPECT_EQ(response.status, row.status) << response.body;
    // With the last argument false, a body that is not JSON gives a discarded value instead of an
    // exception. The next check then fails and prints the body, so an HTML or empty answer can be
    // read in the test output.
    const json answer = json::parse(response.body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << response.body;
    // The default is true, so an answer that lacks "ok" fails here just like one that says true.
    EXPECT_EQ(answer.value("ok", true), false) << response.body;
    // Searching for an empty text succeeds at position 0, so a row with "" accepts any error. When
    // the row does expect words, a missing "error" is read as empty and fails.
    EXPECT_NE(answer.value("error", "").find(row.says), std::string::npos) << response.body;
}

INSTANTIATE_TEST_SUITE_P(Rows, EventChangeRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The guardian's long poll, from where the notices stand now.
long long noticesNow() {
    const auto start = post("esperar_notificaciones.php", json::object(), demo::kGuardian);
    EXPECT_EQ(start.status, 200) << start.body;
    return start.json()["ultimoId"].get<long long>();
}

// Starts the poll on its own thread so the test can make the change while the request is open. A
// future from std::async waits in its destructor, so a test that stops early still waits for the
// poll to finish.
std::future<json> waitForNotice(long long after) {
    // The launch policy is named because a deferred task would start only at get(), and wait_for
    // would then never report it ready. The id is captured by value since the thread outlives this
    // call.
    return std::async(std::launch::async, [after] {
        const auto response =
            post("esperar_notificaciones.php", {{"ultimoId", after}}, demo::kGuardian);
        EXPECT_EQ(response.status, 200) << response.body;
        return response.json();
    });
}

// Asks for the calendar as the given login, with that login's own user code, the demo club and no
// categories named, and looks for the event's code in the answer.
bool listedInCalendar(long long codPar, const DemoLogin& as) {
    const auto response = post("obtener_partidos.php",
                               {{"codUsu", codUsuOf(as)}, {"equipos", {demoClub()}},
                                {"categorias", json::array()}},
                               as);
    EXPECT_EQ(response.status, 200) << response.body;
    // The parsed answer is kept in a variable because the loop holds a reference into it. Looping
    // directly over response.json()["eventos"] could leave that reference pointing into a
    // destroyed temporary.
    const json answer = response.json();
    for (const auto& event : answer["eventos"]) {
        if (event["codPar"] == codPar) {
            return true;
        }
    }
    return false;
}

// Follows one edit through all the places that report it: the answer to the editor, the guardian's
// poll, the calendar feed and the event's history. It ends by sending the same value again, which
// must leave no trace.
TEST(EventChanges, AMovedTrainingReachesTheGuardianItsFeedAndItsHistory) {
    const std::string before = localMomentIn(5 * kDay);
    const long long training = eventIn(family().category, "ENTRENAMIENTO", before);
    const std::string feed = demo::feedPath(demo::kGuardian);
    // Reading the feed before the move shows that the event is in it, as "<absent>" would say
    // otherwise. It also means the later read must show the new time even if this first answer was
    // cached.
    const std::string sequenceBefore =
        demo::feedLineOf(demo::parsedFeed(demo::fetchFeed(feed).body), training);
    ASSERT_NE(sequenceBefore, "<absent>");

    // The poll starts from the id held before the edit. If the edit reaches the server before the
    // poll does, the notice still has a later id and is not missed.
    auto notice = waitForNotice(noticesNow());
    // A day and 90 minutes later than before, so the time of day differs as well as the date. An
    // event moved from 10:00 goes to 11:30, and finding the new time in the message cannot be an
    // accident of the old one.
    const std::string after = localMomentIn(6 * kDay + 90);
    const auto moved = post("editar_evento.php",
                            {{"codPar", training}, {"fecPar", after}, {"lugar", "Coliseo Sur"}},
                            kScheduler);
    ASSERT_EQ(moved.status, 200) << moved.body;
    const json answer = moved.json();
    // Two fields were changed, so two entries come back, the date first and the place second. The
    // checks below read them by index and depend on that order.
    ASSERT_EQ(answer["cambios"].size(), 2u) << moved.body;
    EXPECT_EQ(answer["cambios"][0]["campo"], "fecPar");
    EXPECT_EQ(answer["cambios"][0]["antes"], before);
    EXPECT_EQ(answer["cambios"][0]["despues"], after);
    EXPECT_EQ(answer["cambios"][1]["despues"], "Coliseo Sur");
    // At least one and not an exact number, because other families of the category may be told as
    // well.
    EXPECT_GE(answer["notificados"].get<int>(), 1);

    // The wait is limited to ten seconds and asserted before get(), which would otherwise block
    // for as long as the poll stays open.
    ASSERT_EQ(notice.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const json heard = notice.get();
    // The date and the place changed in one request, and the family hears of both in a single
    // notice.
    ASSERT_EQ(heard["notificaciones"].size(), 1u) << heard.dump();
    const json& change = heard["notificaciones"][0];
    EXPECT_EQ(change["titulo"], "Cambio de evento");
    EXPECT_EQ(change["tipo"], "CAMBIO_EVENTO");
    EXPECT_EQ(change["codPar"], training);
    // A moved event does not ask the families again whether they will come; the last test shows
    // that a new event does.
    EXPECT_EQ(change["pideDisponibilidad"], false);
    // The message shows days as dd/MM/yyyy, so the expected pieces are cut from the stored form:
    // "2031-05-09 10:30:00" gives "09/05/2031" from three substrings and "10:30" from the five
    // characters at position 11.
    const std::string text = change["mensaje"];
    // Old and new day and time ("dd/MM/yyyy" and "HH:mm") and both places.
    for (const std::string& part :
         {before.substr(8, 2) + "/" + before.substr(5, 2) + "/" + before.substr(0, 4),
          before.substr(11, 5), after.substr(11, 5), std::string("Cancha Norte"),
          std::string("Coliseo Sur")}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }

    // The feed shows the new time with a higher sequence at once.
    const std::string line =
        demo::feedLineOf(demo::parsedFeed(demo::fetchFeed(feed).body), training);
    // The line holds the sequence, the start in UTC and the status between bars. Calendar programs
    // take a higher sequence as a newer version of the same event, so a move that left it
    // unchanged could be ignored.
    EXPECT_NE(line.find("|1|" + utcOf(after) + "|CONFIRMED"), std::string::npos)
        << line << " for " << after;

    const auto history = get("historial_evento.php?codPar=" + std::to_string(training),
                             demo::kCoach);
    ASSERT_EQ(history.status, 200) << history.body;
    const json lines = history.json()["cambios"];
    ASSERT_EQ(lines.size(), 2u);
    // The history names the person who made the change, here the scheduler, although the coach is
    // the one reading it.
    EXPECT_EQ(lines[0]["codUsu"], codUsuOf(kScheduler));
    EXPECT_EQ(lines[1]["campo"], "lugar");
    EXPECT_EQ(lines[1]["antes"], "Cancha Norte");

    // The same values again change nothing and tell nobody.
    const long long seen = noticesNow();
    const auto again = post("editar_evento.php", {{"codPar", training}, {"fecPar", after}},
                            kScheduler);
    ASSERT_EQ(again.status, 200) << again.body;
    // Sending a value the event already has succeeds with an empty list. This differs from a
    // request that names no field at all, which the table expects to be refused with 400.
    EXPECT_TRUE(again.json()["cambios"].empty());
    EXPECT_EQ(noticesNow(), seen);
}

// Follows a cancellation through the same channels as a move, and also checks the pending reminder
// and the lists. The state before it is checked or prepared first, so that each absence afterwards
// is due to the cancellation.
TEST(EventChanges, ACancelledEventLeavesTheListsAndIsStruckFromTheFeed) {
    const long long match = eventIn(family().category, "PARTIDO", localMomentIn(4 * kDay));
    ASSERT_EQ(post("programar_recordatorio.php", {{"codPar", match}, {"minutosAntes", 120}},
                   demo::kCoach)
                  .status,
              200);
    const std::string feed = demo::feedPath(demo::kGuardian);
    demo::fetchFeed(feed); // the feed is rendered (and cached) before the cancellation
    // Without this check, the two later checks that the match is not listed would also pass for a
    // match that had never been listed.
    ASSERT_TRUE(listedInCalendar(match, demo::kGuardian));

    auto notice = waitForNotice(noticesNow());
    const auto cancelled =
        post("cancelar_evento.php", {{"codPar", match}, {"motivo", "Lluvia"}}, demo::kCoach);
    ASSERT_EQ(cancelled.status, 200) << cancelled.body;
    EXPECT_EQ(cancelled.json()["msg"], "Evento cancelado");

    ASSERT_EQ(notice.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const json heard = notice.get()["notificaciones"];
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]["titulo"], "Evento cancelado");
    EXPECT_EQ(heard[0]["tipo"], "EVENTO_CANCELADO");
    EXPECT_NE(heard[0]["mensaje"].get<std::string>().find("Motivo: Lluvia"), std::string::npos);

    // Checked for the guardian and for the scheduler, since the match must leave the calendar of
    // staff as well as that of the families.
    EXPECT_FALSE(listedInCalendar(match, demo::kGuardian));
    EXPECT_FALSE(listedInCalendar(match, kScheduler));
    const std::string line = demo::feedLineOf(demo::parsedFeed(demo::fetchFeed(feed).body), match);
    // The match stays in the feed, marked CANCELLED and with sequence 1, instead of vanishing. A
    // calendar that already holds the event learns from this that it is off.
    EXPECT_NE(line.find("|1|"), std::string::npos) << line;
    EXPECT_NE(line.find("|CANCELLED"), std::string::npos) << line;
    // Its pending reminder went with it; the reason stays in its history.
    const auto reminders =
        get("recordatorios_evento.php?codPar=" + std::to_string(match), demo::kCoach);
    EXPECT_TRUE(reminders.json()["recordatorios"].empty()) << reminders.body;
    const auto history = get("historial_evento.php?codPar=" + std::to_string(match), kScheduler);
    EXPECT_EQ(history.json()["cancelado"], true);
    EXPECT_EQ(history.json()["motivo"], "Lluvia");
}

// The call-up names a player of the match's own category and the start names that category, so the
// cancellation is what is left to refuse them. Both requests come from the coach who cancelled the
// match.
TEST(EventChanges, ACancelledMatchCanNeitherBeCalledUpNorStarted) {
    const long long match = eventIn(family().category, "PARTIDO", localMomentIn(2 * kDay));
    ASSERT_EQ(post("cancelar_evento.php", {{"codPar", match}, {"motivo", "Lluvia"}}, demo::kCoach)
                  .status,
              200);
    const auto callUp = post("guardar_convocatoria.php",
                             {{"codPar", match},
                              {"codUsuEmisor", codUsuOf(demo::kCoach)},
                              {"jugadores", json::array({family().child})}},
                             demo::kCoach);
    EXPECT_EQ(callUp.status, 409) << callUp.body;
    const auto start = post("iniciar_partido.php",
                            {{"codPar", match}, {"codCategoria", family().category}},
                            demo::kCoach);
    EXPECT_EQ(start.status, 409) << start.body;
    EXPECT_EQ(start.json()["error"], "El partido fue cancelado: no puede iniciarse.");
    // The refused start must not have moved the match to EN_VIVO. The value also shows that a
    // cancellation leaves estado alone, so code that reads this column by itself cannot tell a
    // cancelled match from a planned one.
    EXPECT_EQ(ClubDatabase().text("SELECT estado FROM events WHERE cod_par = ?",
                                  {std::to_string(match)}),
              "PROGRAMADO");
}

// A reminder is stored as minutes before its event, so its sending time has to follow when the
// event moves. The test creates one, moves the event, reads the new time and then removes the
// reminder.
TEST(EventReminders, AreListedMoveWithTheirEventAndCanBeRemoved) {
    const long long training = eventIn(family().category, "ENTRENAMIENTO", localMomentIn(3 * kDay));
    // The minutes are sent as text and come back as a number. The message loses the spaces at its
    // ends, while the one between its words stays.
    const auto made = post("programar_recordatorio.php",
                           {{"codPar", training}, {"minutosAntes", "1440"},
                            {"mensaje", "  Traer hidratación  "}},
                           kScheduler);
    ASSERT_EQ(made.status, 200) << made.body;
    const json reminder = made.json()["recordatorio"];
    EXPECT_EQ(reminder["minutosAntes"], 1440);
    EXPECT_EQ(reminder["mensaje"], "Traer hidratación");
    EXPECT_EQ(reminder["estado"], "pendiente");
    // The training is three days ahead and the reminder goes out 1440 minutes, one day, earlier,
    // which leaves two days from now.
    EXPECT_EQ(reminder["enviarEn"], localMomentIn(2 * kDay));

    const std::string moved = localMomentIn(4 * kDay);
    ASSERT_EQ(post("editar_evento.php", {{"codPar", training}, {"fecPar", moved}}, kScheduler)
                  .status,
              200);
    const auto listed =
        get("recordatorios_evento.php?codPar=" + std::to_string(training), demo::kManager);
    ASSERT_EQ(listed.status, 200) << listed.body;
    ASSERT_EQ(listed.json()["recordatorios"].size(), 1u);
    // The event now lies four days ahead, so the same 1440 minutes give a sending time three days
    // from now. Nobody touched the reminder itself; only the event's date was edited.
    EXPECT_EQ(listed.json()["recordatorios"][0]["enviarEn"], localMomentIn(3 * kDay));

    // The scheduler made the reminder and the coach of the category removes it, so removal is not
    // reserved for the one who created it.
    const auto removed = post("eliminar_recordatorio.php",
                              {{"idRecordatorio", reminder["idRecordatorio"]}}, demo::kCoach);
    ASSERT_EQ(removed.status, 200) << removed.body;
    EXPECT_TRUE(get("recordatorios_evento.php?codPar=" + std::to_string(training), kScheduler)
                    .json()["recordatorios"]
                    .empty());
}

// Records answers from the player and the guardian, then reads them through three views: the
// staff's list with its counts, the guardian's own list and the candidates for the call-up. One
// map of expected answers serves the staff counts and the candidates, so the two views must agree.
TEST(EventAvailability, AnswersReachTheCountsAndTheCallUpCandidates) {
    const long long match = eventIn(family().category, "PARTIDO", localMomentIn(2 * kDay));
    const long long child = family().child;
    const long long player = codUsuOf(demo::kPlayer);
    std::map<long long, int> expected; // codUsu → the answer that holds
    // The player answers for himself; the guardian for her child, and she
    // changes her mind before the event: the last answer holds.
    ASSERT_EQ(post("disponibilidad_guardar.php",
                   {{"codPar", match}, {"codUsu", player}, {"estado", 3}}, demo::kPlayer)
                  .status,
              200);
    expected[player] = 3;
    ASSERT_EQ(post("disponibilidad_guardar.php",
                   {{"codPar", match}, {"codUsu", child}, {"estado", 1}}, demo::kGuardian)
                  .status,
              200);
    // The second answer for the child replaces the first, and its state is sent as the text "2"
    // where the first was a number. Both forms are accepted.
    const auto changed = post("disponibilidad_guardar.php",
                              {{"codPar", match}, {"codUsu", child}, {"estado", "2"},
                               {"motivo", "Cita médica"}},
                              demo::kGuardian);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json()["disponibilidad"]["estadoTexto"], "No asistiré");
    expected[child] = 2;
    // Indexed by the answer, 1 to 3, with 0 left unused. For two different people the map holds a
    // 3 and a 2, giving counts of 0, 1 and 1. The counts come from the map so that they also hold
    // if the demo player is the guardian's child, where only the later answer remains.
    int counted[4] = {};
    for (const auto& [who, estado] : expected) {
        ++counted[estado];
    }

    const auto staff = get("disponibilidad_evento.php?codPar=" + std::to_string(match),
                           demo::kCoach);
    ASSERT_EQ(staff.status, 200) << staff.body;
    const json counts = staff.json()["resumen"];
    EXPECT_EQ(counts["asistire"], counted[1]);
    EXPECT_EQ(counts["noAsistire"], counted[2]);
    EXPECT_EQ(counts["talVez"], counted[3]);
    // Those who have not answered and those who have must add up to the whole category: with 12
    // players and 2 answers, sinRespuesta is 10. The sum is checked because the size of the
    // category is not fixed here.
    EXPECT_EQ(counts["sinRespuesta"].get<std::size_t>() + expected.size(),
              counts["total"].get<std::size_t>());
    EXPECT_EQ(staff.json()["sinResponder"].size(), counts["sinRespuesta"].get<std::size_t>());
    // The checks inside the loop run only if the child's line is found, so a list without the
    // child would pass unnoticed. The flag turns that case into a failure.
    bool childListed = false;
    const json staffAnswer = staff.json();
    for (const auto& line : staffAnswer["jugadores"]) {
        if (line["codUsu"] == child) {
            childListed = true;
            EXPECT_EQ(line["estado"], 2);
            EXPECT_EQ(line["motivo"], "Cita médica");
        }
    }
    EXPECT_TRUE(childListed) << staff.body;

    // A guardian reads only her own children's answers, without the counts.
    const auto own = get("disponibilidad_evento.php?codPar=" + std::to_string(match),
                         demo::kGuardian);
    ASSERT_EQ(own.status, 200) << own.body;
    EXPECT_FALSE(own.json().contains("resumen"));
    const json ownAnswer = own.json();
    for (const auto& line : ownAnswer["jugadores"]) {
        // Each listed player must be joined to this guardian by exactly one row of the table, so
        // another family's child in the answer gives 0 and fails.
        EXPECT_EQ(ClubDatabase().number("SELECT COUNT(*) FROM guardians WHERE cod_acudiente = ? "
                                        "AND cod_jugador = ?",
                                        {std::to_string(codUsuOf(demo::kGuardian)),
                                         std::to_string(line["codUsu"].get<long long>())}),
                  1);
    }

    const auto candidates = post("obtener_jugadores_categoria.php",
                                 {{"codEqu", demoClub()}, {"codCategoria", family().category},
                                  {"codPar", match}},
                                 demo::kCoach);
    ASSERT_EQ(candidates.status, 200) << candidates.body;
    const json proposed = candidates.json();
    for (const auto& row : proposed["jugadores"]) {
        const auto answer = expected.find(row["codUsu"].get<long long>());
        // Players without an answer are listed with 0, a value outside the answers 1 to 3. Each
        // candidate is checked, so an answer credited to the wrong player fails as well.
        EXPECT_EQ(row["disponibilidad"], answer == expected.end() ? 0 : answer->second)
            << row.dump();
        if (row["codUsu"] == child) {
            EXPECT_EQ(row["motivoDisponibilidad"], "Cita médica");
        }
    }
}

// The last id is read before the event is saved and the poll is sent afterwards. No second thread
// is needed, since the poll returns what arrived after that id.
TEST(EventAvailability, ANewEventAsksTheFamiliesWhetherTheyCome) {
    const long long seen = noticesNow();
    const auto saved = post("guardar_evento.php",
                            {{"codUsuCronista", codUsuOf(kScheduler)},
                             {"tipoEvento", "ENTRENAMIENTO"},
                             {"codeQuLocal", demoClub()},
                             {"lugar", "Cancha Norte"},
                             {"fecPar", localMomentIn(10 * kDay)},
                             {"codCategoria", family().category}},
                            kScheduler);
    ASSERT_EQ(saved.status, 200) << saved.body;
    const auto heard = post("esperar_notificaciones.php", {{"ultimoId", seen}}, demo::kGuardian);
    ASSERT_EQ(heard.status, 200) << heard.body;
    const json notices = heard.json()["notificaciones"];
    // Exactly one notice, so nothing else may be sent to the guardian between reading the id and
    // polling. The code in it must be the one the save returned.
    ASSERT_EQ(notices.size(), 1u) << heard.body;
    EXPECT_EQ(notices[0]["titulo"], "Nuevo evento");
    EXPECT_EQ(notices[0]["codPar"], saved.json()["codPar"]);
    EXPECT_EQ(notices[0]["pideDisponibilidad"], true);
}

} // namespace
