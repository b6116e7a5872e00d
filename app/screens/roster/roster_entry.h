#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

// One roster row (a player in one category) read once when the roster
// arrives: what its sticker shows and the lower-cased texts the search looks
// in, so that filtering on each keystroke only compares prepared texts.
struct RosterEntry {
    QVariantMap row;
    // Index of the row in the roster as the server sent it.
    int index = 0;

    QString nomPos; // exactly as sent; empty when missing
    QString nombre; // upper-cased, "SIN NOMBRE" when missing
    QString iniciales;
    QString posicion; // the badge: upper-cased position, empty when none
    QColor color;
    int estrellas = 3;
    QString dorsal; // empty when there is none
    QString foto;   // photo address; empty when none

    QString searchNombre;
    QString searchDocumento;
    QString searchCategoria;

    // Throws UnexpectedAnswerError when the row is not an object or a key
    // read as text holds another type. nowMs versions the photo address.
    static RosterEntry fromRow(const QVariant& row, int index, qint64 nowMs);

    // query: already trimmed and lower-cased; empty passes every row.
    bool matches(const QString& query, const QString& filtro) const;
    bool isPortero() const;

    // The values the file card shows, with their fallbacks.
    QVariantMap fileCard() const;
    // What the sticker shows, for the views that take a map.
    QVariantMap sticker() const;
};
