/*
 * Gives access to each player's sealed medical file and to the log of its reads; callers supply
 * the sealed text and the times, and log each read themselves.
 */
#pragma once

#include "store/database.h"
#include "store/family_panel_records.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fulvane::store {

// Players' medical files (sealed) and who read them.
class MedicalFileStore : public DomainStore {
public:
    explicit MedicalFileStore(Database& database) : DomainStore(database) {}

    // Empty when the player has no saved file.
    std::optional<StoredMedicalFile> findMedicalFile(Id codUsu);
    void saveMedicalFile(Id codUsu, std::string_view sealed, Id updatedBy, std::string_view at);
    void recordMedicalFileRead(Id codUsu, Id reader, std::string_view at);

    // Newest first.
    std::vector<MedicalFileRead> listMedicalFileReads(Id codUsu);
};

} // namespace fulvane::store
