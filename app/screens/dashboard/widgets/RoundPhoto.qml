import QtQuick
import Fulvane

// A round photo with a thin light border; a white person icon when there is
// no address or the image cannot be loaded.
Item {
    id: photo

    property string source
    readonly property bool showsImage: image.showsImage

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.15)
        border.color: Qt.rgba(1, 1, 1, 0.6)
        border.width: 1.5
    }

    RoundedPicture {
        id: image
        anchors.fill: parent
        anchors.margins: 2
        source: photo.source
        topRadius: width / 2
        bottomRadius: width / 2
    }

    AppIcon {
        anchors.centerIn: parent
        visible: !photo.showsImage
        name: "person"
        size: photo.width * 0.5
        color: "white"
    }
}
