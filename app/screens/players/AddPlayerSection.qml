import QtQuick
import QtQuick.Layouts
import Fulvane

// A titled white card of the new-player form; its fields go in as children.
Item {
    id: section

    required property string title
    default property alias fields: body.data

    implicitHeight: card.implicitHeight

    SoftShadow {
        target: card
        cornerRadius: card.radius
    }
    Rectangle {
        id: card
        width: parent.width
        implicitHeight: body.implicitHeight + 32
        radius: 18
        color: "white"

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            Text {
                textFormat: Text.PlainText
                text: section.title
                color: FootballTheme.darkText
                font.pixelSize: 16
                font.bold: true
            }
        }
    }
}
