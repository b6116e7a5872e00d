#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The playing positions the album knows, with the colour of their stickers
// and badges and how many of the five stars they light.
namespace RosterPositions {

struct Style {
    QColor color;
    int stars;
};

// Any other position, or none, gets the club's dark green and three stars.
Style styleOf(const QString& nomPos);

// The filter chips in their order; the first shows every position.
const QStringList& filters();
inline const QString todos = QStringLiteral("Todos");
inline const QString portero = QStringLiteral("Portero");

} // namespace RosterPositions
