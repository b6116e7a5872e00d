// Each club's time zone: event times are wall-clock times of the club's
// zone, whatever zone the server process runs in. ctest runs this suite with
// the server in UTC and again in Tokyo, on both engines.
#include "calendar_feed_reader.h"
#include "club_database.h"
#include "domain/club_time_zone.h"
#include "support/demo_server.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;
namespace domain = fulvane::domain;

namespace {

using fulvane::test::kScheduler;

// Checks that event times, calendar feeds, notices, charges and ages follow the time zone of the
// club and not that of the server process. Most tests set the demo club's zone through the API,
// act on the server or its database, and compare the result with a fixed text or with wallClockIn,
// which asks the C library. The zone is shared state on the server, so those suites derive from
// ClubZone, which restores the default after each test. The parsing and formatting functions are
// also tested directly, without a server.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// The lowest category code of the club; the tests just need one that belongs to it.
long long demoCategory() {
    return ClubDatabase().number("SELECT MIN(cod_cat) FROM categories WHERE cod_equ = ?",
                                 {std::to_string(demoClub())});
}

// Goes through the endpoint as administrator, so the tests use the zone the way the server itself
// stores it. A failed ASSERT leaves only this helper, not the test that called it, though the test
// is still marked as failed.
void setClubZone(const std::string& zone) {
    auto& server = DemoServer::instance();
    const auto answer = server.client().post(
        "zona_horaria_equipo.php", json{{"codEqu", demoClub()}, {"zonaHoraria", zone}}.dump(),
        server.token(demo::kAdmin));
    ASSERT_EQ(answer.status, 200) << answer.body;
}

// Puts the demo club back on its own zone after each test.
class ClubZone : public ::testing::Test {
protected:
    // gtest also calls this after a failed ASSERT in the test body, so a failure does not leave
    // its zone behind.
    void TearDown() override { setClubZone(std::string(domain::kDefaultClubTimeZone)); }
};

// The wall-clock text of `moment` in `zone`, worked out by the C library
// with the zone set for this (single-threaded) test process only: a second
// opinion beside the server's own zone database.
std::string wallClockIn(const std::string& zone, std::time_t moment) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("TZ", zone.c_str(), 1);
    // localtime_r is not required to read TZ again, so the change has to be announced with tzset,
    // here and after the restore.
    tzset();
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[32];
    // The seconds are written as 00, which cuts the moment down to its whole minute.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:00", &fields);
    if (saved != nullptr) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        // A variable that was not set must be removed again: an empty TZ is not the same as none,
        // which leaves the system's own zone in force.
        unsetenv("TZ");
    }
    tzset();
    return text;
}

// Saves a training session of the demo club as the scheduler, who is also named as its chronicler.
// `fecPar` is sent as it is, wall-clock text without a zone, and the caller judges the response.
demo::HttpResponse saveEvent(const std::string& fecPar) {
    auto& server = DemoServer::instance();
    const json body{{"codUsuCronista", server.user(kScheduler)["codUsu"]},
                    {"tipoEvento", "ENTRENAMIENTO"},
                    {"codeQuLocal", demoClub()},
                    {"nomRivalExt", nullptr},
                    {"lugar", "Cancha Norte"},
                    {"fecPar", fecPar},
                    {"codCategoria", demoCategory()},
                    {"notas", nullptr}};
    return server.client().post("guardar_evento.php", body.dump(), server.token(kScheduler));
}

// What the server answers an event that many minutes from now: an event of
// the club's today may have started up to three hours back.
enum class Answer { Accepted, Refused, AcceptedOnTheSameDay };

// The offsets stay clear of the limits, so the seconds a request takes do not matter. 200 minutes
// back is beyond the three hours (180 minutes), and 1500 minutes back is 25 hours, which is past
// them as well.
struct ComingCase {
    const char* name;
    const char* zone;
    int minutesFromNow;
    // Eight minutes ago is within the three hours but not always on the same day: at 00:05 it is
    // 23:57 of the day before, and the event is then refused.
    Answer answer;
};

