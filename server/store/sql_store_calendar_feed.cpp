// SqlStore: the private calendar feeds and the events they show.
#include "store/sql_store.h"

#include <nlohmann/json.hpp>

namespace fulvane::store {

// Covers coaching assignments alone; categories a person belongs to as a player or guardian come
// from listFamilyCategories.
std::vector<Id> SqlStore::listCoachCategories(Id codUsu) {
    auto query =
        db_.prepare("SELECT cod_cat FROM category_coaches WHERE cod_usu = ? ORDER BY cod_cat");
    query.bind(1, codUsu);
    std::vector<Id> categories;
    while (query.step()) {
        categories.push_back(query.integer(0));
    }
    return categories;
}

void SqlStore::replaceCalendarFeed(Id codUsu, std::string_view secretHash) {
    // Insert and overwrite are one statement, so two simultaneous requests for the same person
    // cannot both find no row and then collide on the insert.
    db_.prepare("INSERT INTO calendar_feeds (cod_usu, secret_hash) VALUES (?1, ?2) "
                "ON CONFLICT (cod_usu) DO UPDATE SET secret_hash = excluded.secret_hash")
        .bindAll(codUsu, secretHash)
        .run();
}

std::optional<Id> SqlStore::findCalendarFeedOwner(std::string_view secretHash) {
    // Matches the stored hash exactly, so the caller has to hash the presented secret in the same
    // way as when the feed was created.
    auto query = db_.prepare("SELECT cod_usu FROM calendar_feeds WHERE secret_hash = ?");
    query.bind(1, secretHash);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.integer(0);
}

std::vector<FeedEvent> SqlStore::listFeedEvents(const FeedScope& scope) {
    // Cancelled events are not filtered out but returned with a flag, so a feed can report the
    // cancellation instead of letting the event vanish. The modification time falls back to the
    // creation time for an event that has not been updated.
    auto query = db_.prepare(
        std::string(
            "SELECT v.cod_par, v.tipo_evento, e.nom_equ, COALESCE(v.nom_rival_ext, ''), v.lugar, "
            "       v.fec_par, COALESCE(v.notas, ''), v.estado, COALESCE(c.nom_cat, ''), "
            "       v.secuencia, COALESCE(v.updated_at, v.created_at), "
            "       CASE WHEN v.cancelado_at IS NULL THEN 0 ELSE 1 END "
            "FROM events v JOIN clubs e ON e.cod_equ = v.cod_equ "
            "LEFT JOIN categories c ON c.cod_cat = v.cod_cat "
            "WHERE v.cod_equ = ?1 AND (?2 = 1 OR v.cod_cat IN ") +
        forEngine("(SELECT value FROM json_each(?3))) ",
                  "(SELECT value::bigint FROM jsonb_array_elements_text(?3::jsonb))) ") +
        "ORDER BY v.fec_par, v.cod_par");
    // The whole-club flag travels as 1 or 0 to fit the `?2 = 1` test on both engines. When it is
    // 1, the category list is still bound but has no effect.
    query.bindAll(scope.codEqu, std::int64_t{scope.wholeClub ? 1 : 0},
                  nlohmann::json(scope.categories).dump());
    std::vector<FeedEvent> events;
    while (query.step()) {
        // Named initialisers must follow the order in which FeedEvent declares its fields, so
        // reordering the struct means reordering these lines.
        events.push_back({.codPar = query.integer(0),
                          .tipoEvento = query.text(1),
                          .nomEqu = query.text(2),
                          .nomRivalExt = query.text(3),
                          .lugar = query.text(4),
                          .fecPar = query.text(5),
                          .notas = query.text(6),
                          .estado = query.text(7),
                          .nomCat = query.text(8),
                          .secuencia = query.integer(9),
                          .modifiedAt = query.text(10),
                          .cancelado = query.integer(11) != 0});
    }
    return events;
}

std::int64_t SqlStore::calendarVersion(Id codEqu) {
    auto query = db_.prepare("SELECT version FROM calendar_versions WHERE cod_equ = ?");
    query.bind(1, codEqu);
    // Zero stands for a missing row and cannot be told apart from a stored 0.
    return query.step() ? query.integer(0) : 0;
}

} // namespace fulvane::store
