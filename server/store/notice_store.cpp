/*
 * Stores and lists two kinds of message: a club's family notices, which reach guardians through
 * their children's categories, and platform announcements, which reach users by role. Creating a
 * family notice also reports the change for its club through database_, while creating an
 * announcement does not. Family notices are read onwards from an id, announcements by expiry.
 */
#include "store/notice_store.h"

namespace fulvane::store {

Id NoticeStore::createFamilyNotice(const NewFamilyNotice& notice) {
    auto insert =
        db_.prepare("INSERT INTO family_notices (cod_equ, cod_cat, cod_par, titulo, mensaje, tipo, "
                    "created_by) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
    // 0: written by the server itself (a scheduled reminder whose author left).
    insert.bindAll(notice.codEqu, notice.codCat, notice.codPar, notice.titulo, notice.mensaje,
                   notice.tipo,
                   notice.createdBy > 0 ? std::optional<Id>(notice.createdBy) : std::nullopt);
    const Id id = returnedId(insert);
    // Must follow the insert: a woken waiter reads the notices again and would miss a row not yet
    // written.
    database_.noticesChanged(notice.codEqu);
    return id;
}

// A guardian with two children in the category counts once, thanks to DISTINCT.
std::int64_t NoticeStore::countNoticeRecipients(Id codEqu, std::optional<Id> codCat) {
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
    // An empty codCat binds NULL, which turns the category filter off. The casts give the
    // parameter a type, which PostgreSQL cannot infer from IS NULL alone.
    query.bindAll(codEqu, codCat);
    query.step();
    return query.integer(0);
}

std::vector<FamilyNotice> NoticeStore::listGuardianNotices(Id guardian, Id codEqu, Id afterId,
                                                           int limit, NoticeOrder order) {
    auto query = db_.prepare(
        std::string("SELECT n.id, n.cod_cat, n.titulo, n.mensaje, n.tipo, n.created_at, n.cod_par "
                    "FROM family_notices n "
                    "WHERE n.cod_equ = ?2 AND n.id > ?3 "
                    "  AND (n.cod_cat IS NULL OR n.cod_cat IN ("
                    "       SELECT cp.cod_cat FROM category_players cp "
                    "       JOIN guardians g ON g.cod_jugador = cp.cod_usu "
                    "       WHERE g.cod_acudiente = ?1)) "
                    "ORDER BY n.id ") +
        (order == NoticeOrder::NewestFirst ? "DESC" : "ASC") + " LIMIT ?4");
    // The lower bound is exclusive, and the order decides which rows the limit keeps. With afterId
    // 40, matching notices 41 to 60 and a limit of 10, newest first returns 60 down to 51 and the
    // other order 41 up to 50.
    query.bindAll(guardian, codEqu, afterId, std::int64_t{limit});
    std::vector<FamilyNotice> notices;
    while (query.step()) {
        notices.push_back({query.integer(0), query.optionalInteger(1), query.text(2), query.text(3),
                           query.text(4), query.text(5), query.optionalInteger(6)});
    }
    return notices;
}

Id NoticeStore::createAnnouncement(const NewAnnouncement& announcement) {
    // Platform announcements belong to no club (cod_equ stays NULL).
    auto insert = db_.prepare(
        "INSERT INTO announcements (titulo, mensaje, tipo_alerta, expires_at, created_by) "
        "VALUES (?, ?, ?, ?, ?) RETURNING id");
    insert.bindAll(announcement.titulo, announcement.mensaje, announcement.tipoAlerta,
                   announcement.expiresAt, announcement.createdBy);
    const Id id = returnedId(insert);
    // A role repeated in the list is stored once. With no roles at all the announcement is saved
    // but never listed, because listActiveAnnouncements joins on these rows.
    for (const Id role : announcement.roles) {
        db_.prepare("INSERT INTO announcement_roles (announcement_id, cod_rol) VALUES (?, ?) "
                    "ON CONFLICT DO NOTHING")
            .bind(1, id)
            .bind(2, role)
            .run();
    }
    return id;
}

// An announcement without an expiry stays listed. One expiring at 10:00:00 is still returned at
// 09:59:59 that day and is gone at 10:00:00, as the comparison is strict.
std::vector<Announcement> NoticeStore::listActiveAnnouncements(Id codRol, std::string_view now) {
    // Expiry and `now` are both local "yyyy-MM-dd HH:mm:ss" texts, which
    // compare like the moments they name.
    auto query = db_.prepare("SELECT a.id, a.tipo_alerta, a.titulo, a.mensaje, a.expires_at "
                             "FROM announcements a "
                             "JOIN announcement_roles r ON r.announcement_id = a.id "
                             "WHERE r.cod_rol = ? AND a.cod_equ IS NULL "
                             "  AND (a.expires_at IS NULL OR a.expires_at > ?) "
                             "ORDER BY a.created_at DESC, a.id DESC");
    query.bind(1, codRol).bind(2, now);
    std::vector<Announcement> announcements;
    while (query.step()) {
        announcements.push_back(
            {query.integer(0), query.text(1), query.text(2), query.text(3), query.optionalText(4)});
    }
    return announcements;
}

} // namespace fulvane::store
