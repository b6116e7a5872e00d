/*
 * Reads and writes a role's two fields; a missing code becomes 0 and a missing name an empty text,
 * without any error.
 */
#include "models/role_model.h"

#include "models/lenient_fields.h"

RoleModel RoleModel::fromJson(const QVariantMap& map) {
    return RoleModel{
        .codRol = LenientFields::integer(map.value(QStringLiteral("codRol"))),
        .nomRol = LenientFields::text(map.value(QStringLiteral("nomRol"))),
    };
}

QVariantMap RoleModel::toJson() const {
    return {{QStringLiteral("codRol"), codRol}, {QStringLiteral("nomRol"), nomRol}};
}
