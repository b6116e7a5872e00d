/*
 * Keeps rows as maps and serves them to a view through roles numbered from Qt::UserRole in the
 * order of m_keys, a numbering that data, setField and roleNames share.
 */
#include "display_rows_model.h"

DisplayRowsModel::DisplayRowsModel(QStringList keys, QObject* parent)
    : QAbstractListModel(parent), m_keys(std::move(keys)) {}

void DisplayRowsModel::setRows(QList<QVariantMap> rows) {
    // Compared before the move below, while m_rows still holds the old list.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void DisplayRowsModel::setField(int row, const QString& key, const QVariant& value) {
    if (row < 0 || row >= m_rows.size() || m_rows[row].value(key) == value)
        return;
    m_rows[row].insert(key, value);
    // A key outside m_keys gives -1; the empty role list sent then tells views that any role of
    // the row may have changed.
    const int role = int(m_keys.indexOf(key));
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, role < 0 ? QList<int>{} : QList<int>{Qt::UserRole + role});
}

int DisplayRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DisplayRowsModel::data(const QModelIndex& index, int role) const {
    const int key = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || key < 0 || key >= m_keys.size())
        return {};
    return m_rows.at(index.row()).value(m_keys.at(key));
}

QHash<int, QByteArray> DisplayRowsModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_keys.size(); ++i)
        names.insert(Qt::UserRole + i, m_keys.at(i).toUtf8());
    return names;
}
