// The club's pitches and material under "infrastructure/": list, register,
// and stock entries that really change the counts.
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Drives the infrastructure endpoints over HTTP against the shared demo server and reads the
// results back through the listing endpoints. The helpers send a request with the token of a demo
// login, check the status and hand back the parsed answer; the manager is the default login, and
// coach and guardian are passed in to test permissions. What one test registers can still be there
// for the next, so the tests use distinct material names and compare the pitch count with an
// earlier reading. Where the API offers no way to set up a state, the tests write to the server's
// database directly.
long long club() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void, so a wrong status is
// reported and the test goes on. An answer that is not JSON comes back as a null value.
json post(const std::string& endpoint, const json& body, int expected = 200,
          const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    const auto response =
        server.client().post("infrastructure/" + endpoint, body.dump(), server.token(as));
    EXPECT_EQ(response.status, expected) << endpoint << ": " << response.body;
    return response.isJson() ? response.json() : json();
}

// The club asked for is the manager's whatever the login, so another role reads the same list.
json infrastructure(const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get("infrastructure/get_infrastructure.php?cod_equ=" +
                                                  std::to_string(club()),
                                              server.token(as));
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json();
}

// Returns the first match, so a test that reuses a name could read another test's material. With
// no match the result is a null JSON value.
json materialNamed(const json& answer, const std::string& name) {
    for (const auto& material : answer["inventario"]) {
        if (material["nombre"] == name) {
            return material;
        }
    }
    return {};
}

TEST(Infrastructure, APitchIsListedWithItsSlotsAsARealList) {
    const json before = infrastructure();
    EXPECT_EQ(before["ok"], true);
    // The app sends the slots as the JSON text of a list.
    post("add_cancha.php", {{"cod_equ", club()},
                            {"nombre", "Cancha Norte"},
                            {"color_hex", "3B82F6"},
                            {"ubicacion", "Sede principal"},
                            {"estado", "Mantenimiento"},
                            {"horarios", R"(["10:00 PM","02:00 PM"])"}});
    const json after = infrastructure(demo::kCoach);
    // The count is compared with the earlier reading because the club may already have pitches.
    EXPECT_EQ(after["resumen"]["canchas"], before["resumen"]["canchas"].get<long long>() + 1);
    // Relies on the newest pitch being listed last.
    const json pitch = after["canchas"].back();
    EXPECT_EQ(pitch["nombre"], "Cancha Norte");
    EXPECT_EQ(pitch["cod_equ"], club());
    EXPECT_EQ(pitch["estado"], "Mantenimiento");
    EXPECT_EQ(pitch["color_hex"], "3B82F6");
    // The slots were sent as 10 PM, 2 PM and come back in ascending order, as a JSON array instead
    // of the text that was sent. The outer parentheses keep the macro from splitting its arguments
    // at the comma inside the braces.
    EXPECT_EQ(pitch["horarios"], (json{"02:00 PM", "10:00 PM"}));
    EXPECT_TRUE(pitch["id_cancha"].is_number_integer());
}

