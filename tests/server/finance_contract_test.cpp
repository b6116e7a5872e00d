// Club money end to end on the real server: credentials, charges, the family
// statement, the payment link and the gateway's signed confirmation.
#include "club_database.h"
#include "domain/payment_gateway.h"
#include "support/demo_server.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;
namespace domain = fulvane::domain;

namespace {

// A second guardian, for checks that one family is kept out of another's data. FamilyAccess needs
// this login to have at least one child that demo::kGuardian does not share.
constexpr demo::DemoLogin kOtherGuardian{"acudiente02@demo.fulvane.test", "Demo-Acudiente-2025"};
// The public key is stored in the clear and travels in the checkout address, so tests look for it
// there; the two secrets below are searched for to show that they are absent.
constexpr const char* kPublicKey = "pub_test_FulvaneClub01";
// Signs gateway events: gatewayEvent() and sign() append it to the text they hash, so it has to
// equal the secret that saveCredentials() stored.
constexpr const char* kEventsSecret = "test_events_S3cr3tEventosDelClub";
// Signs checkout links, a separate job from the events secret. The payment test recomputes the
// link's signature with it.
constexpr const char* kIntegritySecret = "test_integrity_S3cr3tIntegridadDelClub";

// An unset variable counts as SQLite, and so does a value other than "postgresql". The credentials
// test asks this before it reads the database file directly.
bool onSqlite() {
    const char* engine = std::getenv("FULVANE_TEST_ENGINE");
    return engine == nullptr || std::string(engine) != "postgresql";
}

// Sends the request with the token of `as` and checks the status without stopping the test. A
// refusal is tested by passing its code as `expected`. An answer that is not JSON comes back as a
// null value.
json get(const std::string& endpoint, const demo::DemoLogin& as, int expected = 200) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get(endpoint, server.token(as));
    EXPECT_EQ(response.status, expected) << endpoint << ": " << response.body;
    return response.isJson() ? response.json() : json();
}

// Same contract as get(), with the body serialised to text first. The status check is non-fatal,
// so the caller still receives the answer after a mismatch.
json post(const std::string& endpoint, const json& body, const demo::DemoLogin& as,
          int expected = 200) {
    auto& server = DemoServer::instance();
    const auto response = server.client().post(endpoint, body.dump(), server.token(as));
    EXPECT_EQ(response.status, expected) << endpoint << ": " << response.body;
    return response.isJson() ? response.json() : json();
}

// The club comes from the manager's own user record, so requests made as demo::kManager and direct
// database queries refer to the same club.
long long club() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// dump() turns a JSON number into its bare digits, ready for a query string. A JSON string would
// keep its quotes.
std::string docOf(const demo::DemoLogin& login) {
    return DemoServer::instance().user(login)["docUsu"].dump();
}

// Asks as the guardian whose document is in the address; the server answers 403 when a guardian
// asks with another guardian's document.
json childrenOf(const demo::DemoLogin& guardian) {
    return get("get_hijos_acudiente.php?codAcudiente=" + docOf(guardian), guardian);
}

// The public key is sent with blanks around it on purpose: later checks compare the stored key and
// the link's key with the bare kPublicKey, so they also prove the trimming. Tests that build links
// or send events call this first, because both depend on the stored secrets.
void saveCredentials() {
    const json answer = post("guardar_credenciales_wompi.php",
                             {{"cod_equipo", club()},
                              {"public_key", std::string("  ") + kPublicKey + " "},
                              {"event_secret", kEventsSecret},
                              {"integrity_secret", kIntegritySecret}},
                             demo::kManager);
    // A fatal assertion inside a helper leaves only the helper; the calling test carries on.
    ASSERT_EQ(answer["status"], "success") << answer;
    EXPECT_EQ(answer["message"], "Credenciales encriptadas correctamente.");
}

// Returns the new charge's id, or 0 when the answer has none, which callers can test with
// ASSERT_GT. The concept has outer blanks that the statement must drop, and the amount goes out as
// a JSON floating-point number (25000.0) although the tests expect 25000 back.
long long createCharge(const std::string& childDoc, long long amount) {
    const json answer = post("crear_obligacion.php",
                             {{"cod_equipo", club()},
                              {"docUsu", childDoc},
                              {"concepto", " Mensualidad marzo "},
                              {"monto", static_cast<double>(amount)}},
                             demo::kManager);
    EXPECT_EQ(answer["status"], "success") << answer;
    return answer.value("id_obligacion", 0LL);
}

// Looks the charge up in the family statement, read as demo::kGuardian, so the child must be that
// guardian's. A missing id is recorded as a failure and gives a null value.
json chargeOf(const std::string& childDoc, long long id) {
    const json answer = get("get_obligaciones_usuario.php?docUsu=" + childDoc, demo::kGuardian);
    for (const auto& row : answer["data"]) {
        if (row["id_obligacion"] == id) {
            return row;
        }
    }
    ADD_FAILURE() << "charge " << id << " not in " << answer;
    return {};
}

// Splits the part after '?' into decoded names and values. For example,
// "a=1&signature%3Aintegrity=ab" gives a → "1" and signature:integrity → "ab". A repeated name
// keeps its last value.
std::map<std::string, std::string> queryOf(const std::string& url) {
    std::map<std::string, std::string> values;
    const auto start = url.find('?');
    std::string rest = url.substr(start + 1);
    // Turns "%3A" into ':' by reading the two hexadecimal digits (0x3A). The extra step of 2, with
    // the loop's own increment, moves past all three characters. A '%' without two characters
    // after it is copied as it stands, and '+' is not turned into a blank.
    const auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    };
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const auto eq = pair.find('=');
        // Decoding happens after the split, so an encoded '&' or '=' inside a value cannot be
        // taken for a separator.
        values[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
        // The last pair has no '&' behind it, so the remainder becomes empty and the loop ends.
        rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
    }
    return values;
}

