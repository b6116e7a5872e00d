/*
 * Maps a position name to its sticker style and supplies the filter chips; names are compared
 * exactly, so "portero" falls through to the default style.
 */
#include "roster_positions.h"

namespace RosterPositions {

Style styleOf(const QString& nomPos) {
    if (nomPos == QLatin1String("Portero"))
        return {QColor(0xFFE65100), 4};
    if (nomPos == QLatin1String("Defensa"))
        return {QColor(0xFF0277BD), 3};
    if (nomPos == QLatin1String("Volante"))
        return {QColor(0xFF388E3C), 5};
    if (nomPos == QLatin1String("Delantero"))
        return {QColor(0xFFC62828), 4};
    return {QColor(0xFF0A1F0B), 3};
}

const QStringList& filters() {
    // Built on the first call and kept, so the returned reference stays valid for later use.
    static const QStringList chips = {todos, portero, QStringLiteral("Defensa"),
                                      QStringLiteral("Volante"), QStringLiteral("Delantero")};
    return chips;
}

} // namespace RosterPositions
