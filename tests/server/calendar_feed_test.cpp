// The private calendar feed: its address, who sees which events, the
// answer to an unknown or revoked address, ETag and 304, the sequence that
// rises with each change, and the feed read by a real iCalendar parser.
#include "calendar_feed_reader.h"
#include "club_database.h"
#include "support/demo_server.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoLogin;
using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

using fulvane::test::kScheduler;

// Reads the code from the user record the demo server gives for this login; a record without a
// numeric codUsu makes get throw, which fails the calling test.
long long codUsuOf(const DemoLogin& login) {
    return DemoServer::instance().user(login)["codUsu"].get<long long>();
}

long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// Found by argument lookup, with the reader's other helpers.
using demo::feedPath;

// With ifNoneMatch left empty no If-None-Match header is sent, so the server has nothing to
// compare and the full feed is expected.
demo::HttpResponse fetch(const std::string& path, const std::string& ifNoneMatch = {}) {
    return demo::fetchFeed(path, ifNoneMatch);
}

// MIN settles on one category even when the guardian has several children or a child plays in
// several categories, so repeated calls agree.
long long guardianCategory() {
    return ClubDatabase().number("SELECT MIN(cp.cod_cat) FROM category_players cp JOIN guardians g "
                                 "ON g.cod_jugador = cp.cod_usu WHERE g.cod_acudiente = ?",
                                 {std::to_string(codUsuOf(demo::kGuardian))});
}

// Writes the event straight to the database, past the server. The rival's name is part of the
// SUMMARY that the renamed_club case looks for, and the comma in the place is a character that
// iCalendar text has to escape.
long long eventIn(long long category, const std::string& kind, const std::string& when) {
    return ClubDatabase().run(
        "INSERT INTO events (cod_equ, cod_cat, tipo_evento, nom_rival_ext, lugar, fec_par) "
        "VALUES (?, ?, ?, 'Club Los Pinos', 'Cancha, Norte', ?) RETURNING cod_par",
        {std::to_string(demoClub()), std::to_string(category), kind, when});
}

std::string parsed(const std::string& feed) {
    return demo::parsedFeed(feed);
}

std::string lineOf(const std::string& output, long long codPar) {
    return demo::feedLineOf(output, codPar);
}

// Follows one match through a single address: created (sequence 0), moved (1), cancelled (2). Each
// step builds on the state the previous one left, so the steps cannot be reordered.
TEST(CalendarFeed, AGuardiansFeedHoldsTheirCategoriesAndFollowsChanges) {
    const long long match = eventIn(guardianCategory(), "PARTIDO", "2031-03-08 16:30:00");
    // A category with no players, so none of the guardian's children.
    const long long emptyCategory = ClubDatabase().run(
        "INSERT INTO categories (cod_equ, nom_cat, ano_cat) VALUES (?, 'Sub 21 Feed', 2005) "
        "RETURNING cod_cat",
        {std::to_string(demoClub())});
    // The guardian has no child in this category, so its event must stay out of the guardian's
    // feed although it belongs to the same club.
    const long long elsewhere = eventIn(emptyCategory, "ENTRENAMIENTO", "2031-03-09 08:00:00");
    const std::string path = feedPath(demo::kGuardian);

    const auto first = fetch(path);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.headers.at("content-type"), "text/calendar; charset=utf-8");
    const std::string before = parsed(first.body);
    EXPECT_NE(lineOf(before, match), "<absent>") << before;
    EXPECT_EQ(lineOf(before, elsewhere), "<absent>");
    // A parsed line is uid|sequence|start|status, so a number between two bars can only be the
    // sequence; digits in the UID or the date never match this way.
    EXPECT_NE(lineOf(before, match).find("|0|"), std::string::npos);

    // The same content: 304 without a body.
    const std::string etag = first.headers.at("etag");
    const auto unchanged = fetch(path, etag);
    EXPECT_EQ(unchanged.status, 304);
    EXPECT_TRUE(unchanged.body.empty());

    // A new time shows at the next fetch with a higher sequence and a new ETag.
    ClubDatabase().run("UPDATE events SET fec_par = '2031-03-08 18:00:00' WHERE cod_par = ?",
                       {std::to_string(match)});
    // Sends the ETag from before the update, so a 304 here would mean that the server missed the
    // change.
    const auto changed = fetch(path, etag);
    ASSERT_EQ(changed.status, 200);
    EXPECT_NE(changed.headers.at("etag"), etag);
    const std::string after = lineOf(parsed(changed.body), match);
    EXPECT_NE(after.find("|1|"), std::string::npos) << after;
    EXPECT_NE(after.find("|CONFIRMED"), std::string::npos) << after;

    // A cancelled event stays, marked.
    ClubDatabase().run("UPDATE events SET cancelado_at = '2031-03-01 10:00:00' WHERE cod_par = ?",
                       {std::to_string(match)});
    // Fetched without an ETag because the parser needs a whole body.
    const std::string cancelled = lineOf(parsed(fetch(path).body), match);
    EXPECT_NE(cancelled.find("|2|"), std::string::npos) << cancelled;
    EXPECT_NE(cancelled.find("|CANCELLED"), std::string::npos) << cancelled;
}

