/*
 * Walks the visual tree and lists the text items whose format could turn their content into
 * markup. Items declared in our views are judged by their format, those of a style by the text
 * they show at the moment. Hidden items are audited too, as nothing here asks for visibility.
 */
#include "startup/plain_text_audit.h"

#include "startup/qml_declaration.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocument>

namespace {

using namespace QmlDeclaration;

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

// TextInput is left out because it has no text format and shows its text as it is.
bool isTextItem(const QObject& object) {
    return object.inherits("QQuickText") || object.inherits("QQuickTextEdit");
}

void audit(QQuickItem& item, QStringList& found) {
    if (isTextItem(item)) {
        const int format = item.property("textFormat").toInt();
        const QString text = item.property("text").toString();
        if (format != PlainText) {
            const auto [place, ours] = placeOf(item);
            // The mark does not excuse AutoText, where the content itself decides whether it is
            // treated as markup.
            const bool markedOwnMarkup = item.property("ownMarkup").toBool() && format != AutoText;
            // A style's label shows what our control was given; it is a
            // fault once that reads as markup.
            const bool readsAsMarkup = format == AutoText ? Qt::mightBeRichText(text)
                                                          : text.contains(QLatin1Char('<')) ||
                                                                text.contains(QLatin1Char('&'));
            // One of our texts in AutoText is reported even when it says "Hello"; a style's is
            // not. A style's StyledText is reported once it holds "A & B".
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

// The root is audited along with everything below it.
QStringList PlainTextAudit::findings(QQuickItem& root) {
    QStringList found;
    audit(root, found);
    return found;
}

QStringList PlainTextAudit::findings(QQuickWindow& window) {
    return findings(*window.contentItem());
}
