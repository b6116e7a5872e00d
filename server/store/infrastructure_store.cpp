/*
 * Stores and reads a club's pitches, their slots, its materials and the movements of those
 * materials. Each method prepares its own statement and copies the rows into records by column
 * position, so a SELECT list and the initialiser under it must change together. Stock changes go
 * through one UPDATE and are then read back, which gives the caller the count to pass on to
 * recordMaterialMovement. No method here opens a transaction, so a stock change and its movement
 * stay together only inside one that the caller holds.
 */
#include "store/infrastructure_store.h"

#include <unordered_map>

namespace fulvane::store {

// Runs two queries instead of one join, so a pitch's own columns are read once however many slots
// it has, and a pitch without slots still appears, with `horarios` empty.
std::vector<Pitch> InfrastructureStore::listPitches(Id codEqu) {
    auto query = db_.prepare("SELECT id_cancha, cod_equ, nombre, ubicacion, estado, color_hex "
                             "FROM pitches WHERE cod_equ = ? ORDER BY id_cancha");
    query.bind(1, codEqu);
    std::vector<Pitch> pitches;
    std::unordered_map<Id, std::size_t> byId;
    while (query.step()) {
        // Taken before the push_back, the size is the index the new pitch will get: 0 for the
        // first, 1 for the second. An index stays valid when the vector grows, where a pointer to
        // an element would not.
        byId[query.integer(0)] = pitches.size();
        pitches.push_back({query.integer(0),
                           query.integer(1),
                           query.text(2),
                           query.text(3),
                           query.text(4),
                           query.text(5),
                           {}});
    }
    // Slots sort as plain text, the order in which the app sends them.
    auto slots = db_.prepare("SELECT s.id_cancha, s.horario FROM pitch_slots s "
                             "JOIN pitches p ON p.id_cancha = s.id_cancha "
                             "WHERE p.cod_equ = ? ORDER BY s.id_cancha, s.horario");
    slots.bind(1, codEqu);
    while (slots.step()) {
        const auto found = byId.find(slots.integer(0));
        // A slot whose pitch was not in the first result, such as one added between the two
        // queries, is skipped.
        if (found != byId.end()) {
            pitches[found->second].horarios.push_back(slots.text(1));
        }
    }
    return pitches;
}

std::vector<Material> InfrastructureStore::listMaterials(Id codEqu) {
    auto query = db_.prepare("SELECT id_material, cod_equ, nombre, stock_actual, stock_total, "
                             "       color_hex, icono "
                             "FROM materials WHERE cod_equ = ? ORDER BY id_material");
    query.bind(1, codEqu);
    std::vector<Material> materials;
    while (query.step()) {
        materials.push_back({query.integer(0), query.integer(1), query.text(2), query.integer(3),
                             query.integer(4), query.text(5), query.text(6)});
    }
    return materials;
}

InfrastructureCounts InfrastructureStore::infrastructureCounts(Id codEqu) {
    // SUM over no rows is NULL, so COALESCE makes a club without material count 0. The cast keeps
    // the total an integer, since PostgreSQL widens a SUM of BIGINT to NUMERIC.
    auto query = db_.prepare(
        "SELECT (SELECT COUNT(*) FROM pitches WHERE cod_equ = ?1), "
        "       CAST(COALESCE((SELECT SUM(stock_total) FROM materials WHERE cod_equ = ?1), 0) "
        "            AS BIGINT)");
    query.bind(1, codEqu);
    // A SELECT without FROM gives exactly one row, so the result of step needs no check.
    query.step();
    return {query.integer(0), query.integer(1)};
}

// The database assigns the id, and `pitch.idCancha` is ignored. The pitch goes in first because
// its slots are stored under the returned id.
Id InfrastructureStore::createPitch(const Pitch& pitch) {
    auto insert = db_.prepare("INSERT INTO pitches (cod_equ, nombre, ubicacion, estado, color_hex) "
                              "VALUES (?, ?, ?, ?, ?) RETURNING id_cancha");
    insert.bindAll(pitch.codEqu, pitch.nombre, pitch.ubicacion, pitch.estado, pitch.colorHex);
    const Id id = returnedId(insert);
    // A slot that conflicts with a stored row is skipped, so a repeated slot does not fail the
    // whole creation.
    for (const auto& slot : pitch.horarios) {
        db_.prepare("INSERT INTO pitch_slots (id_cancha, horario) VALUES (?, ?) "
                    "ON CONFLICT DO NOTHING")
            .bindAll(id, slot)
            .run();
    }
    return id;
}

Id InfrastructureStore::createMaterial(const Material& material) {
    auto insert = db_.prepare(
        "INSERT INTO materials (cod_equ, nombre, icono, stock_actual, stock_total, color_hex) "
        "VALUES (?, ?, ?, ?, ?, ?) RETURNING id_material");
    insert.bindAll(material.codEqu, material.nombre, material.icono, material.stockActual,
                   material.stockTotal, material.colorHex);
    return returnedId(insert);
}

std::optional<Material> InfrastructureStore::findMaterial(Id idMaterial) {
    auto query = db_.prepare("SELECT id_material, cod_equ, nombre, stock_actual, stock_total, "
                             "       color_hex, icono FROM materials WHERE id_material = ?");
    query.bind(1, idMaterial);
    if (!query.step()) {
        return std::nullopt;
    }
    return Material{query.integer(0), query.integer(1), query.text(2), query.integer(3),
                    query.integer(4), query.text(5),    query.text(6)};
}

// With 8 at hand of 10 owned, adding 5 gives 13 and 13, while adding 1 gives 9 and 10. The id must
// name a stored material, because the row read back is dereferenced directly.
Material InfrastructureStore::addMaterialStock(Id idMaterial, std::int64_t cantidad) {
    // Both sides of SET read the row as it was, on either engine.
    db_.prepare("UPDATE materials SET stock_actual = stock_actual + ?2, "
                "stock_total = CASE WHEN stock_actual + ?2 > stock_total "
                "                   THEN stock_actual + ?2 ELSE stock_total END "
                "WHERE id_material = ?1")
        .bindAll(idMaterial, cantidad)
        .run();
    return *findMaterial(idMaterial);
}

// With 5 at hand of 10 owned, removing 2 leaves 3 of 10. The id must name a stored material here
// too.
Material InfrastructureStore::removeMaterialStock(Id idMaterial, std::int64_t cantidad) {
    // The CHECK on stock_actual refuses a count below zero on either engine.
    db_.prepare("UPDATE materials SET stock_actual = stock_actual - ?2 WHERE id_material = ?1")
        .bindAll(idMaterial, cantidad)
        .run();
    return *findMaterial(idMaterial);
}

// `stockActual` is stored as the caller gives it, the count after the movement, and is not worked
// out again here. `id` and `responsable` are not written: listMaterialMovements looks the name up
// from `codUsu`.
void InfrastructureStore::recordMaterialMovement(const MaterialMovement& movement) {
    auto insert = db_.prepare("INSERT INTO material_movements "
                              "(id_material, tipo, cantidad, stock_actual, cod_usu, fecha) "
                              "VALUES (?, ?, ?, ?, ?, ?)");
    // Fills placeholders 1 to 4; the optional user is 5 and the date 6, so a new column must shift
    // those numbers too.
    insert.bindAll(movement.idMaterial, movement.tipo, movement.cantidad, movement.stockActual);
    if (movement.codUsu) {
        insert.bind(5, *movement.codUsu);
    } else {
        insert.bindNull(5);
    }
    insert.bind(6, movement.fecha);
    insert.run();
}

// The LEFT JOIN keeps movements without a user row, with an empty name. Movements with the same
// `fecha` fall back to the higher id first, which keeps the order stable.
std::vector<MaterialMovement> InfrastructureStore::listMaterialMovements(Id idMaterial,
                                                                         std::int64_t limit) {
    auto query =
        db_.prepare("SELECT m.id, m.id_material, m.tipo, m.cantidad, m.stock_actual, m.cod_usu, "
                    "       COALESCE(u.nom_usu, ''), m.fecha "
                    "FROM material_movements m LEFT JOIN users u ON u.cod_usu = m.cod_usu "
                    "WHERE m.id_material = ? ORDER BY m.fecha DESC, m.id DESC LIMIT ?");
    query.bindAll(idMaterial, limit);
    std::vector<MaterialMovement> movements;
    while (query.step()) {
        movements.push_back({query.integer(0), query.integer(1), query.text(2), query.integer(3),
                             query.integer(4), query.optionalInteger(5), query.text(6),
                             query.text(7)});
    }
    return movements;
}

} // namespace fulvane::store