std::string upper(std::string text) {
    for (char& c : text) {
        // std::toupper is defined only for values that fit an unsigned char (and EOF), hence the
        // cast before the call.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// An event as the gateway sends it, signed with `secret`.
json gatewayEvent(const std::string& reference, const std::string& transactionId, long long cents,
                  const std::string& status, const std::string& secret, std::time_t timestamp,
                  const std::string& currency = "COP") {
    // The values are joined without separators, in the order of the "properties" list below, then
    // the timestamp and the secret. With id "t1", status "APPROVED", 100 cents and timestamp 5,
    // the hashed text is "t1APPROVED1005" plus the secret. Reference and currency are not part of
    // it, so changing them leaves the checksum valid.
    const std::string checksum = domain::sha256Hex(transactionId + status + std::to_string(cents) +
                                                   std::to_string(timestamp) + secret);
    return {
        {"event", "transaction.updated"},
        {"data",
         {{"transaction",
           {{"id", transactionId},
            {"amount_in_cents", cents},
            {"reference", reference},
            {"currency", currency},
            {"status", status}}}}},
        {"environment", "test"},
        {"signature",
         {{"properties", {"transaction.id", "transaction.status", "transaction.amount_in_cents"}},
          {"checksum", upper(checksum)}}},
        {"timestamp", timestamp},
        {"sent_at", "2026-12-15T10:00:00.000Z"}};
}

// Events carry no login token; their signature is what identifies the sender. The status is
// returned for the caller to judge, and the answer must be JSON even when the event is refused.
int sendEvent(const json& event) {
    const auto response = DemoServer::instance().client().post("wompi_eventos.php", event.dump());
    EXPECT_TRUE(response.isJson()) << response.body;
    return response.status;
}

// The balance is in the same unit as a charge's amount, while events and links count in
// hundredths: a charge of 48000 is 4800000 cents and raises this by 48000.
long long balance() {
    return get("get_finanzas.php?codEqu=" + std::to_string(club()), demo::kManager)["balance"]
        .get<long long>();
}

TEST(GatewayCredentials, AreSealedAtRestAndNeverAnswered) {
    saveCredentials();
    // The second save replaces the first.
    saveCredentials();
    // Only SQLite keeps its data in files that this test can open by name. In write-ahead mode,
    // recently committed pages can still be in the "-wal" file and not yet in the main one, so
    // both are searched.
    if (onSqlite()) {
        // The database file and its write-ahead log hold no secret in the clear.
        for (const std::string suffix : {"", "-wal"}) {
            std::ifstream file(DemoServer::instance().process().dbFile() + suffix,
                               std::ios::binary);
            // Reads the whole file as raw bytes, so that a secret is found wherever it lies
            // between the binary pages.
            const std::string bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes.find(kEventsSecret), std::string::npos) << suffix;
            EXPECT_EQ(bytes.find(kIntegritySecret), std::string::npos) << suffix;
        }
    }
    // A direct query shows what was stored, which the server's answers could not prove.
    auto db = DemoServer::instance().process().openDatabase();
    auto row = db->prepare("SELECT public_key, COUNT(*) FROM gateway_credentials "
                           "WHERE cod_equ = ? GROUP BY public_key");
    row.bind(1, static_cast<std::int64_t>(club()));
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), kPublicKey) << "trimmed, in the clear";
    // Two saves and a count of one show that the club's row was replaced and not added to.
    EXPECT_EQ(row.integer(1), 1);
}

TEST(Charges, ShowOnTheDeskAndInTheFamilyStatement) {
    const json children = childrenOf(demo::kGuardian);
    ASSERT_EQ(children["status"], "success") << children;
    // The first child is taken here and again after the charge, so the list must keep its order
    // between the two calls.
    const json child = children["data"][0];
    for (const char* key : {"codUsu", "nomUsu", "docUsu", "nomEqu", "nomCat", "saldoPendiente"}) {
        EXPECT_TRUE(child.contains(key)) << key;
    }
    const std::string childDoc = child["docUsu"].dump();
    // Other tests leave charges on the same server, so the debt is compared with its value before
    // this charge and not with a fixed sum.
    const long long owedBefore = child["saldoPendiente"].get<long long>();

    const long long id = createCharge(childDoc, 25000);
    ASSERT_GT(id, 0);
    const json charge = chargeOf(childDoc, id);
    EXPECT_EQ(charge["estado"], "pendiente");
    EXPECT_TRUE(charge["fecha_pago"].is_null()) << charge;
    // createCharge() sent " Mensualidad marzo " with outer blanks.
    EXPECT_EQ(charge["concepto"], "Mensualidad marzo");
    EXPECT_EQ(charge["monto"], 25000);
    // Asks for the children again, since the list read earlier still holds the old debt.
    EXPECT_EQ(childrenOf(demo::kGuardian)["data"][0]["saldoPendiente"], owedBefore + 25000);

    const json accounts =
        get("get_estado_jugadores.php?codEqu=" + std::to_string(club()), demo::kManager);
    ASSERT_EQ(accounts["status"], "success");
    bool found = false;
    for (const auto& account : accounts["data"]) {
        // Documents are compared as dumped text because childDoc was made with dump().
        if (account["docUsu"].dump() == childDoc) {
            found = true;
            // At least, not exactly: the same player can have pending charges from other tests.
            EXPECT_GE(account["total_pendiente"].get<long long>(), 25000);
        }
    }
    EXPECT_TRUE(found) << accounts;

    const json players =
        get("get_jugadores_finanzas.php?codEqu=" + std::to_string(club()), demo::kManager);
    ASSERT_EQ(players["status"], "success");
    // Counting the fields makes the test fail if this list starts to give out more about a player
    // than name and document.
    EXPECT_EQ(players["data"][0].size(), 2u) << "nomUsu and docUsu";
}

TEST(Charges, ForAnotherClubsPlayerOrAnUnknownDocumentAreRefused) {
    // The document is well formed but belongs to no player, and the answer is 404, the same as for
    // the guardian's document below. A caller cannot tell the two cases apart by status.
    post("crear_obligacion.php",
         {{"cod_equipo", club()}, {"docUsu", "987654321"}, {"concepto", "x"}, {"monto", 10}},
         demo::kManager, 404);
    // A guardian's document is not a player's.
    post("crear_obligacion.php",
         {{"cod_equipo", club()},
          {"docUsu", docOf(demo::kGuardian)},
          {"concepto", "x"},
          {"monto", 10}},
         demo::kManager, 404);
}

