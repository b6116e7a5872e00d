#pragma once

#include <QSizeF>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Cut text, cards laid out wider than themselves and buttons under their
// neighbours show only in a picture of the screen. This audit finds them in
// the rendered visual tree of a window (open popups included):
//  - a text drawn wider or taller than its own box without an ellipsis
//    ("…"), or cut to fewer lines without one;
//  - one of the texts written in our views shortened to "…" (a name or a
//    notice may end so, our own words must fit). The hint inside an empty
//    field is the one exception: the style shortens it by design;
//  - a text, control, image, mouse area or list reaching outside what can be
//    seen of it: the window and every clipping item around it. Inside a
//    list or other flickable the content may run on along the way it
//    scrolls, never across it;
//  - an item placed by a layout (Row/Column/GridLayout) reaching outside
//    that layout: the layout was given less room than its content needs;
//  - two tappable items (buttons, fields, drop-downs, mouse areas) that
//    overlap where neither holds the other, so one is under the other.
// Hidden and fully transparent items, and what they hold, are passed over.
// An item that overflows on purpose says so, with its reason:
//     property string overflowsOnPurpose: "…"
// which exempts it and what it holds from the first three rules.
namespace LayoutAudit {

// One line per fault: "file:line:column: Type problem "text"", where the
// place is the item's own declaration, or for a style's item the nearest
// of ours that holds it. Empty when the layout holds.
QStringList findings(QQuickWindow& window);
// The same for what is below the root, in a window of that size.
QStringList findings(QQuickItem& root, QSizeF windowSize);

} // namespace LayoutAudit
