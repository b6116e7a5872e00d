#include "startup/plain_text_audit.h"

#include "startup/qml_module_files.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QQmlInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocument>

namespace {

// Values of Text.textFormat and TextEdit.textFormat.
enum Format { PlainText = 0, RichText = 1, AutoText = 2, MarkdownText = 3, StyledText = 4 };

QString formatName(int format) {
    switch (format) {
    case PlainText:
        return QStringLiteral("PlainText");
    case RichText:
        return QStringLiteral("RichText");
    case AutoText:
        return QStringLiteral("AutoText");
    case MarkdownText:
        return QStringLiteral("MarkdownText");
    case StyledText:
        return QStringLiteral("StyledText");
    default:
        return QString::number(format);
    }
}

bool isTextItem(const QObject& object) {
    return object.inherits("QQuickText") || object.inherits("QQuickTextEdit");
}

// Where the QML engine says the object was declared: the engine tells it
// with the message it raises about an object, caught here instead of
// printed. Empty for objects made in C++ (a style's inner label).
QQmlError declaration(QObject& object) {
    QQmlEngine* engine = qmlEngine(&object);
    if (!engine)
        return {};
    QQmlError place;
    const bool printing = engine->outputWarningsToStandardError();
    engine->setOutputWarningsToStandardError(false);
    const QMetaObject::Connection caught = QObject::connect(
        engine, &QQmlEngine::warnings, engine, [&place](const QList<QQmlError>& errors) {
            if (!errors.isEmpty())
                place = errors.constFirst();
        });
    qmlDebug(&object) << "where";
    QObject::disconnect(caught);
    engine->setOutputWarningsToStandardError(printing);
    return place;
}

bool isOurs(const QQmlError& place) {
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

// The item around this one; a popup's own item sits in the window's
// overlay, so from there the way goes on at the item the popup belongs to.
QQuickItem* outerItem(QQuickItem& item) {
    for (QObject* owner = item.parent(); owner; owner = owner->parent()) {
        if (owner->inherits("QQuickPopup")) {
            if (auto* holder = owner->property("parent").value<QQuickItem*>(); holder != &item)
                return holder;
            break;
        }
        if (qobject_cast<QQuickItem*>(owner))
            break;
    }
    return item.parentItem();
}

// The declaration of the item, or of the nearest item of ours around it.
std::pair<QQmlError, bool> placeOf(QQuickItem& item) {
    QQmlError own = declaration(item);
    if (isOurs(own))
        return {own, true};
    for (QQuickItem* outer = outerItem(item); outer; outer = outerItem(*outer)) {
        const QQmlError around = declaration(*outer);
        if (isOurs(around))
            return {around, false};
    }
    return {own, false};
}

QString shortened(const QString& text) {
    QString line = text.simplified();
    if (line.size() > 60)
        line = line.left(57) + QStringLiteral("...");
    return line;
}

void audit(QQuickItem& item, QStringList& found) {
    if (isTextItem(item)) {
        const int format = item.property("textFormat").toInt();
        const QString text = item.property("text").toString();
        if (format != PlainText) {
            const auto [place, ours] = placeOf(item);
            const bool markedOwnMarkup = item.property("ownMarkup").toBool() && format != AutoText;
            // A style's label shows what our control was given; it is a
            // fault once that reads as markup.
            const bool readsAsMarkup = format == AutoText ? Qt::mightBeRichText(text)
                                                          : text.contains(QLatin1Char('<')) ||
                                                                text.contains(QLatin1Char('&'));
            if (ours ? !markedOwnMarkup : readsAsMarkup)
                found.append(QStringLiteral("%1: %2%3 %4 \"%5\"")
                                 .arg(describe(place),
                                      ours ? QString() : QStringLiteral("a style's text in "),
                                      QString::fromLatin1(item.metaObject()->className()),
                                      formatName(format), shortened(text)));
        }
    }
    const QList<QQuickItem*> children = item.childItems();
    for (QQuickItem* child : children)
        audit(*child, found);
}

} // namespace

QStringList PlainTextAudit::findings(QQuickItem& root) {
    QStringList found;
    audit(root, found);
    return found;
}

QStringList PlainTextAudit::findings(QQuickWindow& window) {
    return findings(*window.contentItem());
}
