/*
 * Keeps one fixed table of three alert kinds and looks them up by exact type text, with the
 * warning as fallback.
 */
#include "alert_kinds.h"

namespace {

// These values index the list in all(), so both must keep the same order.
enum KindIndex { Info, Warning, Error };

} // namespace

const QList<AlertKind>& AlertKinds::all() {
    static const QList<AlertKind> kinds = {
        {QStringLiteral("info"), QStringLiteral("Informativo"), QStringLiteral("info"),
         QColor(0xFF3B82F6)},
        {QStringLiteral("warning"), QStringLiteral("Advertencia"),
         QStringLiteral("notifications_active"), QColor(0xFFF59E0B)},
        {QStringLiteral("error"), QStringLiteral("Crítico"), QStringLiteral("warning"),
         QColor(0xFFEF4444)},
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
