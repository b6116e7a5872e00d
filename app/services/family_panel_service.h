#pragma once

#include <QCoroTask>
#include <QList>
#include <QVariantMap>

// A player's own panel on the server: the season's attendance, the progress
// from the live log and the call-ups, the honours by competition and the
// medical file. Each call answers the decoded JSON object of an "ok" answer;
// a refusal with the server's reason raises ServerRefusal (so screens show it
// with refusalOr), any other failure ApiException or UnexpectedAnswerError.
namespace FamilyPanelService {

// anio 0: the server's current season.
QCoro::Task<QVariantMap> asistencia(qint64 codUsu, int anio = 0);
QCoro::Task<QVariantMap> progreso(qint64 codUsu, int anio = 0);
QCoro::Task<QVariantMap> palmares(qint64 codUsu);
QCoro::Task<QVariantMap> ficha(qint64 codUsu);
// ficha: the file's keys as texts; the answer holds the stored "ficha".
QCoro::Task<QVariantMap> guardarFicha(qint64 codUsu, QVariantMap ficha);
// The players of the category whose file has something the staff must know.
QCoro::Task<QList<qint64>> conFichaDeCuidado(qint64 codCat);

// The keys of the medical file, in the order the form shows them.
const QStringList& claves();

// Reads a finished answer as the calls above do: an "ok" object, or the
// failure it stands for.
QVariantMap okAnswer(int status, const QByteArray& body);

} // namespace FamilyPanelService
