#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Qt's text items guess the format of what they show (Text.AutoText): a
// name or a notice holding "<img src=...>" would be run as markup and the
// picture fetched. Every text item our views declare shows plain text; one
// of our own constants may use markup only where its item says so with
//     property bool ownMarkup: true
// Text items made by Qt's style (button and menu labels, tool tips, dialog
// titles) cannot be set from our files: they count as faults when what they
// show would be taken for markup.
namespace PlainTextAudit {

// One line per faulty text item under the window's content (open popups
// included): "file:line:column: Type format "text"", where the place is the
// item's own declaration, or for a style's item the nearest of ours that
// holds it. Empty when every text is safe.
QStringList findings(QQuickWindow& window);
QStringList findings(QQuickItem& root);

} // namespace PlainTextAudit
