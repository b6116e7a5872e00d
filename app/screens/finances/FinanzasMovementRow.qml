import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// One movement: FinanzasEquipoScreenState's display map.
Rectangle {
    id: row

    property var movement: ({})

    implicitHeight: Math.max(72, line.implicitHeight + 28)
    radius: 16
    color: "white"

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 12
            color: row.movement.ingreso ? "#E8F8F1" : "#FFEDED"
            AppIcon {
                anchors.centerIn: parent
                name: row.movement.ingreso ? "payments" : "shopping_bag"
                color: row.movement.ingreso ? FootballTheme.emerald : FootballTheme.redAccent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 2
            // A long concept wraps: it can be read whole.
            Label {
                objectName: "conceptoMovimiento"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.movement.concepto ?? ""
                wrapMode: Text.Wrap
                font.bold: true
                color: FootballTheme.darkText
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.movement.fecha ?? ""
                color: FootballTheme.greyText
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.minimumWidth: implicitWidth
            text: row.movement.montoTexto ?? ""
            font.bold: true
            color: row.movement.ingreso ? FootballTheme.emerald : FootballTheme.darkText
        }
    }
}
