/*
 * Finds where a QML object was declared by raising a message about it and catching the engine's
 * warnings signal. placeOf asks about the item first, then climbs with outerItem until a place
 * passes isOurs. An object without an engine yields an empty error, which isOurs rejects, so the
 * climb goes on.
 */
#include "startup/qml_declaration.h"

#include "startup/qml_module_files.h"

#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickItem>

namespace QmlDeclaration {

// The engine tells where an object was declared with the message it raises
// about it, caught here instead of printed.
QQmlError of(QObject& object) {
    QQmlEngine* engine = qmlEngine(&object);
    if (!engine)
        return {};
    QQmlError place;
    const bool printing = engine->outputWarningsToStandardError();
    engine->setOutputWarningsToStandardError(false);
    // The lambda writes to a local of this call, so the connection must be cut before returning.
    const QMetaObject::Connection caught = QObject::connect(
        engine, &QQmlEngine::warnings, engine, [&place](const QList<QQmlError>& errors) {
            if (!errors.isEmpty())
                place = errors.constFirst();
        });
    // The message goes out when this temporary dies at the end of the statement, so place is
    // filled before the disconnect.
    qmlDebug(&object) << "where";
    QObject::disconnect(caught);
    engine->setOutputWarningsToStandardError(printing);
    return place;
}

bool isOurs(const QQmlError& place) {
    // Gives "qrc:/qt/qml/Fulvane/"; the closing slash keeps out a folder whose name merely begins
    // the same way.
    static const QString module = QStringLiteral("qrc") +
                                  QString::fromLatin1(QmlModuleFiles::moduleFolder) +
                                  QLatin1Char('/');
    return place.url().toString().startsWith(module);
}

QString describe(const QQmlError& place) {
    return QStringLiteral("%1:%2:%3")
        .arg(place.url().toString())
        .arg(place.line())
        .arg(place.column());
}

QQuickItem* outerItem(QQuickItem& item) {
    for (QObject* owner = item.parent(); owner; owner = owner->parent()) {
        if (owner->inherits("QQuickPopup")) {
            if (auto* holder = owner->property("parent").value<QQuickItem*>(); holder != &item)
                return holder;
            break;
        }
        // The nearest owning item ends the search, as a popup further out is not this item's own.
        if (qobject_cast<QQuickItem*>(owner))
            break;
    }
    return item.parentItem();
}

std::pair<QQmlError, bool> placeOf(QQuickItem& item) {
    QQmlError own = of(item);
    if (isOurs(own))
        return {own, true};
    for (QQuickItem* outer = outerItem(item); outer; outer = outerItem(*outer)) {
        const QQmlError around = of(*outer);
        if (isOurs(around))
            return {around, false};
    }
    return {own, false};
}

QString shortened(const QString& text) {
    QString line = text.simplified();
    // 61 characters become 57 plus three dots, 60 in all.
    if (line.size() > 60)
        line = line.left(57) + QStringLiteral("...");
    return line;
}

} // namespace QmlDeclaration
