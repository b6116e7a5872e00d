import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The chosen child's statement: what is owed, or "ESTÁS AL DÍA".
Rectangle {
    id: card

    // FinanzasAcudienteScreenState::tarjeta()
    property var tarjeta: ({})

    implicitHeight: content.implicitHeight + 40
    radius: 24
    color: "white"

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Rectangle {
            implicitWidth: chip.implicitWidth + 20
            implicitHeight: chip.implicitHeight + 8
            radius: height / 2
            color: FootballTheme.slate100
            Label {
                id: chip
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: card.tarjeta.chip ?? ""
                font.pixelSize: 12
            }
        }
        RowLayout {
            AppIcon {
                name: card.tarjeta.deuda ? "account_balance_wallet" : "verified"
                color: card.tarjeta.deuda ? FootballTheme.redAccent : FootballTheme.emerald
            }
            Label {
                textFormat: Text.PlainText
                text: card.tarjeta.titulo ?? ""
                color: card.tarjeta.deuda ? FootballTheme.darkText : FootballTheme.emerald
                font.bold: true
            }
        }
        Label {
            textFormat: Text.PlainText
            objectName: "saldo"
            text: card.tarjeta.saldoTexto ?? ""
            color: card.tarjeta.deuda ? FootballTheme.redAccent : FootballTheme.emerald
            font.pixelSize: 30
            font.bold: true
        }
    }
}