// An entry adds to the units at hand, and the total becomes the larger of the old total and the
// new count at hand. Registering sets both to the same number.
TEST(Infrastructure, StockEntriesAddUnitsAndRaiseTheTotalOnlyWhenNeeded) {
    const json created = post("add_inventario.php", {{"cod_equ", club()},
                                                     {"nombre", "Balones N5"},
                                                     {"color_hex", "F59E0B"},
                                                     {"stock_total", 10},
                                                     {"icono", "sports_soccer_rounded"}});
    const long long id = created["id_material"];
    json material = materialNamed(infrastructure(), "Balones N5");
    EXPECT_EQ(material["stock_actual"], 10);
    EXPECT_EQ(material["stock_total"], 10);
    EXPECT_EQ(material["icono"], "sports_soccer_rounded");

    // Units lent out come back: at hand rises, owned stays while it can.
    auto db = DemoServer::instance().process().openDatabase();
    // Leaves 4 of the 10 units at hand, written straight to the table so that no movement is
    // recorded.
    db->prepare("UPDATE materials SET stock_actual = 4 WHERE id_material = ?")
        .bind(1, static_cast<std::int64_t>(id))
        .run();
    // 4 + 5 = 9 still fits within the 10 owned, so the total stays.
    json answer = post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 5}});
    EXPECT_EQ(answer["material"]["stock_actual"], 9);
    EXPECT_EQ(answer["material"]["stock_total"], 10);
    // More than were missing: new units, so the total rises with them.
    answer = post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 3.0}});
    // 9 + 3 = 12 passes 10, so the total follows to 12. The quantity was sent as 3.0: a number
    // with a zero fraction counts as whole, while 2.5 is refused in the next test.
    EXPECT_EQ(answer["material"]["stock_actual"], 12);
    EXPECT_EQ(answer["material"]["stock_total"], 12);
    material = materialNamed(infrastructure(), "Balones N5");
    EXPECT_EQ(material["stock_actual"], 12);
    EXPECT_EQ(material["stock_total"], 12);
}

TEST(Infrastructure, RefusedEntriesChangeNothing) {
    const json created = post("add_inventario.php", {{"cod_equ", club()},
                                                     {"nombre", "Conos"},
                                                     {"color_hex", "10B981"},
                                                     {"stock_total", 20},
                                                     {"icono", "change_history_rounded"}});
    const long long id = created["id_material"];
    // Zero, a negative, a fraction, a number far beyond 64-bit integers, and text. The last,
    // 100001, is a positive whole number, so its size is what gets it refused.
    for (const json& quantity :
         {json(0), json(-3), json(2.5), json(1e30), json("5"), json(100001)}) {
        post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", quantity}}, 400);
    }
    // Assumes that no material has the id 987654.
    post("ingreso_inventario.php", {{"id_material", 987654}, {"cantidad", 1}}, 404);
    // The coach may read the stock, as the other tests show, but not record an entry, even with a
    // valid quantity.
    post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 403, demo::kCoach);
    const json material = materialNamed(infrastructure(), "Conos");
    EXPECT_EQ(material["stock_actual"], 20);
    EXPECT_EQ(material["stock_total"], 20);
}

TEST(Infrastructure, AMaterialOfLettersQuantityIsRegisteredWithNone) {
    // The app sends 0 when the quantity typed is not a number.
    post("add_inventario.php", {{"cod_equ", club()},
                                {"nombre", "Petos"},
                                {"color_hex", "8B5CF6"},
                                {"stock_total", 0},
                                {"icono", "checkroom_rounded"}});
    // Zero is accepted as a starting stock, although it is refused as the quantity of an entry.
    EXPECT_EQ(materialNamed(infrastructure(), "Petos")["stock_total"], 0);
}

// Reads the movement list of one material; the expected status is a parameter so that refusals can
// be checked too.
json movements(long long id, int expected = 200, const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get(
        "infrastructure/movimientos_inventario.php?id_material=" + std::to_string(id),
        server.token(as));
    EXPECT_EQ(response.status, expected) << response.body;
    return response.isJson() ? response.json() : json();
}

// Registers a material with all its units at hand and returns its id for the movement calls.
long long newMaterial(const std::string& name, int units) {
    return post("add_inventario.php", {{"cod_equ", club()},
                                       {"nombre", name},
                                       {"color_hex", "F59E0B"},
                                       {"stock_total", units},
                                       {"icono", "inventory_2_rounded"}})["id_material"];
}

