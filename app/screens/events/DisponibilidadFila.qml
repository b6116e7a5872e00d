import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// One player's availability: the answer and its reason; a family answers
// with the three buttons and an optional reason.
ColumnLayout {
    id: row

    required property var modelData
    property bool editable: false
    property bool busy: false

    signal answered(int codUsu, int estado, string motivo)

    objectName: "disponibilidad_" + modelData.codUsu
    spacing: 4

    readonly property var colors: [FootballTheme.slate400, FootballTheme.emerald, FootballTheme.rose, FootballTheme.amber]

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: row.modelData.nomUsu
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            textFormat: Text.PlainText
            text: row.modelData.estadoTexto
            color: row.colors[row.modelData.estado] || FootballTheme.slate400
        }
    }
    Label {
        Layout.fillWidth: true
        visible: !row.editable && text.length > 0
        textFormat: Text.PlainText
        text: row.modelData.motivo
        color: FootballTheme.slate500
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    TextField {
        id: motivo
        objectName: "motivoDisponibilidad"
        Layout.fillWidth: true
        visible: row.editable
        text: row.modelData.motivo
        placeholderText: "Motivo (opcional)"
        maximumLength: 200
    }
    RowLayout {
        visible: row.editable
        spacing: 6
        Repeater {
            model: [{
                    "estado": 1,
                    "texto": "Asistiré"
                }, {
                    "estado": 2,
                    "texto": "No asistiré"
                }, {
                    "estado": 3,
                    "texto": "Tal vez"
                }]
            delegate: Button {
                required property var modelData
                objectName: "responder_" + modelData.estado
                text: modelData.texto
                enabled: !row.busy
                highlighted: row.modelData.estado === modelData.estado
                Material.accent: row.colors[modelData.estado]
                onClicked: row.answered(row.modelData.codUsu, modelData.estado, motivo.text)
            }
        }
    }
}
