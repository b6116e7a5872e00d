#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

// Readers of a category row as "categoria_listar_por_equipo.php" answers it.
// Rows stay the server's maps; each reader converts what it needs on the spot.
namespace CategoryRow {

struct Competition {
    QString name;
    // Empty when the competition has no logo.
    QString logoUrl;
};

// "codCat" parsed as a decimal integer; 0 when missing, null or unparsable.
qint64 codCat(const QVariantMap& row);

// "colorCat" trimmed; "10B981" when missing, null or empty.
QString colorText(const QVariantMap& row);

// The label colour: "0xFF" + the colour text read as hexadecimal, low 32
// bits as ARGB (six digits opaque, eight digits exactly as written);
// the theme's emerald when the text is not hexadecimal.
QColor color(const QVariantMap& row);

// The card icon (a Material icon name) from the category's name.
QString iconName(const QString& nomCat);

// "nombresCom" and "fotosCom" split at "||"; the i-th name takes the i-th
// logo file when there is one.
QList<Competition> competitions(const QVariantMap& row);

} // namespace CategoryRow
