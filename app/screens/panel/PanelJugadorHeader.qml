import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The panel pages' header: back, the page's title, and whose panel it is:
// the guardian's child selector, or the player's own name.
Rectangle {
    id: header

    required property var panel
    required property string title
    signal back

    implicitHeight: headerColumn.implicitHeight + 24
    color: FootballTheme.darkGreen
    radius: 24

    ColumnLayout {
        id: headerColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        RowLayout {
            ToolButton {
                objectName: "panelBack"
                onClicked: header.back()
                contentItem: AppIcon {
                    name: "arrow_back"
                    color: "white"
                }
            }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Label {
                    textFormat: Text.PlainText
                    text: header.title
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "panelJugadorNombre"
                    Layout.fillWidth: true
                    visible: !header.panel.esAcudiente && text.length > 0
                    text: header.panel.nombreJugador
                    color: "#A7F3D0"
                    elide: Text.ElideRight
                }
            }
        }
        ComboBox {
            id: selector
            objectName: "selectorHijo"
            Layout.fillWidth: true
            visible: header.panel.esAcudiente && header.panel.hijos.length > 0
            model: header.panel.hijos
            textRole: "nombre"
            currentIndex: header.panel.indiceHijo
            onActivated: index => header.panel.seleccionarHijo(index)
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: selector.width
                contentItem: RowLayout {
                    AppIcon {
                        name: "person"
                    }
                    ColumnLayout {
                        spacing: 0
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.nombre
                            font.bold: true
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: modelData.equipo
                            font.pixelSize: 12
                            color: FootballTheme.greyText
                        }
                    }
                }
            }
        }
    }
}