// clang-format off
const ComingCase kComing[] = {
    {"bogota_8_minutes_ahead",      "America/Bogota",      8,     Answer::Accepted},
    {"bogota_8_minutes_ago",        "America/Bogota",      -8,    Answer::AcceptedOnTheSameDay},
    {"bogota_200_minutes_ago",      "America/Bogota",      -200,  Answer::Refused},
    {"bogota_yesterday",            "America/Bogota",      -1500, Answer::Refused},
    {"bogota_tomorrow",             "America/Bogota",      1440,  Answer::Accepted},
    {"tokyo_8_minutes_ahead",       "Asia/Tokyo",          8,     Answer::Accepted},
    {"tokyo_200_minutes_ago",       "Asia/Tokyo",          -200,  Answer::Refused},
    {"madrid_8_minutes_ahead",      "Europe/Madrid",       8,     Answer::Accepted},
    {"madrid_200_minutes_ago",      "Europe/Madrid",       -200,  Answer::Refused},
    {"los_angeles_8_minutes_ahead", "America/Los_Angeles", 8,     Answer::Accepted},
    {"los_angeles_8_minutes_ago",   "America/Los_Angeles", -8,    Answer::AcceptedOnTheSameDay},
    {"los_angeles_200_minutes_ago", "America/Los_Angeles", -200,  Answer::Refused},
};
// clang-format on

class ComingEvents : public ClubZone, public ::testing::WithParamInterface<ComingCase> {};

