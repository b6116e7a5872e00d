#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

// Where a dashboard tile leads: the screen's own view once the module has
// one, otherwise the placeholder page VistaTemporal titled with the
// screen's name, so every tile already opens something.
class ScreenOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ScreenOpener(QObject* parent = nullptr);

    // {"source", "properties"} for the page stack; the page's objectName is
    // the screen's name, so tests and tools can tell what opened.
    Q_INVOKABLE static QVariantMap page(const QString& screen, const QVariantMap& arguments = {});
};
