/*
 * Walks the visual tree below a root and returns a line of text for each item found cut, spilling
 * over or lying across another tap target. visit goes from parent to child, handing down a
 * Surroundings that clipping items narrow and scrolling widens, while opacities multiply on the
 * way. Texts, bounds and layouts are checked during the walk, unless the item is exempt, and
 * findings gather in the shared Walk. Tap targets are only collected there: checkOverlaps compares
 * them in pairs, so it must run after the walk.
 */
#include "startup/layout_audit.h"

#include "startup/qml_declaration.h"
#include "startup/qml_module_files.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <limits>
#include <vector>

namespace {

using namespace QmlDeclaration;

// Rounding of positions and of font metrics: two pixels either way are no
// fault, and cannot be seen.
constexpr qreal kSlack = 2.0;
// A quarter of the largest number, so that the width from -kEndless to kEndless is half of it and
// still finite; with the full maximum QRectF's width would overflow to infinity.
constexpr qreal kEndless = std::numeric_limits<qreal>::max() / 4;

// Text.ElideNone.
constexpr int kElideNone = Qt::ElideNone;

// What can be seen of an item: the window and each clipping item around it.
// `allowed` is where an item may reach: the same, except that inside a
// flickable it runs on without end along the way the content scrolls.
struct Surroundings {
    QRectF allowed;
    // The window alone, run on the same way.
    QRectF allowedByWindow;
    // Never widened for scrolling, unlike the two areas above: what is scrolled out of view is
    // allowed to be there but is not seen.
    QRectF seen;
    // The innermost clipping item, to name it; null for the window alone.
    QQuickItem* clipper = nullptr;
    // The popup the items belong to; null for the page itself.
    QQuickItem* layer = nullptr;
    // Passed on to everything below an item that overflows on purpose; a child cannot switch it
    // off again.
    bool exempt = false;
};

// An item that takes taps, with the part of it that can be seen, in scene coordinates. The pointer
// is borrowed from the visual tree, which must not change until checkOverlaps is done.
struct Tappable {
    QQuickItem* item;
    QRectF seen;
    QQuickItem* layer;
};

struct Walk {
    QRectF window;
    QStringList found;
    std::vector<Tappable> tappables;
};

// QRectF::contains has no tolerance, hence the four comparisons. With an outer right edge at 412,
// an inner one at 414 still passes and one at 415 does not.
bool contains(const QRectF& outer, const QRectF& inner) {
    return inner.left() >= outer.left() - kSlack && inner.top() >= outer.top() - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

// inherits() follows the whole chain of base classes by name, so types that views derive from Text
// count too, and no private Qt header is needed.
bool isText(const QQuickItem& item) {
    return item.inherits("QQuickText");
}

// Items whose cut would hide something the user needs: texts, controls,
// fields, pictures, tap areas, lists. Rectangles, shapes and bare items are
// backgrounds and holders: what they hold is checked on its own.
bool isContent(const QQuickItem& item) {
    return isText(item) || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit") ||
           item.inherits("QQuickControl") || item.inherits("QQuickImage") ||
           item.inherits("QQuickMouseArea") || item.inherits("QQuickFlickable") ||
           item.inherits("QQuickPathView");
}

bool isTappable(const QQuickItem& item) {
    // A mouse area that accepts no button lets presses through, so nothing under it is blocked.
    if (item.inherits("QQuickMouseArea"))
        return item.property("acceptedButtons").toInt() != Qt::NoButton;
    if (item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit"))
        return !item.property("readOnly").toBool();
    // Text fields and text areas are missing from this list because they derive from the two input
    // types handled above.
    for (const char* kind : {"QQuickAbstractButton", "QQuickComboBox", "QQuickSlider",
                             "QQuickRangeSlider", "QQuickSpinBox", "QQuickDial"}) {
        if (item.inherits(kind))
            return true;
    }
    return false;
}

QString itemName(QQuickItem& item) {
    QString name = QString::fromLatin1(item.metaObject()->className());
    // A view's own type reads "CompetitionCard_QMLTYPE_12", an inline
    // extension of Qt's "QQuickText_QML_7".
    for (const QString& mark : {QStringLiteral("_QMLTYPE_"), QStringLiteral("_QML_")}) {
        // A cut at 0 would leave no name at all, so the mark has to follow at least one character:
        // "CompetitionCard_QMLTYPE_12" becomes "CompetitionCard".
        if (const qsizetype cut = name.indexOf(mark); cut > 0)
            name.truncate(cut);
    }
    // The shown text identifies an item best for whoever reads the report; the object name is used
    // only when there is no text.
    if (const QString text = item.property("text").toString(); !text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(shortened(text));
    else if (!item.objectName().isEmpty())
        name += QStringLiteral(" (%1)").arg(item.objectName());
    return name;
}

QString whereIs(QQuickItem& item) {
    return describe(placeOf(item).first);
}

void report(Walk& walk, QQuickItem& item, const QString& problem) {
    const auto [place, ours] = placeOf(item);
    // One arg() call with all four values replaces them in a single pass, so a "%1" inside an
    // item's text is printed as it is.
    walk.found.append(QStringLiteral("%1: %2%3 %4")
                          .arg(describe(place), ours ? QString() : QStringLiteral("a style's "),
                               itemName(item), problem));
}

// Where a text item draws its lines, in its own coordinates.
QRectF drawnText(const QQuickItem& text) {
    const qreal left = text.property("leftPadding").toReal();
    const qreal right = text.property("rightPadding").toReal();
    const qreal top = text.property("topPadding").toReal();
    const qreal bottom = text.property("bottomPadding").toReal();
    const qreal room = text.width() - left - right;
    const qreal height = text.height() - top - bottom;
    const qreal drawnWidth = text.property("contentWidth").toReal();
    const qreal drawnHeight = text.property("contentHeight").toReal();
    // The effective alignment takes mirroring for right-to-left layouts into account, where the
    // plain property would give the wrong side.
    const int horizontal = text.property("effectiveHorizontalAlignment").toInt();
    const int vertical = text.property("verticalAlignment").toInt();
    // An item 200 wide with paddings of 10 has 180 of room. Centred text 100 wide starts at 10 +
    // 40 = 50, right-aligned text at 90. Centred text 220 wide starts at 10 - 20 = -10: it sticks
    // out on both sides, and the negative start is kept so that checkBounds sees it.
    qreal x = left;
    if (horizontal & Qt::AlignRight)
        x += room - drawnWidth;
    else if (horizontal & Qt::AlignHCenter)
        x += (room - drawnWidth) / 2;
    qreal y = top;
    if (vertical & Qt::AlignBottom)
        y += height - drawnHeight;
    else if (vertical & Qt::AlignVCenter)
        y += (height - drawnHeight) / 2;
    return {x, y, drawnWidth, drawnHeight};
}

// Every text written in our views ("Solicitudes de Eliminación"): these are
// ours to fit, where a name or a notice from a person may end in "…".
const QSet<QString>& ownWords() {
    // Filled on the first call and kept for the life of the process, since it reads every view's
    // source.
    static const QSet<QString> words = [] {
        QSet<QString> found;
        // A double-quoted literal within one line; a backslash takes the next character with it,
        // so an escaped quote does not end the match. Literals that are never shown are collected
        // too.
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
        for (const QUrl& file : QmlModuleFiles::all()) {
            // Qt's file classes open resources by ":/path", so the URL's path gets a colon in
            // front.
            QFile source(QLatin1Char(':') + file.path());
            if (!source.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(source.readAll());
            for (const QRegularExpressionMatch& match : literal.globalMatch(code)) {
                QString text = match.captured(1);
                // The source holds escapes where the item's text property holds the real
                // characters; without this the lookup in checkText would miss such texts.
                text.replace(QStringLiteral("\\\""), QStringLiteral("\""))
                    .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                    .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                // Views may show them upper-cased.
                if (text.size() > 1)
                    found.insert(text.toLower());
            }
        }
        return found;
    }();
    return words;
}

// Reports at most one problem for each text, the first that applies: too wide, too tall, lines
// lost without an ellipsis, then our own words shortened.
void checkText(Walk& walk, QQuickItem& text) {
    if (text.property("text").toString().isEmpty())
        return;
    // The room inside the paddings. Only its size is compared; where the text lies on the screen
    // is left to checkBounds.
    const QRectF box(text.property("leftPadding").toReal(), text.property("topPadding").toReal(),
                     text.width() - text.property("leftPadding").toReal() -
                         text.property("rightPadding").toReal(),
                     text.height() - text.property("topPadding").toReal() -
                         text.property("bottomPadding").toReal());
    const QRectF drawn = drawnText(text);
    const bool elides = text.property("elide").toInt() != kElideNone;
    if (drawn.width() > box.width() + kSlack)
        report(walk, text,
               QStringLiteral("is %1 px wide in a box of %2 px%3")
                   .arg(qRound(drawn.width()))
                   .arg(qRound(box.width()))
                   .arg(elides ? QString() : QStringLiteral(", without \"…\"")));
    else if (drawn.height() > box.height() + kSlack)
        report(walk, text,
               QStringLiteral("is %1 px tall in a box of %2 px")
                   .arg(qRound(drawn.height()))
                   .arg(qRound(box.height())));
    else if (text.property("truncated").toBool() && !elides)
        report(walk, text, QStringLiteral("loses lines without \"…\""));
    else if (text.property("truncated").toBool() && !text.inherits("QQuickPlaceholderText") &&
             ownWords().contains(text.property("text").toString().toLower()))
        report(walk, text, QStringLiteral("is our own text, cut to \"…\""));
}

void checkBounds(Walk& walk, QQuickItem& item, const Surroundings& around) {
    // A text counts by its drawn lines, not its box, so a wide box with a short text in it may run
    // past an edge without being reported.
    const QRectF own = isText(item) ? drawnText(item) : QRectF(0, 0, item.width(), item.height());
    if (own.isEmpty())
        return;
    const QRectF rect = item.mapRectToScene(own);
    if (contains(around.allowed, rect))
        return;
    // Decides what to blame. In a window 412 wide with a clipping item that ends at 300, an item
    // reaching 350 would fit the window, so the clipping item is named; one reaching 430 is
    // reported against the window.
    if (!around.clipper || !contains(around.allowedByWindow, rect)) {
        report(walk, item,
               QStringLiteral("reaches outside the window (%1,%2 %3×%4)")
                   .arg(qRound(rect.x()))
                   .arg(qRound(rect.y()))
                   .arg(qRound(rect.width()))
                   .arg(qRound(rect.height())));
        return;
    }
    report(walk, item,
           QStringLiteral("is cut by the clipping %1 at %2")
               .arg(itemName(*around.clipper), whereIs(*around.clipper)));
}

// A layout shrinks what it places down to each item's minimum; an item
// beyond the layout's edge means the minimums do not fit.
void checkInLayout(Walk& walk, QQuickItem& item) {
    QQuickItem* layout = item.parentItem();
    if (!layout || !layout->inherits("QQuickLayout") || item.width() <= 0 || item.height() <= 0)
        return;
    // Position and size are in the parent's coordinates, and the parent is the layout, so its own
    // rectangle starts at 0,0 and no mapping is needed.
    const QRectF placed(item.x(), item.y(), item.width(), item.height());
    if (!contains(QRectF(0, 0, layout->width(), layout->height()), placed))
        report(walk, item,
               QStringLiteral("reaches outside its %1 (%2 px of %3)")
                   .arg(itemName(*layout))
                   .arg(qRound(placed.right() > layout->width() ? placed.right() : placed.bottom()))
                   .arg(qRound(placed.right() > layout->width() ? layout->width()
                                                                : layout->height())));
}

// The ways a flickable's content scrolls.
std::pair<bool, bool> scrollAxes(const QQuickItem& flickable) {
    bool sideways = flickable.property("contentWidth").toReal() > flickable.width() + kSlack;
    bool down = flickable.property("contentHeight").toReal() > flickable.height() + kSlack;
    // Lists and grids scroll along their own axis even while they hold too little to fill it; the
    // other axis keeps the answer from the sizes above.
    if (flickable.inherits("QQuickListView")) {
        (flickable.property("orientation").toInt() == Qt::Horizontal ? sideways : down) = true;
    } else if (flickable.inherits("QQuickGridView")) {
        // GridView.FlowLeftToRight fills rows and scrolls down.
        (flickable.property("flow").toInt() == 0 ? down : sideways) = true;
    }
    return {sideways, down};
}

// An item without the property yields an invalid QVariant, which reads as an empty string, so only
// a stated reason exempts.
bool overflowsOnPurpose(const QQuickItem& item) {
    return !item.property("overflowsOnPurpose").toString().isEmpty();
}

void visit(Walk& walk, QQuickItem& item, const Surroundings& around, qreal opacityAbove) {
    // An item's opacity applies to all it holds, so the values multiply: 0.1 inside 0.05 gives
    // 0.005, below the limit, and the whole branch is skipped.
    const qreal opacity = opacityAbove * item.opacity();
    if (!item.isVisible() || opacity < 0.01)
        return;
    // A copy for the children, so changes made here do not reach the item's siblings. The item
    // itself is checked against around, because its own clipping cuts only what it holds.
    Surroundings inner = around;
    inner.exempt = around.exempt || overflowsOnPurpose(item);
    if (item.inherits("QQuickPopupItem"))
        inner.layer = &item;

    if (!inner.exempt) {
        if (isText(item))
            checkText(walk, item);
        if (isContent(item))
            checkBounds(walk, item, around);
        checkInLayout(walk, item);
    }
    const QRectF rect = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    // Outside the exemption above: an item that overflows on purpose still takes part in the
    // overlap check. It is recorded with inner.layer, so a popup's own item belongs to its popup.
    if (isTappable(item) && item.isEnabled())
        walk.tappables.push_back({&item, rect.intersected(around.seen), inner.layer});

    // allowedByWindow is left alone here; checkBounds needs it to tell a cut by a clipping item
    // from one by the window.
    if (item.clip()) {
        inner.allowed = inner.allowed.intersected(rect);
        inner.seen = inner.seen.intersected(rect);
        inner.clipper = &item;
    }
    // A path view's delegates travel along its path: they are its own
    // children, and may be anywhere on the way.
    const bool path = item.inherits("QQuickPathView");
    // Only the content item moves when a flickable scrolls. Its other children, such as scroll
    // bars, stay in place and keep the unwidened limits.
    QQuickItem* content = item.inherits("QQuickFlickable")
                              ? item.property("contentItem").value<QQuickItem*>()
                              : nullptr;
    const QList<QQuickItem*> children = item.childItems();
    for (QQuickItem* child : children) {
        if (child != content && !path) {
            visit(walk, *child, inner, opacity);
            continue;
        }
        Surroundings scrolled = inner;
        const auto [sideways, down] = path ? std::pair(true, true) : scrollAxes(item);
        // Both areas open along the scroll axis only. In a list scrolling down, a delegate far
        // below the window is fine, but one wider than the list is still reported. This also lifts
        // limits that outer clipping items set on that axis.
        for (QRectF* area : {&scrolled.allowed, &scrolled.allowedByWindow}) {
            if (sideways) {
                area->setLeft(-kEndless);
                area->setRight(kEndless);
            }
            if (down) {
                area->setTop(-kEndless);
                area->setBottom(kEndless);
            }
        }
        visit(walk, *child, scrolled, opacity);
    }
}

bool holds(const QQuickItem& outer, const QQuickItem& inner) {
    return outer.isAncestorOf(&inner);
}

// Compares each pair once and reports it on the item visited later, naming the earlier one.
void checkOverlaps(Walk& walk) {
    const std::vector<Tappable>& all = walk.tappables;
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Tappable& a = all[i];
            const Tappable& b = all[j];
            // A popup is meant to cover the page, and a button inside a tap area is meant to lie
            // on it, so neither counts as an overlap.
            if (a.layer != b.layer || holds(*a.item, *b.item) || holds(*b.item, *a.item))
                continue;
            // Both sides must exceed the slack: neighbours sharing a strip 2 px wide pass. An item
            // scrolled out of sight has an empty seen area and drops out here as well.
            const QRectF both = a.seen.intersected(b.seen);
            if (both.width() <= kSlack || both.height() <= kSlack)
                continue;
            // A target lying wholly on another, such as a small button on a card's tap area beside
            // it in the tree, is accepted; only partial overlaps are reported.
            if (contains(a.seen, b.seen) || contains(b.seen, a.seen))
                continue;
            report(walk, *b.item,
                   QStringLiteral("overlaps %1 at %2 (%3×%4 px)")
                       .arg(itemName(*a.item), whereIs(*a.item))
                       .arg(qRound(both.width()))
                       .arg(qRound(both.height())));
        }
    }
}

} // namespace

// The root itself is not checked, only what is below it. Items are mapped to the scene, so the
// window's rectangle is taken to start at the scene's origin.
QStringList LayoutAudit::findings(QQuickItem& root, QSizeF windowSize) {
    Walk walk;
    walk.window = QRectF(QPointF(0, 0), windowSize);
    // Clipper and layer start as null and exempt as false: at the top, only the window limits
    // anything.
    const Surroundings window{walk.window, walk.window, walk.window};
    const QList<QQuickItem*> children = root.childItems();
    for (QQuickItem* child : children)
        visit(walk, *child, window, 1.0);
    checkOverlaps(walk);
    return walk.found;
}

QStringList LayoutAudit::findings(QQuickWindow& window) {
    return findings(*window.contentItem(), window.size());
}
