#pragma once

#include <QList>
#include <QUrl>

// The QML files of the app's module, as compiled into its resources.
namespace QmlModuleFiles {

// The resource folder of the module "Fulvane".
inline constexpr const char* moduleFolder = ":/qt/qml/Fulvane";

// Every .qml file of the module, sorted, as qrc: addresses.
QList<QUrl> all();

// The file `<name>.qml` of the module, wherever it sits in the module's
// folders; empty when there is none.
QUrl view(const QString& name);

} // namespace QmlModuleFiles
