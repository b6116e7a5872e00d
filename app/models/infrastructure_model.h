#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A pitch or space of the club ("cancha"), read strictly from the lower-case
// keys of "infrastructure/get_infrastructure.php": a key of the wrong JSON
// type throws UnexpectedAnswerError, which fails the whole load.
struct CanchaModel {
    qint64 idCancha = 0;
    qint64 codEqu = 0;
    QString nombre;
    QString ubicacion;
    QString estado = QStringLiteral("Disponible");
    QString colorHex = QStringLiteral("10B981");
    QStringList horarios;

    static CanchaModel fromJson(const QVariantMap& map);
    QVariantMap toJson() const;
    // The label colour; the theme's emerald when colorHex is not hexadecimal.
    QColor color() const;
};

// A kind of training material with its units at hand and owned.
struct MaterialModel {
    qint64 idMaterial = 0;
    qint64 codEqu = 0;
    QString nombre;
    qint64 stockActual = 0;
    qint64 stockTotal = 0;
    QString colorHex = QStringLiteral("F59E0B");
    QString icono = QStringLiteral("inventory_2_rounded");

    static MaterialModel fromJson(const QVariantMap& map);
    QVariantMap toJson() const;
    // The label colour; the theme's blue when colorHex is not hexadecimal.
    QColor color() const;
    // stockActual / stockTotal, 0 when nothing is owned.
    double ratio() const;
    // Red up to 0.3, orange up to 0.6, green above.
    QColor levelColor() const;
};

namespace Infrastructure {
// "0xFF" + the text read as hexadecimal, low 32 bits as ARGB; the fallback
// when the text is not hexadecimal.
QColor colorFromHex(const QString& hex, QRgb fallback);
// The Material icon of a material's icon code ("inventory_2" for any other).
QString iconName(const QString& code);
} // namespace Infrastructure
