#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// How the dashboards and the live board read one element of "partidos" of
// the club's matches in play (LiveMatchService): every key lenient, with the defaults the
// cards show. A card is {"nomEqu", "nomRivalExt", "marcadorLocal",
// "marcadorVis" (texts), "nomCategoria" (in capitals), "nomCancha",
// "codCategoria", "codPar" (integers, 0 when unreadable) and
// "codUsuCronista" (an integer, or null when unreadable)}.
namespace LiveMatchCard {

QVariantMap read(const QVariant& partido, const QString& nomEquDeUsuario);
QVariantList readAll(const QVariantList& partidos, const QString& nomEquDeUsuario);

// A code's text form parsed as an integer; none when that fails.
std::optional<qint64> parseCode(const QVariant& value);

// The list an answer carries: "partidos" when the answer is a map with
// "ok" exactly true and "partidos" a list; none otherwise.
std::optional<QVariantList> partidosOf(const QVariant& answer);

} // namespace LiveMatchCard
