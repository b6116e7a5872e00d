/*
 * Holds the alert kinds in one table, built on the first call and kept until the program ends, so
 * the references that forTipo picks from it stay valid.
 */
#include "alert_kinds.h"

#include "qml/football_theme.h"

namespace {

// Positions in the table of all(): reordering its rows means reordering these names.
enum KindIndex { Info, Warning, Error };

} // namespace

const QList<AlertKind>& AlertKinds::all() {
    static const QList<AlertKind> kinds = {
        {QStringLiteral("info"), QStringLiteral("Informativo"), QStringLiteral("info"),
         QColor(FootballTheme::blue)},
        {QStringLiteral("warning"), QStringLiteral("Advertencia"),
         QStringLiteral("notifications_active"), QColor(FootballTheme::amber)},
        {QStringLiteral("error"), QStringLiteral("Crítico"), QStringLiteral("warning"),
         QColor(FootballTheme::errorRed)},
    };
    return kinds;
}

const AlertKind& AlertKinds::forTipo(const QString& tipo) {
    if (tipo == QLatin1String("error"))
        return all().at(Error);
    if (tipo == QLatin1String("info"))
        return all().at(Info);
    return all().at(Warning);
}
