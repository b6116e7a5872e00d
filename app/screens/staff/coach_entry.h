#pragma once

#include <QString>
#include <QVariantMap>

// One coach of the staff list, read once when the list arrives.
struct CoachEntry {
    QVariantMap row;
    int index = 0;

    QString nombre; // as sent, "Sin nombre" when missing
    QString iniciales;
    QString foto; // photo address; empty when none
    qint64 codUsu = 0;

    // The search looks in these: the lower-cased text forms of "nomUsu" and
    // "docUsu", where a missing value reads "null".
    QString searchNombre;
    QString searchDocumento;

    // Throws UnexpectedAnswerError when the row is not an object or a key
    // read as text holds another type.
    static CoachEntry fromRow(const QVariant& row, int index, qint64 nowMs);

    // query: lower-cased, not trimmed.
    bool matches(const QString& query) const;

    // What the sticker shows.
    QVariantMap sticker() const;
    // What the coach sheet shows.
    QVariantMap sheet() const;
};