// The parser prints one line per event, so counting newlines counts events. The expected number
// comes from the table and not from a constant, since other tests add events to the same club.
TEST(CalendarFeed, StaffSeeTheWholeClubAndNoOtherClub) {
    const std::string output = parsed(fetch(feedPath(kScheduler)).body);
    const long long events = ClubDatabase().number("SELECT COUNT(*) FROM events WHERE cod_equ = ?",
                                                   {std::to_string(demoClub())});
    EXPECT_EQ(static_cast<long long>(std::count(output.begin(), output.end(), '\n')), events);
    EXPECT_EQ(lineOf(output, demo::otherClub().match), "<absent>");
}

// A change the club's calendar must show at the next fetch, even though the
// server rendered the feed before it: `change` runs straight on the
// database (as another instance's writer would), with {event}, {category}
// and {club} replaced by the fixture's codes.
struct FeedChange {
    // Serves as the suffix of the test's name, so it keeps to letters, digits and underscores, and
    // as part of the category's name: the row removed_category works in "Sub 13 removed_category".
    const char* name;
    const char* change;
    // Looked up in the raw feed, not in the parser's output, after its placeholders are filled in.
    const char* shown;    // text the new feed holds, "" for none
    const char* notShown; // text the new feed no longer holds, "" for none
};

class FeedFollowsChange : public ::testing::TestWithParam<FeedChange> {};

// Fills in the placeholders as plain text, in SQL and in expected feed text alike: with event 41,
// "UID:evento-{event}@fulvane" becomes "UID:evento-41@fulvane". The inner loop searches from the
// start each time and ends because the digits put in never contain a placeholder.
std::string withCodes(std::string sql, long long event, long long category) {
    const std::pair<std::string, std::string> codes[] = {{"{event}", std::to_string(event)},
                                                         {"{category}", std::to_string(category)},
                                                         {"{club}", std::to_string(demoClub())}};
    for (const auto& [name, value] : codes) {
        for (auto at = sql.find(name); at != std::string::npos; at = sql.find(name)) {
            sql.replace(at, name.size(), value);
        }
    }
    return sql;
}

// Every row gets a category and a match of its own, so deleting or renaming them leaves the other
// rows' data alone.
TEST_P(FeedFollowsChange, AtTheNextFetch) {
    const auto& row = GetParam();
    const std::string club = std::to_string(demoClub());
    const std::string clubName =
        ClubDatabase().text("SELECT nom_equ FROM clubs WHERE cod_equ = ?", {club});
    const long long category = ClubDatabase().run(
        "INSERT INTO categories (cod_equ, nom_cat, ano_cat) VALUES (?, ?, 2012) RETURNING cod_cat",
        {club, std::string("Sub 13 ") + row.name});
    const long long event = eventIn(category, "PARTIDO", "2031-05-10 09:00:00");
    // A new address revokes the user's previous one, so it is requested once and used for all
    // three fetches.
    const std::string path = feedPath(kScheduler);
    const auto before = fetch(path);
    ASSERT_EQ(before.status, 200);
    // Served from what the server rendered: the same ETag.
    ASSERT_EQ(fetch(path, before.headers.at("etag")).status, 304);

    ClubDatabase().run(withCodes(row.change, event, category));
    // This fetch has to come before the club's name is put back, or the renamed_club row would see
    // the old name. The assertions wait until after that, so that a failing one cannot leave the
    // club renamed.
    const auto after = fetch(path, before.headers.at("etag"));
    // Other suites read the demo club's name.
    ClubDatabase().run("UPDATE clubs SET nom_equ = ? WHERE cod_equ = ? AND nom_equ <> ?",
                       {clubName, club, clubName});
    ASSERT_EQ(after.status, 200) << "a stale feed was confirmed";
    EXPECT_NE(after.headers.at("etag"), before.headers.at("etag"));
    // An empty string means the row has nothing to look for; the first character is read directly,
    // so the field must not be null.
    if (*row.shown != '\0') {
        EXPECT_NE(after.body.find(withCodes(row.shown, event, category)), std::string::npos)
            << after.body.substr(0, 2000);
    }
    if (*row.notShown != '\0') {
        EXPECT_EQ(after.body.find(withCodes(row.notShown, event, category)), std::string::npos);
    }
}

