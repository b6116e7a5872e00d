/*
 * Derives what the event list shows from a loosely typed event map: names, place, title, colour
 * and the actions offered to a role. The functions keep no state, so the same map and role give
 * the same result. Types and states are compared trimmed and in upper case.
 * _determinarEstadoReal() reduces two state fields to three values, and both the colour and
 * acciones() rest on that result rather than on the raw fields.
 */
#include "futuros_eventos_rules.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "utils/json_codec.h"

#include <QVariantList>

namespace FuturosEventosRules {

namespace {

// Also serves as the sign that no place is known: acciones() compares the place with this text to
// decide whether the map can be opened.
const QString kPlaceFallback = QStringLiteral("Cancha Principal");

using LenientFields::firstInteger;

QString upperTrimmed(const QVariant& value) {
    return LenientFields::trimmedText(value).toUpper();
}

QString tipo(const QVariantMap& event) {
    return upperTrimmed(event.value(QStringLiteral("tipoEvento")));
}

QVariantMap tile(const char* id, const QString& titulo, const QString& subtitulo, QRgb color,
                 bool enabled = true) {
    return {{QStringLiteral("id"), QString::fromLatin1(id)},
            {QStringLiteral("titulo"), titulo},
            {QStringLiteral("subtitulo"), subtitulo},
            {QStringLiteral("color"), QColor::fromRgba(color)},
            {QStringLiteral("enabled"), enabled}};
}

} // namespace

// The keys are tried in this order, so "codPar" wins when a record carries more than one of them.
QString codigoEvento(const QVariantMap& event) {
    const QVariant value = LenientFields::firstPresent(event, {"codPar", "idEvento", "id"});
    return LenientFields::text(value);
}

qint64 _equipoId(const QVariantMap& event) {
    return firstInteger(event, {"codeQuLocal", "codEquLocal", "codequ", "codEqu"});
}

qint64 _categoriaId(const QVariantMap& event) {
    return firstInteger(event, {"codCategoria", "codCat"});
}

// Codes 12, 13 and 14 have names of their own that do not match their number; the others are used
// directly, so 10 gives "Sub 10". The special cases must stay ahead of the general return.
QString _obtenerNombreCategoria(qint64 codCategoria) {
    if (codCategoria == 12)
        return QStringLiteral("Sub 17");
    if (codCategoria == 13 || codCategoria == 14)
        return QStringLiteral("Sub 15");
    if (codCategoria < 1)
        return QStringLiteral("General");
    return QStringLiteral("Sub %1").arg(codCategoria);
}

// A name sent with the event wins; a null or blank one falls back to the name derived from the
// category code.
QString nombreCategoria(const QVariantMap& event) {
    const QVariant value = event.value(QStringLiteral("nomCategoria"));
    const QString name = Json::isNull(value) ? QString() : Json::textForm(value).trimmed();
    return name.isEmpty() ? _obtenerNombreCategoria(_categoriaId(event)) : name;
}

QString nombreEquipo(const QVariantMap& event) {
    const QVariant value = event.value(QStringLiteral("nomEquipo"));
    return LenientFields::textOr(value, QStringLiteral("Mi Equipo")).trimmed();
}

QString _lugarLimpio(const QVariantMap& event) {
    const QVariant value = event.value(QStringLiteral("lugar"));
    const QString place = LenientFields::trimmedText(value);
    // The texts "null" and "0" are treated as missing, just like a blank place.
    if (place.isEmpty() || place == QStringLiteral("null") || place == QStringLiteral("0"))
        return kPlaceFallback;
    return place;
}

// Matches part of the type, so "Partido amistoso" counts as well. Unlike the calendar's title,
// nothing here makes a missing type count as a match.
bool esPartido(const QVariantMap& event) {
    return tipo(event).contains(QStringLiteral("PARTIDO"));
}

bool esEntrenamiento(const QVariantMap& event) {
    return tipo(event).contains(QStringLiteral("ENTRENAMIENTO"));
}

// Either field is enough to set the state, and finished is tested before live: "EN_VIVO" in one
// field and "FINALIZADO" in the other give "FINALIZADO". "EN_JUEGO" is recognised only in
// "estPar". Any other value, or none, counts as scheduled.
QString _determinarEstadoReal(const QVariantMap& event) {
    const QString juego = upperTrimmed(event.value(QStringLiteral("estado_juego")));
    const QString partido = upperTrimmed(event.value(QStringLiteral("estPar")));
    if (juego == QStringLiteral("FINALIZADO") || partido == QStringLiteral("FINALIZADO"))
        return QStringLiteral("FINALIZADO");
    if (juego == QStringLiteral("EN_VIVO") || partido == QStringLiteral("EN_VIVO") ||
        partido == QStringLiteral("EN_JUEGO"))
        return QStringLiteral("EN_VIVO");
    return QStringLiteral("PROGRAMADO");
}

// The field "nomRivalExt" has two meanings: the opponent for a match and the description for
// another activity. Matches and trainings therefore return an empty text, so that a rival is never
// shown as a description. The calendar's titles use this rule too.
QString descripcionActividad(const QVariantMap& event) {
    if (esPartido(event) || esEntrenamiento(event))
        return {};
    const QString descripcion = LenientFields::trimmedText(event.value(QStringLiteral("nomRivalExt")));
    return descripcion == QStringLiteral("null") ? QString() : descripcion;
}

QString _tituloDinamico(const QVariantMap& event) {
    const QString equipo = nombreEquipo(event);
    if (esEntrenamiento(event))
        return QStringLiteral("⚽ Entreno: ") + equipo;
    if (esPartido(event)) {
        const QVariant value = event.value(QStringLiteral("nomRivalExt"));
        const QString rival = LenientFields::trimmedText(value);
        // Without a usable rival the title names only the team, in the form "🏆 Partido: " and its
        // name.
        if (!rival.isEmpty() && rival != QStringLiteral("null"))
            return QStringLiteral("🏆 ") + equipo + QStringLiteral(" vs ") + rival;
        return QStringLiteral("🏆 Partido: ") + equipo;
    }
    const QString descripcion = descripcionActividad(event);
    return descripcion.isEmpty() ? QStringLiteral("Actividad Club") : descripcion;
}

// The order decides the colour: a finished match is grey, not rose, and a live event is rose even
// when it is a training.
QColor _colorIndicador(const QVariantMap& event) {
    const QString estado = _determinarEstadoReal(event);
    if (estado == QStringLiteral("FINALIZADO"))
        return QColor::fromRgba(FootballTheme::grey400);
    if (estado == QStringLiteral("EN_VIVO") || esPartido(event))
        return QColor::fromRgba(FootballTheme::rose);
    return QColor::fromRgba(FootballTheme::royalBlue);
}

// Builds the tiles in list order from the event's state, its type and the acting role. For a
// scheduled match, role 3 gets mapa, convocatoria, previa, recordatorio, editar, eliminar,
// recordar and disponibilidad. Once the match is live, editar, eliminar and recordar drop out and
// the other five remain.
QVariantList acciones(const QVariantMap& event, qint64 actingRole) {
    const QString estado = _determinarEstadoReal(event);
    const bool finished = estado == QStringLiteral("FINALIZADO");
    const bool live = estado == QStringLiteral("EN_VIVO");
    const bool match = esPartido(event);
    const bool training = esEntrenamiento(event);
    const QString place = _lugarLimpio(event);
    QVariantList tiles;
    // The map tile is always the first one; without a known place it is disabled rather than left
    // out.
    tiles.append(tile("mapa", QStringLiteral("Ver en Mapa"),
                      QStringLiteral("Abrir ") + place + QStringLiteral(" en Google Maps"),
                      FootballTheme::blue600, place != kPlaceFallback));
    // A finished event ends here with two tiles for every role, so the code below deals only with
    // scheduled and live events.
    if (finished) {
        tiles.append(tile("resumen", QStringLiteral("Resumen del Partido"),
                          QStringLiteral("Línea de tiempo y estadísticas completas"),
                          FootballTheme::emerald));
        return tiles;
    }
    if (actingRole == 3 && match) {
        tiles.append(tile("convocatoria", QStringLiteral("Armar Convocatoria"),
                          QStringLiteral("Selecciona y filtra jugadores para el partido"),
                          FootballTheme::royalBlue));
        tiles.append(tile("previa", QStringLiteral("Gestionar Previa"),
                          QStringLiteral("Configurar táctica y planilla de jugadores"),
                          FootballTheme::royalBlue));
    }
    if (actingRole == 3 && training)
        tiles.append(tile("asistencia", QStringLiteral("Tomar Asistencia"),
                          QStringLiteral("Registrar la presencia de los jugadores"),
                          FootballTheme::darkTeal));
    if (actingRole == 2 && match)
        tiles.append(tile("estadoConvocatoria", QStringLiteral("Estado de Convocatoria"),
                          QStringLiteral("Revisa si fuiste llamado a este juego"),
                          FootballTheme::royalBlue));
    if (actingRole == 2 && training)
        tiles.append(tile("miAsistencia", QStringLiteral("Mi Asistencia"),
                          QStringLiteral("Ver estado de mi asistencia hoy"),
                          FootballTheme::darkTeal));
    // Role 1 passes this test although it is staff, so it gets this tile besides the staff ones.
    // Both variants share the id "enVivo"; before the match is live the tile is there but
    // disabled.
    if (match && actingRole != 3 && actingRole != 6 && actingRole != 7) {
        tiles.append(live ? tile("enVivo", QStringLiteral("Ver Partido en Vivo"),
                                 QStringLiteral("Acceder a las estadísticas en tiempo real"),
                                 FootballTheme::rose)
                          : tile("enVivo", QStringLiteral("Partido No Iniciado"),
                                 QStringLiteral("Bloqueado hasta que el formador ingrese"),
                                 FootballTheme::grey500, false));
    }
    // Keep these roles apart from 2 and 4 below: both groups add a tile with the id
    // "disponibilidad", and a role in both would get it twice.
    const bool staff = actingRole == 1 || actingRole == 3 || actingRole == 6 || actingRole == 7;
    if (staff)
        tiles.append(tile("recordatorio", QStringLiteral("Enviar Recordatorio"),
                          QStringLiteral("Avisar a todos mediante notificación Push"),
                          FootballTheme::darkTeal));
    // A live match is neither changed nor cancelled; families answer until
    // it starts, and staff read the answers meanwhile.
    if (staff && !live) {
        tiles.append(tile("editar", QStringLiteral("Editar"),
                          QStringLiteral("Modificar datos y logística del evento"),
                          FootballTheme::oceanBlue));
        tiles.append(tile("eliminar", QStringLiteral("Eliminar"),
                          QStringLiteral("Cancelar el evento y avisar a las familias"),
                          FootballTheme::rose));
        tiles.append(tile("recordar", QStringLiteral("Recordar"),
                          QStringLiteral("Programar un recordatorio de alerta"),
                          FootballTheme::teal));
    }
    if (staff)
        tiles.append(tile("disponibilidad", QStringLiteral("Disponibilidad"),
                          QStringLiteral("Quién asistirá y por qué no"), FootballTheme::emerald));
    // Finished events have already returned, so not being live means scheduled here. Staff keep
    // their own tile during a live event, while these two roles lose theirs.
    if ((actingRole == 2 || actingRole == 4) && !live)
        tiles.append(tile("disponibilidad", QStringLiteral("¿Asistirás?"),
                          QStringLiteral("Asistiré, No asistiré o Tal vez"),
                          FootballTheme::emerald));
    return tiles;
}

} // namespace FuturosEventosRules
