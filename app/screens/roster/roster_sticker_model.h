#pragma once

#include "roster_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQmlIntegration>

// The stickers of the album's grid. The whole club can be a couple of
// thousand rows, so the grid reads them through a model instead of a list
// property that QML would copy on every keystroke.
class RosterStickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        FilaRole = Qt::UserRole + 1,
        NombreRole,
        InicialesRole,
        PosicionRole,
        ColorRole,
        EstrellasRole,
        DorsalRole,
        FotoRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setEntries(QList<RosterEntry> entries);
    const QList<RosterEntry>& entries() const { return m_entries; }

signals:
    void countChanged();

private:
    QList<RosterEntry> m_entries;
};
