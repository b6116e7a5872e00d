import QtQuick
import Fulvane

// The shared card shadow (FootballTheme.softShadow), drawn beneath a card.
// Declare it just before the card, as its sibling:
//     SoftShadow { target: card; cornerRadius: card.radius }
BorderImage {
    id: shadow

    required property Item target
    property int cornerRadius: 0

    readonly property var values: FootballTheme.softShadow[0]
    // The theme's shadow unless a card asks for its own colour or blur
    // (cards that glow in their own colour).
    property color color: values.color
    property int blurRadius: values.blurRadius
    property real offsetY: values.offsetY
    readonly property int reach: 2 * blurRadius
    // The image's nine-patch border: the reach outside the card, then the
    // corner and the reach inside it.
    readonly property int corner: 2 * reach + cornerRadius

    x: target.x - reach + values.offsetX
    y: target.y - reach + offsetY
    width: target.width + 2 * reach
    height: target.height + 2 * reach
    visible: target.visible
    opacity: target.opacity

    // The colour as hexadecimal ARGB without its "#", which would end the address.
    source: "image://fulvane/softshadow/" + cornerRadius + "/" + blurRadius + "/"
            + String(color).substring(1)
    border.left: corner
    border.right: corner
    border.top: corner
    border.bottom: corner
}