TEST(Ledger, ListsTheLatestMovementsWithTotalsOfTheWholeLedger) {
    // Clubs of their own, so the demo club's ledger stays as the other tests see it.
    demo::ClubDatabase db;
    // RETURNING hands back the new club's key, which goes straight into the address. The
    // administrator reads these clubs, since the demo manager's codEqu is a different one.
    const std::string empty =
        std::to_string(db.run("INSERT INTO clubs (nom_equ) VALUES ('Club Sin Movimientos') "
                              "RETURNING cod_equ"));
    const json none = get("get_finanzas.php?codEqu=" + empty, demo::kAdmin);
    EXPECT_EQ(none["status"], "empty") << none;
    // An empty ledger still answers with its three totals, as zeros and not as missing fields.
    for (const char* total : {"balance", "ingresos", "gastos"}) {
        EXPECT_EQ(none[total], 0) << total;
    }

    const std::string club = std::to_string(
        db.run("INSERT INTO clubs (nom_equ) VALUES ('Club Libro Mayor') RETURNING cod_equ"));
    // 250 movements, ten to a day, so the newest are told apart by their order
    // of entry as well; every fifth one is an expense.
    constexpr int kMovements = 250;
    // Running sums in the test, taken over all 250 rows. Only 200 rows are listed, so a server
    // that added up just the listed ones would give different totals.
    long long income = 0;
    long long expenses = 0;
    for (int i = 0; i < kMovements; ++i) {
        // Entries 4, 9, 14 and so on are expenses, 50 of the 250. With amounts of 1000 + i, income
        // comes to 224800 and expenses to 56325, a balance of 168475.
        const bool expense = i % 5 == 4;
        (expense ? expenses : income) += 1000 + i;
        char day[32];
        // i / 10 runs from 0 to 24, so the days run from 1 to 25 and stay valid dates. The ten
        // rows of a day share one timestamp, which leaves the order of entry as the only way to
        // sort them.
        std::snprintf(day, sizeof day, "2026-01-%02d 10:00:00", 1 + i / 10);
        db.run("INSERT INTO ledger_movements (cod_equ, tipo, monto, concepto, fecha) "
               "VALUES (?, ?, ?, ?, ?)",
               {club, expense ? "egreso" : "ingreso", std::to_string(1000 + i),
                "Movimiento " + std::to_string(i), day});
    }
    const json answer = get("get_finanzas.php?codEqu=" + club, demo::kAdmin);
    ASSERT_EQ(answer["status"], "success") << answer;
    // The list stops at 200 rows. This check is fatal because the loop below indexes rows up to
    // 199.
    ASSERT_EQ(answer["data"].size(), 200u);
    for (std::size_t row = 0; row < 200; ++row) {
        // Row 0 must be movement 249 and row 199 movement 50; the fifty oldest are not listed.
        const int i = kMovements - 1 - static_cast<int>(row);
        ASSERT_EQ(answer["data"][row]["concepto"], "Movimiento " + std::to_string(i))
            << "newest first, row " << row;
        ASSERT_EQ(answer["data"][row]["monto"], 1000 + i);
    }
    EXPECT_EQ(answer["ingresos"], income);
    EXPECT_EQ(answer["gastos"], expenses);
    EXPECT_EQ(answer["balance"], income - expenses);
}

TEST(Ledger, EveryMovementPagedNewestFirstWithFiltersAndMonths) {
    demo::ClubDatabase db;
    const std::string club = std::to_string(
        db.run("INSERT INTO clubs (nom_equ) VALUES ('Club Todos Los Movimientos') RETURNING cod_equ"));
    const std::string base = "get_movimientos.php?codEqu=" + club;
    // Read before any row is inserted, so the empty answer is checked in full: status, total, rows
    // and months.
    const json none = get(base, demo::kAdmin);
    EXPECT_EQ(none["status"], "empty") << none;
    EXPECT_EQ(none["total"], 0);
    EXPECT_TRUE(none["data"].empty());
    EXPECT_TRUE(none["meses"].empty());

    // 130 movements over three months (60, 40, 30), two to a day so the
    // order of entry tells the newest apart; every fourth is an expense.
    const int perMonth[] = {60, 40, 30};
    // Keyed by "2026-01" and the like, with income first and expenses second in each pair. The map
    // sorts its keys as text, which for this format is also the order of time, and the last loop
    // of the test relies on it.
    std::map<std::string, std::pair<long long, long long>> monthly;
    std::vector<std::string> concepts; // in the order of entry
    // Here this counts expense rows, to compare with a filter's "total"; it is not a sum of money.
    long long expenses = 0;
    for (int month = 0; month < 3; ++month) {
        for (int i = 0; i < perMonth[month]; ++i) {
            // The number runs on across the months: January has 0 to 59, February 60 to 99 and
            // March 100 to 129. It sets the kind, the amount and the concept of each row.
            const int n = static_cast<int>(concepts.size());
            const bool expense = n % 4 == 3;
            char day[32];
            // Two rows a day give last days of 30 January, 20 February and 15 March, so each date
            // exists.
            std::snprintf(day, sizeof day, "2026-%02d-%02d 09:00:00", month + 1, 1 + i / 2);
            // The first seven characters of the date, such as "2026-02", are the month's key. The
            // reference lets the next statement add to the map's own entry.
            auto& totals = monthly[std::string(day, 7)];
            (expense ? totals.second : totals.first) += 100 + n;
            expenses += expense ? 1 : 0;
            concepts.push_back("Mov " + std::to_string(n));
            db.run("INSERT INTO ledger_movements (cod_equ, tipo, monto, concepto, fecha) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {club, expense ? "egreso" : "ingreso", std::to_string(100 + n),
                    concepts.back(), day});
        }
    }

    // Every page in turn gives every movement once, newest first.
    const json first = get(base, demo::kAdmin);
    ASSERT_EQ(first["status"], "success") << first;
    EXPECT_EQ(first["total"], 130);
    // 130 rows at 50 a page make pages of 50, 50 and 30.
    EXPECT_EQ(first["paginas"], 3);
    EXPECT_EQ(first["por_pagina"], 50);
    // Collects the concepts across pages, so that a row repeated or lost at a page border shows up
    // in the comparison below.
    std::vector<std::string> seen;
    for (int page = 1; page <= 3; ++page) {
        const json answer = get(base + "&pagina=" + std::to_string(page), demo::kAdmin);
        EXPECT_EQ(answer["pagina"], page);
        EXPECT_EQ(answer["data"].size(), page < 3 ? 50u : 30u);
        for (const auto& row : answer["data"]) {
            seen.push_back(row["concepto"]);
        }
    }
    // Fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(seen.size(), concepts.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The newest entry comes first: seen[0] is "Mov 129" and seen[129] is "Mov 0".
        ASSERT_EQ(seen[i], concepts[concepts.size() - 1 - i]) << "row " << i;
    }
    // A page past the end is not an error: it has no rows but still reports the full total.
    const json beyond = get(base + "&pagina=4", demo::kAdmin);
    EXPECT_TRUE(beyond["data"].empty());
    EXPECT_EQ(beyond["total"], 130);

    // Filters: by kind, by month, and both.
    const json spent = get(base + "&tipo=egreso", demo::kAdmin);
    // Entries 3, 7, up to 127 are expenses, 32 in all. They fit on one page, so the loop below
    // sees each of them.
    EXPECT_EQ(spent["total"], expenses);
    for (const auto& row : spent["data"]) {
        EXPECT_EQ(row["tipo"], "egreso");
    }
    const json february = get(base + "&mes=2026-02", demo::kAdmin);
    EXPECT_EQ(february["total"], 40);
    for (const auto& row : february["data"]) {
        EXPECT_EQ(row["fecha"].get<std::string>().substr(0, 7), "2026-02");
    }
    // February holds entries 60 to 99. Ten of them (63, 67, up to 99) are expenses, which leaves
    // 30 of income.
    const json februaryIncome = get(base + "&mes=2026-02&tipo=ingreso", demo::kAdmin);
    EXPECT_EQ(februaryIncome["total"], 30);
    const json emptyMonth = get(base + "&mes=2025-12", demo::kAdmin);
    EXPECT_EQ(emptyMonth["status"], "empty");

    // The months, oldest first, whatever the filter.
    ASSERT_EQ(february["meses"].size(), 3u);
    int index = 0;
    // The answer filtered to February must still list the three months. Walking the sorted map
    // beside it checks their order and their totals, which cover the whole month whatever the
    // filter.
    for (const auto& [month, totals] : monthly) {
        const json& line = february["meses"][index++];
        EXPECT_EQ(line["mes"], month);
        EXPECT_EQ(line["ingresos"], totals.first) << month;
        EXPECT_EQ(line["gastos"], totals.second) << month;
    }
}

