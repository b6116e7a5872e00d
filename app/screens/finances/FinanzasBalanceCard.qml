import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Balance Total" with the income and expense totals, already formatted.
Rectangle {
    id: card

    property string balance
    property string ingresos
    property string gastos

    implicitHeight: content.implicitHeight + 48
    radius: 24
    gradient: Gradient {
        GradientStop {
            position: 0
            color: FootballTheme.slate900
        }
        GradientStop {
            position: 1
            color: FootballTheme.slate700
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        RowLayout {
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "Balance Total"
                color: FootballTheme.slate300
            }
            Rectangle {
                implicitWidth: chip.implicitWidth + 20
                implicitHeight: chip.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.15)
                Label {
                    id: chip
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "General"
                    color: "white"
                    font.pixelSize: 12
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            objectName: "balanceTotal"
            text: card.balance
            color: "white"
            font.pixelSize: 34
            font.bold: true
        }
        RowLayout {
            spacing: 24
            Repeater {
                model: [{
                        "label": "Ingresos",
                        "icon": "arrow_downward",
                        "color": FootballTheme.emerald,
                        "value": card.ingresos
                    }, {
                        "label": "Gastos",
                        "icon": "arrow_upward",
                        "color": FootballTheme.redAccent,
                        "value": card.gastos
                    }]
                RowLayout {
                    required property var modelData
                    spacing: 8
                    AppIcon {
                        name: modelData.icon
                        color: modelData.color
                        size: 20
                    }
                    ColumnLayout {
                        spacing: 0
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.label
                            color: FootballTheme.slate400
                            font.pixelSize: 12
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.value
                            color: "white"
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
