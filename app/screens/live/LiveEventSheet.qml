import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Registrar Evento": the kind, the player (or the two of a substitution)
// and a penalty's result. Every opening starts afresh.
BottomSheet {
    id: sheet

    property var options: []
    property string kind: "GOL"
    property string penaltyResult: "GOL"
    readonly property var kinds: [["GOL", "Gol"], ["PENAL", "Penal"], ["TARJETA_AMARILLA", "Amarilla"], ["TARJETA_ROJA", "Roja"], ["CAMBIO", "Cambio"], ["LESION", "Lesión"], ["FUERA_JUEGO", "Fuera Juego"], ["FALTA", "Falta"]]

    signal publish(string kind, int mainCode, int offCode, int onCode, string result)

    // While a drop-down's list is open, Escape (and a press outside) is the
    // list's: it closes the list, not the whole sheet.
    readonly property bool listOpen: mainBox.popup.visible || offBox.popup.visible || onBox.popup.visible
    closePolicy: listOpen ? Popup.NoAutoClose : Popup.CloseOnPressOutside | Popup.CloseOnEscape

    function openFresh() {
        kind = "GOL";
        penaltyResult = "GOL";
        mainBox.currentIndex = 0;
        offBox.currentIndex = 0;
        onBox.currentIndex = options.length >= 2 ? 1 : 0;
        open();
    }

    ColumnLayout {
        x: 16
        width: sheet.width - 32
        spacing: 10
        Label {
            textFormat: Text.PlainText
            text: "Registrar Evento"
            font.bold: true
            font.pixelSize: 20
        }
        Label {
            textFormat: Text.PlainText
            text: "¿Qué sucedió?"
            color: FootballTheme.slate500
        }
        GridLayout {
            columns: 4
            columnSpacing: 8
            rowSpacing: 8
            Layout.fillWidth: true
            Repeater {
                model: sheet.kinds
                // The chosen kind is tinted with its colour; the others stay
                // light and grey until chosen.
                delegate: AbstractButton {
                    id: option
                    required property var modelData
                    readonly property color tint: LiveEventStyle.colorOf(modelData[0])
                    objectName: "kind_" + modelData[0]
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 64
                    checkable: true
                    checked: sheet.kind === modelData[0]
                    onClicked: sheet.kind = modelData[0]
                    background: Rectangle {
                        radius: 12
                        color: option.checked ? Qt.rgba(option.tint.r, option.tint.g, option.tint.b, 0.15) : FootballTheme.slate50
                        border.width: option.checked ? 2 : 1
                        border.color: option.checked ? option.tint : FootballTheme.slate200
                    }
                    contentItem: Column {
                        spacing: 4
                        topPadding: 8
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: LiveEventStyle.iconOf(option.modelData[0])
                            color: option.checked ? option.tint : FootballTheme.slate400
                        }
                        Label {
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            // "Fuera Juego" on a narrow phone: smaller
                            // rather than cut.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            elide: Text.ElideRight
                            text: option.modelData[1]
                            font.pixelSize: 12
                            font.bold: option.checked
                            color: option.checked ? option.tint : FootballTheme.slate600
                        }
                    }
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            visible: sheet.kind !== "CAMBIO"
            text: "¿A qué jugador se le asigna?"
        }
        PlainComboBox {
            id: mainBox
            objectName: "mainBox"
            visible: sheet.kind !== "CAMBIO"
            Layout.fillWidth: true
            model: sheet.options
            textRole: "name"
        }
        Label {
            textFormat: Text.PlainText
            visible: sheet.kind === "CAMBIO"
            text: "🔴 Sale del campo"
        }
        PlainComboBox {
            id: offBox
            visible: sheet.kind === "CAMBIO"
            Layout.fillWidth: true
            model: sheet.options
            textRole: "name"
        }
        Label {
            textFormat: Text.PlainText
            visible: sheet.kind === "CAMBIO"
            text: "🟢 Entra al campo"
        }
        PlainComboBox {
            id: onBox
            visible: sheet.kind === "CAMBIO"
            Layout.fillWidth: true
            model: sheet.options
            textRole: "name"
        }
        Label {
            textFormat: Text.PlainText
            visible: sheet.kind === "PENAL"
            text: "Resultado del Penal"
        }
        RowLayout {
            visible: sheet.kind === "PENAL"
            Layout.fillWidth: true
            Repeater {
                model: [["GOL", "Gol ✅"], ["ATAJADA", "Atajada 🧤"], ["FALLO", "Afuera ❌"]]
                delegate: Button {
                    required property var modelData
                    Layout.fillWidth: true
                    text: modelData[1]
                    checkable: true
                    checked: sheet.penaltyResult === modelData[0]
                    onClicked: sheet.penaltyResult = modelData[0]
                }
            }
        }
        Button {
            objectName: "publishButton"
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            text: "Publicar Evento"
            onClicked: {
                const code = box => box.currentIndex >= 0 && sheet.options.length > 0 ? sheet.options[box.currentIndex].code : 0;
                sheet.close();
                sheet.publish(sheet.kind, code(mainBox), code(offBox), code(onBox), sheet.penaltyResult);
            }
        }
    }
}
