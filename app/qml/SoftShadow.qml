import Qt5Compat.GraphicalEffects
import Fulvane

// The shared card shadow, for a card's layer:
//     layer.enabled: true
//     layer.effect: SoftShadow {}
DropShadow {
    readonly property var shadow: FootballTheme.softShadow[0]

    color: shadow.color
    horizontalOffset: shadow.offsetX
    verticalOffset: shadow.offsetY
    radius: shadow.blurRadius
    samples: 2 * radius + 1
    transparentBorder: true
}
