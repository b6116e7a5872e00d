#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

// How the upcoming-events screen reads one event record: its codes, names,
// place, real state, title and colour, and which actions its sheet offers
// to which role.
namespace FuturosEventosRules {

QString codigoEvento(const QVariantMap& event);
qint64 _equipoId(const QVariantMap& event);
qint64 _categoriaId(const QVariantMap& event);
QString _obtenerNombreCategoria(qint64 codCategoria);
// The category's name as the server gives it, else the name from its code.
QString nombreCategoria(const QVariantMap& event);
QString nombreEquipo(const QVariantMap& event);
// "Cancha Principal" for a missing place.
QString _lugarLimpio(const QVariantMap& event);
bool esPartido(const QVariantMap& event);
bool esEntrenamiento(const QVariantMap& event);
// "FINALIZADO", "EN_VIVO" or "PROGRAMADO".
QString _determinarEstadoReal(const QVariantMap& event);
// The description of an activity that is neither a match nor a training
// (it travels as `nomRivalExt`), trimmed; "" for matches, trainings and
// activities without one.
QString descripcionActividad(const QVariantMap& event);
// A training's or match's title; another activity's description, or
// "Actividad Club" without one.
QString _tituloDinamico(const QVariantMap& event);
QColor _colorIndicador(const QVariantMap& event);

// The sheet's action tiles for the acting role, in order: {"id", "titulo",
// "subtitulo", "color", "enabled"}.
QVariantList acciones(const QVariantMap& event, qint64 actingRole);

} // namespace FuturosEventosRules
