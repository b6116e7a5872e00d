/*
 * Turns one decoded roster row into the prepared values that the sticker, the search and the file
 * card read. fromRow checks the row and derives those values once; matches then compares prepared
 * strings only. fileCard goes back to the kept row for the contact details and adds them to the
 * map that sticker builds. The text keys fileCard reads were already checked by fromRow, so an
 * entry built there does not throw when its card is opened.
 */
#include "roster_entry.h"

#include "roster_positions.h"
#include "row_fields.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"

namespace {

// Every key of a row the album reads as text; the others are shown by their
// text form. (The club's name is read from the first row only.)
const char* const kTextKeys[] = {"nomCat", "nomUsu", "emaUsu", "fecNacUsu",
                                 "nomPos", "fotUsu", "nomAcu", "emaAcu"};

// A missing or null value gives an empty text, which contains no query except the empty one, so
// such a row is not found through that field.
QString lowerText(const QVariantMap& row, const char* key) {
    const QVariant value = row.value(QLatin1String(key));
    return Json::isNull(value) ? QString() : Json::textForm(value).toLower();
}

} // namespace

RosterEntry RosterEntry::fromRow(const QVariant& value, int index, qint64 nowMs) {
    RosterEntry entry;
    entry.row = RowFields::requireMap(value);
    entry.index = index;
    const QVariantMap& row = entry.row;
    // The results are dropped on purpose: these calls are here for their exception. "emaAcu", for
    // example, is otherwise read only by fileCard, so without this loop a number there would
    // surface when the card is opened.
    for (const char* key : kTextKeys)
        RowFields::textOrNull(row, QLatin1String(key));

    const QString nomUsu = RowFields::textOrNull(row, QStringLiteral("nomUsu"));
    // Kept in its original case because matches, isPortero and styleOf compare it exactly.
    // "portero" would still show the badge "PORTERO" but get the default style and not count as a
    // goalkeeper.
    entry.nomPos = RowFields::textOr(row, QStringLiteral("nomPos"), QString());
    // Only a missing or null name takes the fallback; a present but empty "nomUsu" stays empty.
    entry.nombre = (nomUsu.isNull() ? QStringLiteral("Sin nombre") : nomUsu).toUpper();
    // Taken from the name as sent, not from the fallback, so "Sin nombre" never supplies the
    // initials.
    entry.iniciales = PersonDisplay::initialsOfSpaceSeparated(nomUsu);
    entry.posicion = entry.nomPos.toUpper();
    const RosterPositions::Style style = RosterPositions::styleOf(entry.nomPos);
    entry.color = style.color;
    entry.estrellas = style.stars;
    entry.dorsal = RowFields::anyTrimmed(row, QStringLiteral("numDorsal"));
    entry.foto = PersonDisplay::versionedPhotoUrl(
        RowFields::textOr(row, QStringLiteral("fotUsu"), QString()), nowMs);

    // "docUsu" is not among the keys checked as text, so a number is accepted here and searched by
    // its text form.
    entry.searchNombre = lowerText(row, "nomUsu");
    entry.searchDocumento = lowerText(row, "docUsu");
    entry.searchCategoria = lowerText(row, "nomCat");
    return entry;
}

bool RosterEntry::matches(const QString& query, const QString& filtro) const {
    // The position is tested first and must be equal, so with the filter "Defensa" a "Volante" row
    // fails whatever the query is.
    if (filtro != RosterPositions::todos && nomPos != filtro)
        return false;
    return query.isEmpty() || searchNombre.contains(query) || searchDocumento.contains(query) ||
           searchCategoria.contains(query);
}

bool RosterEntry::isPortero() const {
    return nomPos == RosterPositions::portero;
}

QVariantMap RosterEntry::sticker() const {
    // "fila" carries the index in the whole roster, not the place in a filtered list, so it still
    // leads to the right row while a filter is on.
    return {
        {QStringLiteral("fila"), index},          {QStringLiteral("nombre"), nombre},
        {QStringLiteral("iniciales"), iniciales}, {QStringLiteral("posicion"), posicion},
        {QStringLiteral("colorPosicion"), color}, {QStringLiteral("estrellas"), estrellas},
        {QStringLiteral("dorsal"), dorsal},       {QStringLiteral("foto"), foto},
    };
}

QVariantMap RosterEntry::fileCard() const {
    using RowFields::anyTrimmed;
    using RowFields::orFallback;
    using RowFields::textOr;
    const QString telefono = anyTrimmed(row, QStringLiteral("telUsu"));
    const QString telefonoAcudiente = anyTrimmed(row, QStringLiteral("telAcu"));
    // Trimmed before the emptiness test, so a guardian's name made only of spaces gives
    // tieneAcudiente false.
    const QString nomAcu = textOr(row, QStringLiteral("nomAcu"), QString()).trimmed();
    QVariantMap card = sticker();
    // Merges into the sticker's map. A key used in both would take the value from here, so new
    // keys must not reuse a sticker name. "linea" for a "Portero" without category reads "Portero
    // •  Sin categoría".
    card.insert(QVariantMap{
        {QStringLiteral("registro"), row},
        {QStringLiteral("linea"), orFallback(nomPos, QStringLiteral("Sin posición")) +
                                      QStringLiteral("  •  ") +
                                      orFallback(textOr(row, QStringLiteral("nomCat"), QString()),
                                                 QStringLiteral("Sin categoría"))},
        {QStringLiteral("documento"),
         orFallback(anyTrimmed(row, QStringLiteral("docUsu")), QStringLiteral("N/A"))},
        {QStringLiteral("correo"), orFallback(textOr(row, QStringLiteral("emaUsu"), QString()),
                                              QStringLiteral("Sin correo"))},
        {QStringLiteral("nacimiento"),
         orFallback(textOr(row, QStringLiteral("fecNacUsu"), QString()),
                    QStringLiteral("No registrada"))},
        {QStringLiteral("telefono"), telefono},
        {QStringLiteral("telefonoTexto"), orFallback(telefono, QStringLiteral("No registrado"))},
        {QStringLiteral("tieneAcudiente"), !nomAcu.isEmpty()},
        {QStringLiteral("nombreAcudiente"), nomAcu},
        {QStringLiteral("documentoAcudiente"),
         orFallback(anyTrimmed(row, QStringLiteral("docAcu")), QStringLiteral("N/A"))},
        {QStringLiteral("correoAcudiente"),
         orFallback(textOr(row, QStringLiteral("emaAcu"), QString()),
                    QStringLiteral("Sin correo"))},
        {QStringLiteral("telefonoAcudiente"), telefonoAcudiente},
        {QStringLiteral("telefonoAcudienteTexto"),
         orFallback(telefonoAcudiente, QStringLiteral("No registrado"))},
    });
    return card;
}
