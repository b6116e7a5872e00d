import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A pending charge with its "Pagar" button.
Rectangle {
    id: card

    property var cobro: ({})
    property string equipo

    signal pagar

    implicitHeight: 84
    radius: 16
    color: "white"

    RowLayout {
        anchors.fill: parent
        anchors.margins: 14
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            // A long concept wraps: it can be read whole.
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.cobro.concepto ?? ""
                wrapMode: Text.Wrap
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                text: card.equipo
                font.pixelSize: 12
                color: FootballTheme.greyText
            }
            Label {
                textFormat: Text.PlainText
                text: card.cobro.montoTexto ?? ""
                color: FootballTheme.redAccent
                font.bold: true
            }
        }
        Button {
            objectName: "pagar"
            text: "Pagar"
            highlighted: true
            // A flat fill: the raised one is drawn with a shader effect that
            // software rendering leaves out, and the button then cannot be seen.
            Material.elevation: 0
            onClicked: card.pagar()
        }
    }
}
