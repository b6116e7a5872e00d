/*
 * Reads pitches and materials of a club from JSON maps into plain records, writes them back, and
 * derives the colours and icon names for showing them. Both fromJson() methods pass each key to
 * LenientFields, whose exception leaves them at the first field of a wrong type, so no half-read
 * record is returned. The colour is kept as the server's text and parsed on each call of color();
 * levelColor() builds on ratio().
 */
#include "infrastructure_model.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"

#include <QHash>

namespace {

// The records are strict: a decimal number (3.0 too) or a text of digits
// where an integer belongs, or anything but a text where a text belongs, is
// an answer the screen cannot show.
constexpr auto kText = LenientFields::TextRule::TextOnly;
constexpr auto kInteger = LenientFields::IntegerRule::JsonIntegerOrRefuse;

} // namespace

CanchaModel CanchaModel::fromJson(const QVariantMap& map) {
    CanchaModel pitch;
    pitch.idCancha = LenientFields::integerOr(map, QStringLiteral("id_cancha"), 0, kInteger);
    pitch.codEqu = LenientFields::integerOr(map, QStringLiteral("cod_equ"), 0, kInteger);
    pitch.nombre = LenientFields::textOr(map, QStringLiteral("nombre"), QString(), kText);
    pitch.ubicacion = LenientFields::textOr(map, QStringLiteral("ubicacion"), QString(), kText);
    // The fallback is for a missing key only: a present "" stays "". It repeats the member's
    // default in the header, so the two must change together.
    pitch.estado =
        LenientFields::textOr(map, QStringLiteral("estado"), QStringLiteral("Disponible"), kText);
    pitch.colorHex =
        LenientFields::textOr(map, QStringLiteral("color_hex"), QStringLiteral("10B981"), kText);
    pitch.horarios = LenientFields::textList(map, QStringLiteral("horarios"));
    return pitch;
}

// The keys are those fromJson() reads. The times go out as a QStringList, which
// LenientFields::textList() takes back as it is.
QVariantMap CanchaModel::toJson() const {
    return {{"id_cancha", idCancha},  {"cod_equ", codEqu}, {"nombre", nombre},
            {"ubicacion", ubicacion}, {"estado", estado},  {"color_hex", colorHex},
            {"horarios", horarios}};
}

QColor CanchaModel::color() const {
    return Infrastructure::colorFromHex(colorHex, FootballTheme::emerald);
}

MaterialModel MaterialModel::fromJson(const QVariantMap& map) {
    MaterialModel material;
    material.idMaterial = LenientFields::integerOr(map, QStringLiteral("id_material"), 0, kInteger);
    material.codEqu = LenientFields::integerOr(map, QStringLiteral("cod_equ"), 0, kInteger);
    material.nombre = LenientFields::textOr(map, QStringLiteral("nombre"), QString(), kText);
    material.stockActual =
        LenientFields::integerOr(map, QStringLiteral("stock_actual"), 0, kInteger);
    material.stockTotal = LenientFields::integerOr(map, QStringLiteral("stock_total"), 0, kInteger);
    material.colorHex =
        LenientFields::textOr(map, QStringLiteral("color_hex"), QStringLiteral("F59E0B"), kText);
    material.icono = LenientFields::textOr(map, QStringLiteral("icono"),
                                           QStringLiteral("inventory_2_rounded"), kText);
    return material;
}

QVariantMap MaterialModel::toJson() const {
    return {{"id_material", idMaterial},
            {"cod_equ", codEqu},
            {"nombre", nombre},
            {"stock_actual", stockActual},
            {"stock_total", stockTotal},
            {"color_hex", colorHex},
            {"icono", icono}};
}

QColor MaterialModel::color() const {
    return Infrastructure::colorFromHex(colorHex, FootballTheme::blue);
}

double MaterialModel::ratio() const {
    // The casts keep the fraction, as 3 / 10 in integers would be 0. The test also turns a
    // negative total into 0. The result is not capped: 12 of 10 gives 1.2.
    return stockTotal >= 1 ? static_cast<double>(stockActual) / static_cast<double>(stockTotal)
                           : 0.0;
}

QColor MaterialModel::levelColor() const {
    const double level = ratio();
    // The limits belong to the lower band: 3 of 10 is red, 6 of 10 orange, 7 of 10 green. With
    // nothing owned the ratio is 0, so the colour is red.
    if (level <= 0.3)
        return QColor::fromRgba(FootballTheme::red500);
    if (level <= 0.6)
        return QColor::fromRgba(FootballTheme::orange);
    return QColor::fromRgba(FootballTheme::green500);
}

namespace Infrastructure {

QColor colorFromHex(const QString& hex, QRgb fallback) {
    bool ok = false;
    // The prefix supplies the alpha for six digits: "10B981" gives FF10B981. More than 64 bits,
    // from 15 significant digits on, clears ok and leads to the fallback.
    const qulonglong value = (QStringLiteral("FF") + hex).toULongLong(&ok, 16);
    // An empty text needs its own test, because the prefix alone parses well as 255.
    if (!ok || hex.isEmpty())
        return QColor::fromRgba(fallback);
    // With eight digits the mask drops the prefix: FF8010B981 becomes 8010B981.
    return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFULL));
}

QString iconName(const QString& code) {
    static const QHash<QString, QString> icons{
        {QStringLiteral("sports_soccer_rounded"), QStringLiteral("sports_soccer")},
        {QStringLiteral("change_history_rounded"), QStringLiteral("change_history")},
        {QStringLiteral("checkroom_rounded"), QStringLiteral("checkroom")},
        {QStringLiteral("fitness_center_rounded"), QStringLiteral("fitness_center")},
    };
    return icons.value(code, QStringLiteral("inventory_2"));
}

} // namespace Infrastructure
