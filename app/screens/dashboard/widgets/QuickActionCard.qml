import QtQuick
import QtQuick.Layouts
import Fulvane

// A white action card for the two-column grids: icon, title, subtitle.
Item {
    id: card

    required property string icon
    required property string title
    required property string subtitle
    required property color color

    signal tapped

    // What the content needs: a grid cell of a fixed shape grows to it
    // when a title takes two lines on a narrow phone.
    implicitHeight: content.implicitHeight + 32

    SoftShadow {
        target: face
        cornerRadius: face.radius
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 20
        color: "white"

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 16
            spacing: 4

            AppIcon {
                name: card.icon
                size: 32
                color: card.color
            }
            Item {
                Layout.fillHeight: true
            }
            // Long titles ("Certámenes Activos") take a second line rather
            // than being cut.
            Text {
                textFormat: Text.PlainText
                objectName: "tileTitle"
                Layout.fillWidth: true
                text: card.title
                color: FootballTheme.darkText
                font.pixelSize: 15
                font.bold: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.subtitle
                color: FootballTheme.greyText
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        TapHandler {
            onTapped: card.tapped()
        }
    }
}
