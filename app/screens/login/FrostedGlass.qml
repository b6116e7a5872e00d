import QtQuick
import Qt5Compat.GraphicalEffects

// Frosted glass: what `backdrop` shows under `area`, blurred, in a rounded
// shape of this item's size. The effects module it needs is large, so the
// login screen loads this only once its first frame is out.
Item {
    id: glass

    property Item backdrop
    property rect area
    property real radius: 28

    ShaderEffectSource {
        id: behind
        visible: false
        sourceItem: glass.backdrop
        sourceRect: glass.area
    }
    FastBlur {
        id: blurred
        anchors.fill: parent
        source: behind
        radius: 48
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: blurred
        maskSource: Rectangle {
            width: glass.width
            height: glass.height
            radius: glass.radius
        }
    }
}
