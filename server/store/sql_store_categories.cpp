// SqlStore: categories, their coaches and players.
#include "store/sql_store.h"

#include <map>

namespace fulvane::store {

namespace {

// The cod_rol value that listCategoryPlayers asks for; a member whose user has another role stays
// out of that list.
constexpr Id kPlayerRole = 2;

} // namespace

// EXISTS gives one row holding 0 or 1 whatever it finds, so the result of step() is ignored and an
// unknown club reads as false.
bool SqlStore::clubExists(Id codEqu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM clubs WHERE cod_equ = ?)");
    query.bind(1, codEqu);
    query.step();
    return query.integer(0) != 0;
}

std::optional<CategoryRef> SqlStore::findCategory(Id codCat) {
    auto query = db_.prepare(
        "SELECT cod_cat, cod_equ, nom_cat, ano_cat FROM categories WHERE cod_cat = ?");
    query.bind(1, codCat);
    if (!query.step()) {
        return std::nullopt;
    }
    // ano_cat can be NULL; optionalInteger keeps that apart from a real 0.
    return CategoryRef{query.integer(0), query.integer(1), query.text(2), query.optionalInteger(3)};
}

// Letter case is ignored, so "Sub 15" is taken once the club has "SUB 15". The same name in
// another club does not count.
bool SqlStore::categoryNameTaken(Id codEqu, std::string_view nomCat) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM categories "
                             "WHERE cod_equ = ? AND nom_cat = ? COLLATE NOCASE)");
    query.bindAll(codEqu, nomCat);
    query.step();
    return query.integer(0) != 0;
}

std::vector<CategorySummary> SqlStore::listClubCategories(Id codEqu) {
    auto query = db_.prepare("SELECT cod_cat, nom_cat, ano_cat, color_cat FROM categories "
                             "WHERE cod_equ = ? "
                             "ORDER BY ano_cat DESC NULLS LAST, nom_cat COLLATE NOCASE, cod_cat");
    query.bind(1, codEqu);
    std::vector<CategorySummary> categories;
    // Holds positions in the vector, not pointers, because push_back may move the elements.
    std::map<Id, std::size_t> indexByCode;
    while (query.step()) {
        // Taken before the push_back, the size is the index the new category is about to get: 0
        // for the first row, 1 for the second.
        indexByCode[query.integer(0)] = categories.size();
        categories.push_back(
            {query.integer(0), query.text(1), query.optionalInteger(2), query.text(3), {}});
    }

    // One pass over the club's competitions rather than one query per
    // category: the list is read on every dashboard visit.
    auto competitions = db_.prepare("SELECT cod_cat, nom_com, fot_com FROM competitions "
                                    "WHERE cod_equ = ? AND cod_cat IS NOT NULL "
                                    "ORDER BY cod_com");
    competitions.bind(1, codEqu);
    while (competitions.step()) {
        const auto found = indexByCode.find(competitions.integer(0));
        // A competition can point to a category the first query did not return; it is skipped.
        if (found != indexByCode.end()) {
            categories[found->second].competitions.push_back(
                {competitions.text(1), competitions.text(2)});
        }
    }
    return categories;
}

// The LEFT JOIN keeps players without a position and gives them an empty position name. The code
// breaks ties between equal names, so the order is stable.
std::vector<CategoryPlayer> SqlStore::listCategoryPlayers(Id codCat) {
    auto query = db_.prepare("SELECT u.cod_usu, u.nom_usu, u.doc_usu, COALESCE(p.nom_pos, ''), "
                             "       u.fot_usu "
                             "FROM category_players cp "
                             "JOIN users u ON u.cod_usu = cp.cod_usu "
                             "LEFT JOIN positions p ON p.cod_pos = u.cod_pos "
                             "WHERE cp.cod_cat = ? AND u.cod_rol = ? AND u.estado = 'activo' "
                             "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bindAll(codCat, kPlayerRole);
    std::vector<CategoryPlayer> players;
    while (query.step()) {
        players.push_back(
            {query.integer(0), query.text(1), query.integer(2), query.text(3), query.text(4)});
    }
    return players;
}

// Looks at the membership row alone. Role and estado are not checked, so an inactive user whom
// listCategoryPlayers hides still counts here.
bool SqlStore::isCategoryPlayer(Id codCat, Id codUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM category_players "
                             "WHERE cod_cat = ? AND cod_usu = ?)");
    query.bindAll(codCat, codUsu);
    query.step();
    return query.integer(0) != 0;
}

bool SqlStore::removeCategoryPlayer(Id codCat, Id codUsu) {
    auto query = db_.prepare(
        "DELETE FROM category_players WHERE cod_cat = ? AND cod_usu = ? RETURNING cod_usu");
    query.bindAll(codCat, codUsu);
    // RETURNING yields a row only if something was deleted, so no row means the user was not in
    // the category.
    if (!query.step()) {
        return false;
    }
    query.run(); // finishes the statement
    return true;
}

// Looks across all clubs and at inactive users too, so a deactivated user keeps the document
// taken.
bool SqlStore::documentInUse(Id docUsu) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM users WHERE doc_usu = ?)");
    query.bind(1, docUsu);
    query.step();
    return query.integer(0) != 0;
}

// Same scope as documentInUse: neither club nor estado narrows the search.
bool SqlStore::emailInUse(std::string_view email) {
    auto query = db_.prepare("SELECT EXISTS (SELECT 1 FROM users WHERE ema_usu = ?)");
    query.bind(1, email);
    query.step();
    return query.integer(0) != 0;
}

} // namespace fulvane::store
