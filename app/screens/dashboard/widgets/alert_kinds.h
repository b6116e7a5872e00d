#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A kind of system announcement: what the form sends as "tipo_alerta" and how
// the dashboards' banners draw it.
struct AlertKind {
    QString value; // "info", "warning" or "error"
    QString label; // the form's button
    QString icon;  // Material icon name
    QColor color;
};

namespace AlertKinds {

// In the form's order: informative, warning, critical.
const QList<AlertKind>& all();

// The kind a banner is drawn as. The comparison is exact: anything but
// "error" or "info" ("ERROR", "", a missing value) is a warning.
const AlertKind& forTipo(const QString& tipo);

} // namespace AlertKinds