// The steps build on each other: stored keys, a charge, two links, refused events, the good event
// repeated, and then attempts to pay again. The charge must still be pending when the good event
// is sent.
TEST(Payment, FromLinkToConfirmedIncomeOnce) {
    saveCredentials();
    const std::string childDoc = childrenOf(demo::kGuardian)["data"][0]["docUsu"].dump();
    const long long id = createCharge(childDoc, 48000);
    // Taken after the charge is created and before any event, so that later differences come from
    // the payment alone.
    const long long balanceBefore = balance();

    // Another family cannot pay, or learn about, this charge.
    get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), kOtherGuardian, 404);
    get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kManager, 403);

    const json link =
        get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian);
    ASSERT_EQ(link["status"], "success") << link;
    const std::string url = link["url"];
    // rfind with position 0 can only match at the start, so this checks the prefix of the address.
    EXPECT_EQ(url.rfind("https://checkout.wompi.co/p/?", 0), 0u) << url;
    auto query = queryOf(url);
    EXPECT_EQ(query["public-key"], kPublicKey);
    EXPECT_EQ(query["currency"], "COP");
    // 48000 in hundredths.
    EXPECT_EQ(query["amount-in-cents"], "4800000");
    EXPECT_FALSE(query["redirect-url"].empty());
    const std::string reference = query["reference"];
    // The signed text is the reference, the amount in cents, the currency and the integrity
    // secret, joined without separators. Recomputing it here checks the server's order and its
    // stored secret together.
    EXPECT_EQ(query["signature:integrity"],
              domain::sha256Hex(reference + "4800000" + "COP" + kIntegritySecret));
    EXPECT_EQ(url.find(kIntegritySecret), std::string::npos);

    // A second attempt gets a reference of its own.
    const json again =
        get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian);
    EXPECT_NE(queryOf(again["url"])["reference"], reference);

    const std::time_t now = std::time(nullptr);
    // The charge's id makes the transaction unique to this run. The refused events below use the
    // same id as the good one, so a refusal must not use the transaction up.
    const std::string transaction = "15113-1734000000-" + std::to_string(id);
    // Refused, and the charge stays pending: a wrong secret, no signature,
    // an old event, another amount, another currency, an unknown reference.
    EXPECT_EQ(sendEvent(gatewayEvent(reference, transaction, 4800000, "APPROVED",
                                     "test_events_wrong", now)),
              401);
    json unsignedEvent =
        gatewayEvent(reference, transaction, 4800000, "APPROVED", kEventsSecret, now);
    // Without the signature the server cannot tell where the event came from, and the answer is
    // 401 although the fields are right.
    unsignedEvent.erase("signature");
    EXPECT_EQ(sendEvent(unsignedEvent), 401);
    // The old timestamp is signed correctly, so the answer is 400 for the age and not 401 for the
    // signature.
    EXPECT_EQ(sendEvent(gatewayEvent(reference, transaction, 4800000, "APPROVED", kEventsSecret,
                                     now - 3 * 24 * 3600)),
              400);
    // Signed with the right secret but for 100 cents against the link's 4800000. A valid signature
    // does not replace the comparison with the amount asked for.
    EXPECT_EQ(sendEvent(gatewayEvent(reference, transaction, 100, "APPROVED", kEventsSecret, now)),
              422);
    EXPECT_EQ(sendEvent(gatewayEvent(reference, transaction, 4800000, "APPROVED", kEventsSecret,
                                     now, "USD")),
              422);
    EXPECT_EQ(sendEvent(gatewayEvent("FV0-unknown", transaction, 4800000, "APPROVED", kEventsSecret,
                                     now)),
              404);
    EXPECT_EQ(chargeOf(childDoc, id)["estado"], "pendiente");
    EXPECT_EQ(balance(), balanceBefore);

    // The good event, delivered three times, pays once.
    const json approved =
        gatewayEvent(reference, transaction, 4800000, "APPROVED", kEventsSecret, now);
    // Repeats are answered with 200 as well, so a repeated delivery counts as received; the
    // balance below shows that only one was booked.
    for (int delivery = 0; delivery < 3; ++delivery) {
        EXPECT_EQ(sendEvent(approved), 200) << "delivery " << delivery;
    }
    const json paidCharge = chargeOf(childDoc, id);
    EXPECT_EQ(paidCharge["estado"], "pagado");
    // The receipt's date is the payment's, not the charge's.
    ASSERT_TRUE(paidCharge["fecha_pago"].is_string()) << paidCharge;
    // Nineteen characters is the length of a date and time such as "2026-01-02 10:00:00".
    EXPECT_EQ(paidCharge["fecha_pago"].get<std::string>().size(), 19u) << paidCharge;
    EXPECT_EQ(balance(), balanceBefore + 48000);
    const json desk = get("get_finanzas.php?codEqu=" + std::to_string(club()), demo::kManager);
    ASSERT_EQ(desk["status"], "success");
    // The ledger lists the newest first, so entry 0 is the payment just confirmed. It carries the
    // charge's concept.
    EXPECT_EQ(desk["data"][0]["tipo"], "ingreso");
    EXPECT_EQ(desk["data"][0]["monto"], 48000);
    EXPECT_EQ(desk["data"][0]["concepto"], "Mensualidad marzo");

    // Paid: no more links for it.
    get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian, 409);
    // The other attempt's reference cannot settle it a second time.
    const std::string otherReference = queryOf(again["url"])["reference"];
    EXPECT_EQ(sendEvent(gatewayEvent(otherReference, transaction, 4800000, "APPROVED",
                                     kEventsSecret, now)),
              409)
        << "a transaction settles one attempt only";
    EXPECT_EQ(balance(), balanceBefore + 48000);
}

