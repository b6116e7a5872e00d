import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Fulvane

// One team of the grid: logo, "ID" badge, name, code and "Ver detalles".
Rectangle {
    id: tile

    required property var team
    required property url logoSource

    signal tapped()

    radius: 16
    color: "white"
    border.color: FootballTheme.cloudGrey
    // The logo follows the tile's rounded corners (where shader effects are
    // drawn; else its corners stay square).
    layer.enabled: SceneGraph.drawsEffects
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            width: tile.width
            height: tile.height
            radius: tile.radius
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TeamLogo {
            Layout.fillWidth: true
            Layout.fillHeight: true
            source: tile.logoSource

            Rectangle {
                anchors {
                    top: parent.top
                    right: parent.right
                    margins: 8
                }
                width: badge.implicitWidth + 14
                height: 24
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.72)

                Text {
                    id: badge
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "ID " + tile.team.codEqu
                    color: "white"
                    font.pixelSize: 12
                    font.bold: true
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 8
            text: tile.team.nomEqu
            color: FootballTheme.darkText
            font.pixelSize: 15
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 2
            Layout.bottomMargin: 8
            text: "Código: " + tile.team.codEqu
            color: FootballTheme.greyText
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 34
            color: FootballTheme.vividBlue

            Row {
                anchors.centerIn: parent
                spacing: 6

                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Ver detalles"
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 18
                    color: "white"
                }
            }
        }
    }

    TapHandler {
        onTapped: tile.tapped()
    }
}
