import QtQuick
import QtQuick.Controls
import Fulvane

// A round photo; the fallback text (initials) on the fallback colour when
// there is no address or the picture cannot be loaded, and a small spinner
// while it loads.
Item {
    id: avatar

    property string source
    property string fallbackText
    property color fallbackColor: FootballTheme.slate200
    property color fallbackTextColor: FootballTheme.emerald
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real fallbackTextScale: 0.38
    readonly property bool showsImage: image.showsImage
    readonly property bool loading: image.status === RoundedPicture.Loading

    implicitWidth: 64
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: avatar.borderWidth > 0 ? avatar.borderColor : "transparent"
    }

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.margins: avatar.borderWidth
        radius: width / 2
        color: avatar.fallbackColor

        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !avatar.showsImage && !avatar.loading
            text: avatar.fallbackText
            color: avatar.fallbackTextColor
            font.pixelSize: Math.max(8, face.width * avatar.fallbackTextScale)
            font.bold: true
        }

        BusyIndicator {
            anchors.centerIn: parent
            width: Math.min(28, face.width * 0.45)
            height: width
            running: avatar.loading
            visible: running
        }
    }

    RoundedPicture {
        id: image
        anchors.fill: face
        source: avatar.source
        topRadius: width / 2
        bottomRadius: width / 2
    }
}
