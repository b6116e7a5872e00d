/*
 * Maps a position name to its badge colour and star count by exact, case-sensitive comparison, and
 * supplies the ordered labels of the filter chips.
 */
#include "roster_positions.h"

#include "qml/football_theme.h"

namespace RosterPositions {

Style styleOf(const QString& nomPos) {
    if (nomPos == QLatin1String("Portero"))
        return {QColor(FootballTheme::orange900), 4};
    if (nomPos == QLatin1String("Defensa"))
        return {QColor(FootballTheme::lightBlue800), 3};
    if (nomPos == QLatin1String("Volante"))
        return {QColor(FootballTheme::green700), 5};
    if (nomPos == QLatin1String("Delantero"))
        return {QColor(FootballTheme::red800), 4};
    return {QColor(FootballTheme::nightGreen), 3};
}

const QStringList& filters() {
    // Built on the first call and shared by later ones, so the returned reference does not point
    // at a temporary.
    static const QStringList chips = {todos, portero, QStringLiteral("Defensa"),
                                      QStringLiteral("Volante"), QStringLiteral("Delantero")};
    return chips;
}

} // namespace RosterPositions