// Units go out down to zero, never below; the units owned stay; each entry
// and exit is listed, newest first, with who recorded it and the count after.
TEST(Infrastructure, ExitsTakeUnitsOutNeverBelowZeroAndEveryMovementIsListed) {
    // The count at hand runs 6, 2, 0, 5: exits of 4 and 2, then an entry of 5. The exits of 3 and
    // 1 in between ask for more than is left and get 409.
    const long long id = newMaterial("Petos Egreso", 6);
    json answer = post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 4}});
    EXPECT_EQ(answer["material"]["stock_actual"], 2);
    EXPECT_EQ(answer["material"]["stock_total"], 6);
    answer = post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 3}}, 409);
    // The refusal tells the user how many units are left, here the 2 that remain of 6.
    EXPECT_NE(answer["error"].get<std::string>().find("hay 2 disponibles"), std::string::npos)
        << answer.dump();
    answer = post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 2}});
    EXPECT_EQ(answer["material"]["stock_actual"], 0);
    post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 409);
    post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 5}});
    EXPECT_EQ(materialNamed(infrastructure(), "Petos Egreso")["stock_actual"], 5);

    const json listed = movements(id, 200, demo::kCoach);
    // Three movements for five requests: the two refused exits leave no trace, and neither does
    // registering the 6 units.
    ASSERT_EQ(listed["movimientos"].size(), 3u) << listed.dump();
    const json& newest = listed["movimientos"][0];
    EXPECT_EQ(newest["tipo"], "ingreso");
    EXPECT_EQ(newest["cantidad"], 5);
    EXPECT_EQ(newest["stock_actual"], 5);
    // The calls above were made with the default manager login, so that user's name is expected
    // even though the coach reads the list.
    EXPECT_EQ(newest["responsable"],
              DemoServer::instance().user(demo::kManager)["nomUsu"].get<std::string>());
    EXPECT_FALSE(newest["fecha"].get<std::string>().empty());
    EXPECT_EQ(listed["movimientos"][1]["tipo"], "egreso");
    EXPECT_EQ(listed["movimientos"][1]["stock_actual"], 0);
    EXPECT_EQ(listed["movimientos"][2]["cantidad"], 4);
    EXPECT_EQ(listed["material"]["nombre"], "Petos Egreso");
}

TEST(Infrastructure, RefusedExitsChangeNothing) {
    const long long id = newMaterial("Vallas", 8);
    // Like the refused entries, with null in place of the too large whole number.
    for (const json& quantity :
         {json(0), json(-3), json(2.5), json(1e30), json("5"), json(nullptr)}) {
        post("egreso_inventario.php", {{"id_material", id}, {"cantidad", quantity}}, 400);
    }
    post("egreso_inventario.php", {{"id_material", 987654}, {"cantidad", 1}}, 404);
    post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 403, demo::kCoach);
    post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 403, demo::kGuardian);
    EXPECT_EQ(materialNamed(infrastructure(), "Vallas")["stock_actual"], 8);
    // The count alone would not show a refused exit that was still written down, so the list must
    // be empty as well.
    EXPECT_TRUE(movements(id)["movimientos"].empty());
    // The guardian is refused for reading as well as for recording.
    movements(id, 403, demo::kGuardian);
    movements(987654, 404);
}

// Another club's material is answered like a missing one, for its exits and
// its movements alike.
TEST(Infrastructure, AnotherClubsMaterialIsNotFound) {
    auto db = DemoServer::instance().process().openDatabase();
    // An id 500 above the manager's club is taken to be free. The second club is needed because
    // the material below must belong to someone else.
    db->prepare("INSERT INTO clubs (cod_equ, nom_equ) VALUES (?, 'Otro Club')")
        .bind(1, static_cast<std::int64_t>(club() + 500))
        .run();
    db->prepare("INSERT INTO materials (cod_equ, nombre, stock_actual, stock_total) "
                "VALUES (?, 'Ajeno', 5, 5)")
        .bind(1, static_cast<std::int64_t>(club() + 500))
        .run();
    auto query = db->prepare("SELECT id_material FROM materials WHERE nombre = 'Ajeno'");
    // The row must be fetched before its column is read; without one there is no id to test with.
    ASSERT_TRUE(query.step());
    const long long id = query.integer(0);
    // The answer is 404 and not 403, so it does not reveal that the id exists.
    post("egreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 404);
    post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 404);
    movements(id, 404);
    movements(id, 404, demo::kCoach);
}

} // namespace
