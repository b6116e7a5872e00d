/*
 * Turns one roster row into prepared values and answers the album's questions about it. fromRow
 * checks the row's types and fills the entry; matches and isPortero then compare the stored texts,
 * while sticker and fileCard build maps for the views. The original row is kept because fileCard
 * still reads fields that have no member of their own. index ties a sticker back to its row in the
 * full roster, whatever filter is on.
 */
#include "roster_entry.h"

#include "models/lenient_fields.h"
#include "roster_positions.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"
#include "utils/search_text.h"

namespace {

// Every key of a row the album reads as text; the others are shown by their
// text form. (The club's name is read from the first row only.)
const char* const kTextKeys[] = {"nomCat", "nomUsu", "emaUsu", "fecNacUsu",
                                 "nomPos", "fotUsu", "nomAcu", "emaAcu"};

QString lowerText(const QVariantMap& row, const char* key) {
    return SearchText::folded(LenientFields::text(row.value(QLatin1String(key))));
}

} // namespace

RosterEntry RosterEntry::fromRow(const QVariant& value, int index, qint64 nowMs) {
    RosterEntry entry;
    entry.row = LenientFields::requireMap(value);
    entry.index = index;
    const QVariantMap& row = entry.row;
    // The results are dropped; the calls are made for the exception that a wrong type raises. A
    // bad row thus fails while the roster is being read, not later when fileCard reads nomAcu or
    // emaUsu with the same function. A key newly read with textOrNull belongs in kTextKeys too.
    for (const char* key : kTextKeys)
        LenientFields::textOrNull(row, QLatin1String(key));

    const QString nomUsu = LenientFields::textOrNull(row, QStringLiteral("nomUsu"));
    entry.nomPos = LenientFields::textOrNull(row, QStringLiteral("nomPos"));
    entry.nombre = (nomUsu.isNull() ? QStringLiteral("Sin nombre") : nomUsu).toUpper();
    // Takes the name as sent, not the fallback, so a player without a name does not get the
    // initials of "Sin nombre".
    entry.iniciales = PersonDisplay::initialsOfSpaceSeparated(nomUsu);
    entry.posicion = entry.nomPos.toUpper();
    const RosterPositions::Style style = RosterPositions::styleOf(entry.nomPos);
    entry.color = style.color;
    entry.estrellas = style.stars;
    entry.dorsal = LenientFields::trimmedText(row.value(QStringLiteral("numDorsal")));
    entry.foto = PersonDisplay::versionedPhotoUrl(
        LenientFields::textOrNull(row, QStringLiteral("fotUsu")), nowMs);

    entry.searchNombre = lowerText(row, "nomUsu");
    entry.searchDocumento = lowerText(row, "docUsu");
    entry.searchCategoria = lowerText(row, "nomCat");
    return entry;
}

// Both conditions must hold. The position is compared exactly, so "PORTERO" does not pass the
// filter "Portero", while the query may stand anywhere in the name, document or category: "mar"
// finds "omar".
bool RosterEntry::matches(const QString& query, const QString& filtro) const {
    if (filtro != RosterPositions::todos && nomPos != filtro)
        return false;
    return query.isEmpty() || searchNombre.contains(query) || searchDocumento.contains(query) ||
           searchCategoria.contains(query);
}

bool RosterEntry::isPortero() const {
    return nomPos == RosterPositions::portero;
}

QVariantMap RosterEntry::sticker() const {
    return {
        {QStringLiteral("fila"), index},          {QStringLiteral("nombre"), nombre},
        {QStringLiteral("iniciales"), iniciales}, {QStringLiteral("posicion"), posicion},
        {QStringLiteral("colorPosicion"), color}, {QStringLiteral("estrellas"), estrellas},
        {QStringLiteral("dorsal"), dorsal},       {QStringLiteral("foto"), foto},
    };
}

QVariantMap RosterEntry::fileCard() const {
    using LenientFields::textOrNull;
    const auto anyTrimmed = [](const QVariantMap& map, const QString& key) {
        return LenientFields::trimmedText(map.value(key));
    };
    const auto orFallback = LenientFields::filledOr;
    // The plain number stays empty when there is none, which _makePhoneCall and _openWhatsApp
    // ignore; the matching Texto entry holds the words to show instead.
    const QString telefono = anyTrimmed(row, QStringLiteral("telUsu"));
    const QString telefonoAcudiente = anyTrimmed(row, QStringLiteral("telAcu"));
    // The name alone decides whether the card has a guardian: if it is missing or only spaces,
    // tieneAcudiente is false even when telAcu is filled.
    const QString nomAcu = textOrNull(row, QStringLiteral("nomAcu")).trimmed();
    QVariantMap card = sticker();
    // None of these keys repeats one of the sticker's, so the sticker's values stay as they are.
    // With nomPos "Portero" and no nomCat, linea reads "Portero  •  Sin categoría".
    card.insert(QVariantMap{
        {QStringLiteral("registro"), row},
        {QStringLiteral("linea"), orFallback(nomPos, QStringLiteral("Sin posición")) +
                                      QStringLiteral("  •  ") +
                                      orFallback(textOrNull(row, QStringLiteral("nomCat")),
                                                 QStringLiteral("Sin categoría"))},
        {QStringLiteral("documento"),
         orFallback(anyTrimmed(row, QStringLiteral("docUsu")), QStringLiteral("N/A"))},
        {QStringLiteral("correo"),
         orFallback(textOrNull(row, QStringLiteral("emaUsu")), QStringLiteral("Sin correo"))},
        {QStringLiteral("nacimiento"),
         orFallback(textOrNull(row, QStringLiteral("fecNacUsu")), QStringLiteral("No registrada"))},
        {QStringLiteral("telefono"), telefono},
        {QStringLiteral("telefonoTexto"), orFallback(telefono, QStringLiteral("No registrado"))},
        {QStringLiteral("tieneAcudiente"), !nomAcu.isEmpty()},
        {QStringLiteral("nombreAcudiente"), nomAcu},
        {QStringLiteral("documentoAcudiente"),
         orFallback(anyTrimmed(row, QStringLiteral("docAcu")), QStringLiteral("N/A"))},
        {QStringLiteral("correoAcudiente"),
         orFallback(textOrNull(row, QStringLiteral("emaAcu")), QStringLiteral("Sin correo"))},
        {QStringLiteral("telefonoAcudiente"), telefonoAcudiente},
        {QStringLiteral("telefonoAcudienteTexto"),
         orFallback(telefonoAcudiente, QStringLiteral("No registrado"))},
    });
    return card;
}
