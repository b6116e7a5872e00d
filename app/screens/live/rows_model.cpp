/*
 * Brings the shown rows in line with a new list while disturbing the view as little as it can.
 * `setRows` first lets `removeMissing` take out rows that are gone, then compares keys in order
 * and either updates single rows or resets the model.
 */
#include "screens/live/rows_model.h"

namespace {

constexpr int kRowRole = Qt::UserRole + 1;

QVariant keyOf(const QVariant& row) {
    return row.toMap().value(QStringLiteral("codUsu"));
}

} // namespace

bool RowsModel::removeMissing(const QVariantList& rows) {
    if (rows.size() >= m_rows.size())
        return false;
    // The new rows must be the old ones with some taken out, in the same order.
    qsizetype next = 0;
    // One pass matches the new keys in order. From 1, 2, 3, 4, the list 1, 3 is matched fully and
    // accepted; 3, 1 stops after the 3, so nothing is removed and `setRows` resets.
    for (const QVariant& row : m_rows) {
        if (next < rows.size() && keyOf(rows[next]) == keyOf(row))
            ++next;
    }
    if (next != rows.size())
        return false;
    next = 0;
    for (qsizetype i = 0; i < m_rows.size();) {
        if (next < rows.size() && keyOf(rows[next]) == keyOf(m_rows[i])) {
            ++next;
            ++i;
            continue;
        }
        // `i` stays put after a removal, because the next row slides into its place.
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    emit countChanged();
    return true;
}

void RowsModel::setRows(const QVariantList& rows) {
    // Rows taken out leave the others where they are: an approved request
    // goes without the list jumping back to its top.
    removeMissing(rows);
    // Compared after the removal, so surviving rows whose values also changed are updated below.
    bool sameRows = rows.size() == m_rows.size();
    for (qsizetype i = 0; sameRows && i < rows.size(); ++i)
        sameRows = keyOf(rows[i]) == keyOf(m_rows[i]);
    if (!sameRows) {
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = rows;
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(int(i)), index(int(i)), {kRowRole});
    }
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || role != kRowRole)
        return {};
    return m_rows[index.row()];
}

QHash<int, QByteArray> RowsModel::roleNames() const {
    return {{kRowRole, "fila"}};
}