// The expected texts must not be split by line folding, which iCalendar applies beyond 75 octets;
// the longest, "SUMMARY:Club Renombrado vs Club Los Pinos", has 41.
INSTANTIATE_TEST_SUITE_P(
    Changes, FeedFollowsChange,
    ::testing::Values(
        FeedChange{"new_event",
                   "INSERT INTO events (cod_equ, cod_cat, tipo_evento, lugar, fec_par) VALUES "
                   "({club}, {category}, 'OTROS', 'Sede Recien Creada', '2031-05-11 10:00:00')",
                   "LOCATION:Sede Recien Creada", ""},
        FeedChange{"moved_event",
                   "UPDATE events SET lugar = 'Sede Sur Movida' WHERE cod_par = {event}",
                   "LOCATION:Sede Sur Movida", ""},
        FeedChange{"removed_event", "DELETE FROM events WHERE cod_par = {event}", "",
                   "UID:evento-{event}@fulvane"},
        FeedChange{"renamed_category",
                   "UPDATE categories SET nom_cat = 'Sub 13 Renombrada' WHERE cod_cat = {category}",
                   "DESCRIPTION:Sub 13 Renombrada", ""},
        FeedChange{"removed_category", "DELETE FROM categories WHERE cod_cat = {category}", "",
                   "DESCRIPTION:Sub 13 removed_category"},
        FeedChange{"renamed_club",
                   "UPDATE clubs SET nom_equ = 'Club Renombrado' WHERE cod_equ = {club}",
                   "SUMMARY:Club Renombrado vs Club Los Pinos", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissingFeed {
    const char* name;
    std::string path;
};

class FeedNotFound : public ::testing::TestWithParam<MissingFeed> {};

// Malformed addresses and a well-formed unknown one must get the same status and message, so the
// answer does not tell them apart.
TEST_P(FeedNotFound, AnswersTheSame404) {
    const auto response = fetch(GetParam().path);
    EXPECT_EQ(response.status, 404) << response.body;
    EXPECT_EQ(response.json()["error"], "Calendario no encontrado.");
}

// The first path has 64 lowercase hexadecimal digits. Each of the others departs from it in one
// way: length, letter case, or a letter outside the hexadecimal range.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedNotFound,
    ::testing::Values(MissingFeed{"unknown", "calendario/" + std::string(64, 'a') + ".ics"},
                      MissingFeed{"too_short", "calendario/abc.ics"},
                      MissingFeed{"upper_case", "calendario/" + std::string(64, 'A') + ".ics"},
                      MissingFeed{"not_hex", "calendario/" + std::string(64, 'z') + ".ics"}),
    [](const auto& info) { return std::string(info.param.name); });

// The old address is fetched successfully first, which shows that the later 404 comes from the
// renewal.
TEST(CalendarFeed, ANewAddressRevokesTheOldOne) {
    const std::string old = feedPath(demo::kCoach);
    EXPECT_EQ(fetch(old).status, 200);
    const std::string renewed = feedPath(demo::kCoach);
    EXPECT_NE(renewed, old);
    const auto revoked = fetch(old);
    EXPECT_EQ(revoked.status, 404);
    EXPECT_EQ(revoked.json()["error"], "Calendario no encontrado.");
    EXPECT_EQ(fetch(renewed).status, 200);
}

// No token is passed, unlike in feedPath, so the refusal is about the missing session.
TEST(CalendarFeed, TheAddressNeedsASession) {
    const auto response = DemoServer::instance().client().post("calendario_suscripcion.php", "{}");
    EXPECT_EQ(response.status, 401);
}

} // namespace
