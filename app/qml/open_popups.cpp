#include "open_popups.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// QQuickPopup::CloseOnEscape: the policy that lets the back key close it.
constexpr int kCloseOnEscape = 0x10;

bool inherits(const QObject* object, const char* className) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

// Tool tips come and go with the mouse; the back key is not meant for them.
bool isOpenPopup(const QObject* object) {
    return inherits(object, "QQuickPopup") && !inherits(object, "QQuickToolTip") &&
           object->property("visible").toBool();
}

// Popups are QObject children of the items that declare them.
void collect(QQuickItem* item, QList<QObject*>& found) {
    for (QObject* child : item->children()) {
        if (isOpenPopup(child) && !found.contains(child))
            found.append(child);
    }
    for (QQuickItem* child : item->childItems())
        collect(child, found);
}

// The item a popup is drawn in, a child of the window's overlay.
QQuickItem* popupItem(const QObject* popup) {
    for (const char* part : {"contentItem", "background"}) {
        if (auto* item = popup->property(part).value<QQuickItem*>(); item && item->parentItem())
            return item->parentItem();
    }
    return nullptr;
}

bool holdsFocus(const QObject* popup, const QQuickWindow* window) {
    QQuickItem* drawnIn = popupItem(popup);
    for (QQuickItem* item = window->activeFocusItem(); item && drawnIn; item = item->parentItem()) {
        if (item == drawnIn)
            return true;
    }
    return false;
}

// Drawing order among siblings: z first, then the order of the children.
std::pair<qreal, qsizetype> stackingOf(const QObject* popup) {
    QQuickItem* item = popupItem(popup);
    if (!item || !item->parentItem())
        return {popup->property("z").toReal(), -1};
    return {item->z(), item->parentItem()->childItems().indexOf(item)};
}

} // namespace

OpenPopups::OpenPopups(QObject* parent) : QObject(parent) {}

QList<QObject*> OpenPopups::openIn(QQuickWindow* window) {
    QList<QObject*> found;
    if (!window)
        return found;
    collect(window->contentItem(), found);
    // Popups made from C++ over the window (the picture picker) belong to it.
    for (QObject* child : window->findChildren<QObject*>()) {
        if (isOpenPopup(child) && !found.contains(child))
            found.append(child);
    }
    return found;
}

QObject* OpenPopups::top(QQuickItem* item) {
    QQuickWindow* window = item ? item->window() : nullptr;
    const QList<QObject*> open = openIn(window);
    QObject* best = nullptr;
    for (QObject* popup : open) {
        if (holdsFocus(popup, window))
            return popup;
        if (!best || stackingOf(popup) > stackingOf(best))
            best = popup;
    }
    return best;
}

bool OpenPopups::closeTop(QQuickItem* item) {
    QObject* popup = top(item);
    if (!popup)
        return false;
    if (popup->property("closePolicy").toInt() & kCloseOnEscape)
        QMetaObject::invokeMethod(popup, "close");
    return true;
}