TEST(Payment, ADeclinedTransactionLeavesTheChargePending) {
    saveCredentials();
    const std::string childDoc = childrenOf(demo::kGuardian)["data"][0]["docUsu"].dump();
    const long long id = createCharge(childDoc, 30000);
    const json link =
        get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian);
    const std::string reference = queryOf(link["url"])["reference"];
    // The event is genuine, so it is accepted with 200; only its status keeps the charge from
    // being paid.
    EXPECT_EQ(sendEvent(gatewayEvent(reference, "declined-" + std::to_string(id), 3000000,
                                     "DECLINED", kEventsSecret, std::time(nullptr))),
              200);
    EXPECT_EQ(chargeOf(childDoc, id)["estado"], "pendiente");
}

// ---- The gateway's confirmations, one fresh charge per row ----------------

// The value the gateway concatenates for a dotted property below "data".
std::string signedValue(const json& data, const std::string& path) {
    // Follows the path one key at a time with a pointer, so no part of the document is copied.
    // "transaction.id" goes first to "transaction" and then to "id".
    const json* node = &data;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto dot = path.find('.', start);
        // At the last key `dot` is npos; the length is then larger than the text left, and substr
        // stops at the end.
        const std::string key = path.substr(start, dot - start);
        // A property that is not there adds an empty text, so sign() can still produce a checksum
        // for such a list.
        if (!node->is_object() || !node->contains(key)) {
            return {};
        }
        node = &(*node)[key];
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    // Strings are used without quotes and other values as JSON text, so 3700000 becomes "3700000".
    // This matches how gatewayEvent() joins its values.
    return node->is_string() ? node->get<std::string>() : node->dump();
}

// Signs `event` over `properties` as the gateway would, with `secret`.
void sign(json& event, const std::vector<std::string>& properties, const std::string& secret) {
    std::string text;
    for (const auto& property : properties) {
        text += signedValue(event["data"], property);
    }
    // The timestamp is read from the event itself, so a caller that changes it before signing gets
    // a checksum for the changed value. The result replaces the signature that gatewayEvent() put
    // in.
    text += std::to_string(event["timestamp"].get<long long>()) + secret;
    event["signature"] = {{"properties", properties},
                          {"checksum", upper(domain::sha256Hex(text))}};
}

// Each value names one way in which stepEvent() departs from a genuine event. Most changes are
// made before signing, so that the server has to refuse the event for that one reason and not for
// a bad checksum.
enum class Tamper {
    None,
    Unsigned,         // no signature at all
    WrongSecret,      // signed with another secret
    Stale,            // three days old
    OtherAmount,      // signed, but not the link's amount
    OtherCurrency,    // signed, in dollars
    UnsignedCurrency, // dollars in a currency field the signature leaves out
    UnknownReference, // a reference the server never made
    WithoutId,        // correctly signed, but its list lacks transaction.id
    WithoutStatus,    // ... lacks transaction.status
    WithoutAmount,    // ... lacks transaction.amount_in_cents
    Spliced,          // a genuine checksum whose signed text was moved into a field
    ListedTwice,      // one property listed twice
    UnknownStatus,    // a status the gateway never sends
};

struct GatewayStep {
    // Counts from 0 and must be below the row's `links`; an index out of range makes
    // references.at() throw.
    int link;        // which of the charge's payment links the event names
    // The same letter in two steps of a row means the same transaction: "a" sent twice is a
    // replay, "a" then "b" are two payments.
    const char* tx;  // the gateway's transaction, made unique per row
    const char* status;
    Tamper tamper;
    int http;        // the server's answer
};

struct GatewayRow {
    // Also becomes the test's name, so it must be unique and use only letters, digits and
    // underscores. It goes into the charge's concept and the transaction ids too.
    const char* name;
    int links; // links asked for before the events
    // Sent in this order, and the order matters: in "second_approval_same_link" the first approval
    // pays the charge and the second one counts as a duplicate.
    std::vector<GatewayStep> steps;
    const char* estado; // the charge afterwards
    int incomes;        // income movements of the charge afterwards
    int duplicates;     // payments of it kept to refund afterwards
};

// stepEvent() removes entries by position, so the order must stay id, status, amount. It is also
// the order in which the values are hashed.
const std::vector<std::string> kSignedProperties = {
    "transaction.id", "transaction.status", "transaction.amount_in_cents"};

// Starts from a valid event, applies the step's change to the fields, the property list or the
// secret, and then signs the result anew.
json stepEvent(const GatewayStep& step, const std::string& reference, const std::string& tx,
               long long cents) {
    const std::time_t now = std::time(nullptr);
    json event = gatewayEvent(reference, tx, cents, step.status, kEventsSecret, now);
    std::vector<std::string> properties = kSignedProperties;
    std::string secret = kEventsSecret;
    switch (step.tamper) {
    case Tamper::None:
    // Left alone for now: the currency is changed after signing, at the end.
    case Tamper::UnsignedCurrency:
        break;
    // Returns at once, because sign() below would put a signature back.
    case Tamper::Unsigned:
        event.erase("signature");
        return event;
    case Tamper::WrongSecret:
        secret = "test_events_wrong";
        break;
    case Tamper::Stale:
        // Changed before signing, so the checksum fits and the expected 400 is for the age alone.
        event["timestamp"] = now - 3 * 24 * 3600;
        break;
    case Tamper::OtherAmount:
        // 370000 in place of 3700000 cents, with a checksum that fits the smaller amount.
        event["data"]["transaction"]["amount_in_cents"] = cents / 10;
        break;
    case Tamper::OtherCurrency:
        event["data"]["transaction"]["currency"] = "USD";
        // Adding the currency to the list makes the signature cover it. The event is then genuine
        // but in the wrong currency, and the answer is 422.
        properties.push_back("transaction.currency");
        break;
    case Tamper::UnknownReference:
        event["data"]["transaction"]["reference"] = "FV0-0000000000000000";
        break;
    case Tamper::WithoutId:
        // Drops transaction.id from the list while the event keeps the field. The checksum fits
        // the shorter list, so the refusal has to come from what the list leaves out.
        properties.erase(properties.begin());
        break;
    case Tamper::WithoutStatus:
        properties.erase(properties.begin() + 1);
        break;
    case Tamper::WithoutAmount:
        properties.pop_back();
        break;
    case Tamper::Spliced: {
        // The text a genuine event signs, moved into a field of one's own.
        const std::string genuine =
            tx + std::string(step.status) + std::to_string(cents);
        // sign() reads the single property "x" and gets the same text that the three usual
        // properties give, so the checksum equals the genuine one. Recomputing it from the event's
        // own list would match; the 401 requires a look at which properties are listed.
        event["data"]["x"] = genuine;
        properties = {"x"};
        break;
    }
    case Tamper::ListedTwice:
        // The checksum covers the id twice, as the list says, so only the repetition is left as a
        // ground for refusal.
        properties.push_back("transaction.id");
        break;
    case Tamper::UnknownStatus:
        // The status is covered by the signature, so the event passes as genuine and is refused
        // with 400 for the value itself.
        event["data"]["transaction"]["status"] = "PAID";
        break;
    }
    sign(event, properties, secret);
    // Done after sign(): the currency is not among the signed properties, so the checksum still
    // holds and the answer is 422 for the currency.
    if (step.tamper == Tamper::UnsignedCurrency) {
        event["data"]["transaction"]["currency"] = "USD";
    }
    return event;
}

