/*
 * Turns loosely typed match data from the server into cards with a fixed set of keys. partidosOf
 * first checks the answer and extracts its list, then readAll passes each element to read, which
 * fills gaps with defaults. Nothing is kept between calls, so the same input gives the same card
 * and callers can compare lists to detect changes.
 */
#include "live_match_card.h"

#include "utils/json_codec.h"

namespace LiveMatchCard {

namespace {

// Names must be texts; anything else shows the default.
QString nameOr(const QVariantMap& map, const QString& key, const QString& fallback) {
    // Only the type is tested, so an empty text is kept and does not give the default.
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

QString scoreOf(const QVariantMap& map, const QString& key) {
    const QVariant value = map.value(key);
    // The score stays a text and is not checked to be a number.
    return Json::isNull(value) ? QStringLiteral("0") : Json::textForm(value);
}

} // namespace

std::optional<qint64> parseCode(const QVariant& value) {
    if (Json::isNull(value))
        return std::nullopt;
    bool ok = false;
    // " 12 " gives 12, while "12a", "12.5", an empty text or a number beyond 64 bits clears ok and
    // gives none.
    const qint64 code = Json::textForm(value).trimmed().toLongLong(&ok);
    return ok ? std::optional(code) : std::nullopt;
}

QVariantMap read(const QVariant& partido, const QString& nomEquDeUsuario) {
    // An element that is not a map becomes an empty map here, and so a card made wholly of
    // defaults.
    const QVariantMap map = partido.toMap();
    const auto cronista = parseCode(map.value(QStringLiteral("codUsuCronista")));
    return {
        {QStringLiteral("nomEqu"), nameOr(map, QStringLiteral("nomEqu"), nomEquDeUsuario)},
        {QStringLiteral("nomRivalExt"),
         nameOr(map, QStringLiteral("nomRivalExt"), QStringLiteral("Rival Club"))},
        {QStringLiteral("marcadorLocal"), scoreOf(map, QStringLiteral("marcadorLocal"))},
        {QStringLiteral("marcadorVis"), scoreOf(map, QStringLiteral("marcadorVis"))},
        {QStringLiteral("nomCategoria"),
         nameOr(map, QStringLiteral("nomCategoria"), QStringLiteral("Categoría Única")).toUpper()},
        {QStringLiteral("nomCancha"),
         nameOr(map, QStringLiteral("nomCancha"), QStringLiteral("Campo Principal"))},
        {QStringLiteral("codCategoria"),
         parseCode(map.value(QStringLiteral("codCategoria"))).value_or(0)},
        {QStringLiteral("codPar"), parseCode(map.value(QStringLiteral("codPar"))).value_or(0)},
        {QStringLiteral("codUsuCronista"), cronista ? QVariant(*cronista) : QVariant()},
    };
}

QVariantList readAll(const QVariantList& partidos, const QString& nomEquDeUsuario) {
    QVariantList cards;
    // Unreadable elements are not dropped: the result has one card per element, in the same order.
    for (const QVariant& partido : partidos)
        cards.append(read(partido, nomEquDeUsuario));
    return cards;
}

std::optional<QVariantList> partidosOf(const QVariant& answer) {
    if (!Json::isMap(answer))
        return std::nullopt;
    const QVariantMap map = answer.toMap();
    const QVariant ok = map.value(QStringLiteral("ok"));
    const QVariant partidos = map.value(QStringLiteral("partidos"));
    // Types are compared before values because QVariant would convert a 1 or a "true". An accepted
    // but empty list is returned as a list, distinct from none.
    if (ok.typeId() != QMetaType::Bool || !ok.toBool() ||
        partidos.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return partidos.toList();
}

} // namespace LiveMatchCard
