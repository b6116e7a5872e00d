#pragma once

#include <QQmlError>
#include <QString>
#include <utility>

class QObject;
class QQuickItem;

// Where a view object was declared, for the audits that walk a rendered
// window and name the line of ours to mend.
namespace QmlDeclaration {

// Where the QML engine says the object was declared; empty for objects
// made in C++ (a style's inner label).
QQmlError of(QObject& object);
// The place is in one of our own view files.
bool isOurs(const QQmlError& place);
// "file:line:column".
QString describe(const QQmlError& place);
// The item around this one; for a popup's own item (which sits in the
// window's overlay) the item the popup belongs to.
QQuickItem* outerItem(QQuickItem& item);
// The item's own declaration when it is ours, else the declaration of the
// nearest item of ours around it; the flag says whether it was its own.
std::pair<QQmlError, bool> placeOf(QQuickItem& item);
// The text on one line, cut to 60 characters.
QString shortened(const QString& text);

} // namespace QmlDeclaration
