#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

// Searches of a page's visual tree: the delegates of views hang there only,
// out of findChild's reach. Below `root`, root itself excluded, depth first.

template <typename Matches> QQuickItem* findItem(QQuickItem* root, const Matches& matches) {
    for (QQuickItem* child : root->childItems()) {
        if (matches(child))
            return child;
        if (QQuickItem* found = findItem(child, matches))
            return found;
    }
    return nullptr;
}

template <typename Matches> QList<QQuickItem*> findItems(QQuickItem* root, const Matches& matches) {
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (matches(child))
            found.append(child);
        found.append(findItems(child, matches));
    }
    return found;
}

// The tile, card or row of that title (an item with a tapped() signal).
inline QQuickItem* tileTitled(QQuickItem* root, const QString& title) {
    return findItem(root, [&title](QQuickItem* item) {
        return item->property("title").toString() == title &&
               item->metaObject()->indexOfSignal("tapped()") >= 0;
    });
}

inline QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    return findItem(root, [&name](QQuickItem* item) { return item->objectName() == name; });
}

inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    return findItems(root, [&name](QQuickItem* item) { return item->objectName() == name; });
}
