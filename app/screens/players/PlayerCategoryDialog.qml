import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// "Selecciona categoría": the club's categories; a tap hands over its code,
// "Cancelar" or a tap outside hands over none.
Popup {
    id: dialog

    property var categorias: []
    property int codUsu: 0

    signal chosen(int codUsu, int codCat)

    function ask(player, list) {
        codUsu = player;
        categorias = list;
        open();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 380)
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : implicitHeight)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 20

    Overlay.modal: Rectangle {
        color: FootballTheme.scrim
    }
    background: Rectangle {
        radius: 20
        color: "white"
    }

    contentItem: ColumnLayout {
        spacing: 8

        Label {
            textFormat: Text.PlainText
            text: "Selecciona categoría"
            color: FootballTheme.darkText
            font.pixelSize: 20
            font.bold: true
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: contentHeight
            clip: true
            model: dialog.categorias
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                objectName: "categoryOption" + index
                onClicked: {
                    dialog.close();
                    dialog.chosen(dialog.codUsu, modelData.codCat);
                }
                contentItem: RowLayout {
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.modelData.label
                        color: FootballTheme.darkText
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                    AppIcon {
                        name: "chevron_right"
                        color: FootballTheme.greyText
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: FootballTheme.hairline
                }
            }
        }
        Button {
            Layout.alignment: Qt.AlignRight
            text: "Cancelar"
            flat: true
            onClicked: dialog.close()
        }
    }
}
