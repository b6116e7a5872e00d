#include "screen_opener.h"

#include "startup/qml_module_files.h"

ScreenOpener::ScreenOpener(QObject* parent) : QObject(parent) {}

QVariantMap ScreenOpener::page(const QString& screen, const QVariantMap& arguments) {
    const QString objectName = QStringLiteral("objectName");
    if (const QUrl view = QmlModuleFiles::view(screen); !view.isEmpty()) {
        QVariantMap properties = arguments;
        properties.insert(objectName, screen);
        return {{QStringLiteral("source"), view}, {QStringLiteral("properties"), properties}};
    }
    return {{QStringLiteral("source"), QmlModuleFiles::view(QStringLiteral("VistaTemporal"))},
            {QStringLiteral("properties"),
             QVariantMap{{objectName, screen}, {QStringLiteral("title"), screen}}}};
}
