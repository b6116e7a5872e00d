#pragma once

#include <QByteArray>

// A made-up season of one player as the server answers it: 40 trainings
// from February to November, and `matches` finished matches in a league
// and friendlies. For the screenshots and the bench.
namespace PanelSeason {
QByteArray asistencia(int matches);
QByteArray progreso(int matches);
QByteArray palmares(int matches);
} // namespace PanelSeason
