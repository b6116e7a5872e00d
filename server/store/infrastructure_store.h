#pragma once

#include "store/database.h"
#include "store/finance_records.h"

#include <optional>
#include <vector>

namespace fulvane::store {

// The club's pitches (with their bookable slots) and material.
class InfrastructureStore : public DomainStore {
public:
    explicit InfrastructureStore(Database& database) : DomainStore(database) {}

    std::vector<Pitch> listPitches(Id codEqu);
    std::vector<Material> listMaterials(Id codEqu);
    InfrastructureCounts infrastructureCounts(Id codEqu);
    Id createPitch(const Pitch& pitch);
    Id createMaterial(const Material& material);
    std::optional<Material> findMaterial(Id idMaterial);

    // Adds units at hand; the units owned rise with them when they would
    // otherwise be fewer.
    Material addMaterialStock(Id idMaterial, std::int64_t cantidad);

    // Takes units at hand out (lent, worn out, lost); the units owned stay.
    // The caller has checked that as many are at hand.
    Material removeMaterialStock(Id idMaterial, std::int64_t cantidad);

    // Within the caller's transaction.
    void recordMaterialMovement(const MaterialMovement& movement);

    // A material's entries and exits, newest first, at most `limit`.
    std::vector<MaterialMovement> listMaterialMovements(Id idMaterial, std::int64_t limit);
};

} // namespace fulvane::store
