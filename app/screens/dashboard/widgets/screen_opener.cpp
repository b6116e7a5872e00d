#include "screen_opener.h"

#include "models/user_model.h"
#include "startup/qml_module_files.h"
#include "utils/json_codec.h"

ScreenOpener::ScreenOpener(QObject* parent) : QObject(parent) {}

QVariantMap ScreenOpener::page(const QString& screen, const QVariantMap& arguments) {
    const QString objectName = QStringLiteral("objectName");
    if (const QUrl view = QmlModuleFiles::view(screen); !view.isEmpty()) {
        QVariantMap properties = arguments;
        // Screens take the user as the record; callers that only have a
        // partial one (the upcoming events, the calendar) hand over its map,
        // which QML cannot assign to the record's type (and whose integers
        // came back from JavaScript as doubles).
        const QString user = QStringLiteral("user");
        if (properties.value(user).typeId() == QMetaType::QVariantMap)
            properties.insert(user, QVariant::fromValue(UserModel::fromJson(
                                        Json::fromScript(properties.value(user)).toMap())));
        properties.insert(objectName, screen);
        return {{QStringLiteral("source"), view}, {QStringLiteral("properties"), properties}};
    }
    return {{QStringLiteral("source"), QmlModuleFiles::view(QStringLiteral("VistaTemporal"))},
            {QStringLiteral("properties"),
             QVariantMap{{objectName, screen}, {QStringLiteral("title"), screen}}}};
}
