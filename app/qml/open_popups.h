#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

class QQuickWindow;

// The dialogs and sheets open in a window, for the back keys: the page
// stack closes the top one before it leaves a page. Qt Quick keeps no public
// list of them, so they are found where they are declared, in the window's
// items.
class OpenPopups : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OpenPopups(QObject* parent = nullptr);

    // The open popup on top in the window of `item`: the one holding the
    // keyboard focus, else the one drawn last. Null when none is open.
    Q_INVOKABLE static QObject* top(QQuickItem* item);

    // Closes the top popup when its close policy lets the back key close it.
    // True when a popup was open (closed or not): the key is spent on it.
    Q_INVOKABLE static bool closeTop(QQuickItem* item);

    static QList<QObject*> openIn(QQuickWindow* window);
};
