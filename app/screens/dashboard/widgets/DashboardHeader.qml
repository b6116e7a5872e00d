import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Fulvane

// The band at the top of a dashboard: greeting, the user's name and role
// badge, the avatar that opens the profile, over a diagonal dark-green
// gradient with a decorative line drawing.
Item {
    id: header

    required property string title
    required property string badge
    property string photoUrl
    // A line drawing (PitchPainter, TacticalPainter, GoalPainter) sized to the band.
    property Component decoration
    // The phone's status bar; nothing on the desktop.
    property real statusBarHeight: 0

    signal avatarTapped

    implicitHeight: content.implicitHeight + statusBarHeight + 15 + 30

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: header.width
                y2: header.height
                GradientStop {
                    position: 0
                    color: FootballTheme.darkGreen
                }
                GradientStop {
                    position: 1
                    color: FootballTheme.clubGreen
                }
            }
            PathLine {
                x: header.width
                y: 0
            }
            PathLine {
                x: header.width
                y: header.height
            }
            PathLine {
                x: 0
                y: header.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: header.decoration
    }

    RowLayout {
        id: content

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            topMargin: header.statusBarHeight + 15
            leftMargin: 24
            rightMargin: 24
        }
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Text {
                textFormat: Text.PlainText
                text: "BIENVENIDO"
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 12
                font.letterSpacing: 2
                font.weight: Font.DemiBold
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: header.title
                color: "white"
                font.pixelSize: 26
                font.bold: true
                // A long full name gets a smaller size before "…".
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 18
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            Rectangle {
                Layout.topMargin: 4
                implicitWidth: badgeText.implicitWidth + 24
                implicitHeight: badgeText.implicitHeight + 10
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.15)
                border.color: Qt.rgba(1, 1, 1, 0.25)

                Text {
                    id: badgeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: header.badge
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }

        RoundPhoto {
            objectName: "avatar"
            Layout.preferredWidth: 80
            Layout.preferredHeight: 80
            source: header.photoUrl

            TapHandler {
                onTapped: header.avatarTapped()
            }
        }
    }
}
