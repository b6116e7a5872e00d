/*
 * Serves a flat list of roster entries to a QML view: setEntries swaps the whole list, roleNames
 * gives the names delegates use, and data answers one role of one row.
 */
#include "roster_sticker_model.h"

int RosterStickerModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant RosterStickerModel::data(const QModelIndex& index, int role) const {
    // Rejects an index outside the list before at() is reached, which requires a valid position.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RosterEntry& entry = m_entries.at(index.row());
    switch (role) {
    case FilaRole:
        return entry.index;
    case NombreRole:
        return entry.nombre;
    case InicialesRole:
        return entry.iniciales;
    case PosicionRole:
        return entry.posicion;
    case ColorRole:
        return entry.color;
    case EstrellasRole:
        return entry.estrellas;
    case DorsalRole:
        return entry.dorsal;
    case FotoRole:
        return entry.foto;
    default:
        return {};
    }
}

QHash<int, QByteArray> RosterStickerModel::roleNames() const {
    return {
        {FilaRole, "fila"},         {NombreRole, "nombre"},       {InicialesRole, "iniciales"},
        {PosicionRole, "posicion"}, {ColorRole, "colorPosicion"}, {EstrellasRole, "estrellas"},
        {DorsalRole, "dorsal"},     {FotoRole, "foto"},
    };
}

void RosterStickerModel::setEntries(QList<RosterEntry> entries) {
    // Compared before the move replaces m_entries. Swapping 20 entries for 20 others resets the
    // model but does not emit countChanged.
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        emit countChanged();
}