TEST_P(ComingEvents, ThePastIsTheClubsPast) {
    const ComingCase& row = GetParam();
    setClubZone(row.zone);
    // Read once, so that the event time and the day it is compared with come from the same moment.
    const std::time_t now = std::time(nullptr);
    const std::string when = wallClockIn(row.zone, now + std::time_t(row.minutesFromNow) * 60);
    // The first ten characters are the date. Both are taken in the club's zone, because the day
    // that counts is the club's and not the server's.
    const bool accepted =
        row.answer == Answer::Accepted ||
        (row.answer == Answer::AcceptedOnTheSameDay &&
         when.substr(0, 10) == wallClockIn(row.zone, now).substr(0, 10));
    const auto answer = saveEvent(when);
    if (accepted) {
        ASSERT_EQ(answer.status, 200) << when << ": " << answer.body;
        // The stored text must equal the one sent, which shows that the time is kept as wall-clock
        // time and not converted to UTC.
        EXPECT_EQ(ClubDatabase().text("SELECT fec_par FROM events WHERE cod_par = ?",
                                      {answer.json()["codPar"].dump()}),
                  when);
    } else {
        ASSERT_EQ(answer.status, 400) << when << ": " << answer.body;
        // Other bad fields could give a 400 too, so the message has to show that the date was the
        // reason.
        EXPECT_NE(answer.json()["error"].get<std::string>().find("La fecha del evento ya pasó"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, ComingEvents, ::testing::ValuesIn(kComing),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored wall-clock time and the UTC start the feed must give for it. Bogota is five hours
// behind UTC, so 21:30 becomes 02:30 of the next day; Tokyo is nine ahead, so 07:00 becomes 22:00
// of the day before. Madrid is one hour ahead in winter and two in summer, so a fixed offset would
// fail one of its two rows.
struct FeedCase {
    const char* name;
    const char* zone;
    const char* wallClock;
    const char* utcStart;
};

// clang-format off
const FeedCase kFeed[] = {
    {"bogota_ten_in_the_morning", "America/Bogota", "2031-03-08 10:00:00", "2031-03-08 15:00"},
    {"bogota_late_evening",       "America/Bogota", "2031-03-08 21:30:00", "2031-03-09 02:30"},
    {"tokyo_early_morning",       "Asia/Tokyo",     "2031-03-08 07:00:00", "2031-03-07 22:00"},
    {"madrid_winter",             "Europe/Madrid",  "2031-01-15 10:00:00", "2031-01-15 09:00"},
    {"madrid_summer",             "Europe/Madrid",  "2031-07-15 10:00:00", "2031-07-15 08:00"},
    {"utc",                       "UTC",            "2031-03-08 10:00:00", "2031-03-08 10:00"},
};
// clang-format on

class FeedTimes : public ClubZone, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FeedTimes, AreTheClubsWallClockAsUtc) {
    const FeedCase& row = GetParam();
    setClubZone(row.zone);
    // The row is inserted directly, so the text in the database is exactly the wall-clock time of
    // the case.
    const long long codPar = ClubDatabase().run(
        "INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, lugar, fec_par) "
        "VALUES (?, ?, 'PARTIDO', 'Club Los Pinos', 'Cancha Norte', ?) RETURNING cod_par",
        {std::to_string(demoClub()), std::to_string(demoCategory()), row.wallClock});
    const auto feed = demo::fetchFeed(demo::feedPath(kScheduler));
    ASSERT_EQ(feed.status, 200) << feed.body;
    // The line end is part of the search, so a longer zone name that merely begins the same would
    // not match.
    EXPECT_NE(feed.body.find("X-WR-TIMEZONE:" + std::string(row.zone) + "\r\n"),
              std::string::npos);
    const std::string line = demo::feedLineOf(demo::parsedFeed(feed.body), codPar);
    // The bars on both sides make the start match as a whole field.
    EXPECT_NE(line.find(std::string("|") + row.utcStart + "|"), std::string::npos) << line;
    // Removes the event so that it does not turn up in the feeds of later tests.
    ClubDatabase().run("DELETE FROM events WHERE cod_par = ?", {std::to_string(codPar)});
}

INSTANTIATE_TEST_SUITE_P(Zones, FeedTimes, ::testing::ValuesIn(kFeed),
                         [](const auto& info) { return std::string(info.param.name); });

// The three rows show one stored moment, 15:00 UTC: 10:00 in Bogota, midnight of the next day in
// Tokyo, and unchanged in UTC.
struct NoticeCase {
    const char* name;
    const char* zone;
    const char* shown;
};

// clang-format off
const NoticeCase kNotices[] = {
    {"bogota", "America/Bogota", "2031-03-08 10:00:00"},
    {"tokyo",  "Asia/Tokyo",     "2031-03-09 00:00:00"},
    {"utc",    "UTC",            "2031-03-08 15:00:00"},
};
// clang-format on

class NoticeTimes : public ClubZone, public ::testing::WithParamInterface<NoticeCase> {};

// A notice is stored at a UTC moment; the guardian reads it on the club's
// clock.
TEST_P(NoticeTimes, AreShownOnTheClubsClock) {
    const NoticeCase& row = GetParam();
    setClubZone(row.zone);
    const std::string title = std::string("Aviso de zona ") + row.name;
    const long long id = ClubDatabase().run(
        "INSERT INTO family_notices (cod_equ, titulo, created_at) "
        "VALUES (?, ?, '2031-03-08 15:00:00') RETURNING id",
        {std::to_string(demoClub()), title});
    auto& server = DemoServer::instance();
    const auto answer = server.client().post("obtener_notificaciones.php", "{}",
                                             server.token(demo::kGuardian));
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json notices = answer.json()["notificaciones"];
    // Looked up by its key, since the guardian's list may hold other notices as well.
    const auto found = std::find_if(notices.begin(), notices.end(),
                                    [&](const json& n) { return n["id"] == id; });
    // Must be fatal, because the next check dereferences the iterator.
    ASSERT_NE(found, notices.end()) << answer.body;
    EXPECT_EQ((*found)["fecha"], row.shown);
    ClubDatabase().run("DELETE FROM family_notices WHERE id = ?", {std::to_string(id)});
}

INSTANTIATE_TEST_SUITE_P(Zones, NoticeTimes, ::testing::ValuesIn(kNotices),
                         [](const auto& info) { return std::string(info.param.name); });

// The administrator gives a new club its zone with the club's form, and
// every club shows its zone in the teams list.
TEST(ClubZoneOfATeam, IsGivenAtRegistrationAndListed) {
    auto& server = DemoServer::instance();
    // Writes the multipart body by hand. A null `zone` leaves the field out altogether, which is a
    // different case from sending it empty.
    const auto form = [](const std::string& name, const std::string& nit,
                         const char* zone) {
        std::string body;
        const auto field = [&body](const std::string& key, const std::string& value) {
            // Each part is a boundary line, its header, a blank line and the value; the parts need
            // CRLF line ends.
            body += "--XyZ\r\nContent-Disposition: form-data; name=\"" + key + "\"\r\n\r\n" +
                    value + "\r\n";
        };
        field("nomEqu", name);
        field("nitEqu", nit);
        field("repEqu", "Representante");
        field("lugEqu", "Sede");
        field("anoCreEqu", "2001-02-03");
        if (zone != nullptr) {
            field("zonaHoraria", zone);
        }
        // The two dashes after the boundary mark the end of the form.
        return body + "--XyZ--\r\n";
    };
    const auto send = [&](const std::string& body) {
        demo::HttpRequest request{"POST", "/fulvane_api/crear_equipo.php", body,
                                  server.token(demo::kAdmin)};
        // Has to name the same boundary that `form` writes into the body.
        request.contentType = "multipart/form-data; boundary=XyZ";
        return server.client().send(request);
    };
    // Keeps names and tax numbers from clashing with clubs of earlier runs on the same database.
    // At time 1930748400 the suffix is 48400, and the prefixes 71, 72 and 73 tell the three clubs
    // of one run apart.
    const auto suffix = std::to_string(std::time(nullptr) % 100000);
    const auto lima = send(form("Club Zona Lima " + suffix, "71" + suffix, "America/Lima"));
    ASSERT_EQ(lima.status, 200) << lima.body;
    const auto plain = send(form("Club Zona Base " + suffix, "72" + suffix, nullptr));
    ASSERT_EQ(plain.status, 200) << plain.body;
    // "Bogota" alone is not a zone name; the full one is "America/Bogota".
    const auto wrong = send(form("Club Zona Mala " + suffix, "73" + suffix, "Bogota"));
    ASSERT_EQ(wrong.status, 400) << wrong.body;
    EXPECT_NE(wrong.json()["error"].get<std::string>().find("zona horaria"), std::string::npos);

    const auto list = server.client().get("get_equipos.php", server.token(demo::kAdmin));
    ASSERT_EQ(list.status, 200) << list.body;
    const json teams = list.json()["equipos"];
    ASSERT_TRUE(teams.is_array()) << list.body;
    std::map<long long, std::string> zones;
    for (const auto& team : teams) {
        zones[team["codEqu"].get<long long>()] = team["zonaHoraria"].get<std::string>();
    }
    // operator[] gives an empty text for a club that is not in the list, so a missing club fails
    // the comparison instead of crashing the test.
    EXPECT_EQ(zones[lima.json()["codEqu"].get<long long>()], "America/Lima");
    // A club registered without a zone gets the default one.
    EXPECT_EQ(zones[plain.json()["codEqu"].get<long long>()], "America/Bogota");
    EXPECT_EQ(zones[demoClub()], "America/Bogota");
}

// The conversion itself, without a server.
struct ReadingCase {
    const char* name;
    const char* zone;
    const char* text;
    // In the autumn case 02:30 happens twice in Madrid. The expected value is 00:30 UTC, the first
    // of the two, still on summer time; the second would be 3600 seconds later. In the spring case
    // the clock jumps from 02:00 to 03:00, so 02:30 never happens.
    long long utc; // -1: names no moment
};

// clang-format off
const ReadingCase kReadings[] = {
    {"bogota",                      "America/Bogota", "2031-03-08 10:00:00", 1930748400},
    {"madrid_skipped_spring_hour",  "Europe/Madrid",  "2030-03-31 02:30:00", -1},
    {"madrid_repeated_autumn_hour", "Europe/Madrid",  "2030-10-27 02:30:00", 1919291400},
    {"unknown_zone",                "Marte/Olimpo",   "2031-03-08 10:00:00", -1},
    {"empty_zone",                  "",               "2031-03-08 10:00:00", -1},
    {"thirty_first_of_april",       "America/Bogota", "2031-04-31 10:00:00", -1},
    {"hour_24",                     "America/Bogota", "2031-03-08 24:00:00", -1},
};
// clang-format on

class ClubDateTimeReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ClubDateTimeReading, NamesTheMomentOnTheClubsClock) {
    const ReadingCase& row = GetParam();
    const auto moment = domain::parseClubDateTime(row.text, row.zone);
    // Any negative value means that no moment is expected, so a moment before 1970 cannot be
    // written as a case.
    if (row.utc < 0) {
        EXPECT_FALSE(moment.has_value());
        return;
    }
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(static_cast<long long>(*moment), row.utc);
    // Formatting must give back the text that was parsed. This holds for the repeated autumn hour
    // too, as both of its moments read the same on the clock.
    EXPECT_EQ(domain::formatClubDateTime(*moment, row.zone), row.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClubDateTimeReading, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// The club's today and now beyond its events: a ledger line, a birth date
// that may not be in the future and the age counted from it. The zones are
// a day apart from each other (and, for hours each day, from UTC and Tokyo,
// the zones the server runs in here), so a date taken from the server's
// clock shows.
struct ClockCase {
    const char* name;
    // Kiritimati is 14 hours ahead of UTC and Pago Pago 11 behind. They are 25 hours apart, so
    // their dates differ at any moment and no single server date can suit both.
    const char* zone;
};

// clang-format off
const ClockCase kClocks[] = {
    {"kiritimati", "Pacific/Kiritimati"},
    {"pago_pago",  "Pacific/Pago_Pago"},
    {"bogota",     "America/Bogota"},
};
// clang-format on

class ClubClock : public ClubZone, public ::testing::WithParamInterface<ClockCase> {};

// "yyyy-MM-dd" of `day` with the year moved by `years`.
std::string yearsBefore(const std::string& day, int years) {
    // A positive `years` goes back in time: "2031-03-08" with 10 gives "2021-03-08". Month and day
    // are copied unchanged, so 29 February can give a date that does not exist.
    return std::to_string(std::stoi(day.substr(0, 4)) - years) + day.substr(4, 6);
}

TEST_P(ClubClock, ChargesAreDatedOnTheClubsClock) {
    const ClockCase& row = GetParam();
    setClubZone(row.zone);
    auto& server = DemoServer::instance();
    const json body{{"cod_equipo", demoClub()},
                    {"docUsu", std::to_string(server.user(demo::kPlayer)["docUsu"].get<long long>())},
                    {"concepto", "Uniforme"},
                    {"monto", 50000}};
    const auto answer =
        server.client().post("crear_obligacion.php", body.dump(), server.token(demo::kManager));
    ASSERT_EQ(answer.status, 200) << answer.body;
    const std::string fecha = ClubDatabase().text(
        "SELECT fecha FROM charges WHERE id_obligacion = ?",
        {std::to_string(answer.json()["id_obligacion"].get<long long>())});
    // Reads the stored text back in the club's zone, which gives the present moment only if the
    // server wrote it on that clock.
    const auto moment = domain::parseClubDateTime(fecha, row.zone);
    ASSERT_TRUE(moment.has_value()) << fecha;
    // Two minutes allow for a slow request, while a wrong zone shows clearly: UTC in place of
    // Bogota time would be 18000 seconds off.
    EXPECT_LE(std::llabs(static_cast<long long>(*moment - std::time(nullptr))), 120) << fecha;
}

TEST_P(ClubClock, BirthDatesAndAgesFollowTheClubsToday) {
    const ClockCase& row = GetParam();
    setClubZone(row.zone);
    auto& server = DemoServer::instance();
    const long long manager = server.user(demo::kManager)["codUsu"].get<long long>();
    // Kept for the last statement, because the updates below overwrite the birth date of a demo
    // user that other tests share.
    const std::string saved = ClubDatabase().text(
        "SELECT fec_nac_usu FROM users WHERE cod_usu = ?", {std::to_string(manager)});
    const std::time_t now = std::time(nullptr);
    const std::string today = wallClockIn(row.zone, now).substr(0, 10);
    const std::string tomorrow = wallClockIn(row.zone, now + 24 * 60 * 60).substr(0, 10);
    // For example, 2032-02-29 less ten years would be 2022-02-29, which is no date. The skip comes
    // before the first update, so there is nothing to put back.
    if (today.substr(5) == "02-29" || tomorrow.substr(5) == "02-29") {
        GTEST_SKIP() << "a leap day has no day ten years back";
    }
    const auto update = [&](const std::string& birth) {
        return server.client().post(
            "update_user.php", json{{"codUsu", manager}, {"fecNacUsu", birth}}.dump(),
            server.token(demo::kManager));
    };
    // Born today on the club's clock: allowed; tomorrow: still to come.
    const auto bornToday = update(today);
    EXPECT_EQ(bornToday.status, 200) << today << ": " << bornToday.body;
    const auto bornTomorrow = update(tomorrow);
    ASSERT_EQ(bornTomorrow.status, 400) << tomorrow << ": " << bornTomorrow.body;
    EXPECT_NE(bornTomorrow.body.find("no puede ser futura"), std::string::npos);
    // Ten today on the club's clock; nine until tomorrow there.
    const auto tenToday = update(yearsBefore(today, 10));
    ASSERT_EQ(tenToday.status, 200) << tenToday.body;
    EXPECT_EQ(tenToday.json()["data"]["edad"], 10) << today;
    // The tenth birthday is tomorrow on the club's clock, so the age is still nine. With the case
    // before it, this pins the change of age to the club's midnight.
    const auto tenTomorrow = update(yearsBefore(tomorrow, 10));
    ASSERT_EQ(tenTomorrow.status, 200) << tenTomorrow.body;
    EXPECT_EQ(tenTomorrow.json()["data"]["edad"], 9) << tomorrow;
    ClubDatabase().run("UPDATE users SET fec_nac_usu = ? WHERE cod_usu = ?",
                       {saved, std::to_string(manager)});
}

INSTANTIATE_TEST_SUITE_P(Zones, ClubClock, ::testing::ValuesIn(kClocks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
