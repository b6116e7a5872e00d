#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQmlIntegration>

// The rows of a screen's list (maps), for a ListView that must keep its
// delegates: a new list with the same rows in the same order (by "codUsu")
// only updates the rows whose values changed, so a tap keeps the scroll
// position and plays no entrance again; a list with some rows taken out
// removes just those; any other change resets the list.
// Each delegate reads its row as the role "fila".
class RowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by a screen's state")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    explicit RowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(const QVariantList& rows);
    const QVariantList& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    // Removes the rows that `rows` lacks when it is the current list with
    // some rows taken out; false (nothing changed) otherwise.
    bool removeMissing(const QVariantList& rows);

    QVariantList m_rows;
};
