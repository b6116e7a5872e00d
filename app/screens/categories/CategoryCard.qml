import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// One category in the grid: a white card edged on the left in the category's
// colour, its icon, name, birth year and the logos of its competitions.
Item {
    id: card

    required property string nombre
    required property string anio
    // [{"name", "logoUrl"}]; an empty logoUrl shows the trophy.
    required property var competiciones
    required property color color
    required property string icon

    signal openTapped
    signal addPlayerTapped
    signal attendanceTapped
    signal historyTapped
    signal minutesTapped

    readonly property int radius: 16

    // The grey edge, and the colour bar on the left under the white face.
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: FootballTheme.hairline
    }
    Rectangle {
        width: 6 + 2 * card.radius
        height: parent.height
        radius: card.radius
        color: card.color
    }
    Rectangle {
        id: face
        anchors {
            fill: parent
            leftMargin: 6
            topMargin: 1
            rightMargin: 1
            bottomMargin: 1
        }
        radius: card.radius - 1
        color: "white"

        Rectangle {
            width: card.radius
            height: parent.height
            color: "white"
        }
    }

    MouseArea {
        objectName: "openArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.openTapped()
    }

    // A flat icon button in the category's colour; it gives up width down to
    // 30 so a row of them still fits the narrowest card.
    component CardAction: RoundButton {
        id: action
        property string iconName
        Layout.preferredWidth: 40
        Layout.minimumWidth: 30
        Layout.fillWidth: true
        Layout.maximumWidth: 40
        implicitHeight: 36
        padding: 0
        flat: true
        contentItem: AppIcon {
            name: action.iconName
            size: 22
            color: card.color
        }
    }

    ColumnLayout {
        anchors {
            fill: face
            leftMargin: 14
            rightMargin: 8
            topMargin: 12
            bottomMargin: 6
        }
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 26
                    color: card.color
                }
            }
            Item {
                Layout.fillWidth: true
            }
            CardAction {
                objectName: "addPlayerButton"
                iconName: "person_add"
                onClicked: card.addPlayerTapped()
            }
        }

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: 2
            text: card.nombre
            color: FootballTheme.slate900
            font.pixelSize: 17
            font.weight: Font.Black
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            textFormat: Text.PlainText
            visible: card.anio.length > 0
            text: "Gen " + card.anio
            color: FootballTheme.slate500
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Item {
            Layout.fillHeight: true
        }

        ListView {
            objectName: "competitionsStrip"
            visible: card.competiciones.length > 0
            Layout.fillWidth: true
            implicitHeight: 32
            orientation: ListView.Horizontal
            spacing: 6
            clip: true
            // Scrolls only when the logos overflow; otherwise a tap beside
            // them opens the category like the rest of the card.
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds
            model: card.competiciones

            delegate: Rectangle {
                id: tile

                required property var modelData

                width: 32
                height: 32
                radius: 8
                color: FootballTheme.slate50
                border.color: FootballTheme.slate200
                ToolTip {
                    visible: hover.hovered
                    text: tile.modelData.name
                    // The style's tool tip guesses the format; the name is the club's.
                    Component.onCompleted: contentItem.textFormat = Text.PlainText
                }

                HoverHandler {
                    id: hover
                }
                Image {
                    id: logo
                    anchors.fill: parent
                    anchors.margins: 3
                    source: tile.modelData.logoUrl
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    visible: status === Image.Ready
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: logo.status !== Image.Ready && logo.status !== Image.Loading
                    name: "emoji_events"
                    size: 20
                    color: FootballTheme.amber
                }
            }
        }
        // Shrinks with the card: a row wider than the narrowest card would
        // widen the whole column and push the buttons out of it.
        RowLayout {
            visible: card.competiciones.length === 0
            Layout.fillWidth: true
            implicitHeight: 32
            spacing: 6

            AppIcon {
                name: "info_outline"
                size: 16
                color: FootballTheme.slate400
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: "Sin competición"
                color: FootballTheme.slate400
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
        }

        // The category's day-to-day actions under its competitions: a phone's
        // two-column grid leaves no room for them beside the icon.
        RowLayout {
            objectName: "cardActions"
            Layout.fillWidth: true
            spacing: 0

            CardAction {
                objectName: "attendanceButton"
                iconName: "fact_check"
                onClicked: card.attendanceTapped()
            }
            CardAction {
                objectName: "attendanceHistoryButton"
                iconName: "history"
                onClicked: card.historyTapped()
            }
            CardAction {
                objectName: "seasonMinutesButton"
                iconName: "timer"
                onClicked: card.minutesTapped()
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
