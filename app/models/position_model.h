#pragma once

#include <QString>
#include <QVariantMap>

// A playing position of a player.
struct PositionModel {
    qint64 codPos = 0;
    QString nomPos;

    static PositionModel fromJson(const QVariantMap& map);
    QVariantMap toJson() const;

    friend bool operator==(const PositionModel&, const PositionModel&) = default;
};