// clang-format off
const GatewayRow kGatewayRows[] = {
    {"unsigned",               1, {{0, "a", "APPROVED", Tamper::Unsigned, 401}},         "pendiente", 0, 0},
    {"wrong_checksum",         1, {{0, "a", "APPROVED", Tamper::WrongSecret, 401}},      "pendiente", 0, 0},
    {"stale",                  1, {{0, "a", "APPROVED", Tamper::Stale, 400}},            "pendiente", 0, 0},
    {"other_amount",           1, {{0, "a", "APPROVED", Tamper::OtherAmount, 422}},      "pendiente", 0, 0},
    {"other_currency_signed",  1, {{0, "a", "APPROVED", Tamper::OtherCurrency, 422}},    "pendiente", 0, 0},
    {"other_currency_unsigned",1, {{0, "a", "APPROVED", Tamper::UnsignedCurrency, 422}}, "pendiente", 0, 0},
    {"unknown_reference",      1, {{0, "a", "APPROVED", Tamper::UnknownReference, 404}}, "pendiente", 0, 0},
    {"signed_without_id",      1, {{0, "a", "APPROVED", Tamper::WithoutId, 401}},        "pendiente", 0, 0},
    {"signed_without_status",  1, {{0, "a", "APPROVED", Tamper::WithoutStatus, 401}},    "pendiente", 0, 0},
    {"signed_without_amount",  1, {{0, "a", "APPROVED", Tamper::WithoutAmount, 401}},    "pendiente", 0, 0},
    {"spliced_properties",     1, {{0, "a", "APPROVED", Tamper::Spliced, 401}},          "pendiente", 0, 0},
    {"property_listed_twice",  1, {{0, "a", "APPROVED", Tamper::ListedTwice, 401}},      "pendiente", 0, 0},
    {"unknown_status",         1, {{0, "a", "APPROVED", Tamper::UnknownStatus, 400}},    "pendiente", 0, 0},
    {"approved",               1, {{0, "a", "APPROVED", Tamper::None, 200}},             "pagado",    1, 0},
    {"replayed",               1, {{0, "a", "APPROVED", Tamper::None, 200},
                                   {0, "a", "APPROVED", Tamper::None, 200},
                                   {0, "a", "APPROVED", Tamper::None, 200}},             "pagado",    1, 0},
    {"second_approval_same_link", 1, {{0, "a", "APPROVED", Tamper::None, 200},
                                      {0, "b", "APPROVED", Tamper::None, 200}},          "pagado",    1, 1},
    {"approved_on_void_link",  2, {{0, "a", "APPROVED", Tamper::None, 200},
                                   {1, "b", "APPROVED", Tamper::None, 200}},             "pagado",    1, 1},
    {"duplicate_replayed",     2, {{0, "a", "APPROVED", Tamper::None, 200},
                                   {1, "b", "APPROVED", Tamper::None, 200},
                                   {1, "b", "APPROVED", Tamper::None, 200}},             "pagado",    1, 1},
    {"transaction_moved_to_other_link", 2, {{0, "a", "APPROVED", Tamper::None, 200},
                                            {1, "a", "APPROVED", Tamper::None, 409}},    "pagado",    1, 0},
    {"declined_then_approved", 1, {{0, "a", "DECLINED", Tamper::None, 200},
                                   {0, "b", "APPROVED", Tamper::None, 200}},             "pagado",    1, 0},
    {"declined",               2, {{1, "a", "DECLINED", Tamper::None, 200}},             "pendiente", 0, 0},
};
// clang-format on

// The desk's balance and income always equal what the players' accounts
// say was paid (the demo club has no expenses).
void expectBooksAgree() {
    const std::string codEqu = std::to_string(club());
    const json desk = get("get_finanzas.php?codEqu=" + codEqu, demo::kManager);
    const json accounts = get("get_estado_jugadores.php?codEqu=" + codEqu, demo::kManager);
    long long paid = 0;
    // Falls back to an empty list when the answer has no "data", which makes the sum 0.
    for (const auto& account : accounts.value("data", json::array())) {
        paid += account["total_pagado"].get<long long>();
    }
    // Two separate endpoints are compared, so a payment booked in one and not in the other shows
    // up, and so does a duplicate counted as income.
    EXPECT_EQ(desk["ingresos"].get<long long>(), paid) << desk;
    EXPECT_EQ(desk["balance"].get<long long>(), paid - desk["gastos"].get<long long>()) << desk;
}

// Adds nothing to the gtest base; it only ties the rows of kGatewayRows to the test below.
class GatewayEvents : public ::testing::TestWithParam<GatewayRow> {};

