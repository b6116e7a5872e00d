import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A sideways strip of live match cards: dark on the coach's dashboard, light
// on the guardian's. Each card: category and "EN VIVO", the two sides and
// the score.
ListView {
    id: strip

    required property var partidos
    property bool dark: false
    // Share of the strip's width each card takes.
    property real cardShare: 0.75

    signal cardTapped(var partido)

    orientation: ListView.Horizontal
    spacing: 12
    clip: true
    model: partidos

    delegate: Rectangle {
        id: card

        required property var modelData

        width: strip.width * strip.cardShare
        height: strip.height
        radius: 18
        color: strip.dark ? FootballTheme.slate900 : "white"
        border.color: strip.dark ? "transparent" : FootballTheme.slate200

        TapHandler {
            onTapped: strip.cardTapped(card.modelData)
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                Rectangle {
                    radius: 8
                    color: strip.dark ? "#33FFFFFF" : "transparent"
                    implicitWidth: category.implicitWidth + (strip.dark ? 12 : 0)
                    implicitHeight: category.implicitHeight + 6
                    Label {
                        id: category
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: card.modelData.nomCategoria
                        color: strip.dark ? "white" : FootballTheme.slate500
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                Rectangle {
                    width: 8
                    height: 8
                    radius: 4
                    color: FootballTheme.rose
                }
                Label {
                    textFormat: Text.PlainText
                    text: "EN VIVO"
                    color: FootballTheme.rose
                    font.pixelSize: 11
                    font.bold: true
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.modelData.nomEqu
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: strip.dark ? "white" : FootballTheme.darkText
                    font.bold: true
                }
                Rectangle {
                    radius: 8
                    color: strip.dark ? FootballTheme.slate800 : FootballTheme.slate100
                    implicitWidth: score.implicitWidth + 16
                    implicitHeight: score.implicitHeight + 8
                    Label {
                        id: score
                        textFormat: Text.PlainText
                        objectName: "liveScore"
                        anchors.centerIn: parent
                        text: card.modelData.marcadorLocal + (strip.dark ? "  -  " : " - ")
                              + card.modelData.marcadorVis
                        font.family: "monospace"
                        font.bold: true
                        color: strip.dark ? "white" : FootballTheme.darkText
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.modelData.nomRivalExt
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: strip.dark ? "white" : FootballTheme.darkText
                    font.bold: true
                }
            }
            Rectangle {
                visible: strip.dark
                Layout.fillWidth: true
                height: 1
                color: FootballTheme.slate700
            }
            RowLayout {
                visible: strip.dark
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "Presiona para ingresar a la cabina táctica"
                    color: FootballTheme.slate400
                    font.pixelSize: 11
                    wrapMode: Text.Wrap
                }
                AppIcon {
                    name: "arrow_forward"
                    size: 14
                    color: FootballTheme.slate400
                }
            }
        }
    }
}
