#pragma once

#include <QString>
#include <QVariantMap>

// A role a user can be given.
struct RoleModel {
    qint64 codRol = 0;
    QString nomRol;

    static RoleModel fromJson(const QVariantMap& map);
    QVariantMap toJson() const;

    friend bool operator==(const RoleModel&, const RoleModel&) = default;
};
