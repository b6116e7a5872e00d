// The club's pitches and material under "infrastructure/": list, register,
// and stock entries that really change the counts.
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::DemoServer;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Registers pitches and material over HTTP, adds stock, and reads the club's listing again to see
// whether the counts moved as they should. Writes go through post() and reads through
// infrastructure(), both by default as the demo manager, whose club is the one used throughout.
// The tests share one server and its data, so they compare with an earlier reading or look up a
// material by a name of their own.
long long club() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// The endpoint is given without its "infrastructure/" folder, which is added here. The status is
// checked inside, so refusals need only the expected code.
json post(const std::string& endpoint, const json& body, int expected = 200,
          const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    const auto response =
        server.client().post("infrastructure/" + endpoint, body.dump(), server.token(as));
    EXPECT_EQ(response.status, expected) << endpoint << ": " << response.body;
    return response.isJson() ? response.json() : json();
}

// The club asked for is the manager's whatever the login, so a reading as the coach shows the same
// lists.
json infrastructure(const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get("infrastructure/get_infrastructure.php?cod_equ=" +
                                                  std::to_string(club()),
                                              server.token(as));
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json();
}

// Returns the first match, so each test registers its material under a different name. With no
// match the result is a null json, and the comparisons that follow fail.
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
    EXPECT_EQ(after["resumen"]["canchas"], before["resumen"]["canchas"].get<long long>() + 1);
    // A new pitch is expected at the end of the list.
    const json pitch = after["canchas"].back();
    EXPECT_EQ(pitch["nombre"], "Cancha Norte");
    EXPECT_EQ(pitch["cod_equ"], club());
    EXPECT_EQ(pitch["estado"], "Mantenimiento");
    EXPECT_EQ(pitch["color_hex"], "3B82F6");
    // Sent as text with 10:00 PM first, the slots come back as a real array with the earlier one
    // first. The parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(pitch["horarios"], (json{"02:00 PM", "10:00 PM"}));
    EXPECT_TRUE(pitch["id_cancha"].is_number_integer());
}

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
    // Set directly in the database, so that 6 of the 10 units owned are away when the first entry
    // arrives.
    db->prepare("UPDATE materials SET stock_actual = 4 WHERE id_material = ?")
        .bind(1, static_cast<std::int64_t>(id))
        .run();
    json answer = post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 5}});
    // 4 + 5 = 9 still fits within the 10 owned, so the total stays.
    EXPECT_EQ(answer["material"]["stock_actual"], 9);
    EXPECT_EQ(answer["material"]["stock_total"], 10);
    // More than were missing: new units, so the total rises with them.
    answer = post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 3.0}});
    // 9 + 3 = 12 exceeds the 10 owned, so the total rises to 12 too. The quantity was sent as 3.0:
    // a floating-point number passes when it is whole.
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
    // In turn: zero, a negative, a fraction, a number beyond any integer type, digits sent as
    // text, and a whole number that is too large. Each must give 400.
    for (const json& quantity :
         {json(0), json(-3), json(2.5), json(1e30), json("5"), json(100001)}) {
        post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", quantity}}, 400);
    }
    post("ingreso_inventario.php", {{"id_material", 987654}, {"cantidad", 1}}, 404);
    // The same entry would be fine from the manager; here the coach's role alone leads to 403.
    post("ingreso_inventario.php", {{"id_material", id}, {"cantidad", 1}}, 403, demo::kCoach);
    const json material = materialNamed(infrastructure(), "Conos");
    // Still the 20 registered at the start: none of the eight refused entries may have added units
    // before it was turned down.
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
    // Zero is a valid starting stock, although an entry of zero units is refused.
    EXPECT_EQ(materialNamed(infrastructure(), "Petos")["stock_total"], 0);
}

} // namespace