// For one row, makes a fresh charge, asks for its links, sends the events in order, and then
// checks the charge, the ledger, the duplicates and the books as a whole.
TEST_P(GatewayEvents, SettleAChargeOnceAndKeepTheBooksExact) {
    const auto& row = GetParam();
    saveCredentials();
    const std::string childDoc = childrenOf(demo::kGuardian)["data"][0]["docUsu"].dump();
    // A concept of the row's own lets the test pick its movements and duplicates out of a ledger
    // that other tests also write to.
    const std::string concepto = std::string("Cobro ") + row.name;
    // Posted directly because createCharge() gives its charges one fixed concept.
    const json created = post("crear_obligacion.php",
                              {{"cod_equipo", club()},
                               {"docUsu", childDoc},
                               {"concepto", concepto},
                               {"monto", 37000}},
                              demo::kManager);
    const long long id = created.value("id_obligacion", 0LL);
    ASSERT_GT(id, 0) << created;
    std::vector<std::string> references;
    // The links are asked for before any event is sent, because a paid charge is refused a new one
    // with 409.
    for (int link = 0; link < row.links; ++link) {
        const json answer =
            get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian);
        ASSERT_EQ(answer["status"], "success") << answer;
        references.push_back(queryOf(answer["url"])["reference"]);
    }
    for (const auto& step : row.steps) {
        // Reads like "replayed-a-17" for charge 17. The row's name and the charge's id keep
        // transactions of different rows apart, while equal letters within a row stay equal.
        const std::string tx = std::string(row.name) + "-" + step.tx + "-" + std::to_string(id);
        // 3700000 is the 37000 charged, in cents. OtherAmount is measured against this figure.
        EXPECT_EQ(sendEvent(stepEvent(step, references.at(step.link), tx, 3700000)), step.http)
            << "transaction " << tx;
    }
    EXPECT_EQ(chargeOf(childDoc, id)["estado"], row.estado);
    const json desk = get("get_finanzas.php?codEqu=" + std::to_string(club()), demo::kManager);
    int incomes = 0;
    for (const auto& movement : desk.value("data", json::array())) {
        // Counts the movements with this row's concept. The refused rows expect 0, and the rows
        // that end in "pagado" expect exactly 1 however many approvals came in.
        incomes += movement["concepto"] == concepto ? 1 : 0;
    }
    EXPECT_EQ(incomes, row.incomes) << desk;
    int duplicates = 0;
    // Payments beyond the first are listed apart from the movements, with amount and player name,
    // so they do not add to the income.
    for (const auto& duplicate : desk["duplicados"]) {
        if (duplicate["concepto"] == concepto) {
            ++duplicates;
            EXPECT_EQ(duplicate["monto"], 37000);
            EXPECT_FALSE(duplicate["nomUsu"].get<std::string>().empty());
        }
    }
    EXPECT_EQ(duplicates, row.duplicates) << desk;
    expectBooksAgree();
    // A paid charge gets no new link; a pending one still does.
    const int linkStatus = std::string(row.estado) == "pagado" ? 409 : 200;
    get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian, linkStatus);
}

// gtest takes the row's name in place of an index, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Rows, GatewayEvents, ::testing::ValuesIn(kGatewayRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The prefixes belong together: a "pub_prod_" key goes with "prod_events_" and "prod_integrity_",
// and a "pub_test_" key with the test ones. The refusal quotes the prefix that was expected, which
// tells which field was wrong.
struct CredentialRow {
    const char* name;
    const char* publicKey;
    const char* eventsSecret;
    const char* integritySecret;
    int status;
    // The accepted rows use it too: "Credenciales" is the start of the success message.
    const char* message; // part of the refusal's message
};

// clang-format off
const CredentialRow kCredentialRows[] = {
    {"test_keys",                "pub_test_abc", "test_events_abc", "test_integrity_abc", 200, "Credenciales"},
    {"production_keys",          "pub_prod_abc", "prod_events_abc", "prod_integrity_abc", 200, "Credenciales"},
    {"private_key_as_public",    "prv_prod_abc", "prod_events_abc", "prod_integrity_abc", 400, "pub_"},
    {"public_prefix_only",       "pub_",         "prod_events_abc", "prod_integrity_abc", 400, "pub_"},
    {"integrity_as_events",      "pub_prod_abc", "prod_integrity_abc", "prod_integrity_abc", 400, "prod_events_"},
    {"private_key_as_integrity", "pub_prod_abc", "prod_events_abc", "prv_prod_abc", 400, "prod_integrity_"},
    {"events_as_integrity",      "pub_test_abc", "test_events_abc", "test_events_abc", 400, "test_integrity_"},
};
// clang-format on

class GatewayKeys : public ::testing::TestWithParam<CredentialRow> {};

TEST_P(GatewayKeys, EachKeyMustHaveItsOwnPrefix) {
    const auto& row = GetParam();
    // Posted directly because saveCredentials() sends fixed keys and expects success.
    const json answer = post("guardar_credenciales_wompi.php",
                             {{"cod_equipo", club()},
                              {"public_key", row.publicKey},
                              {"event_secret", row.eventsSecret},
                              {"integrity_secret", row.integritySecret}},
                             demo::kManager, row.status);
    // Looks for the text anywhere in the message. An answer without a message counts as an empty
    // one and fails.
    EXPECT_NE(answer.value("message", "").find(row.message), std::string::npos) << answer;
    // Whatever happened, the club's own keys are put back for the other tests.
    saveCredentials();
}

