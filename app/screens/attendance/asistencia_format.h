#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

// How the attendance screens write dates, names and states.
namespace AsistenciaFormat {

// "2025-03-05" reads "5 mar. 2025"; any other text is given back as it is.
QString fechaLegible(const QString& fecha);
// "Ana María López" gives "AM", "ana" gives "A", blanks give "?".
QString iniciales(const QString& nombre);
// Today's local date as "yyyy-MM-dd".
QString fechaDeHoy();

// 1 and 2 match exactly; any other state is an excuse.
QString etiquetaChip(int estado);  // "Asistió", "Faltó", "Excusa"
QString etiquetaBadge(int estado); // "Presente", "Ausente", "Excusa"
QColor color(int estado);

} // namespace AsistenciaFormat
