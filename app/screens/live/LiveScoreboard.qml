import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The scoreboard: the club, the clock over the score, the rival. Only the
// clock's text changes every second.
Rectangle {
    id: board

    property string local
    property string rival
    property string clock
    property string score
    property bool pulse: false

    height: 110
    radius: 16
    color: FootballTheme.slate900

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Label {
                textFormat: Text.PlainText
                text: "LOCAL"
                color: FootballTheme.slate400
                font.pixelSize: 11
            }
            Label {
                textFormat: Text.PlainText
                width: parent.width
                text: board.local.trim() === "" || board.local === "null" ? "Local" : board.local
                color: "white"
                font.bold: true
                elide: Text.ElideRight
            }
        }
        Column {
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: clockLabel.implicitWidth + 20
                height: 26
                radius: 13
                color: FootballTheme.rose
                Label {
                    id: clockLabel
                    textFormat: Text.PlainText
                    objectName: "clock"
                    anchors.centerIn: parent
                    text: board.clock
                    color: "white"
                    font.bold: true
                }
            }
            Label {
                id: scoreLabel
                textFormat: Text.PlainText
                objectName: "score"
                anchors.horizontalCenter: parent.horizontalCenter
                text: board.score
                color: "white"
                font.pixelSize: 30
                font.bold: true
                SequentialAnimation on scale {
                    running: board.pulse
                    NumberAnimation {
                        to: 1.3
                        duration: 275
                    }
                    NumberAnimation {
                        to: 1
                        duration: 275
                    }
                }
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Label {
                textFormat: Text.PlainText
                anchors.right: parent.right
                text: "VISITANTE"
                color: FootballTheme.slate400
                font.pixelSize: 11
            }
            Label {
                textFormat: Text.PlainText
                anchors.right: parent.right
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: board.rival
                color: "white"
                font.bold: true
                elide: Text.ElideRight
            }
        }
    }
}