INSTANTIATE_TEST_SUITE_P(Rows, GatewayKeys, ::testing::ValuesIn(kCredentialRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Payment, TheFamilyComesBackToAPageThatSaysHowItWent) {
    saveCredentials();
    const std::string childDoc = childrenOf(demo::kGuardian)["data"][0]["docUsu"].dump();
    const long long id = createCharge(childDoc, 21000);
    // Each call asks for a new link of the same charge and returns its query values, so the two
    // calls below give two separate attempts.
    const auto linkOf = [&] {
        const json link =
            get("generar_pago_wompi.php?id_obligacion=" + std::to_string(id), demo::kGuardian);
        return queryOf(link["url"]);
    };
    auto paid = linkOf();
    // One attempt will be declined and the other approved, to show that the page reports on the
    // attempt named in its address and not on the charge.
    auto declined = linkOf();
    const std::string back = paid["redirect-url"];
    ASSERT_EQ(back.rfind("https://", 0), 0u) << back;
    const auto path = back.substr(back.find('/', std::string("https://").size()));
    EXPECT_EQ(path, "/pago.html?referencia=" + paid["reference"]);

    // Sent without a token: the page has to work for a browser that comes back from the gateway
    // with no login.
    const auto page = [&](const std::string& target) {
        return DemoServer::instance().client().send({"GET", target});
    };
    // An ordinary page of the site serves as the model for the headers, so the test holds no
    // header values of its own.
    const auto signup = page("/registro.html");
    const auto pending = page(path);
    EXPECT_EQ(pending.status, 200);
    EXPECT_NE(pending.body.find("Pago en proceso"), std::string::npos) << pending.body;
    for (const char* header : {"content-security-policy", "x-content-type-options",
                               "referrer-policy", "content-type"}) {
        // at() throws when a header is missing, so absence fails the test just as a different
        // value does.
        EXPECT_EQ(pending.headers.at(header), signup.headers.at(header)) << header;
    }
    EXPECT_EQ(pending.headers.count("set-cookie"), 0u);

    const std::time_t now = std::time(nullptr);
    EXPECT_EQ(sendEvent(gatewayEvent(declined["reference"], "page-declined-" + std::to_string(id),
                                     2100000, "DECLINED", kEventsSecret, now)),
              200);
    // The declined attempt reads as rejected although the charge itself can still be paid through
    // the other link.
    EXPECT_NE(page("/pago.html?referencia=" + declined["reference"]).body.find("Pago rechazado"),
              std::string::npos);
    EXPECT_EQ(sendEvent(gatewayEvent(paid["reference"], "page-paid-" + std::to_string(id),
                                     2100000, "APPROVED", kEventsSecret, now)),
              200);
    // The added id and env parameters must not disturb the lookup by reference.
    const auto received = page(path + "&id=page-paid-" + std::to_string(id) + "&env=test");
    EXPECT_EQ(received.status, 200);
    EXPECT_NE(received.body.find("¡Pago recibido!"), std::string::npos) << received.body;
    EXPECT_NE(received.body.find("lang=\"es\""), std::string::npos);

    const auto unknown = page("/pago.html?referencia=FV0-nada");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_NE(unknown.body.find("No encontramos este pago"), std::string::npos);
    // A missing reference gets the same 404 as an unknown one.
    EXPECT_EQ(page("/pago.html").status, 404);
}

// Who sees which family's data. "{child}" is a child of the demo guardian,
// "{otherChild}" a child of another guardian only, "{guardianDoc}" the demo
// guardian's document and "{otherGuardianDoc}" the other guardian's.
struct FamilyRow {
    const char* name;
    // "{playerDoc}" is also replaced, with the demo player's own document.
    const char* endpoint;
    demo::DemoLogin as;
    // A row with a status other than 200 must also answer with "status": "error" in the body.
    int status;
};

// clang-format off
const FamilyRow kFamilyRows[] = {
    {"children_own_document",          "get_hijos_acudiente.php?codAcudiente={guardianDoc}", demo::kGuardian, 200},
    {"children_other_document",        "get_hijos_acudiente.php?codAcudiente={otherGuardianDoc}", demo::kGuardian, 403},
    {"children_missing_document",      "get_hijos_acudiente.php", demo::kGuardian, 400},
    {"children_document_letters",      "get_hijos_acudiente.php?codAcudiente=abc", demo::kGuardian, 400},
    {"children_by_player",             "get_hijos_acudiente.php?codAcudiente={guardianDoc}", demo::kPlayer, 403},
    {"children_by_manager",            "get_hijos_acudiente.php?codAcudiente={guardianDoc}", demo::kManager, 403},
    {"charges_own_child",              "get_obligaciones_usuario.php?docUsu={child}", demo::kGuardian, 200},
    {"charges_other_child",            "get_obligaciones_usuario.php?docUsu={otherChild}", demo::kGuardian, 403},
    {"charges_unknown_document",       "get_obligaciones_usuario.php?docUsu=987654321", demo::kGuardian, 403},
    {"charges_guardian_document",      "get_obligaciones_usuario.php?docUsu={guardianDoc}", demo::kGuardian, 403},
    {"charges_missing_document",       "get_obligaciones_usuario.php", demo::kGuardian, 400},
    {"charges_player_self",            "get_obligaciones_usuario.php?docUsu={playerDoc}", demo::kPlayer, 200},
    {"charges_player_other",           "get_obligaciones_usuario.php?docUsu={otherChild}", demo::kPlayer, 403},
    {"charges_manager_own_club",       "get_obligaciones_usuario.php?docUsu={child}", demo::kManager, 200},
    {"charges_administrator",          "get_obligaciones_usuario.php?docUsu={child}", demo::kAdmin, 200},
    {"charges_by_coach",               "get_obligaciones_usuario.php?docUsu={child}", demo::kCoach, 403},
    {"link_unknown_charge",            "generar_pago_wompi.php?id_obligacion=987654", demo::kGuardian, 404},
    {"link_missing_charge",            "generar_pago_wompi.php", demo::kGuardian, 404},
    {"link_charge_letters",            "generar_pago_wompi.php?id_obligacion=abc", demo::kGuardian, 400},
    {"link_by_player",                 "generar_pago_wompi.php?id_obligacion=1", demo::kPlayer, 403},
    {"link_by_coach",                  "generar_pago_wompi.php?id_obligacion=1", demo::kCoach, 403},
};
// clang-format on

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: an empty text matches at every position, and the
    // loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

class FamilyAccess : public ::testing::TestWithParam<FamilyRow> {};

TEST_P(FamilyAccess, EachFamilySeesOnlyItsOwn) {
    const auto& row = GetParam();
    const json mine = childrenOf(demo::kGuardian)["data"];
    const json theirs = childrenOf(kOtherGuardian)["data"];
    // Families can share a child, so the other guardian's first child will not do. The loops keep
    // a child whose document is not in the demo guardian's list; with several, the last one stays.
    std::string otherChild;
    for (const auto& child : theirs) {
        bool shared = false;
        for (const auto& own : mine) {
            shared = shared || own["docUsu"] == child["docUsu"];
        }
        if (!shared) {
            otherChild = child["docUsu"].dump();
        }
    }
    // With no such child the rows that use "{otherChild}" would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(otherChild.empty());
    std::string endpoint = row.endpoint;
    replaceAll(endpoint, "{guardianDoc}", docOf(demo::kGuardian));
    replaceAll(endpoint, "{otherGuardianDoc}", docOf(kOtherGuardian));
    // The braces are part of the text searched for, so "{child}" does not match inside
    // "{otherChild}" and the order of the replacements does not matter.
    replaceAll(endpoint, "{child}", mine[0]["docUsu"].dump());
    replaceAll(endpoint, "{otherChild}", otherChild);
    replaceAll(endpoint, "{playerDoc}", docOf(demo::kPlayer));
    const json answer = get(endpoint, row.as, row.status);
    // Checks both directions: a refusal must say "error", and an answer with 200 must not.
    EXPECT_EQ(answer["status"] == "error", row.status != 200) << answer;
}

INSTANTIATE_TEST_SUITE_P(Rows, FamilyAccess, ::testing::ValuesIn(kFamilyRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
