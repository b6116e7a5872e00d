/*
 * Turns the server's loosely typed match maps into cards with a fixed set of keys. partidosOf
 * first picks the list out of an answer, readAll then passes each element through read in the same
 * order, and read fills the gaps with defaults, using parseCode for the codes. The functions share
 * no state.
 */
#include "live_match_card.h"

#include "models/lenient_fields.h"
#include "utils/json_codec.h"

namespace LiveMatchCard {

namespace {

using LenientFields::textOr;
// Names must be texts; anything else shows the default.
constexpr auto kName = LenientFields::TextRule::TextElseFallback;

} // namespace

std::optional<qint64> parseCode(const QVariant& value) {
    if (Json::isNull(value))
        return std::nullopt;
    bool ok = false;
    // Going through text accepts a code sent as a number or as a string: " 42 " gives 42, while
    // "4a", an empty text or a value beyond 64 bits gives none.
    const qint64 code = Json::textForm(value).trimmed().toLongLong(&ok);
    return ok ? std::optional(code) : std::nullopt;
}

QVariantMap read(const QVariant& partido, const QString& nomEquDeUsuario) {
    // An element that is not a map becomes an empty one, so it still yields a card, made of
    // defaults.
    const QVariantMap map = partido.toMap();
    const auto cronista = parseCode(map.value(QStringLiteral("codUsuCronista")));
    return {
        {QStringLiteral("nomEqu"), textOr(map, QStringLiteral("nomEqu"), nomEquDeUsuario, kName)},
        {QStringLiteral("nomRivalExt"),
         textOr(map, QStringLiteral("nomRivalExt"), QStringLiteral("Rival Club"), kName)},
        {QStringLiteral("marcadorLocal"),
         textOr(map, QStringLiteral("marcadorLocal"), QStringLiteral("0"))},
        {QStringLiteral("marcadorVis"),
         textOr(map, QStringLiteral("marcadorVis"), QStringLiteral("0"))},
        {QStringLiteral("nomCategoria"),
         textOr(map, QStringLiteral("nomCategoria"), QStringLiteral("Categoría Única"), kName)
             .toUpper()},
        {QStringLiteral("nomCancha"),
         textOr(map, QStringLiteral("nomCancha"), QStringLiteral("Campo Principal"), kName)},
        {QStringLiteral("codCategoria"),
         parseCode(map.value(QStringLiteral("codCategoria"))).value_or(0)},
        {QStringLiteral("codPar"), parseCode(map.value(QStringLiteral("codPar"))).value_or(0)},
        {QStringLiteral("codUsuCronista"), cronista ? QVariant(*cronista) : QVariant()},
    };
}

QVariantList readAll(const QVariantList& partidos, const QString& nomEquDeUsuario) {
    QVariantList cards;
    for (const QVariant& partido : partidos)
        cards.append(read(partido, nomEquDeUsuario));
    return cards;
}

std::optional<QVariantList> partidosOf(const QVariant& answer) {
    if (!Json::isMap(answer))
        return std::nullopt;
    const QVariantMap map = answer.toMap();
    const QVariant partidos = map.value(QStringLiteral("partidos"));
    // The type is tested before toList(), which would turn a non-list into an empty list and make
    // a bad answer look like "no matches".
    if (!LenientFields::okIsTrue(map) || partidos.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return partidos.toList();
}

} // namespace LiveMatchCard
