/*
 * Turns attendance dates, names and states into the texts and colours shown on screen. The
 * functions keep no state and do not call one another; input they cannot read gets a fallback
 * instead of an error.
 */
#include "asistencia_format.h"

#include "qml/football_theme.h"
#include "services/asistencia_service.h"
#include "utils/json_codec.h"

#include <QDate>
#include <QRegularExpression>
#include <array>

namespace AsistenciaFormat {

namespace {

// Indexed by month number minus one, so the order is the calendar's.
constexpr std::array<const char*, 12> kMeses{"ene", "feb", "mar", "abr", "may", "jun",
                                             "jul", "ago", "sep", "oct", "nov", "dic"};

} // namespace

QString fechaLegible(const QString& fecha) {
    const QStringList partes = fecha.split(QLatin1Char('-'));
    if (partes.size() != 3)
        return fecha;
    bool diaOk = false, mesOk = false;
    const int dia = partes[2].toInt(&diaOk);
    const int mes = partes[1].toInt(&mesOk);
    // The month is checked before it serves as an index into kMeses. "2025-11-09" gives month 11,
    // entry 10, and reads "9 nov. 2025"; the number conversion drops the day's leading zero.
    if (!diaOk || !mesOk || mes < 1 || mes > 12)
        return fecha;
    return QString::number(dia) + QLatin1Char(' ') + QLatin1String(kMeses[mes - 1]) +
           QStringLiteral(". ") + partes[0];
}

QString iniciales(const QString& nombre) {
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty())
        return QStringLiteral("?");
    // The text is not blank here, so there is at least one word and palabras[0] exists. Words
    // after the second add nothing.
    const QStringList palabras = limpio.split(blancos, Qt::SkipEmptyParts);
    QString letras = palabras[0].left(1);
    if (palabras.size() > 1)
        letras += palabras[1].left(1);
    return letras.toUpper();
}

QString fechaDeHoy() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString etiquetaChip(int estado) {
    if (estado == AsistenciaEstado::presente)
        return QStringLiteral("Asistió");
    if (estado == AsistenciaEstado::ausente)
        return QStringLiteral("Faltó");
    return QStringLiteral("Excusa");
}

QString etiquetaBadge(int estado) {
    if (estado == AsistenciaEstado::presente)
        return QStringLiteral("Presente");
    if (estado == AsistenciaEstado::ausente)
        return QStringLiteral("Ausente");
    return QStringLiteral("Excusa");
}

// Tests the states in the same order as the two label functions, with the same fallback, so colour
// and text agree for any value.
QColor color(int estado) {
    if (estado == AsistenciaEstado::presente)
        return QColor(FootballTheme::grassGreen);
    if (estado == AsistenciaEstado::ausente)
        return QColor(FootballTheme::errorRed);
    return QColor(FootballTheme::amber);
}

} // namespace AsistenciaFormat
