// SqlStore: the platform's announcement banners.
#include "store/sql_store.h"

namespace fulvane::store {

// The banner row goes first because the role rows carry its id. Call it inside inTransaction so
// that a failure between the inserts does not leave a banner with part of its roles.
Id SqlStore::createAnnouncement(const NewAnnouncement& announcement) {
    // Platform announcements belong to no club (cod_equ stays NULL).
    auto insert = db_.prepare(
        "INSERT INTO announcements (titulo, mensaje, tipo_alerta, expires_at, created_by) "
        "VALUES (?, ?, ?, ?, ?) RETURNING id");
    insert.bindAll(announcement.titulo, announcement.mensaje, announcement.tipoAlerta,
                   announcement.expiresAt, announcement.createdBy);
    const Id id = returnedId(insert);
    // A role row that clashes with a stored one is skipped by the conflict clause, so a repeated
    // role does not abort the loop.
    for (const Id role : announcement.roles) {
        db_.prepare("INSERT INTO announcement_roles (announcement_id, cod_rol) VALUES (?, ?) "
                    "ON CONFLICT DO NOTHING")
            .bind(1, id)
            .bind(2, role)
            .run();
    }
    return id;
}

std::vector<Announcement> SqlStore::listActiveAnnouncements(Id codRol, std::string_view now) {
    // Expiry and `now` are both local "yyyy-MM-dd HH:mm:ss" texts, which
    // compare like the moments they name.
    auto query = db_.prepare("SELECT a.id, a.tipo_alerta, a.titulo, a.mensaje, a.expires_at "
                             "FROM announcements a "
                             "JOIN announcement_roles r ON r.announcement_id = a.id "
                             "WHERE r.cod_rol = ? AND a.cod_equ IS NULL "
                             "  AND (a.expires_at IS NULL OR a.expires_at > ?) "
                             "ORDER BY a.created_at DESC, a.id DESC");
    // The comparison with `now` is strict: a banner expiring at 18:00:00 is still listed at
    // 17:59:59 and gone at 18:00:00.
    query.bind(1, codRol).bind(2, now);
    std::vector<Announcement> announcements;
    while (query.step()) {
        // The null check keeps "no expiry" apart from an empty text, so the caller sees nullopt
        // for a banner that does not expire.
        announcements.push_back(
            {query.integer(0), query.text(1), query.text(2), query.text(3),
             query.isNull(4) ? std::nullopt : std::optional<std::string>(query.text(4))});
    }
    return announcements;
}

} // namespace fulvane::store
