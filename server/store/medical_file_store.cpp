/*
 * Keeps one sealed medical file per player in medical_files, and a growing list of reads in
 * medical_file_reads. The sealed text is stored and handed back as given, so sealing and opening
 * it is up to the callers. Finding a file logs nothing: a caller that shows it must also call
 * recordMedicalFileRead.
 */
#include "store/medical_file_store.h"

namespace fulvane::store {

std::optional<StoredMedicalFile> MedicalFileStore::findMedicalFile(Id codUsu) {
    auto query = db_.prepare("SELECT sealed, updated_at FROM medical_files WHERE cod_usu = ?");
    query.bind(1, codUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return StoredMedicalFile{query.text(0), query.text(1)};
}

// A second save for the same player hits the conflict on cod_usu and overwrites text, author and
// time together, so no earlier text stays in the row.
void MedicalFileStore::saveMedicalFile(Id codUsu, std::string_view sealed, Id updatedBy,
                                       std::string_view at) {
    db_.prepare("INSERT INTO medical_files (cod_usu, sealed, updated_by, updated_at) "
                "VALUES (?, ?, ?, ?) "
                "ON CONFLICT (cod_usu) DO UPDATE SET sealed = excluded.sealed, "
                "updated_by = excluded.updated_by, updated_at = excluded.updated_at")
        .bindAll(codUsu, sealed, updatedBy, at)
        .run();
}

void MedicalFileStore::recordMedicalFileRead(Id codUsu, Id reader, std::string_view at) {
    db_.prepare("INSERT INTO medical_file_reads (cod_usu, cod_lector, read_at) VALUES (?, ?, ?)")
        .bindAll(codUsu, reader, at)
        .run();
}

std::vector<MedicalFileRead> MedicalFileStore::listMedicalFileReads(Id codUsu) {
    // The LEFT JOIN keeps reads whose reader has no users row, with an empty name.
    auto query = db_.prepare("SELECT COALESCE(u.nom_usu, ''), r.read_at "
                             "FROM medical_file_reads r "
                             "LEFT JOIN users u ON u.cod_usu = r.cod_lector "
                             "WHERE r.cod_usu = ? ORDER BY r.read_at DESC, r.id DESC");
    query.bind(1, codUsu);
    std::vector<MedicalFileRead> reads;
    while (query.step()) {
        reads.push_back({query.text(0), query.text(1)});
    }
    return reads;
}

} // namespace fulvane::store
