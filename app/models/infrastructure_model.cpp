#include "infrastructure_model.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"

#include <QHash>

namespace {

// The records are strict: a decimal number (3.0 too) or a text of digits
// where an integer belongs, or anything but a text where a text belongs, is
// an answer the screen cannot show.
qint64 integerOr(const QVariantMap& map, const char* key, qint64 fallback) {
    return LenientFields::integerOr(map, QString::fromLatin1(key), fallback,
                                    LenientFields::IntegerRule::JsonIntegerOrRefuse);
}

QString textOr(const QVariantMap& map, const char* key, const QString& fallback) {
    return LenientFields::textOr(map, QString::fromLatin1(key), fallback,
                                 LenientFields::TextRule::TextOnly);
}

QStringList textListOr(const QVariantMap& map, const char* key) {
    return LenientFields::textList(map, QString::fromLatin1(key));
}

} // namespace

CanchaModel CanchaModel::fromJson(const QVariantMap& map) {
    CanchaModel pitch;
    pitch.idCancha = integerOr(map, "id_cancha", 0);
    pitch.codEqu = integerOr(map, "cod_equ", 0);
    pitch.nombre = textOr(map, "nombre", QString());
    pitch.ubicacion = textOr(map, "ubicacion", QString());
    pitch.estado = textOr(map, "estado", QStringLiteral("Disponible"));
    pitch.colorHex = textOr(map, "color_hex", QStringLiteral("10B981"));
    pitch.horarios = textListOr(map, "horarios");
    return pitch;
}

QVariantMap CanchaModel::toJson() const {
    return {{"id_cancha", idCancha},  {"cod_equ", codEqu}, {"nombre", nombre},
            {"ubicacion", ubicacion}, {"estado", estado},  {"color_hex", colorHex},
            {"horarios", horarios}};
}

QColor CanchaModel::color() const {
    return Infrastructure::colorFromHex(colorHex, 0xFF10B981);
}

MaterialModel MaterialModel::fromJson(const QVariantMap& map) {
    MaterialModel material;
    material.idMaterial = integerOr(map, "id_material", 0);
    material.codEqu = integerOr(map, "cod_equ", 0);
    material.nombre = textOr(map, "nombre", QString());
    material.stockActual = integerOr(map, "stock_actual", 0);
    material.stockTotal = integerOr(map, "stock_total", 0);
    material.colorHex = textOr(map, "color_hex", QStringLiteral("F59E0B"));
    material.icono = textOr(map, "icono", QStringLiteral("inventory_2_rounded"));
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
    return Infrastructure::colorFromHex(colorHex, 0xFF3B82F6);
}

double MaterialModel::ratio() const {
    return stockTotal >= 1 ? static_cast<double>(stockActual) / static_cast<double>(stockTotal)
                           : 0.0;
}

QColor MaterialModel::levelColor() const {
    const double level = ratio();
    if (level <= 0.3)
        return QColor::fromRgba(0xFFF44336);
    if (level <= 0.6)
        return QColor::fromRgba(0xFFFF9800);
    return QColor::fromRgba(0xFF4CAF50);
}

namespace Infrastructure {

QColor colorFromHex(const QString& hex, QRgb fallback) {
    bool ok = false;
    const qulonglong value = (QStringLiteral("FF") + hex).toULongLong(&ok, 16);
    if (!ok || hex.isEmpty())
        return QColor::fromRgba(fallback);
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
