/*
 * Turns one row of the staff answer into a CoachEntry and builds the maps the views read from it.
 * fromRow checks the row and prepares the name, initials, photo and search texts once, so that
 * matches and sticker only use ready values. sheet also goes back to the kept row for the document
 * and the e-mail.
 */
#include "coach_entry.h"

#include "models/lenient_fields.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"
#include "utils/search_text.h"

CoachEntry CoachEntry::fromRow(const QVariant& value, int index, qint64 nowMs) {
    CoachEntry entry;
    entry.row = LenientFields::requireMap(value);
    entry.index = index;
    // The loop below discards what it reads: it is there so that a wrongly typed text fails while
    // the list loads. A bad "emaUsu" would otherwise show up only when sheet reads it.
    const QVariantMap& row = entry.row;
    // The club's name is read from the first row only.
    for (const char* key : {"nomUsu", "emaUsu", "fotUsu"})
        LenientFields::textOrNull(row, QLatin1String(key));

    const QString nomUsu = LenientFields::textOrNull(row, QStringLiteral("nomUsu"));
    // The test is for null, so an empty but non-null name is kept. The initials come from nomUsu
    // itself, not from the placeholder.
    entry.nombre = nomUsu.isNull() ? QStringLiteral("Sin nombre") : nomUsu;
    entry.iniciales = PersonDisplay::initialsOfSpaceSeparated(nomUsu);
    entry.foto = PersonDisplay::versionedPhotoUrl(
        LenientFields::textOr(row, QStringLiteral("fotUsu"), QString(),
                              LenientFields::TextRule::TextOnly),
        nowMs);
    entry.codUsu = LenientFields::integer(row.value(QStringLiteral("codUsu")));
    // Folded with the same function as the query in _filterFormadores; matches compares plainly
    // and depends on both sides being folded alike.
    entry.searchNombre = SearchText::folded(Json::textForm(row.value(QStringLiteral("nomUsu"))));
    entry.searchDocumento =
        SearchText::folded(Json::textForm(row.value(QStringLiteral("docUsu"))));
    return entry;
}

bool CoachEntry::matches(const QString& query) const {
    return searchNombre.contains(query) || searchDocumento.contains(query);
}

QVariantMap CoachEntry::sticker() const {
    // "fila" is the place in the full staff list, not among the search results. If a search leaves
    // only the coach with index 7, the sticker still carries 7, which _showFormadorDetailsModal
    // looks up in m_todos.
    return {
        {QStringLiteral("fila"), index},
        {QStringLiteral("nombre"), nombre.toUpper()},
        {QStringLiteral("iniciales"), iniciales},
        {QStringLiteral("foto"), foto},
    };
}

QVariantMap CoachEntry::sheet() const {
    return {
        {QStringLiteral("nombre"), nombre},
        {QStringLiteral("iniciales"), iniciales},
        {QStringLiteral("foto"), foto},
        {QStringLiteral("codUsu"), codUsu},
        {QStringLiteral("documento"),
         LenientFields::filledOr(LenientFields::trimmedText(row, QStringLiteral("docUsu")),
                                 QStringLiteral("N/A"))},
        {QStringLiteral("correo"),
         LenientFields::filledOr(LenientFields::textOr(row, QStringLiteral("emaUsu"), QString(),
                                                       LenientFields::TextRule::TextOnly),
                                 QStringLiteral("Sin correo"))},
    };
}
