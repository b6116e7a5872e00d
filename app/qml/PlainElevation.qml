import QtQuick

// The style's elevation effect where no shader effect can be drawn: it draws
// the control's background as it is, without the shadow, instead of
// nothing. Same properties as the style's own; SceneGraph puts it in its
// place.
Item {
    id: effect

    property var source
    property int elevation: 0
    property bool fullWidth: false
    property bool fullHeight: false
    readonly property Item sourceItem: source ? source.sourceItem : null

    ShaderEffectSource {
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        width: effect.sourceItem ? effect.sourceItem.width : 0
        height: effect.sourceItem ? effect.sourceItem.height : 0
        sourceItem: effect.sourceItem
    }
}
