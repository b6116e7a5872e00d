import QtQuick
import Fulvane

// A competition's logo in a rounded square; an amber trophy while it is
// missing, loading or broken.
Rectangle {
    id: box

    property string source

    radius: 14
    color: FootballTheme.paleAmber
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        source: box.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    AppIcon {
        anchors.centerIn: parent
        visible: !picture.visible
        name: "emoji_events"
        size: box.width * 0.55
        color: FootballTheme.amber
    }
}
