// SqlStore: who registers events and who sends and receives family notices.
#include "store/sql_store.h"

namespace fulvane::store {

// Whether a row came back is the whole answer, so no column is read and LIMIT 1 ends the search at
// the first match.
bool SqlStore::isCategoryCoach(Id codCat, Id codUsu) {
    auto query =
        db_.prepare("SELECT 1 FROM category_coaches WHERE cod_cat = ? AND cod_usu = ? LIMIT 1");
    query.bindAll(codCat, codUsu);
    return query.step();
}

// Holds only while the match is live. finishMatch leaves cod_usu_cronista in place but changes
// estado, and that alone makes this false again.
bool SqlStore::isLiveMatchChronicler(Id codCat, Id codUsu) {
    auto query = db_.prepare("SELECT 1 FROM events WHERE cod_cat = ? AND cod_usu_cronista = ? "
                             "AND estado = 'EN_VIVO' LIMIT 1");
    query.bindAll(codCat, codUsu);
    return query.step();
}

// A user reaches a category as its player or as guardian of one. DISTINCT merges the ways: with
// two children in category 5 and one in category 7, the result is 5, 7.
std::vector<Id> SqlStore::listFamilyCategories(Id codUsu) {
    auto query = db_.prepare("SELECT DISTINCT cp.cod_cat FROM category_players cp "
                             "WHERE cp.cod_usu = ?1 "
                             "   OR cp.cod_usu IN (SELECT g.cod_jugador FROM guardians g "
                             "                     WHERE g.cod_acudiente = ?1) "
                             "ORDER BY cp.cod_cat");
    query.bind(1, codUsu);
    std::vector<Id> categories;
    while (query.step()) {
        categories.push_back(query.integer(0));
    }
    return categories;
}

std::int64_t SqlStore::countNoticeRecipients(Id codEqu, std::optional<Id> codCat) {
    // Guardians of the club's active players in the category (or in any
    // category, or in none, for a club-wide notice).
    auto query = db_.prepare(
        "SELECT COUNT(DISTINCT a.cod_usu) FROM users a "
        "JOIN guardians g ON g.cod_acudiente = a.cod_usu "
        "JOIN users p ON p.cod_usu = g.cod_jugador "
        "WHERE a.estado = 'activo' AND a.cod_rol = 4 AND a.cod_equ = ?1 "
        "  AND p.estado = 'activo' AND p.cod_equ = ?1 "
        "  AND (CAST(?2 AS BIGINT) IS NULL OR EXISTS (SELECT 1 FROM category_players cp "
        "       WHERE cp.cod_usu = p.cod_usu AND cp.cod_cat = CAST(?2 AS BIGINT)))");
    // An empty codCat arrives as NULL and switches the category test off. Guardian and player must
    // both be active and in the club, and COUNT(DISTINCT) counts a guardian of two matching
    // players once.
    query.bindAll(codEqu, codCat);
    query.step();
    return query.integer(0);
}

// afterId is exclusive, and the limit applies after sorting. With notices 11, 12 and 13, afterId
// 11 and limit 1, oldest first returns 12 and newest first returns 13. A notice without a category
// is matched by club alone; one with a category needs a child of the guardian in it.
std::vector<FamilyNotice> SqlStore::listGuardianNotices(Id guardian, Id codEqu, Id afterId,
                                                        int limit, NoticeOrder order) {
    // A sort direction cannot be a bound parameter, so one of two fixed words is joined into the
    // text; the caller's values are all bound.
    auto query =
        db_.prepare(std::string("SELECT n.id, n.cod_cat, n.titulo, n.mensaje, n.tipo, n.created_at, n.cod_par "
                                "FROM family_notices n "
                                "WHERE n.cod_equ = ?2 AND n.id > ?3 "
                                "  AND (n.cod_cat IS NULL OR n.cod_cat IN ("
                                "       SELECT cp.cod_cat FROM category_players cp "
                                "       JOIN guardians g ON g.cod_jugador = cp.cod_usu "
                                "       WHERE g.cod_acudiente = ?1)) "
                                "ORDER BY n.id ") +
                    (order == NoticeOrder::NewestFirst ? "DESC" : "ASC") + " LIMIT ?4");
    // Bound by number: guardian is ?1 although it appears last but one in the SQL, so this order
    // must follow the numbers and not the text.
    query.bindAll(guardian, codEqu, afterId, std::int64_t{limit});
    std::vector<FamilyNotice> notices;
    while (query.step()) {
        notices.push_back({query.integer(0), query.optionalInteger(1), query.text(2), query.text(3),
                           query.text(4), query.text(5), query.optionalInteger(6)});
    }
    return notices;
}

} // namespace fulvane::store
